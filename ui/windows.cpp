#include "ui/windows.h"

#include "ui/code_editor.h"
#include "ui/drawing_window.h"
#include "ui/main_actions.h"
#include "ui/password_dlg.h"
#include "ui/recovery_keeper.h"
#include "ui/run_controller.h"
#include "ui/session.h"
#include "ui/tf_add_slide.h"
#include "ui/tf_cad_primitive.h"
#include "ui/tf_calc.h"
#include "ui/tf_code_edit.h"
#include "ui/tf_dop_text.h"
#include "ui/tf_dopusk.h"
#include "ui/tf_first.h"
#include "ui/tf_mdata.h"
#include "ui/tf_pripusk.h"
#include "ui/tf_quillmark.h"
#include "ui/tf_rezult_window.h"
#include "ui/tf_var_edit.h"
#include "ui/tm_shaft.h"

#include <QAction>
#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

namespace qm {

namespace {

void showTool(QWidget* w) {
    w->show();
    w->raise();
    w->activateWindow();
}

// The allowance distribution and the shaft builder: their tool buttons, and the shaft's build
// shown in the drawing window. The link to the companion is the run's while one is going.
void wireMachiningTools(Windows& w) {
    const MainActions& a = w.main->actions();
    a.allowance->setEnabled(true);
    QObject::connect(a.allowance, &QAction::triggered, w.pripusk, [&w] { showTool(w.pripusk); });
    a.shafts->setEnabled(true);
    QObject::connect(a.shafts, &QAction::triggered, w.mShaft, [&w] { showTool(w.mShaft); });
    QObject::connect(w.run, &RunController::runningChanged, w.mShaft, &TMShaft::setRunning);
    w.mShaft->afterBuild = [&w] {
        w.drawing->refresh();
        showTool(w.drawing);
    };
}

// The code editor: its tool button (the declarations anew, then the window; not while a run owns
// the project) and the way from a drawn object to its statement.
void wireCodeEditor(Windows& w) {
    QAction* button = w.main->actions().codeEditor;
    button->setEnabled(true);
    QObject::connect(button, &QAction::triggered, w.codeEdit, [&w] { w.codeEdit->openFromMain(); });
    w.main->openModule = [&w](const QString& path) { w.codeEdit->openModuleAsMainCode(path); };
    QObject::connect(w.run, &RunController::runningChanged, button,
                     [button](bool running) { button->setEnabled(!running); });
    QObject::connect(w.drawing, &DrawingWindow::objectActivated, w.codeEdit,
                     &TFCodeEdit::showDrawnStatement);
}

// The limits-and-fits window and the calculator: their tool buttons; "Run" waits while a run
// computes on the shared limits-and-fits object; the calculator's "Quillmark" and its part in
// the end of the program.
void wireLimitsAndCalculator(Windows& w) {
    const MainActions& a = w.main->actions();
    a.dopuski->setEnabled(true);
    QObject::connect(a.dopuski, &QAction::triggered, w.dopusk, [&w] { showTool(w.dopusk); });
    QObject::connect(w.run, &RunController::runningChanged, w.dopusk, &TFDopusk::setRunGoing);
    a.calculator->setEnabled(true);
    QObject::connect(a.calculator, &QAction::triggered, w.calc, [&w] { showTool(w.calc); });
    QObject::connect(w.calc, &TFCalc::quillmarkClicked, w.main, [&w] { showTool(w.main); });
    w.calc->closingEndsProgram = [&w](const QWidget* closing) {
        return w.closingEndsProgram(closing);
    };
    w.calc->confirmEnd = [&w] { return w.main->askToSaveChanges(); };
}

// The primitive code generator, opened by the code editor's "Графика" buttons and writing into
// its active tab; the data form from its tool button, idle while a run owns the database.
void wireGeneratorAndDataForm(Windows& w) {
    w.codeEdit->setPrimitiveGenerator(
        [&w](const QString& kind) { w.cadPrimitive->openKind(kind); });
    w.cadPrimitive->targetEditor = [&w]() -> CodeEditor* {
        return w.codeEdit->isVisible() ? w.codeEdit->activeEditor() : nullptr;
    };
    w.cadPrimitive->afterInsert = [&w] { showTool(w.codeEdit); };
    QAction* form = w.main->actions().sqlForm;
    form->setEnabled(true);
    QObject::connect(form, &QAction::triggered, w.mData, [&w] { showTool(w.mData); });
    QObject::connect(w.run, &RunController::runningChanged, w.mData, &TFMData::setRunning);
}

} // namespace

Windows::Windows(Session& s) : session(s) {
    run = new RunController(session);
    splash = new TFFirst();
    main = new TFQuillmark(*this);
    codeEdit = new TFCodeEdit(*this);
    addSlide = new TFAddSlide(session);
    varEdit = new TFVarEdit(main);
    password = new TPasswordDlg(main);
    result = new TFRezultWindow();
    dopusk = new TFDopusk(session.dopuski);
    cadPrimitive = new TFCADPrimitive();
    dopText = new TFDopText();
    calc = new TFCalc();
    pripusk = new TFPripusk();
    mShaft = new TMShaft(TMShaft::defaultStateFile());
    mData = new TFMData(session);
    drawing = new DrawingWindow(session);
    run->setDialogParent(main);
    wireMachiningTools(*this);
    wireCodeEditor(*this);
    wireLimitsAndCalculator(*this);
    wireGeneratorAndDataForm(*this);
}

Windows::~Windows() {
    delete run; // stops a run that is still going before the windows it reports to are gone
    run = nullptr;
    delete drawing;
    delete mData;
    delete mShaft;
    delete pripusk;
    delete calc;
    delete dopText;
    delete cadPrimitive;
    delete dopusk;
    delete result;
    delete varEdit;
    delete addSlide;
    delete codeEdit;
    delete main;
    delete splash;
}

void Windows::start(const QString& argument) {
    const bool calculatorOnly = isCalculatorArgument(argument);
    if (!calculatorOnly) main->startupArgument(argument);
    QObject::connect(splash, &TFFirst::timeUp, splash, [this, calculatorOnly] {
        if (calculatorOnly)
            showTool(calc);
        else
            main->show();
        splash->hide();
    });
    splash->start();
}

bool Windows::closingEndsProgram(const QWidget* closing) const {
    const QWidget* three[] = {main, codeEdit, calc};
    for (const QWidget* w : three)
        if (w && w != closing && w->isVisible()) return false;
    return true;
}

QString startupArgument(const QStringList& arguments) {
    return arguments.mid(1).join(QChar(' '));
}

bool isCalculatorArgument(const QString& argument) {
    return argument == QLatin1String("-calc") || argument == QLatin1String("/calc");
}

namespace {

// QM_SCREENSHOT=FILE: once the main window has been shown and has settled, writes what the
// screen shows of it and ends (the smoke test and the pictures of the documentation).
void screenshotOnShow(Windows& windows, const QString& file) {
    auto* timer = new QTimer(windows.main);
    timer->setInterval(250);
    QObject::connect(timer, &QTimer::timeout, windows.main, [&windows, file, timer] {
        static int settled = 0;
        if (!windows.main->isVisible() || ++settled < 8) return;
        timer->stop();
        QScreen* screen = windows.main->screen();
        QPixmap shot = screen->grabWindow(
            0, windows.main->frameGeometry().x(), windows.main->frameGeometry().y(),
            windows.main->frameGeometry().width(), windows.main->frameGeometry().height());
        int status = shot.save(file) ? 0 : 1;
        QApplication::exit(status);
    });
    timer->start();
}

} // namespace

int runDesktop(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("Quillmark"));
    QApplication::setApplicationVersion(QStringLiteral(QM_VERSION));
    app.setQuitOnLastWindowClosed(false);
    Session session;
    Windows windows(session);
    // Unsaved work survives a crash: a copy before every run and after changes settle, and the
    // copy a crashed program left behind offered once the main window is up.
    RecoveryKeeper keeper(windows, RecoveryStore::defaultFolder());
    auto beforeRun = windows.run->beforeRun;
    windows.run->beforeRun = [&keeper, beforeRun] {
        keeper.saveNow();
        if (beforeRun) beforeRun();
    };
    QObject::connect(windows.splash, &TFFirst::timeUp, &keeper,
                     [&keeper] { keeper.offerRestore(); }, Qt::QueuedConnection);
    windows.start(startupArgument(QApplication::arguments()));
    const QString shot = qEnvironmentVariable("QM_SCREENSHOT");
    if (!shot.isEmpty()) screenshotOnShow(windows, shot);
    return app.exec();
}

} // namespace qm
