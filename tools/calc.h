// The calculator: six registers A..F and four expression lines M1..M4 of the built-in language,
// recalculated together in an interpreter state of the calculator's own. Texts are Windows-1251.
#pragma once

#include "fits/dopuski.h"
#include "interp/state.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace qm {

constexpr int kCalcRegisters = 6;
constexpr int kCalcLines = 4;

// The variable names: "A".."F" and "M1".."M4".
const std::array<std::string, kCalcRegisters>& calcRegisterNames();
const std::array<std::string, kCalcLines>& calcLineNames();

// What the window holds: the register edits and the line editors.
struct CalcSheet {
    std::array<std::string, kCalcRegisters> registers{"0", "0", "0", "0", "0", "0"};
    std::array<std::string, kCalcLines> lines; // a line's text lines are joined without separator
};

struct CalcResults {
    std::array<std::string, kCalcLines> texts; // the result boxes
    std::array<bool, kCalcLines> defined{};    // false: the box shows "не определено"
    // Set when a text was too long to evaluate or the time of the recalculation ran out: the
    // texts it concerns show "не определено" and `note` says why.
    bool cut = false;
    std::string note;
};

// The limits of one recalculation, so that no text can hold the window: the time of the whole
// recalculation (the host asks for a stop when it is spent; it is polled before every text), and
// the work a single text may cost, estimated from its length and nesting before it is evaluated.
struct CalcBudget {
    std::chrono::milliseconds time{100};
    std::size_t textWork = 1'000'000;
};

// The calculator's own host: no output panels of its own (an expression prints nothing), messages
// passed on, and a stop asked for when the recalculation's time is spent or stop() was called.
class CalcHost : public Host {
  public:
    explicit CalcHost(MessageFn say) : say_(std::move(say)) {}
    StringList& panel(PanelId) override { return scratch_; }
    void showMessage(const std::string& text) override;
    bool stopRequested() override;

    void startClock(std::chrono::milliseconds budget);
    // May be called from another thread; holds until the next startClock.
    void stop() { stopAsked_ = true; }

  private:
    MessageFn say_;
    StringList scratch_;
    std::atomic<bool> stopAsked_{false};
    std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::time_point::max();
};

// The estimated work of loading and evaluating a text: its length times the number of times it
// may be walked.
std::size_t calcTextWork(const std::string& text);

class CCalc {
  public:
    // dopuski serves DIMTOSTR and LIMITKVALITET; say shows the evaluator's messages.
    explicit CCalc(CDopuski& dopuski, MessageFn say = {});

    // Registers, then lines, each evaluated once in one fresh global frame.
    CalcResults recalculate(const CalcSheet& sheet);

    CalcBudget budget;
    CalcHost& host() { return host_; }
    // The variables of the last recalculation.
    const CLocalPar& globals() const { return st_.frames.front(); }

  private:
    // Evaluates the first statement of a text; false (nothing changed) when it has none, fails,
    // or is over the budget.
    bool evaluate(const std::string& text, CParamVar& value, CalcResults& results,
                  const std::string& name);
    CalcHost host_;
    CCompil st_;
};

// The completion list of the line editors (Ctrl+Space or after ".").
const std::vector<std::string>& calcCompletionItems();
// The keywords the line editors highlight (the first is a blank).
const std::vector<std::string>& calcKeywords();

// Editing the lines.
// "," typed in a line editor enters ".".
char calcTypedChar(char typed);
// May a panel or menu of `source` (0 for a register, 1..4 for M1..M4) insert into line `target`
// (1..4)? A line may use only the registers and the lines above it.
bool calcInsertionAllowed(int source, int target);
// text inserted into line at the caret column (clamped to the line).
std::string calcInsert(const std::string& line, int column, const std::string& text);
// What "-->A" ... "-->F" puts into a register: the first line of a result box.
std::string calcFirstLine(const std::string& text);

} // namespace qm
