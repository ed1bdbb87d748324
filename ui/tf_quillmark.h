// The main window: slides, the input-data table, the output panels, the tool bar and menu, the
// project file commands, runs and constructor mode.
#pragma once

#include "project/constructor_mode.h"
#include "project/project_file.h"
#include "project/recovery.h"
#include "ui/main_actions.h"

#include <QMainWindow>

#include <functional>

class QPlainTextEdit;

namespace qm {

class MainSlides;
class MainTable;
class Windows;
struct RunOutcome;
struct Session;

class TFQuillmark : public QMainWindow {
    Q_OBJECT
  public:
    explicit TFQuillmark(Windows& windows);
    ~TFQuillmark() override;

    // Opens the project at `path` (the command line's open); asks first about unsaved changes.
    void openProject(const QString& path);
    // Opens a recovery copy under the name its project had; the project counts as changed.
    bool restoreProject(const RecoveryCopy& copy);
    // The output panels "Текст" and "Техническая информация".
    QPlainTextEdit* textPanel() const { return text_; }
    QPlainTextEdit* techPanel() const { return tech_; }
    // Names the project after `path` and shows it in the caption: "FQuillmark", the version and
    // the file name without its folder.
    void setProjectFileName(const QString& path);
    // The command-line text, opened when the window first becomes active.
    void startupArgument(const QString& text) { startupArgument_ = text; }
    // Opens a module file (*.qmu) named on the command line; unset, it is opened as a project.
    std::function<void(const QString& path)> openModule;

    const MainActions& actions() const { return actions_; }
    MainTable* table() const { return table_; }
    MainSlides* slides() const { return slides_; }

    // Before the project is replaced or the program ends: edits of the code editor not yet
    // committed, then unsaved changes. True to go on (saved, or the user chose "Нет").
    bool askToSaveChanges();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* buildPanels();
    void connectCommands();
    void wireWindows();
    void updateCaption();
    void markModified();

    // Project file commands.
    void newProjectClick();
    void openClick();
    bool saveClick();
    bool saveAsClick();
    void open(const QString& path);
    ProjectHooks fileHooks();
    ProjectHooks replacingHooks(bool& replaced);
    void showReplacedProject(bool modified);
    void rememberFolder();

    // Windows and toggles.
    void constructorClick();
    void showResultClick(bool down);
    void additionalInfoClick();
    void takeAdditionalInfo();
    void showAdditionalInfo();
    void copyTextClick();
    QStringList textPanelLines() const;

    // Runs.
    void runClick();
    void runningChanged(bool running);
    void runFinished(const RunOutcome& outcome);

    Windows& windows_;
    Session& session_;
    MainActions actions_;
    MainSlides* slides_ = nullptr;
    MainTable* table_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QPlainTextEdit* tech_ = nullptr;
    ConstructorMode mode_;
    QString startupArgument_;
    QString dialogFolder_;
    bool wired_ = false;
    bool closeAfterRun_ = false;
    bool additionalInfoPending_ = false;
    bool fillingAdditionalInfo_ = false;
};

} // namespace qm
