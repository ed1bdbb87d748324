// Every window of the program, created once at start in a fixed order and only hidden when
// closed; the start-up and the rule that decides when closing a window ends the program.
#pragma once

#include <QString>

class QApplication;
class QWidget;

namespace qm {

struct Session;
class RunController;
class TFFirst;
class TFQuillmark;
class TFCodeEdit;
class TFAddSlide;
class TFVarEdit;
class TPasswordDlg;
class TFRezultWindow;
class TFDopText;
class TFDopusk;
class TFCADPrimitive;
class TFCalc;
class TFPripusk;
class TMShaft;
class TFMData;
class DrawingWindow;

class Windows {
  public:
    explicit Windows(Session& session);
    ~Windows();
    Windows(const Windows&) = delete;
    Windows& operator=(const Windows&) = delete;

    Session& session;
    RunController* run = nullptr;
    TFFirst* splash = nullptr;
    TFQuillmark* main = nullptr;
    TFCodeEdit* codeEdit = nullptr;
    TFAddSlide* addSlide = nullptr;
    TFVarEdit* varEdit = nullptr;
    TPasswordDlg* password = nullptr;
    TFRezultWindow* result = nullptr;
    TFDopusk* dopusk = nullptr;
    TFCADPrimitive* cadPrimitive = nullptr;
    TFDopText* dopText = nullptr;
    TFCalc* calc = nullptr;
    TFPripusk* pripusk = nullptr;
    TMShaft* mShaft = nullptr;
    TFMData* mData = nullptr;
    DrawingWindow* drawing = nullptr;

    // The splash, then after its timer the main window (or the calculator alone for "-calc" and
    // "/calc"); `argument` is the command line after the program name.
    void start(const QString& argument);
    // Closing the main window, the code editor or the calculator ends the program only when
    // none of the other two is visible.
    bool closingEndsProgram(const QWidget* closing) const;
};

// The command line after the program name, as one text (arguments joined by blanks).
QString startupArgument(const QStringList& arguments);
// "-calc" or "/calc": the calculator alone, no project.
bool isCalculatorArgument(const QString& argument);

// The desktop program: its windows over one session, until the last main window closes.
int runDesktop(QApplication& app);

} // namespace qm
