// The calculator window: typing recalculates, the panels and menus insert where the rules allow,
// the result panels copy and fill registers, and the evaluator's messages reach the user.
#include "fake_dialogs.h"
#include "ui/calc_panel.h"
#include "ui/code_editor.h"
#include "ui/tf_calc.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStatusBar>
#include <QtTest>

using namespace qm;

namespace {

// A missing child aborts the run through qFatal rather than returning null.
template <class T> T* child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    if (!c) qFatal("no %s", name);
    return c;
}

} // namespace

// init builds a new window for each test function and waits until it is active, because the tests
// depend on focus and pop-up menus. cleanup destroys the window first and the dialogs after it.
class CalcTest : public QObject {
    Q_OBJECT
  private:
    std::unique_ptr<test::FakeDialogs> dialogs;
    std::unique_ptr<TFCalc> w;

    QString result(int m) { return w->resultBox(m)->toPlainText(); }
    QString lineText(int m) { return w->line(m)->text(); }
    // The keys go to the line's focus widget, the inner editor that actually holds the focus, so
    // each key press triggers the recalculation the tests expect.
    void type(int m, const QString& keys) {
        w->line(m)->setFocus();
        QTest::keyClicks(w->line(m)->focusWidget(), keys);
    }
    void click(const char* panel, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(child<QLabel>(w.get(), panel), button);
    }
    // The visible pop-up menu's item `caption`, chosen.
    void choose(const QString& caption) {
        QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction* item = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == caption) item = a;
        QVERIFY2(item, qPrintable(caption));
        menu->close();
        item->trigger();
    }

  private slots:
    void init() {
        dialogs = std::make_unique<test::FakeDialogs>();
        w = std::make_unique<TFCalc>();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
    void cleanup() {
        w.reset();
        dialogs.reset();
    }

    // All registers start at "0" and all lines start undefined. Of the menu items checked, only
    // QuillmarkItem is enabled, and triggering it emits quillmarkClicked exactly once.
    void initialState() {
        QCOMPARE(w->windowTitle(), QStringLiteral("FCalc"));
        for (int r = 0; r < kCalcRegisters; ++r)
            QCOMPARE(w->registerEdit(r)->text(), QStringLiteral("0"));
        for (int m = 0; m < kCalcLines; ++m)
            QCOMPARE(result(m), QStringLiteral("не определено"));
        QVERIFY(child<QAction>(w.get(), "QuillmarkItem")->isEnabled());
        for (const char* item : {"ViewItem", "SettingsItem", "AboutItem"})
            QVERIFY2(!child<QAction>(w.get(), item)->isEnabled(), item);
        QSignalSpy wanted(w.get(), &TFCalc::quillmarkClicked);
        child<QAction>(w.get(), "QuillmarkItem")->trigger();
        QCOMPARE(wanted.count(), 1);
    }

    // Typing recalculates after every key; a comma enters a point.
    void typing() {
        w->registerEdit(0)->setText(QStringLiteral("2"));
        type(0, QStringLiteral("a*3"));
        QCOMPARE(result(0), QStringLiteral("6"));
        type(1, QStringLiteral("m1+1,5"));
        QCOMPARE(lineText(1), QStringLiteral("m1+1.5"));
        QCOMPARE(result(1), QStringLiteral("7.5"));
        // A register's change recalculates the lines that use it.
        w->registerEdit(0)->setText(QStringLiteral("10"));
        QCOMPARE(result(0), QStringLiteral("30"));
        QCOMPARE(result(1), QStringLiteral("31.5"));
        type(2, QStringLiteral("m4"));
        QCOMPARE(result(2), QStringLiteral("не определено"));
    }

    // The arrow keys only move the caret; other keys recalculate.
    void arrowsDoNotRecalculate() {
        // setText alone does not recalculate, so the result stays undefined through all four
        // arrows. Only End recalculates, giving 4.
        w->line(0)->setText(QStringLiteral("2+2"));
        w->line(0)->setFocus();
        QWidget* editor = w->line(0)->focusWidget();
        for (Qt::Key arrow : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
            QTest::keyClick(editor, arrow);
            QCOMPARE(result(0), QStringLiteral("не определено"));
        }
        QTest::keyClick(editor, Qt::Key_End);
        QCOMPARE(result(0), QStringLiteral("4"));
    }

    // Each row names the focused line or register, the label clicked, and the expected text and
    // result. A label only inserts into a line below the one it names.
    void insertionPanels_data() {
        QTest::addColumn<int>("focused"); // line 0..3, -1 for the register A
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("line");  // the focused line's text afterwards
        QTest::addColumn<QString>("shown"); // and its result, recalculated
        QTest::newRow("A into M1") << 0 << "Panel2"
                                   << "1+A"
                                   << "2";
        QTest::newRow("F into M4") << 3 << "Panel40"
                                   << "1+F"
                                   << "7";
        QTest::newRow("M1 into M2") << 1 << "Panel4"
                                    << "1+M1"
                                    << "2";
        QTest::newRow("M3 into M4") << 3 << "Panel27"
                                    << "1+M3"
                                    << "2";
        QTest::newRow("M1 not into M1") << 0 << "Panel4"
                                        << "1+"
                                        << "1";
        QTest::newRow("M3 not into M2") << 1 << "Panel27"
                                        << "1+"
                                        << "1";
        QTest::newRow("M4 nowhere") << 3 << "Panel28"
                                    << "1+"
                                    << "1";
        QTest::newRow("not into a register") << -1 << "Panel2"
                                             << ""
                                             << "";
    }
    void insertionPanels() {
        QFETCH(int, focused);
        QFETCH(QString, panel);
        QFETCH(QString, line);
        QFETCH(QString, shown);
        // Every line starts as "1+", which evaluates to 1, and register r holds r + 1. So F
        // inserted into M4 gives 1 + 6 = 7, and M1 inserted into M2 gives 1 + 1 = 2. The caret is
        // placed at column 2, the end of "1+", and after the click it must sit at the end of the
        // new text.
        for (int m = 0; m < kCalcLines; ++m)
            w->line(m)->setText(QStringLiteral("1+"));
        for (int r = 0; r < kCalcRegisters; ++r)
            w->registerEdit(r)->setText(QString::number(r + 1));
        // When a register has the focus, the click must change neither the lines nor that
        // register.
        if (focused < 0) {
            w->registerEdit(0)->setFocus();
            click(panel.toLatin1().constData());
            for (int m = 0; m < kCalcLines; ++m)
                QCOMPARE(lineText(m), QStringLiteral("1+"));
            QCOMPARE(w->registerEdit(0)->text(), QStringLiteral("1"));
            return;
        }
        w->line(focused)->setFocus();
        w->line(focused)->setCaret(0, 2);
        click(panel.toLatin1().constData());
        QCOMPARE(lineText(focused), line);
        QVERIFY(w->line(focused)->focusWidget()->hasFocus());
        QCOMPARE(w->line(focused)->caretColumn(), line.size());
        QCOMPARE(result(focused), shown);
    }

    // At the caret, not at the end.
    void insertionAtTheCaret() {
        // The caret at column 1 puts B inside the brackets. B still holds 0, so the result is 0.
        w->line(2)->setText(QStringLiteral("()*2"));
        w->line(2)->setFocus();
        w->line(2)->setCaret(0, 1);
        click("Panel36"); // B
        QCOMPARE(lineText(2), QStringLiteral("(B)*2"));
        QCOMPARE(result(2), QStringLiteral("0"));
    }

    void lineLabelMenus() {
        type(0, QStringLiteral("8"));
        w->line(2)->setFocus();
        click("Panel4", Qt::RightButton);
        choose(QStringLiteral("M1*2"));
        QCOMPARE(lineText(2), QStringLiteral("M1*2"));
        QCOMPARE(result(2), QStringLiteral("16"));
        // M2's menu does not reach M2 itself.
        w->line(1)->setFocus();
        click("Panel26", Qt::RightButton);
        choose(QStringLiteral("M2/2"));
        QCOMPARE(lineText(1), QString());
        click("Panel28", Qt::RightButton); // M4 has no lines below it
        QVERIFY(!QApplication::activePopupWidget());
    }

    // Right-clicking the M2 result panel and choosing "-->C" puts M2's value into C.
    void resultIntoRegister() {
        // M1 = 6, M2 = 7 and M4 = c·10 = 0. Right-clicking M2's result panel makes
        // rememberedResult report 2, and "-->C" then writes 7 into register C, turning M4 into 70.
        type(0, QStringLiteral("2*3"));
        type(1, QStringLiteral("m1+1"));
        type(3, QStringLiteral("c*10"));
        QCOMPARE(result(3), QStringLiteral("0"));
        click("Panel19", Qt::RightButton);
        QCOMPARE(w->rememberedResult(), 2);
        choose(QStringLiteral("-->C"));
        QCOMPARE(w->registerEdit(2)->text(), QStringLiteral("7"));
        QCOMPARE(result(3), QStringLiteral("70"));
        // A string result goes in as its text; the Cyrillic А is the first item.
        type(2, QStringLiteral("'ab'+'cd'"));
        click("Panel14", Qt::RightButton);
        choose(QStringLiteral("-->А"));
        QCOMPARE(w->registerEdit(0)->text(), QStringLiteral("abcd"));
    }

    void resultPanelCopies() {
        // pi is shown to 15 significant digits. A click copies the whole result, or only the
        // selection when there is one: positions 2 to 6 of "3.14159265358979" give "1415".
        type(0, QStringLiteral("pi"));
        QCOMPARE(result(0), QStringLiteral("3.14159265358979"));
        QApplication::clipboard()->clear();
        click("Panel24");
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("3.14159265358979"));
        QTextCursor part = w->resultBox(0)->textCursor();
        part.setPosition(2);
        part.setPosition(6, QTextCursor::KeepAnchor);
        w->resultBox(0)->setTextCursor(part);
        click("Panel24");
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1415"));
    }

    // The evaluator's messages come as boxes, after the recalculation, once each.
    void messagesOfTheEvaluator() {
        // The undefined field q raises its message once, even though M2 reads M1 and gets the same
        // text.
        w->line(0)->setText(QStringLiteral("dimtostr(50,'q',7)"));
        w->line(1)->setText(QStringLiteral("m1"));
        w->recalculate();
        QCOMPARE(dialogs->messages, QStringList{QStringLiteral("Поле q не определено")});
        QVERIFY(result(0).startsWith(QStringLiteral("50q7")));
        QCOMPARE(result(1), result(0));
    }

    // A text too costly to evaluate is left undefined, and the status bar says which.
    void tooLongAText() {
        // 1100 spaces make the text too long to evaluate. M1 stays undefined while M2 is still
        // evaluated, and the status bar names M1. A valid text clears the message again.
        w->line(0)->setText(QStringLiteral("1") + QString(1100, QLatin1Char(' ')) +
                            QStringLiteral("+1"));
        w->line(1)->setText(QStringLiteral("5"));
        w->recalculate();
        QCOMPARE(result(0), QStringLiteral("не определено"));
        QCOMPARE(result(1), QStringLiteral("5"));
        QVERIFY(w->statusBar()->currentMessage().startsWith(QStringLiteral("M1")));
        w->line(0)->setText(QStringLiteral("1+1"));
        w->recalculate();
        QCOMPARE(result(0), QStringLiteral("2"));
        QVERIFY(w->statusBar()->currentMessage().isEmpty());
    }

    // A character Windows-1251 lacks leaves its text undefined rather than failing the window.
    void characterWithoutAPlace() {
        // Both '日本' in M1 and "∞" in register A lack Windows-1251 codes. M1 stays undefined, while
        // M2 still computes b + 1 = 6, and no error box appears.
        w->registerEdit(1)->setText(QStringLiteral("5"));
        w->line(0)->setText(QStringLiteral("'日本'"));
        w->line(1)->setText(QStringLiteral("b+1"));
        w->registerEdit(0)->setText(QStringLiteral("∞"));
        QCOMPARE(result(0), QStringLiteral("не определено"));
        QCOMPARE(result(1), QStringLiteral("6"));
        QVERIFY(dialogs->errors.isEmpty());
    }

    // The program ends with the calculator only when nothing else holds it, and not while the
    // user keeps unsaved changes.
    void closing() {
        // closingEndsProgram receives the closing window. When it returns false, the window hides
        // without asking. When it returns true, confirmEnd is asked once, and since it returns
        // !keep (false), the close is refused and the window stays visible.
        bool ends = false, keep = true;
        const QWidget* asked = nullptr;
        int confirmations = 0;
        w->closingEndsProgram = [&](const QWidget* closing) {
            asked = closing;
            return ends;
        };
        w->confirmEnd = [&] {
            ++confirmations;
            return !keep;
        };
        w->close();
        QCOMPARE(asked, w.get());
        QCOMPARE(confirmations, 0);
        QVERIFY(!w->isVisible());
        w->show();
        ends = true;
        w->close();
        QCOMPARE(confirmations, 1);
        QVERIFY(w->isVisible());
    }
};

// QTEST_MAIN creates the application and runs each private slot between init and cleanup. The moc
// include supplies the meta-object code for the Q_OBJECT class in this .cpp.
QTEST_MAIN(CalcTest)
#include "calc_test.moc"
