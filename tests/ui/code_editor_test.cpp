// The editor class: its lines, highlighting, completion, keys, caret, marks and undo.
#include "ui/code_editor.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>

using namespace qm;

// Drives a CodeEditor on its own, with no session, in the default multi-line mode or in
// Mode::Line.
class CodeEditorTest : public QObject {
    Q_OBJECT

  private slots:
    // lines() trims trailing blanks and tabs from each line. An empty editor gives no lines at
    // all, not one empty line, while a final empty line after content is kept.
    void linesLoseTrailingBlanksAndEmptyHasNone() {
        CodeEditor ed;
        QVERIFY(ed.lines().isEmpty());
        ed.setLines({QStringLiteral("a = 1;   "), QString(), QStringLiteral("// вал\t ")});
        QCOMPARE(ed.lines(), QStringList({"a = 1;", "", "// вал"}));
        QCOMPARE(ed.lineCount(), 3);
        ed.setLines({"x;", ""}); // a last empty line stays a line
        QCOMPARE(ed.lines(), QStringList({"x;", ""}));
    }

    void highlightingFollowsTheTextAsItChanges() {
        CodeEditor ed;
        ed.setLines({"array A; // список", "printf( 'x', 50 );", "while"});
        QCOMPARE(ed.styleAt(0, 0), CodeEditor::Style::Keyword);
        QCOMPARE(ed.styleAt(0, 6), CodeEditor::Style::Default);
        QCOMPARE(ed.styleAt(0, 12), CodeEditor::Style::Comment); // inside the Cyrillic comment
        QCOMPARE(ed.styleAt(1, 9), CodeEditor::Style::String);
        QCOMPARE(ed.styleAt(1, 13), CodeEditor::Style::Number);
        QCOMPARE(ed.styleAt(2, 2), CodeEditor::Style::Keyword);
        // An opened block comment reaches the lines below; closing it gives them back.
        ed.setCaret(0, 0);
        ed.insertText(QStringLiteral("/* "));
        QCOMPARE(ed.styleAt(2, 2), CodeEditor::Style::Comment);
        ed.setCaret(1, 0);
        ed.insertText(QStringLiteral("*/ "));
        QCOMPARE(ed.styleAt(1, 1), CodeEditor::Style::Comment);
        QCOMPARE(ed.styleAt(2, 2), CodeEditor::Style::Keyword);
    }

    // In this one-line editor with the owner's list set, "pow" is a keyword. "while" is not,
    // though it is one in the default editor above.
    void keywordsOfTheOwner() {
        CodeEditor ed(CodeEditor::Mode::Line);
        ed.setKeywords({"pow"});
        ed.setText(QStringLiteral("pow while"));
        QCOMPARE(ed.styleAt(0, 0), CodeEditor::Style::Keyword);
        QCOMPARE(ed.styleAt(0, 5), CodeEditor::Style::Default);
    }

    // Ctrl+Space opens the list at its first entry, and three Downs reach the fourth. Return
    // inserts "printf();" in place of the typed "pri" and closes the list. Typing "." opens the
    // list too, and its first entry there is "ShowMessage();".
    void completionOpensOnCtrlSpaceAndAfterDot() {
        CodeEditor ed;
        ed.show();
        ed.setLines({"x = pri"});
        ed.setCaret(0, 7);
        QTest::keyClick(ed.focusWidget(), Qt::Key_Space, Qt::ControlModifier);
        QVERIFY(ed.completionVisible());
        // The list starts at the first entry; the fourth is "printf();".
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(ed.focusWidget(), Qt::Key_Down);
        QTest::keyClick(ed.focusWidget(), Qt::Key_Return);
        QVERIFY(!ed.completionVisible());
        QCOMPARE(ed.lines(), QStringList({"x = printf();"}));

        ed.setLines({"a"});
        ed.setCaret(0, 1);
        QTest::keyClicks(ed.focusWidget(), QStringLiteral("."));
        QVERIFY(ed.completionVisible());
        QTest::keyClick(ed.focusWidget(), Qt::Key_Return);
        QCOMPARE(ed.lines(), QStringList({"a.ShowMessage();"}));
    }

    // Shift+Return and F1 leave the text unchanged. Tab inserts six blanks at the caret. Return
    // copies the previous line's leading blanks into the new line.
    void enterShiftEnterTabAndF1() {
        CodeEditor ed;
        ed.setLines({"ab"});
        ed.setCaret(0, 1);
        QTest::keyClick(ed.focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClick(ed.focusWidget(), Qt::Key_F1);
        QCOMPARE(ed.lines(), QStringList({"ab"}));
        ed.setCaret(0, 0);
        QTest::keyClick(ed.focusWidget(), Qt::Key_Tab);
        QCOMPARE(ed.lines(), QStringList({"      ab"})); // six blanks, no tab character
        QTest::keyClick(ed.focusWidget(), Qt::Key_End);
        QTest::keyClick(ed.focusWidget(), Qt::Key_Return);
        QTest::keyClicks(ed.focusWidget(), QStringLiteral("c"));
        QCOMPARE(ed.lines(), QStringList({"      ab", "      c"})); // indented like the line above
    }

    // In Mode::Line, Return adds no line, and a pasted line break becomes a blank: "*3\n+4" pasted
    // after "1+2" gives "1+2*3 +4".
    void oneLineEditorHasNoLineBreak() {
        CodeEditor ed(CodeEditor::Mode::Line);
        ed.setText(QStringLiteral("1+2"));
        ed.setCaret(0, 3);
        QTest::keyClick(ed.focusWidget(), Qt::Key_Return);
        QCOMPARE(ed.lineCount(), 1);
        QApplication::clipboard()->setText(QStringLiteral("*3\n+4"));
        ed.paste();
        QCOMPARE(ed.lines(), QStringList({"1+2*3 +4"}));
    }

    // The caret may stand past the line end: "вал" has 3 characters, and two Rights from column 3
    // reach column 5. The caretMoved signal carries the column as its second argument. select uses
    // an end column that is not included, so columns 1 to 3 give "ал".
    void caretReportsColumnsBeyondTheLineEnd() {
        CodeEditor ed;
        ed.show();
        ed.setLines({"ab", "вал"});
        QSignalSpy moved(&ed, &CodeEditor::caretMoved);
        ed.setCaret(1, 3);
        QCOMPARE(ed.caretLine(), 1);
        QCOMPARE(ed.caretColumn(), 3);
        QTest::keyClick(ed.focusWidget(), Qt::Key_Right);
        QTest::keyClick(ed.focusWidget(), Qt::Key_Right);
        QCOMPARE(ed.caretColumn(), 5);
        // Reported once the editor has caught up with the keys (it paints).
        QTRY_VERIFY(!moved.isEmpty() && moved.last().at(1).toInt() == 5);
        ed.select(1, 1, 1, 3);
        QCOMPARE(ed.selectedText(), QStringLiteral("ал"));
    }

    void jumpMarkLastsUntilTheNextEditErrorMarksStay() {
        CodeEditor ed;
        ed.setLines({"a;", "b;", "c;"});
        ed.markLine(1);
        ed.setErrorLines({2});
        QCOMPARE(ed.markedLine(), 1);
        ed.setCaret(0, 0);
        ed.insertText(QStringLiteral("x"));
        QCOMPARE(ed.markedLine(), -1);
        QCOMPARE(ed.errorLines(), QList<int>({2}));
        ed.setCaret(0, 0);
        ed.insertText(QStringLiteral("new line;\n")); // the mark moves with its line
        QCOMPARE(ed.errorLines(), QList<int>({3}));
    }

    // setLines clears the undo history. replaceLines is one undoable step, and redo restores both
    // of its lines.
    void replaceLinesIsOneUndoStepSetLinesForgetsHistory() {
        CodeEditor ed;
        ed.setLines({"old;"});
        QVERIFY(!ed.canUndo());
        ed.replaceLines({"new;", "more;"});
        ed.undo();
        QCOMPARE(ed.lines(), QStringList({"old;"}));
        ed.redo();
        QCOMPARE(ed.lines(), QStringList({"new;", "more;"}));
        ed.setLines({"fresh;"});
        QVERIFY(!ed.canUndo());
    }
};

QTEST_MAIN(CodeEditorTest)
#include "code_editor_test.moc"
