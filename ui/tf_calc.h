// The calculator: six registers A..F and four expression lines M1..M4 of the built-in language,
// recalculated together by tools/calc.h in an interpreter state of the calculator's own. The
// window reads its boxes into a sheet, shows the results and does the insertions of its panels.
#pragma once

#include "fits/dopuski.h"
#include "tools/calc.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <string>
#include <vector>

class QLineEdit;
class QMenu;
class QPlainTextEdit;

namespace qm {

class CalcPanel;
class CodeEditor;

class TFCalc : public QMainWindow {
    Q_OBJECT
  public:
    explicit TFCalc(QWidget* parent = nullptr);
    ~TFCalc() override;

    // Asked when the window is closed: true when the program ends with it.
    std::function<bool(const QWidget*)> closingEndsProgram;
    // Asked before the program ends with this window: false keeps it open (the user keeps the
    // project's unsaved changes).
    std::function<bool()> confirmEnd;

    // Registers and lines evaluated again, the result boxes filled.
    void recalculate();

    CodeEditor* line(int index) const { return lines_[static_cast<size_t>(index)]; }
    QLineEdit* registerEdit(int index) const { return registers_[static_cast<size_t>(index)]; }
    QPlainTextEdit* resultBox(int index) const { return memos_[static_cast<size_t>(index)]; }
    // The remembered result line of the last right click on a result panel (1..4, 0 for none).
    int rememberedResult() const { return rememberedResult_; }

  signals:
    // "Quillmark": the main window is wanted.
    void quillmarkClicked();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* buildRegisters();
    QWidget* buildLines();
    void buildMenus();
    CodeEditor* buildLineEditor(int index);

    // The line editor (0..3) that has the window's focus, or -1.
    int focusedLine() const;
    // Inserts `text` at the caret of the focused line when `source` (0 for a register, 1..4 for
    // a line) may be used there, then recalculates.
    void insert(int source, const QString& text);
    void copyResult(int index);
    void resultIntoRegister(int reg);
    bool lineKey(QKeyEvent* event, int index);

    CDopuski dopuski_; // DIMTOSTR and LIMITKVALITET of the lines
    std::vector<std::string> messages_;
    CCalc calc_;
    bool recalculating_ = false;
    bool centred_ = false;
    int rememberedResult_ = 0;
    std::array<QLineEdit*, kCalcRegisters> registers_{};
    std::array<CodeEditor*, kCalcLines> lines_{};
    std::array<QPlainTextEdit*, kCalcLines> memos_{};
    std::array<CalcPanel*, kCalcLines> lineLabels_{}, resultPanels_{};
    QMenu* resultMenu_ = nullptr;
};

} // namespace qm
