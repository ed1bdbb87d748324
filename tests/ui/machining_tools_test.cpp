// The allowance distribution and the shaft builder in the whole desktop: opened from the main
// window's tool buttons, the shaft's build shown in the drawing window, no build during a run.
#include "main_window_fixture.h"

#include "ui/drawing_view.h"
#include "ui/drawing_window.h"
#include "ui/run_controller.h"
#include "ui/tf_pripusk.h"
#include "ui/tm_shaft.h"

#include <QPushButton>
#include <QTemporaryDir>

using namespace qm;
using namespace qm::test;

class MachiningToolsTest : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir tmp;

    static QPushButton* buildButton(Windows& w) {
        return w.mShaft->findChild<QPushButton*>(QStringLiteral("BtnBuild"));
    }

  private slots:
    void initTestCase() {
        QVERIFY(tmp.isValid());
        // The shaft builder keeps its table in the user's configuration folder.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(tmp.filePath(QStringLiteral("config"))));
    }

    void toolButtonsShowTheirWindows() {
        FakeDialogs fake;
        MainWindowHarness h;
        h.main().show();
        QVERIFY(h.action("TB_Allowance")->isEnabled());
        QVERIFY(h.action("TB_Shafts")->isEnabled());
        h.action("TB_Allowance")->trigger();
        QVERIFY(h.windows.pripusk->isVisible());
        QVERIFY(!h.windows.mShaft->isVisible());
        h.action("TB_Shafts")->trigger();
        QVERIFY(h.windows.mShaft->isVisible());
        // Closing a tool window only hides it; the main window goes on.
        h.windows.mShaft->close();
        QVERIFY(h.main().isVisible());
        h.action("TB_Shafts")->trigger();
        QVERIFY(h.windows.mShaft->isVisible());
    }

    void buildIsShownInTheDrawingWindow() {
        FakeDialogs fake;
        MainWindowHarness h;
        h.main().show();
        h.action("TB_Shafts")->trigger();
        QVERIFY(!h.windows.drawing->isVisible());
        buildButton(h.windows)->click();
        QCOMPARE(fake.errors, QStringList());
        QVERIFY(h.windows.drawing->isVisible());
        // The sample shaft: three steps of three lines each and the axis.
        QCOMPARE(h.windows.drawing->view()->list().objects.size(), size_t(10));
        buildButton(h.windows)->click();
        QCOMPARE(h.windows.drawing->view()->list().objects.size(), size_t(20));
        QVERIFY(!h.windows.drawing->refresh()); // already showing the latest
    }

    void noBuildWhileAProjectRuns() {
        FakeDialogs fake;
        MainWindowHarness h;
        QTemporaryDir dir;
        const QString project = copyShaft(dir.path());
        h.main().show();
        h.main().openProject(project);
        h.action("TB_Shafts")->trigger();
        h.action("TB_Run")->trigger();
        QVERIFY(h.windows.run->running());
        QVERIFY(!buildButton(h.windows)->isEnabled());
        QVERIFY(h.windows.run->waitForFinished(60000));
        QVERIFY(buildButton(h.windows)->isEnabled());
        QVERIFY2(fake.errors.isEmpty(), qPrintable(fake.errors.join('\n')));
    }
};

QTEST_MAIN(MachiningToolsTest)
#include "machining_tools_test.moc"
