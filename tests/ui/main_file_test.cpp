// The main window's project commands: start-up with a path, open, save, "Новый", the
// unsaved-changes question, the additional information, and a run of the shaft example.
#include "main_window_fixture.h"

#include "project/file_format.h"
#include "ui/drawing_window.h"
#include "ui/run_controller.h"
#include "ui/tf_dop_text.h"
#include "ui/tf_rezult_window.h"

#include <QTemporaryDir>

using namespace qm;
using namespace qm::test;

namespace {

// The exact wording of the unsaved-changes question; the tests compare every recorded question
// against it, so any change to the window's text must be made here too.
const QString kQuestion = QStringLiteral("Сохранить изменения в проекте?");
// The window title is this prefix followed by the project's file name, or by "Безымянный" while
// the project has none; QM_VERSION is pasted in by literal concatenation.
const QString kCaption = QStringLiteral("FQuillmark " QM_VERSION " ");

} // namespace

// Each slot runs on a fresh harness and a fresh copy of the shaft example, made in init and
// dropped in cleanup.
class MainFileTest : public QObject {
    Q_OBJECT
  private:
    std::unique_ptr<MainWindowHarness> h;
    std::unique_ptr<QTemporaryDir> dir;
    // Path of the shaft.qmp that copyShaft placed in the temporary folder, with its Image pictures
    // beside it.
    QString shaft;

    // What a failed open must leave alone, the widgets included.
    QString snapshot() {
        // Gathers the title, both row views, the counter, the slide comment, the additional
        // information, every chooser item with the current index, the whole project as written and
        // the work folder, joined into one string so a single QCOMPARE shows any difference.
        QStringList s;
        s << h->main().windowTitle() << h->modelRows() << h->gridRows() << h->counter()
          << h->find<QPlainTextEdit>("SlideComment")->toPlainText() << h->windows.dopText->lines();
        auto* chooser = h->find<QComboBox>("SlideChooser");
        for (int i = 0; i < chooser->count(); ++i)
            s << chooser->itemText(i);
        s << QString::number(chooser->currentIndex());
        // Serialising the document catches changes that no widget shows, such as the project's
        // code.
        for (const auto& line : buildProjectLines(h->session.doc))
            s << toQ(line);
        s << pathToQ(h->session.doc.vizor.workDir);
        return s.join('\n');
    }
    // Opens the project directly, so no file dialog is recorded; a failed check here returns only
    // from this helper, and the calling test goes on with the failure already recorded.
    void openShaft(FakeDialogs& fake) {
        h->main().openProject(shaft);
        QVERIFY2(fake.errors.isEmpty(), qPrintable(fake.errors.join('\n')));
        QCOMPARE(h->main().windowTitle(), kCaption + "shaft.qmp");
    }
    // Setting the item's text goes through the table's change handling like an edit, which marks
    // the session modified.
    void editValue(int row, const QString& text) { h->grid()->item(row, ColValue)->setText(text); }
    // Moves activation to the result window and back, so the main window receives a second
    // activation; the short waits let the window system deliver both.
    void activateAgain() {
        h->windows.result->show();
        h->windows.result->activateWindow();
        QTest::qWait(20);
        h->main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&h->main()));
        QTest::qWait(20);
    }

  private slots:
    void init() {
        h = std::make_unique<MainWindowHarness>();
        dir = std::make_unique<QTemporaryDir>();
        shaft = copyShaft(dir->path());
    }
    // The harness goes before the folder, so the windows and session are destroyed while the
    // project files still exist.
    void cleanup() {
        h.reset();
        dir.reset();
    }

    void startupOpensTheQuotedPathOnce() {
        FakeDialogs fake;
        // The path arrives wrapped in quotes, as a shell may pass it; the window must strip them
        // to find the file.
        h->main().startupArgument('"' + shaft + '"');
        h->main().show();
        h->main().activateWindow();
        // QTRY_COMPARE polls, because the open happens only once show and activation have been
        // processed.
        QTRY_COMPARE(h->main().windowTitle(), kCaption + "shaft.qmp");
        QVERIFY(fake.fileDialogs.isEmpty());
        QVERIFY(fake.errors.isEmpty());
        QCOMPARE(toQ(h->session.doc.table.rows[0][ColName]), QStringLiteral("DET"));
        QCOMPARE(h->gridRows(), h->modelRows());
        // The shaft example has two slides and shows the first.
        QCOMPARE(h->counter(), QStringLiteral("1 из 2"));
        // Used once: activating the window again opens nothing.
        h->session.doc.table.rows[0][ColName] = "changed";
        activateAgain();
        // Had the argument been opened again, the first row's name would be back to DET.
        QCOMPARE(h->session.doc.table.rows[0][ColName], "changed");
    }

    // A missing file gives one error box; a second activation must not try again, and the title
    // stays unnamed.
    void startupWithAFileThatFailsIsNotRetried() {
        FakeDialogs fake;
        h->main().startupArgument('"' + dir->path() + "/missing.qmp\"");
        h->main().show();
        h->main().activateWindow();
        QTRY_COMPARE(fake.errors.size(), 1);
        activateAgain();
        QCOMPARE(fake.errors.size(), 1);
        QCOMPARE(h->main().windowTitle(), kCaption + "Безымянный");
    }

    // Each row holds the lines of a broken project file; an empty list stands for a folder named
    // broken.qmp, which cannot be read as a file at all.
    void failedOpenLeavesEverythingAsItWas_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("ends inside a row")
            << QStringList{"проект", "", "данные", "параметр", "число", "X"};
        QTest::newRow("ends inside a slide")
            << QStringList{"проект", "", "слайды", "слайд", "новый", "a.png", "комментарий"};
        QTest::newRow("not a file") << QStringList{};
    }
    // Before the bad open, the state is moved away from its defaults (second slide, result window
    // on), so a failed open that reset anything would change the snapshot.
    void failedOpenLeavesEverythingAsItWas() {
        QFETCH(QStringList, lines);
        FakeDialogs fake;
        h->main().show();
        openShaft(fake);
        h->find<QPushButton>("BtnNextSlide")->click();
        h->action("TB_ShowResult")->trigger();
        const QString before = snapshot();

        QString broken = dir->path() + "/broken.qmp";
        if (lines.isEmpty())
            QDir(dir->path()).mkdir("broken.qmp");
        else
            writeProjectFile(broken, lines);
        // The fake open dialog hands back this path on the next TB_Open.
        fake.openPaths << broken;
        h->action("TB_Open")->trigger();
        QCOMPARE(fake.errors.size(), 1);
        QCOMPARE(snapshot(), before);
        // The result toggle and window are not part of the snapshot, so they are checked here; the
        // failed open must not mark the project modified either.
        QVERIFY(h->action("TB_ShowResult")->isChecked());
        QVERIFY(h->windows.result->isVisible());
        QVERIFY(!h->session.modified);
    }

    // The saved copy must equal the shipped example byte for byte; the recorded dialog shows the
    // caption, the project's own folder with a trailing slash, the filter and the default suffix.
    void saveThenReopenByteForByte() {
        FakeDialogs fake;
        openShaft(fake);
        const QString copy = dir->path() + "/copy.qmp";
        fake.savePaths << copy;
        h->action("N_SaveAs")->trigger();
        QCOMPARE(fake.fileDialogs.last(),
                 "Сохранить проект как|" + dir->path() + "/|Файл Quillmark (*.qmp)|qmp");
        QCOMPARE(h->main().windowTitle(), kCaption + "copy.qmp");
        QCOMPARE(fileBytes(copy), fileBytes(shaft));

        // Reopening the copy and then deleting it from disk shows that TB_Save writes, without a
        // dialog, to the name of the project last opened.
        fake.openPaths << copy;
        h->action("TB_Open")->trigger();
        QCOMPARE(fake.fileDialogs.last(),
                 "Открыть проект|" + dir->path() + "/|Файлы Quillmark (*.qmp);;Все файлы (*)");
        QFile::remove(copy);
        h->action("TB_Save")->trigger();
        QCOMPARE(fileBytes(copy), fileBytes(shaft));
        QVERIFY(fake.errors.isEmpty());
    }

    void failedSaveKeepsTheNameAndTheChanges() {
        FakeDialogs fake;
        openShaft(fake);
        editValue(0, "Вал");
        // A folder that does not exist makes the write fail; the title keeps the old name and the
        // edit stays unsaved.
        fake.savePaths << dir->path() + "/no/such/folder/x.qmp";
        h->action("N_SaveAs")->trigger();
        QCOMPARE(fake.errors.size(), 1);
        QCOMPARE(h->main().windowTitle(), kCaption + "shaft.qmp");
        QVERIFY(h->session.modified);
    }

    // Cancel stops before the open dialog; No goes on to it, and it returns an empty path because
    // openPaths is empty; Yes first writes the edit into shaft.qmp.
    void unsavedChangesQuestionOnOpen() {
        FakeDialogs fake;
        openShaft(fake);
        editValue(0, "Вал гладкий");
        QVERIFY(h->session.modified);
        // Baseline count; openShaft opened without a dialog, but the later counts are taken
        // relative to this.
        const int dialogs = fake.fileDialogs.size();

        fake.answers << Dialogs::Answer::Cancel;
        h->action("TB_Open")->trigger();
        QCOMPARE(fake.questions, QStringList{kQuestion});
        QCOMPARE(fake.fileDialogs.size(), dialogs); // stayed: no open dialog

        fake.answers << Dialogs::Answer::No; // goes on to the dialog, which is cancelled
        h->action("TB_Open")->trigger();
        QCOMPARE(fake.fileDialogs.size(), dialogs + 1);
        QVERIFY(h->session.modified);
        // fromQ gives the text in the program's own string form, so the file is searched for the
        // bytes the program would write.
        QVERIFY(!fileBytes(shaft).contains(fromQ("Вал гладкий").c_str()));

        fake.answers << Dialogs::Answer::Yes; // saves first
        h->action("TB_Open")->trigger();
        QVERIFY(fileBytes(shaft).contains(fromQ("Вал гладкий").c_str()));
        QVERIFY(!h->session.modified);
        QCOMPARE(fake.fileDialogs.size(), dialogs + 2);

        // After the save nothing is unsaved, so the question count stays at three.
        h->action("TB_Open")->trigger(); // nothing unsaved: no question
        QCOMPARE(fake.questions.size(), 3);
    }

    // close() returns false when the window refuses its close event, and then it stays visible.
    void unsavedChangesQuestionOnClose() {
        FakeDialogs fake;
        h->main().show();
        editValue(0, "1");
        fake.answers << Dialogs::Answer::Cancel;
        QVERIFY(!h->main().close());
        QVERIFY(h->main().isVisible());

        // "Да" on a project that never had a name: a cancelled save dialog keeps the window.
        fake.answers << Dialogs::Answer::Yes;
        // The project has never had a name, so Yes opens Save As; with no queued path the dialog
        // is cancelled and the close is refused.
        QVERIFY(!h->main().close());
        QVERIFY(h->main().isVisible());
        QCOMPARE(fake.fileDialogs.size(), 1);

        fake.answers << Dialogs::Answer::No;
        QVERIFY(h->main().close());
        QVERIFY(!h->main().isVisible());
        QCOMPARE(fake.questions, QStringList(3, kQuestion));
    }

    // TB_New keeps rows, slides and code and only drops the name, announcing that with a message
    // box.
    void newKeepsTheProjectButNotItsName() {
        FakeDialogs fake;
        openShaft(fake);
        const QStringList rows = h->modelRows();
        h->action("TB_New")->trigger();
        QCOMPARE(fake.messages, QStringList{"Внимание! Изменилось только имя проекта"});
        QCOMPARE(h->main().windowTitle(), kCaption + "Безымянный");
        QCOMPARE(h->modelRows(), rows);
        QCOMPARE(h->session.doc.vizor.slideCount(), 2);
        QCOMPARE(h->counter(), QStringLiteral("1 из 2"));
        QVERIFY(!h->session.doc.vizor.project.code[0].empty());

        // With no name, Save opens Save As starting in the program's folder; the fake returns an
        // empty path, so the title stays unnamed.
        h->action("TB_Save")->trigger(); // asks for a name, in the program's folder
        QCOMPARE(fake.fileDialogs.last(), "Сохранить проект как|" + pathToQ(programFolder()) +
                                              "|Файл Quillmark (*.qmp)|qmp");
        QCOMPARE(h->main().windowTitle(), kCaption + "Безымянный");
    }

    // projectWithSlides writes the single additional line "заметка"; loading it must not mark the
    // project modified.
    void additionalInformationFollowsTheProject() {
        FakeDialogs fake;
        h->main().openProject(projectWithSlides(dir->path(), 1));
        QCOMPARE(h->windows.dopText->lines(), QStringList{"заметка"});
        QVERIFY(!h->session.modified);
        h->action("TB_DopInfo")->trigger();
        QVERIFY(h->windows.dopText->isVisible());
        // Editing the window's text goes straight into the document, one entry per line, and marks
        // the project modified.
        h->windows.dopText->text()->setPlainText("первая\nвторая");
        QCOMPARE(toQ(h->session.doc.additionalInfo), (QStringList{"первая", "вторая"}));
        QVERIFY(h->session.modified);
    }

    // The shaft example from the tool bar: the project is locked while it runs, then both
    // panels and the result window hold its output.
    void runTheShaftExample() {
        FakeDialogs fake;
        h->main().show();
        openShaft(fake);
        // The result window is switched on before the run so that it takes the run's output.
        h->action("TB_ShowResult")->trigger();
        h->action("TB_Run")->trigger();
        QVERIFY(h->windows.run->running());
        // While the run goes on, every command that could change or replace the project is
        // disabled and the text panel is read-only.
        for (const char* name : {"TB_New", "TB_Open", "TB_Save", "TB_Run", "N_SaveAs"})
            QVERIFY2(!h->action(name)->isEnabled(), name);
        QVERIFY(h->action("TB_Stop")->isEnabled());
        QVERIFY(h->main().textPanel()->isReadOnly());
        QVERIFY(h->windows.run->waitForFinished(60000));

        QVERIFY2(fake.errors.isEmpty() && fake.statementErrors.isEmpty(),
                 qPrintable(fake.errors.join('\n') + fake.statementErrors.join('\n')));
        const QString text = h->main().textPanel()->toPlainText();
        QVERIFY(text.contains(QStringLiteral("Вал ступенчатый")));
        QVERIFY(!h->main().techPanel()->toPlainText().isEmpty());
        QVERIFY(h->windows.result->isVisible());
        // The result window holds the same text as the panel, split into lines.
        QCOMPARE(h->windows.result->lines().join('\n'), text);
        for (const char* name : {"TB_New", "TB_Open", "TB_Save", "TB_Run", "N_SaveAs"})
            QVERIFY2(h->action(name)->isEnabled(), name);
        QVERIFY(!h->action("TB_Stop")->isEnabled());
        // A run does not change the project, so nothing becomes unsaved.
        QVERIFY(!h->session.modified);
        QVERIFY(h->windows.drawing->isVisible()); // the shaft draws its part
    }

    void escStopsAndClosingAsksToStop() {
        FakeDialogs fake;
        // The project's code becomes an endless loop, so the run ends only when it is stopped.
        h->session.doc.vizor.project.code[0] = {"I=0;", "WHILE(1=1);", "I=I+1;", "NEXT;"};
        h->main().show();
        h->main().activateWindow();
        // Key events reach only the active window, so Esc is sent once activation has arrived.
        QVERIFY(QTest::qWaitForWindowActive(&h->main()));
        h->action("TB_Run")->trigger();
        QVERIFY(h->windows.run->running());
        QTest::keyClick(&h->main(), Qt::Key_Escape);
        QVERIFY(h->windows.run->waitForFinished(5000));

        h->action("TB_Run")->trigger();
        // No refuses the close and the run goes on; the short wait gives a wrongly stopped run
        // time to show.
        fake.answers << Dialogs::Answer::No;
        QVERIFY(!h->main().close());
        QCOMPARE(fake.questions, QStringList{"Выполнение проекта не закончено. Остановить его?"});
        QTest::qWait(50);
        QVERIFY(h->windows.run->running());
        // Yes also returns false at first: the close completes only after the run has ended, hence
        // QTRY_VERIFY.
        fake.answers << Dialogs::Answer::Yes; // stops, then closes once the run has ended
        QVERIFY(!h->main().close());
        QVERIFY(h->windows.run->waitForFinished(5000));
        QTRY_VERIFY(!h->main().isVisible());
    }
};

// QTEST_MAIN creates the application and runs each private slot; the .moc include is needed
// because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(MainFileTest)
#include "main_file_test.moc"
