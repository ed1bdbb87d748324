#include "ui/windows.h"

#include "ui/drawing_window.h"
#include "ui/password_dlg.h"
#include "ui/run_controller.h"
#include "ui/session.h"
#include "ui/tf_add_slide.h"
#include "ui/tf_dop_text.h"
#include "ui/tf_first.h"
#include "ui/tf_quillmark.h"
#include "ui/tf_rezult_window.h"

#include <QApplication>

namespace qm {

Windows::Windows(Session& s) : session(s) {
    run = new RunController(session);
    splash = new TFFirst();
    main = new TFQuillmark(*this);
    addSlide = new TFAddSlide(session);
    password = new TPasswordDlg(main);
    result = new TFRezultWindow();
    dopText = new TFDopText();
    drawing = new DrawingWindow(session);
    run->setDialogParent(main);
}

Windows::~Windows() {
    delete run; // stops a run that is still going before the windows it reports to are gone
    run = nullptr;
    delete drawing;
    delete dopText;
    delete result;
    delete addSlide;
    delete main;
    delete splash;
}

void Windows::start(const QString& argument) {
    main->startupArgument(argument);
    QObject::connect(splash, &TFFirst::timeUp, splash, [this, argument] {
        // The calculator comes with the tool windows; until then "-calc" starts the main window.
        main->show();
        splash->hide();
    });
    splash->start();
}

bool Windows::closingEndsProgram(const QWidget* closing) const {
    const QWidget* three[] = {main};
    for (const QWidget* w : three)
        if (w && w != closing && w->isVisible()) return false;
    return true;
}

QString startupArgument(const QStringList& arguments) {
    return arguments.mid(1).join(QChar(' '));
}

int runDesktop(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("Quillmark"));
    QApplication::setApplicationVersion(QStringLiteral(QM_VERSION));
    app.setQuitOnLastWindowClosed(false);
    Session session;
    Windows windows(session);
    windows.start(startupArgument(QApplication::arguments()));
    return app.exec();
}

} // namespace qm
