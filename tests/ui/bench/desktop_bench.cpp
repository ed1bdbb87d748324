// The desktop's own figures: a long loop run from the desktop host against the headless runner,
// the time from start to the main window shown, and from "Запуск" to the last line of the
// shaft example in the panel. Run on the offscreen platform by bench/desktop.py.
#include "../fake_dialogs.h"

#include "ui/main_actions.h"
#include "ui/run_controller.h"
#include "ui/session.h"
#include "ui/tf_first.h"
#include "ui/tf_quillmark.h"
#include "ui/windows.h"

#include "text/lines.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTest>
#include <cstdio>

using namespace qm;

namespace {

// Seconds from "Запуск" to the end of the run, the panels filled.
double timedRun(Windows& windows) {
    QElapsedTimer t;
    t.start();
    windows.main->actions().run->trigger();
    if (!windows.run->waitForFinished(600000)) return -1;
    return t.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char** argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: bench_desktop PROGRAM.qmu PROJECT.qmp\n");
        return 2;
    }
    test::FakeDialogs dialogs;
    Session session;
    Windows windows(session);
    windows.start(QString());
    while (!windows.main->isVisible())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QTest::qWait(0);
    std::printf("start_to_main_window %.3f\n", sinceStart.nsecsElapsed() / 1e9);

    windows.main->openProject(args[2]);
    double shaft = timedRun(windows);
    QString last = windows.main->textPanel()->toPlainText().section('\n', -1);
    std::printf("shaft_run_to_last_line %.4f (%d lines)\n", shaft,
                windows.main->textPanel()->document()->blockCount());

    session.doc.table.rows.clear();
    session.doc.vizor.project.code = {};
    session.doc.vizor.project.code[0] = readLineFile(args[1].toStdString());
    std::printf("loop %.3f\n", timedRun(windows));
    if (!dialogs.errors.isEmpty() || !dialogs.statementErrors.isEmpty()) {
        std::fprintf(stderr, "the runs reported errors\n");
        return 1;
    }
    (void)last;
    return 0;
}
