// The code editor around runs: running from it, "Стоп", the way from a statement error or a
// drawn object to its line, and the gutter marks of the last run's error.
#include "code_edit_fixture.h"

#include "ui/drawing_view.h"
#include "ui/drawing_window.h"

#include <QDir>
#include <QFile>
#include <QTabWidget>

using namespace qm;
using namespace qm::test;

namespace {
QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class CodeRunTest : public CodeEditTestBase {
    Q_OBJECT
  private:

    int implementationLine() { return h->tab(0).lines().indexOf("implementation"); }

  private slots:

    void runFromTheEditorCommitsAndCopiesTheOutput() {
        h->openProject(path("p.qmp"), projectLines({"printf('main');"}));
        h->openEditor();
        h->tab(0).setLines(h->tab(0).lines() << "printf('typed');");
        h->tab(1).setLines({"printf('unit 1');"});
        h->editAction("Run")->trigger();
        QVERIFY(h->waitForRun());
        QCOMPARE(h->code(0), QStringList({"printf('main');", "printf('typed');"}));
        QCOMPARE(h->edit().textPanel()->toPlainText(), QStringLiteral("unit 1\nmain\ntyped"));
        QCOMPARE(h->edit().textPanel()->toPlainText(), h->main().textPanel()->toPlainText());
        QVERIFY(h->session.modified);
    }

    void moduleLoadedIntoTabThreeRunsAsUnitTwo() {
        writeLineFile(pathFromQ(path("m.qmu")), {"printf('from the module');"});
        h->openEditor();
        h->edit().tabs()->setCurrentIndex(2);
        fake->openPaths << path("m.qmu");
        h->edit().findChild<QAction*>("LoadModule")->trigger();
        h->editAction("Run")->trigger();
        QVERIFY(h->waitForRun());
        QCOMPARE(h->code(2), QStringList({"printf('from the module');"}));
        QCOMPARE(h->edit().textPanel()->toPlainText(), QStringLiteral("from the module"));
    }

    // A module named on the command line (a double click in the file manager) opens in the
    // editor as the main code of a new project and runs as quillmark-run runs it; a module that
    // cannot be read is an error and leaves the editor closed.
    void moduleOnTheCommandLineOpensAsMainCode() {
        QVERIFY(QDir(dir->path()).mkpath("мои модули"));
        const QString module = dir->filePath(QStringLiteral("мои модули/вал 2.qmu"));
        writeLineFile(pathFromQ(module), {fromQ("printf('из модуля');"), "x=2;", "printf(x*3);"});
        const QByteArray before = readBytes(module);
        h->main().startupArgument('"' + module + '"');
        h->main().activateWindow();
        QTRY_VERIFY(h->edit().isVisible());
        QCOMPARE(h->edit().tabs()->currentIndex(), 0);
        QCOMPARE(h->tab(0).lines().mid(implementationLine() + 1),
                 QStringList({"printf('из модуля');", "x=2;", "printf(x*3);"}));
        h->editAction("Run")->trigger();
        QVERIFY(h->waitForRun());
        QCOMPARE(h->edit().textPanel()->toPlainText(), QStringLiteral("из модуля\n6"));
        QCOMPARE(h->code(0), QStringList({"printf('из модуля');", "x=2;", "printf(x*3);"}));
        QCOMPARE(readBytes(module), before);
        QVERIFY(fake->errors.isEmpty());

        h->edit().close();
        h->main().startupArgument(path("missing.QMU"));
        h->main().activateWindow();
        QTRY_COMPARE(fake->errors.size(), 1);
        QVERIFY(!h->edit().isVisible());
    }

    void stopWorksFromTheEditor() {
        h->openProject(path("loop.qmp"), projectLines({"i=0;", "while(1>0);", "i=i+1;", "next;"}));
        h->openEditor();
        QVERIFY(!h->editAction("TBStop")->isEnabled());
        h->editAction("Run")->trigger();
        QVERIFY(h->windows.run->running());
        QVERIFY(h->editAction("TBStop")->isEnabled());
        QVERIFY(h->action("TB_Stop")->isEnabled());
        QVERIFY(!h->editAction("Run")->isEnabled() && !h->editAction("SaveAll")->isEnabled());
        // Closing the editor only hides it; the run goes on until "Стоп".
        h->edit().close();
        QVERIFY(!h->edit().isVisible() && h->windows.run->running());
        QVERIFY(fake->questions.isEmpty());
        h->editAction("TBStop")->trigger();
        QVERIFY(h->waitForRun());
        QVERIFY(!h->editAction("TBStop")->isEnabled());
        QVERIFY(h->editAction("Run")->isEnabled());
    }

    // A statement error offers the way to its line: the main code, a unit, or (for the
    // generated declarations) the table row that made the line.
    void jumpToTheFailingStatement() {
        fake->jumpToError = true;
        h->openProject(path("main.qmp"),
                       projectLines({"printf(1);", "x = 1/0;", "Unit3", "a = 1;", "// u3"}));
        h->action("TB_Run")->trigger(); // from the main window, the editor closed
        QVERIFY(h->waitForRun());
        QCOMPARE(fake->statementErrors.size(), 1);
        QTRY_VERIFY(h->edit().isVisible());
        QCOMPARE(h->edit().tabs()->currentIndex(), 0);
        const int line = implementationLine() + 2;
        QCOMPARE(h->tab(0).caretLine(), line);
        QCOMPARE(h->tab(0).markedLine(), line);
        QCOMPARE(h->tab(0).errorLines(), QList<int>({line}));
        h->tab(0).insertText("// "); // the next edit takes the line's mark, not the gutter's
        QCOMPARE(h->tab(0).markedLine(), -1);
        QCOMPARE(h->tab(0).errorLines(), QList<int>({line}));

        // In a unit: its tab and line.
        h->tab(0).setLines({"implementation", "printf(1);"});
        h->tab(3).setLines({"a = 1;", "y = 2/0;"});
        h->editAction("Run")->trigger();
        QVERIFY(h->waitForRun());
        QTRY_COMPARE(h->edit().tabs()->currentIndex(), 3);
        QCOMPARE(h->tab(3).markedLine(), 1);
        QCOMPARE(h->tab(3).errorLines(), QList<int>({1}));
        QVERIFY(h->tab(0).errorLines().isEmpty()); // the last run's error only
    }

    void aDeclarationLeadsToItsTableRow() {
        fake->jumpToError = true;
        h->openProject(path("decl.qmp"),
                       {"проект", "", "данные", "", "параметр", "размер", "D", "40h6", "", "",
                        "параметр", "число", "B=1/0", "5", "плохое имя", "конец данных", "",
                        "код проекта", "printf(1);"});
        h->main().table()->grid()->setCurrentCell(0, 0);
        h->action("TB_Run")->trigger();
        QVERIFY(h->waitForRun());
        QCOMPARE(fake->statementErrors.size(), 1);
        QTRY_COMPARE(h->main().table()->grid()->currentRow(), 1);
        QCOMPARE(h->main().table()->grid()->currentColumn(), int(ColValue));
        QVERIFY(!h->edit().isVisible());
    }

    void aDrawnObjectLeadsToItsStatement() {
        h->openProject(path("draw.qmp"), projectLines({"printf(1);", "Unit2", "// the segment",
                                                       "KSLINESEG(0, 0, 40, 20, 1);"}));
        h->action("TB_Run")->trigger();
        QVERIFY(h->waitForRun());
        DrawingView* view = h->windows.drawing->view();
        QTRY_VERIFY(!view->list().objects.empty());
        emit view->doubleClicked(view->list().objects.front().ref);
        QVERIFY(h->edit().isVisible());
        QCOMPARE(h->edit().tabs()->currentIndex(), 2);
        QCOMPARE(h->tab(2).caretLine(), 1);
        QCOMPARE(h->tab(2).markedLine(), 1);
    }
};

QTEST_MAIN(CodeRunTest)
#include "code_run_test.moc"
