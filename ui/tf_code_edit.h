// The code editor window: twelve tabs of code over the project, taken back into it only on an
// explicit commit; runs from here, module files, find, and the way from a failed statement or a
// drawn object to its line.
#pragma once

#include "interp/host.h"
#include "ui/code_edit_actions.h"

#include <QMainWindow>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QTabWidget;

namespace qm {

class CodeEditor;
class CodeFindDialog;
class Windows;
struct RunOutcome;
struct Session;

class TFCodeEdit : public QMainWindow {
    Q_OBJECT
  public:
    explicit TFCodeEdit(Windows& windows);
    ~TFCodeEdit() override;

    // The main window's "Редактор кода": the parameters and the declaration block anew, then the
    // window. A cell that does not convert shows its error and the window stays closed.
    bool openFromMain();
    // A module file given to the program (a double click in the file manager): the editor opens
    // with the module as the project's main code, as quillmark-run would run it. The module file
    // itself is only read; saving goes to a project.
    bool openModuleAsMainCode(const QString& path);
    // Takes the tabs into the project's code (and counts that as an unsaved change when it
    // changed anything). Throws EncodingError for a character the project cannot hold.
    void commit();
    // commit with its error shown; false when it failed.
    bool commitShowingError();
    // The tabs hold edits that no commit has taken yet.
    bool hasUncommittedEdits() const;
    // While the window is open with such edits: "Сохранить изменения кода в проекте?"; "Да"
    // commits, "Нет" drops them. False for "Отмена" or a commit that failed.
    bool settleEdits();

    // Opens the editor on the tab and line of a statement and marks the line until the next
    // edit; a statement of the generated declarations selects its row in the input-data table.
    void showStatement(const SourceLocation& where);
    // The drawing window's double click on an object (the section as the code names it).
    void showDrawnStatement(const QString& section, int line);

    // Opens the primitive code generator on a kind; until it is set the "Графика" buttons stay
    // disabled.
    void setPrimitiveGenerator(std::function<void(const QString& kind)> open);

    CodeEditor* editor(int tab) const { return editors_[static_cast<size_t>(tab)]; }
    CodeEditor* activeEditor() const;
    QTabWidget* tabs() const { return tabs_; }
    const CodeEditActions& actions() const { return actions_; }
    QPlainTextEdit* textPanel() const { return text_; }
    QPlainTextEdit* techPanel() const { return tech_; }
    CodeFindDialog* findDialog() const { return find_; }
    QString caretPanelText() const;
    QString hintPanelText() const;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

  private:
    QWidget* buildEditors();
    QWidget* buildPanels();
    void buildStatusBar();
    void connectCommands();
    void formShow();
    void updateCaption();
    void updateCaretPanel();

    // Commands.
    void saveAllClick();
    void runClick();
    void resultsClick(bool down);
    void mainFormClick();
    void findClick();
    void findNext(const QString& text);
    void saveModuleClick();
    void loadModuleClick();
    QString moduleFolder() const;
    void primitiveClick(int button);

    // Runs and the way to a line.
    void runningChanged(bool running);
    void runFinished(const RunOutcome& outcome);
    void showErrorMarks();
    void showTableRow(int row);
    void goToLine(int tab, int line);

    Windows& windows_;
    Session& session_;
    CodeEditActions actions_;
    QTabWidget* tabs_ = nullptr;
    std::array<CodeEditor*, 12> editors_{};
    std::array<QStringList, 12> shown_; // each tab's lines as last loaded or committed
    QWidget* panels_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QPlainTextEdit* tech_ = nullptr;
    QLabel* caretPanel_ = nullptr;
    QLabel* hintPanel_ = nullptr;
    CodeFindDialog* find_ = nullptr;
    std::function<void(const QString&)> openGenerator_;
    std::optional<SourceLocation> lastError_;   // the last run's statement error
    std::optional<SourceLocation> pendingJump_; // a drawn object's statement, after the run
    QString moduleFolder_;
    bool activatedOnce_ = false;
    bool runFromHere_ = false;
    bool closeAfterRun_ = false;
};

} // namespace qm
