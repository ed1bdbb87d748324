// Runs from the desktop: output while the run goes on, message boxes answered by the window
// thread, statement errors with their location, the stop, deep recursion, the result text.
#include "fake_dialogs.h"
#include "ui/qtext.h"
#include "ui/run_controller.h"
#include "ui/session.h"

#include "text/cp1251.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QtTest>

using namespace qm;

namespace {

// A project whose main code is `code` (UTF-8 lines) and whose table has `rows`.
void setProgram(Session& s, const QStringList& code, std::vector<TableRow> rows = {}) {
    // fromQ turns the UTF-8 lines into the core's encoding, and only the first code block and the
    // table rows are replaced. `session` is a member that every test shares, so the other parts of
    // the document keep whatever earlier tests left in them.
    s.doc.vizor.project.code[0] = fromQ(code);
    s.doc.table.rows = std::move(rows);
}

} // namespace

class RunTest : public QObject {
    Q_OBJECT
  private:
    // QtTest runs every slot on this one object, so `session` lives through all tests. init renews
    // only the controller, and each test sets its own code and rows through setProgram.
    Session session;
    QPlainTextEdit text, tech;
    // Held by pointer so init can make a fresh controller for each test.
    // destroyingTheControllerStopsARun also resets it while a run is still going.
    std::unique_ptr<RunController> run;

    RunOutcome runToEnd(int ms = 20000) {
        // The spy exists before start, so a `finished` that is emitted early is still caught.
        QSignalSpy done(run.get(), &RunController::finished);
        // A refused start, a timeout or no signal all give an empty RunOutcome, and the assertions
        // on it then fail.
        if (!run->start(false)) return {};
        if (!run->waitForFinished(ms)) return {};
        // This is the first argument of the first emission: the outcome that `finished` carries.
        return done.isEmpty() ? RunOutcome{} : done.first().first().value<RunOutcome>();
    }

  private slots:
    void init() {
        run = std::make_unique<RunController>(session);
        run->setPanels(&text, &tech);
        text.clear();
        tech.clear();
    }
    void cleanup() { run.reset(); }

    void outputReachesBothPanelsAndTheResultText() {
        test::FakeDialogs fake;
        // The old text must vanish once the run writes, which shows that the run replaces the
        // panel rather than appending to it.
        text.setPlainText("old text");
        setProgram(
            session,
            {"PRINT('A'); PRINT('B'); PRINTF('C'); PRINT('D');", "PRINTF_T('Вал ' + STR(D));"},
            {{ru(u8"число"), "D", "2,5", ""}});
        RunOutcome out = runToEnd();
        QVERIFY(out.completed);
        // PRINT appends to the current line and PRINTF begins a new one. That puts A and B on the
        // first line and C and D on the second.
        QCOMPARE(text.toPlainText(), QStringLiteral("AB\nCD"));
        // PRINTF_T goes to the tech panel. The table cell "2,5", written with a comma, gives D =
        // 2.5, which prints with a point.
        QCOMPARE(tech.toPlainText(), QStringLiteral("Вал 2.5"));
        QCOMPARE(out.resultText, (QStringList{"AB", "CD"}));
        QVERIFY(fake.errors.isEmpty());
    }

    void manyLinesArriveInOrder() {
        test::FakeDialogs fake;
        setProgram(session, {"I=0; WHILE(I<20000); PRINTF(I); PRINT('-'); I=I+1; NEXT;"});
        RunOutcome out = runToEnd();
        QVERIFY(out.completed);
        QStringList lines = text.toPlainText().split('\n');
        QCOMPARE(lines.size(), 20000);
        QCOMPARE(lines.first(), QStringLiteral("0-"));
        QCOMPARE(lines.last(), QStringLiteral("19999-"));
        QCOMPARE(out.resultText, lines);
    }

    void showMessageWaitsForTheWindow() {
        test::FakeDialogs fake;
        setProgram(session,
                   {"PRINTF('before');", "SHOWMESSAGE('Привет ' + '1');", "PRINTF('after');"});
        RunOutcome out = runToEnd();
        QVERIFY(out.completed);
        QCOMPARE(fake.messages, QStringList{"Привет 1"});
        // "after" appears only once the message has been answered through the dialog seam.
        QCOMPARE(text.toPlainText(), QStringLiteral("before\nafter"));
    }

    void statementErrorShowsWhereAndWhy() {
        test::FakeDialogs fake;
        setProgram(session, {"PRINTF(1);", "X=Q+1;", "PRINTF(2);"});
        RunOutcome out = runToEnd();
        QCOMPARE(fake.statementErrors, QStringList{"Ошибка при выполнении выражения 'X=Q+1'"});
        QVERIFY2(fake.statementWheres.first().startsWith("основной код, строка 2: "),
                 qPrintable(fake.statementWheres.first()));
        QVERIFY(out.statementError.has_value());
        QCOMPARE(out.statementError->line, 2);
        QCOMPARE(text.toPlainText(), QStringLiteral("1"));
    }

    void cellThatDoesNotConvertStopsBeforeThePanels() {
        test::FakeDialogs fake;
        text.setPlainText("kept");
        setProgram(session, {"PRINTF(1);"}, {{ru(u8"число"), "D", "abc", ""}});
        RunOutcome out = runToEnd();
        // The cell "abc" fails before any statement runs. The error names table row 1, and the
        // panel keeps "kept" because it is never cleared.
        QVERIFY(!out.completed);
        QCOMPARE(fake.errors.size(), 1);
        QVERIFY2(fake.errors.first().contains("строка 1"), qPrintable(fake.errors.first()));
        QCOMPARE(text.toPlainText(), QStringLiteral("kept"));
    }

    void stopEndsAnEndlessLoopQuickly() {
        test::FakeDialogs fake;
        setProgram(session, {"PRINTF('go');", "WHILE(1=1); X=1; NEXT;"});
        QSignalSpy done(run.get(), &RunController::finished);
        QVERIFY(run->start(false));
        // A false return after 300 ms shows the run is still going. "go" already being on the
        // panel shows that output arrives while the run continues.
        QVERIFY(!run->waitForFinished(300)); // still going, and the window still serves events
        QCOMPARE(text.toPlainText(), QStringLiteral("go"));
        QElapsedTimer t;
        t.start();
        run->requestStop();
        QVERIFY(run->waitForFinished(5000));
        // Stopping an endless loop must take under a second and end with the interruption message.
        QVERIFY2(t.elapsed() < 1000, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(fake.messages, QStringList{"Выполнение проекта прервано"});
        QVERIFY(!run->running());
    }

    void secondStartWhileRunningIsRefused() {
        test::FakeDialogs fake;
        setProgram(session, {"WHILE(1=1); NEXT;"});
        QVERIFY(run->start(false));
        // A second start is refused while the first run goes on. The stop afterwards keeps cleanup
        // from destroying a busy controller.
        QVERIFY(!run->start(false));
        run->requestStop();
        QVERIFY(run->waitForFinished(5000));
    }

    void recursionToTheBoundDoesNotCrash() {
        test::FakeDialogs fake;
        setProgram(session,
                   {"FUNCTION F(N);", "RETURN F(N+1);", "END;", "X = F(1);", "PRINTF('end');"});
        // The outcome is ignored. The test asks only that the run ends and that at least one error
        // is reported, through either channel.
        runToEnd(60000);
        QVERIFY(!run->running());
        QVERIFY(fake.statementErrors.size() + fake.errors.size() >= 1);
    }

    void destroyingTheControllerStopsARun() {
        test::FakeDialogs fake;
        setProgram(session, {"WHILE(1=1); NEXT;"});
        QVERIFY(run->start(false));
        QTest::qWait(50);
        // Destroying the controller mid-run must end the run. Reaching the next line is the whole
        // check.
        run.reset(); // must return, not hang or crash
        QVERIFY(true);
    }
};

QTEST_MAIN(RunTest)
#include "run_test.moc"
