// The loader and the executor: any bytes as the main code of a project (Windows-1251 lines),
// run with the functions of limits and fits and the drawing commands, which go to our companion.
// The host grants a budget of stop polls, so that endless loops end; a single step that runs
// long without polling is what the fuzzer's timeout reports.
#include "drawing/companion.h"
#include "fits/dopuski.h"
#include "fits/script_functions.h"
#include "interp/host.h"
#include "interp/large_stack.h"
#include "interp/state.h"
#include "kompas/commands.h"
#include "kompas/link.h"
#include "text/cp1251.h"
#include "text/lines.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

class BudgetHost : public qm::Host {
  public:
    qm::StringList& panel(qm::PanelId id) override { return id == qm::PanelId::Text ? text : tech; }
    void showMessage(const std::string&) override {}
    bool stopRequested() override { return --polls_ < 0; }
    qm::StringList text, tech;

  private:
    long polls_ = 100;
};

// Everything a run uses, fresh for every input, so that what the fuzzer finds replays alone.
struct Session {
    Session() : compil(host) {
        compil.decimalSeparator = '.';
        compil.limits.memory = std::size_t(256) << 20; // well inside the fuzzer's own limit
        compil.limits.leftFrames = 1000;               // the bound is met within the budget
        qm::installFitsFunctions(compil, dopuski);
        qm::kompas::kompasLink().setTransport(&companion);
        qm::kompas::installKompasCommands(compil, qm::kompas::kompasLink());
    }
    ~Session() { qm::kompas::kompasLink().setTransport(nullptr); }
    BudgetHost host;
    qm::CCompil compil;
    qm::CDopuski dopuski;
    qm::Companion companion;
};

struct Input {
    const uint8_t* data;
    size_t size;
};

void runInput(const Input& in) {
    Session s;
    qm::ProgramText program;
    const qm::StringList lines =
        qm::splitLines(std::string(reinterpret_cast<const char*>(in.data), in.size));
    for (size_t k = 0; k < lines.size(); ++k)
        program.add(lines[k], {qm::ru(u8"основной код"), int(k + 1)});
    try {
        s.compil.runProgram(program);
    } catch (const std::exception&) {
        // errors that leave the run (ScriptError, a bound reached) end it as they end any run
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // On a thread with the stack the programs give the interpreter: calls nest up to the bound
    // on call depth.
    Input in{data, size};
    qm::runOnLargeStack([&in] { runInput(in); });
    return 0;
}
