// The limits-and-fits window and the calculator in the whole desktop: opened from the main
// window's tool buttons, "-calc" at start, the calculator's part in the end of the program and
// the limits-and-fits "Run" waiting for a project run.
#include "main_window_fixture.h"

#include "ui/code_editor.h"
#include "ui/run_controller.h"
#include "ui/tf_calc.h"
#include "ui/tf_code_edit.h"
#include "ui/tf_dopusk.h"
#include "ui/tf_first.h"

#include <QPushButton>
#include <QSignalSpy>

using namespace qm;
using namespace qm::test;

class LimitsCalcDesktopTest : public QObject {
    Q_OBJECT
  private:
    // Starts the desktop with `argument` and waits for the splash to give way.
    static void startAndWait(MainWindowHarness& h, const QString& argument) {
        QSignalSpy timeUp(h.windows.splash, &TFFirst::timeUp);
        h.windows.start(argument);
        QVERIFY(timeUp.wait(3000));
        QVERIFY(!h.windows.splash->isVisible());
    }

  private slots:
    void toolButtonsShowTheirWindows() {
        FakeDialogs fake;
        MainWindowHarness h;
        h.main().show();
        for (const char* button : {"TB_Dopuski", "TB_Calculator"})
            QVERIFY2(h.action(button)->isEnabled(), button);
        QCOMPARE(h.action("TB_Dopuski")->toolTip(), QStringLiteral("Допуски"));
        QCOMPARE(h.action("TB_Calculator")->toolTip(), QStringLiteral("Калькулятор"));
        h.action("TB_Dopuski")->trigger();
        QVERIFY(h.windows.dopusk->isVisible());
        QVERIFY(!h.windows.calc->isVisible());
        h.action("TB_Calculator")->trigger();
        QVERIFY(h.windows.calc->isVisible());
        // Closing them only hides them while the main window is open.
        QVERIFY(!h.windows.closingEndsProgram(h.windows.calc));
        h.windows.calc->close();
        h.windows.dopusk->close();
        QVERIFY(h.main().isVisible());
    }

    void calcArgumentShowsTheCalculatorAlone_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("calculator");
        QTest::newRow("-calc") << "-calc" << true;
        QTest::newRow("/calc") << "/calc" << true;
        QTest::newRow("none") << "" << false;
        QTest::newRow("-calc and more") << "-calc x" << false;
    }
    void calcArgumentShowsTheCalculatorAlone() {
        QFETCH(QString, argument);
        QFETCH(bool, calculator);
        FakeDialogs fake;
        MainWindowHarness h;
        startAndWait(h, argument);
        QCOMPARE(h.windows.calc->isVisible(), calculator);
        QCOMPARE(h.main().isVisible(), !calculator);
        if (calculator) {
            // The argument is no project for the main window to open when it is shown later.
            h.windows.calc->findChild<QAction*>(QStringLiteral("QuillmarkItem"))->trigger();
            QVERIFY(h.main().isVisible());
            QVERIFY(QTest::qWaitForWindowActive(&h.main()));
            QTest::qWait(50);
            QCOMPARE(fake.errors, QStringList());
        }
    }

    // The program ends when the last of the main window, the code editor and the calculator
    // closes.
    void endOfTheProgram() {
        FakeDialogs fake;
        MainWindowHarness h;
        Windows& w = h.windows;
        w.calc->show();
        QVERIFY(w.closingEndsProgram(w.calc));
        h.main().show();
        QVERIFY(!w.closingEndsProgram(w.calc));
        QVERIFY(!w.closingEndsProgram(w.main));
        h.main().hide();
        w.codeEdit->show();
        QVERIFY(!w.closingEndsProgram(w.calc));
        QVERIFY(!w.closingEndsProgram(w.codeEdit));
        w.calc->hide();
        QVERIFY(w.closingEndsProgram(w.codeEdit));
    }

    // Unsaved project changes are asked about when the calculator's close ends the program.
    void closingTheLastWindowAsksAboutChanges() {
        FakeDialogs fake;
        MainWindowHarness h;
        h.windows.calc->show();
        h.session.modified = true;
        fake.answers.enqueue(Dialogs::Answer::Cancel);
        h.windows.calc->close();
        QCOMPARE(fake.questions.size(), 1);
        QVERIFY(h.windows.calc->isVisible());
    }

    void runGoingHoldsTheToleranceRun() {
        FakeDialogs fake;
        MainWindowHarness h;
        auto* button = h.windows.dopusk->findChild<QPushButton*>(QStringLiteral("Button1"));
        QVERIFY(button->isEnabled());
        emit h.windows.run->runningChanged(true);
        QVERIFY(!button->isEnabled());
        emit h.windows.run->runningChanged(false);
        QVERIFY(button->isEnabled());
    }
};

QTEST_MAIN(LimitsCalcDesktopTest)
#include "limits_calc_desktop_test.moc"
