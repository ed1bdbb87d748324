// A desktop killed with SIGKILL in the middle of an edit loses nothing: the next start offers the
// recovery copy and opens it under the original name, marked as unsaved.
#include "fake_dialogs.h"

#include "ui/main_table.h"
#include "ui/recovery_keeper.h"
#include "ui/run_controller.h"
#include "ui/session.h"
#include "ui/tf_quillmark.h"
#include "ui/windows.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace qm;

namespace {

QString exampleFolder() {
    return qEnvironmentVariable("QM_SOURCE_DIR") + "/examples/bushing/";
}

// The example with its slide pictures, in a folder of the test's own.
QString copyExample(const QTemporaryDir& dir) {
    QDir(dir.path()).mkpath("Image");
    for (const QString& f : QDir(exampleFolder() + "Image").entryList(QDir::Files))
        QFile::copy(exampleFolder() + "Image/" + f, dir.filePath("Image/" + f));
    QFile::copy(exampleFolder() + "bushing.qmp", dir.filePath("bushing.qmp"));
    return dir.filePath("bushing.qmp");
}

// The edited program: opens the project, types into a cell, waits until the copy is written,
// says so and waits to be killed.
int childMain(int argc, char** argv) {
    QApplication app(argc, argv);
    test::FakeDialogs fake;
    Session session;
    Windows windows(session);
    RecoveryKeeper keeper(windows, QString::fromLocal8Bit(argv[3]).toStdString());
    windows.main->show();
    windows.main->openProject(QString::fromLocal8Bit(argv[2]));
    QTableWidget* grid = windows.main->findChild<QTableWidget*>("StringGrid1");
    grid->item(0, 2)->setText(QStringLiteral("Втулка после правки"));
    while (!QDir(argv[3]).entryList({"*.qmp"}).size())
        QTest::qWait(100);
    std::printf("copy written\n");
    std::fflush(stdout);
    return app.exec(); // killed here
}

} // namespace

class RecoveryTest : public QObject {
    Q_OBJECT
  private slots:
    void killedEditIsOfferedAndRestored() {
        QTemporaryDir tmp;
        const QString project = copyExample(tmp);
        const QString state = tmp.filePath("state");

        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {"child", project, state});
        QVERIFY(child.waitForStarted());
        QVERIFY2(child.waitForReadyRead(30000), "the edited program never wrote its copy");
        QCOMPARE(child.readAll().trimmed(), QByteArray("copy written"));
        child.kill(); // SIGKILL: no clean-up of any kind
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        test::FakeDialogs fake;
        fake.answers.enqueue(Dialogs::Answer::Yes);
        Session session;
        Windows windows(session);
        RecoveryKeeper keeper(windows, state.toStdString());
        QVERIFY(keeper.offerRestore());
        QCOMPARE(fake.questions, QStringList{"Восстановить несохранённый проект «bushing.qmp»?"});
        QTableWidget* grid = windows.main->findChild<QTableWidget*>("StringGrid1");
        QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("Втулка после правки"));
        QCOMPARE(QString::fromStdString(session.doc.projectFileName), project);
        QVERIFY(windows.main->windowTitle().endsWith("bushing.qmp"));
        QVERIFY(session.modified);
        QVERIFY2(fake.errors.isEmpty(), qPrintable(fake.errors.join("; ")));
        // Offered once: the copy is gone, and the file on disk was never touched.
        RecoveryKeeper again(windows, state.toStdString());
        QVERIFY(!again.offerRestore());
        QCOMPARE(fake.questions.size(), 1);
    }

    void declinedCopyIsRemoved() {
        QTemporaryDir tmp;
        const std::string state = tmp.filePath("state").toStdString();
        // A copy whose program is gone: written by a child process that has ended.
        QProcess child;
        QTemporaryDir work;
        const QString project = copyExample(work);
        child.start(QCoreApplication::applicationFilePath(),
                    {"child", project, QString::fromStdString(state)});
        QVERIFY(child.waitForReadyRead(30000));
        child.kill();
        QVERIFY(child.waitForFinished(10000));

        test::FakeDialogs fake;
        fake.answers.enqueue(Dialogs::Answer::No);
        Session session;
        Windows windows(session);
        RecoveryKeeper keeper(windows, state);
        QVERIFY(!keeper.offerRestore());
        QVERIFY(!session.modified);
        QVERIFY(RecoveryStore(state).orphans().empty());
    }

    void cleanExitLeavesNoCopy() {
        QTemporaryDir tmp;
        const std::string state = tmp.filePath("state").toStdString();
        test::FakeDialogs fake;
        Session session;
        Windows windows(session);
        {
            RecoveryKeeper keeper(windows, state);
            session.doc.additionalInfo = {"x"};
            session.modified = true;
            keeper.saveNow();
            QVERIFY(QDir(QString::fromStdString(state)).entryList({"*.qmp"}).size() == 1);
        }
        QVERIFY(QDir(QString::fromStdString(state)).entryList({"*.qmp"}).isEmpty());
    }
};

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "child") return childMain(argc, argv);
    QApplication app(argc, argv);
    RecoveryTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "recovery_test.moc"
