// The code editor window: what it shows when opened, its commits, the question about edits not
// committed, module files, find, the status bar, its commands and the shut-down rule.
#include "code_edit_fixture.h"

#include "ui/code_find_dialog.h"

#include <QMenuBar>
#include <QPushButton>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QToolBar>

using namespace qm;
using namespace qm::test;

// Each test function starts from a new harness, new fake dialogs and a new temporary folder,
// because the base's init and cleanup slots create and drop them. Tests therefore share no
// session, window or file state.
class CodeEditTest : public CodeEditTestBase {
    Q_OBJECT
  private:

    // Reads the text the editor tab shows. h->code(k) reads what was committed to the project
    // instead, so comparing the two tells typed edits apart from committed ones.
    QStringList tabLines(int k) { return h->tab(k).lines(); }

  private slots:

    // Tab 4 is made current before activation, yet focus is expected in tab 0's editor. A new
    // project's tab 0 holds the marker, a blank line and "implementation", and tabs 1 to 11 are
    // empty. That makes twelve tabs, labelled "Unit1" to "Unit12" with two blanks on each side.
    void newProjectShowsOnlyTheGeneratedBlock() {
        QVERIFY(h->action("TB_CodeEditor")->isEnabled());
        h->openEditor();
        QVERIFY(h->edit().isVisible());
        h->edit().tabs()->setCurrentIndex(4);
        QApplication::setActiveWindow(&h->edit());
        // Focus arrives through the event loop after activation, so the check must wait for it.
        QTRY_VERIFY(h->tab(0).focusWidget()->hasFocus()); // the first editor, at first activation
        QCOMPARE(tabLines(0), QStringList({marker(), "", "implementation"}));
        for (int k = 1; k < 12; ++k)
            QVERIFY2(tabLines(k).isEmpty(), qPrintable(QString::number(k)));
        QCOMPARE(h->edit().windowTitle(), QStringLiteral("FCodeEdit  Безымянный"));
        QCOMPARE(h->edit().tabs()->tabText(0), QStringLiteral("  Unit1  "));
        QCOMPARE(h->edit().tabs()->tabText(11), QStringLiteral("  Unit12  "));
    }

    // Unit K's code lands at tab index K, and tab labels count from "Unit1" at index 0. A project
    // whose only unit line is "Unit11" therefore shows its code at index 11, the tab labelled
    // "Unit12", and leaves indices 1 to 10 empty.
    void unit11IsOnTheTwelfthTab() {
        h->openProject(path("u11.qmp"), projectLines({"Unit11", "// only unit 11"}));
        h->openEditor();
        QCOMPARE(tabLines(0), QStringList({marker(), "", "implementation"}));
        for (int k = 1; k < 11; ++k)
            QVERIFY2(tabLines(k).isEmpty(), qPrintable(QString::number(k)));
        QCOMPARE(tabLines(11), QStringList({"// only unit 11"}));
        // For a saved project the title ends with its file name; an untitled one ends with
        // "Безымянный".
        QCOMPARE(h->edit().windowTitle(), QStringLiteral("FCodeEdit  u11.qmp"));
    }

    // The example project's generated declarations fill the top of tab 0, starting with a "DET='"
    // line. Everything after them is exactly code list 0. Unit 1 is shown with no declarations.
    void exampleShowsItsDeclarationsAboveTheMainCode() {
        h->main().openProject(copyShaft(dir->path()));
        h->openEditor();
        const QStringList first = tabLines(0);
        const QStringList declarations = toQ(h->session.doc.vizor.project.declarations);
        QCOMPARE(first.mid(0, declarations.size()), declarations);
        QVERIFY(declarations.first().startsWith("DET='"));
        QCOMPARE(first.mid(declarations.size()), h->code(0));
        QCOMPARE(tabLines(1), h->code(1));
    }

    // A table row with a cell that cannot be converted makes opening the editor report exactly one
    // error, and the editor stays hidden.
    void aCellThatDoesNotConvertKeepsTheEditorClosed() {
        h->session.doc.table.rows = {{fromQ("число"), "D", "abc", ""}};
        h->openEditor();
        QCOMPARE(fake->errors.size(), 1);
        QVERIFY(!h->edit().isVisible());
    }

    // SaveAll commits by dropping every line up to and including "implementation". For example,
    // the five lines set on tab 0 keep only "printf(1);". The project is untitled, so the save
    // asks for a path. The queued path is written to disk, and the session is no longer modified.
    void commitDropsTheBlockAboveImplementation() {
        h->openEditor();
        h->tab(0).setLines({"x=1; // typed above", marker(), "", "implementation", "printf(1);"});
        h->tab(3).setLines({"// unit 3"});
        fake->savePaths << path("saved.qmp");
        h->editAction("SaveAll")->trigger();
        QCOMPARE(h->code(0), QStringList({"printf(1);"}));
        QCOMPARE(h->code(3), QStringList({"// unit 3"}));
        QVERIFY(!h->session.modified);
        QVERIFY(QFile::exists(path("saved.qmp")));

        // Without its "implementation" line the first tab gives no main code.
        h->tab(0).setLines({"printf(1);"});
        // No new path is queued, yet the file is still updated, so this second save writes to
        // saved.qmp without asking.
        h->editAction("SaveAll")->trigger();
        QVERIFY(h->code(0).isEmpty());
        const QStringList file = toQ(readLineFile(pathFromQ(path("saved.qmp"))));
        // Units are written as a "UnitK" line followed by their code. The empty main code and the
        // empty units add nothing, so only "Unit3" and its line follow "код проекта".
        QCOMPARE(file.mid(file.indexOf("код проекта") + 1), QStringList({"Unit3", "// unit 3"}));
    }

    // Closing with uncommitted typing asks whether to save the code changes. "No" discards them:
    // reopening reloads the tabs from the project, and the session stays unmodified. "Yes" commits
    // tab 4 into the project and marks the session modified.
    void editsAreLostOnReopenUnlessCommitted() {
        h->openEditor();
        h->tab(4).setLines({"typed;"});
        fake->answers << Dialogs::Answer::No;
        h->edit().close();
        QCOMPARE(fake->questions, QStringList({"Сохранить изменения кода в проекте?"}));
        QVERIFY(!h->edit().isVisible());
        h->openEditor();
        QVERIFY(tabLines(4).isEmpty());
        QVERIFY(!h->session.modified);

        h->tab(4).setLines({"kept;"});
        fake->answers << Dialogs::Answer::Yes;
        h->edit().close();
        QCOMPARE(h->code(4), QStringList({"kept;"}));
        QVERIFY(h->session.modified);
        h->openEditor();
        QCOMPARE(tabLines(4), QStringList({"kept;"}));
    }

    // Closing with nothing typed asks nothing. "Cancel" keeps the window and the typed text but
    // commits nothing. Setting the tab back to its committed empty content counts as no change, so
    // the last close hides the window without a second question.
    void cancelKeepsTheWindowAndNoEditsNoQuestion() {
        h->openEditor();
        h->edit().close(); // nothing typed: nothing to ask
        QVERIFY(fake->questions.isEmpty());
        h->openEditor();
        h->tab(2).setLines({"typed;"});
        fake->answers << Dialogs::Answer::Cancel;
        h->edit().close();
        QVERIFY(h->edit().isVisible());
        QCOMPARE(tabLines(2), QStringList({"typed;"}));
        QVERIFY(h->code(2).isEmpty());
        // Undoing the typing leaves nothing to ask about.
        h->tab(2).setLines({});
        h->edit().close();
        QCOMPARE(fake->questions.size(), 1);
        QVERIFY(!h->edit().isVisible());
    }

    // The main window's save first takes in the open editor's tabs, so the file written to disk
    // already holds the new unit 1 text.
    void mainWindowSaveCommitsAnOpenEditor() {
        h->openProject(path("p.qmp"), projectLines({"printf(1);"}));
        h->openEditor();
        h->tab(1).setLines({"// new unit 1"});
        h->action("TB_Save")->trigger();
        QCOMPARE(h->code(1), QStringList({"// new unit 1"}));
        const QStringList file = toQ(readLineFile(pathFromQ(path("p.qmp"))));
        QVERIFY(file.contains("// new unit 1"));
    }

    // The checkmark in tab 2 cannot be held by the project. This rejects the whole commit: tab 1's
    // allowed text is not taken either. No file dialog opens, because the check comes before
    // asking for a save path.
    void aTextTheProjectCannotHoldIsNotCommitted() {
        h->openEditor();
        h->tab(1).setLines({"printf('€');"}); // the euro sign is in Windows-1251: allowed
        h->tab(2).setLines({"printf('✓');"});
        h->editAction("SaveAll")->trigger();
        QCOMPARE(fake->errors.size(), 1);
        QVERIFY(h->code(1).isEmpty()); // nothing taken, nothing saved
        QVERIFY(fake->fileDialogs.isEmpty());
    }

    // SaveModule writes the current tab's lines with CRLF ends, and the save dialog's filter ends
    // in "|qmu". LoadModule replaces the current tab's text as a single undo step, so one undo
    // brings back "old;".
    void moduleSavedFromOneTabLoadsIntoAnother() {
        h->openEditor();
        h->edit().tabs()->setCurrentIndex(1);
        h->tab(1).setLines({"// модуль", "printf('из модуля');"});
        fake->savePaths << path("m.qmu");
        h->edit().findChild<QAction*>("SaveModule")->trigger();
        QCOMPARE(fileBytes(path("m.qmu")),
                 QByteArray::fromStdString(fromQ("// модуль\r\nprintf('из модуля');\r\n")));
        QVERIFY(fake->fileDialogs.last().endsWith("|qmu"));

        h->edit().tabs()->setCurrentIndex(2);
        h->tab(2).setLines({"old;"});
        fake->openPaths << path("m.qmu");
        h->edit().findChild<QAction*>("LoadModule")->trigger();
        QCOMPARE(tabLines(2), QStringList({"// модуль", "printf('из модуля');"}));
        h->tab(2).undo(); // one step takes the load back
        QCOMPARE(tabLines(2), QStringList({"old;"}));
    }

    // Loading a missing file and saving into a missing folder each report one error, and the
    // load's error names the file. Neither changes the tab's text. An empty path from the open
    // dialog counts as cancelled and adds no error.
    void moduleFilesThatFailLeaveTheTab() {
        h->openEditor();
        h->edit().tabs()->setCurrentIndex(5);
        h->tab(5).setLines({"mine;"});
        fake->openPaths << path("missing.qmu");
        h->edit().findChild<QAction*>("LoadModule")->trigger();
        fake->savePaths << path("no/folder/m.qmu");
        h->edit().findChild<QAction*>("SaveModule")->trigger();
        QCOMPARE(fake->errors.size(), 2);
        QVERIFY(fake->errors[0].contains("missing.qmu"));
        QCOMPARE(tabLines(5), QStringList({"mine;"}));
        fake->openPaths << QString(); // cancelled: nothing happens
        h->edit().findChild<QAction*>("LoadModule")->trigger();
        QCOMPARE(fake->errors.size(), 2);
    }

    void findSelectsTheFirstOccurrenceEveryTime() {
        h->openEditor();
        h->tab(0).setLines({"implementation", "x = 1;", "print(x);", "y = x;", "print(x);"});
        h->editAction("TBFind")->trigger();
        CodeFindDialog* find = h->edit().findDialog();
        QVERIFY(find->isVisible());
        find->setSearchText("print(x)");
        h->tab(0).setCaret(4, 0);
        for (int i = 0; i < 2; ++i) {
            find->findButton()->click();
            QCOMPARE(h->tab(0).selectedText(), QStringLiteral("print(x)"));
            QCOMPARE(h->tab(0).caretLine(), 2);
        }
        find->setSearchText("PRINT"); // case counts: no match, the selection stays
        find->findButton()->click();
        QCOMPARE(h->tab(0).caretLine(), 2);
        QVERIFY(fake->messages.isEmpty());
        // The search is in the active tab.
        h->edit().tabs()->setCurrentIndex(1);
        h->tab(1).setLines({"a;", "b = 'вал';"});
        find->setSearchText("вал");
        find->findButton()->click();
        QCOMPARE(h->tab(1).selectedText(), QStringLiteral("вал"));
    }

    // Ctrl+F in tab 1's editor does nothing; only tab 0's editor opens the find dialog.
    void ctrlFOnlyInTheFirstEditor() {
        h->openEditor();
        QTest::keyClick(h->tab(1).focusWidget(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(!h->edit().findDialog()->isVisible());
        QTest::keyClick(h->tab(0).focusWidget(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(h->edit().findDialog()->isVisible());
    }

    // The caret panel counts lines and columns from 1, so setCaret(2, 4) shows "  3: 5". The panel
    // updates through the event loop, hence the wait. A status tip sent to the toolbar fills the
    // hint panel only and leaves the caret panel as it was.
    void statusBarShowsTheCaretAndTheHints() {
        h->openEditor();
        QCOMPARE(h->edit().caretPanelText(), QStringLiteral("  1: 1"));
        h->tab(0).setCaret(2, 4);
        QTRY_COMPARE(h->edit().caretPanelText(), QStringLiteral("  3: 5"));
        QStatusTipEvent tip(QStringLiteral("Сохранить все"));
        QCoreApplication::sendEvent(h->edit().findChild<QToolBar*>("ToolBar1"), &tip);
        QCOMPARE(h->edit().hintPanelText(), QStringLiteral("Сохранить все"));
        QCOMPARE(h->edit().caretPanelText(), QStringLiteral("  3: 5"));
    }

    // The toolbar's status tips are collected in order, with "|" for each separator; the last
    // action has an empty tip. The check runs before the editor is opened. At that point Save,
    // Stop, both step actions and all four menus are disabled.
    void commandsAsUsersKnowThem() {
        QStringList hints;
        for (QAction* a : h->edit().findChild<QToolBar*>("ToolBar1")->actions())
            hints << (a->isSeparator() ? QStringLiteral("|") : a->statusTip());
        QCOMPARE(hints,
                 QStringList({"Сохранить код", "Сохранить все", "|", "Запуск проекта на выполнение",
                              "Стоп", "Шаг с заходом", "Шаг без захода", "|", "Окна результата",
                              "Основная форма", "|", "Отменить вод", "Вернуть ввод", "|", ""}));
        for (const char* off : {"Save", "TBStop", "TBStepInto", "TBStepOver"})
            QVERIFY2(!h->editAction(off)->isEnabled(), off);
        for (QAction* menu : h->edit().menuBar()->actions())
            QVERIFY2(!menu->isEnabled(), qPrintable(menu->text()));
        QCOMPARE(h->edit().menuBar()->actions().size(), 4);

        // "Окна результата" shows and hides both output panels.
        h->openEditor();
        // The text output panel starts visible, and one TBResults trigger hides both panels.
        QVERIFY(h->edit().textPanel()->isVisible());
        h->editAction("TBResults")->trigger();
        QVERIFY(!h->edit().textPanel()->isVisible() && !h->edit().techPanel()->isVisible());
        // Undo and redo act on the active tab.
        h->edit().tabs()->setCurrentIndex(6);
        h->tab(6).insertText("a;");
        h->editAction("TBUndo")->trigger();
        QVERIFY(h->tab(6).lines().isEmpty());
        h->editAction("TBRedo")->trigger();
        QCOMPARE(h->tab(6).lines(), QStringList({"a;"}));
        // "Основная форма" brings back a hidden main window.
        h->main().hide();
        h->editAction("TBMainForm")->trigger();
        QVERIFY(h->main().isVisible());
    }

    // With no generator, all nine graphics buttons are disabled. With a generator, only seven of
    // them become enabled, and each triggered button passes its kind name to the generator in
    // toolbar order.
    void graphicsButtonsWaitForTheGenerator() {
        const char* names[] = {"TBLine",       "TBCircle",     "TBArc",
                               "TBText",       "ToolButton20", "ToolButton21",
                               "ToolButton22", "ToolButton23", "TBSher"};
        h->edit().setPrimitiveGenerator(nullptr); // no generator: nothing to open
        for (const char* n : names)
            QVERIFY2(!h->editAction(n)->isEnabled(), n);
        QStringList opened;
        h->edit().setPrimitiveGenerator([&opened](const QString& kind) { opened << kind; });
        for (const char* n : names)
            if (h->editAction(n)->isEnabled()) h->editAction(n)->trigger();
        QCOMPARE(opened, QStringList({"отрезок", "окружность", "дуга", "простой текст",
                                      "линейный размер", "угловой размер", "шероховатость"}));
    }

    // While the main window is visible, closing the editor does not end the program. Closing the
    // main window only hides it while the editor is open. The editor is then the last window, so
    // closing it asks the project-level question, and "Cancel" keeps it visible.
    void closingTheLastOfTheThreeWindowsEndsTheProgram() {
        h->openEditor();
        QVERIFY(!h->windows.closingEndsProgram(&h->edit())); // the main window is visible
        h->main().close();
        QVERIFY(h->main().isHidden()); // the editor keeps the program going
        QVERIFY(h->windows.closingEndsProgram(&h->edit()));
        // Ending the program asks about the project's unsaved changes; "Отмена" stays.
        h->session.modified = true;
        fake->answers << Dialogs::Answer::Cancel;
        h->edit().close();
        QCOMPARE(fake->questions, QStringList({"Сохранить изменения в проекте?"}));
        QVERIFY(h->edit().isVisible());
    }
};

QTEST_MAIN(CodeEditTest)
#include "code_edit_test.moc"
