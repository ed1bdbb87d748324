// The interpreter state `CCompil`: scope frames, procedures, the result slot, the stop flag, the
// loaded program, and the extension points through which the other subsystems add commands
// (KS..., SQL...) and functions (LIMITKVALITET, DIMTOSTR, SQLREZULT, KSGETREF).
#pragma once

#include "interp/host.h"
#include "interp/limits.h"
#include "interp/plan.h"
#include "interp/tuning.h"
#include "interp/value.h"

#include <bitset>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qm {

// Frames with the same names added in the same order share a shape, and the meaning of a name in
// an expression depends on the frames only through their shapes: what is found under one shape
// holds under it. Shapes are numbered per run.
class ShapeTable {
  public:
    static constexpr unsigned kNone = ~0u; // unknown: nothing found is kept
    // The shape after adding (op 'v': a variable, 'a': an array) or erasing ('e') a name.
    unsigned next(unsigned from, char op, const std::string& name);
    void clear();

  private:
    unsigned step(unsigned from, char op, const std::string& name);
    std::unordered_map<std::string, unsigned> edges_;
    unsigned count_ = 1; // shape 0: the empty frame
    // the last step taken: a body's frames take the same steps call after call
    unsigned lastFrom_ = kNone, lastTo_ = kNone;
    char lastOp_ = 0;
    std::string lastName_;
};

struct CNameVar {
    Kind type = Kind::Empty;
    Variant value;
    std::string name;
};

struct CNameArr {
    std::vector<CParamVar> elements;
    std::string name;
};

// One scope frame with its loop and IF stacks.
struct CLocalPar {
    std::vector<CNameVar> vars;
    std::vector<CNameArr> arrays;
    std::unordered_set<std::string> arrayNames; // every name ever given to an array here
    std::vector<int> loopStack;
    std::vector<bool> ifStack; // true: the IF condition was false

    // The index of the first variable of that name (a later one of the same name is never
    // found), or -1.
    int findVar(const std::string& name) const;
    void addVar(CNameVar v);
    void addArray(CNameArr a);
    void eraseArray(size_t a);
    // Empty again, as a new frame (what the lists hold in reserve stays).
    void reset();
    // The frame's shape in `shapes`; frames made without a table have none.
    ShapeTable* shapes = nullptr;
    unsigned shape = ShapeTable::kNone;
    // Quick refusals before a name is looked up: no variable (array) name ever given here
    // begins with this character. Names are never removed, so a "maybe" stays true.
    bool mayHaveVarStartingWith(char c) const { return varFirst_[static_cast<unsigned char>(c)]; }
    bool mayHaveArrayStartingWith(char c) const {
        return arrayFirst_[static_cast<unsigned char>(c)];
    }

  private:
    std::bitset<256> varFirst_, arrayFirst_;
    // The first variable of each name, once the frame has more than a few (a body's few are
    // looked up in order, without a table).
    std::unordered_map<std::string, int> varIndex_;
};

struct CProcedure {
    std::string name;
    int start = 0;
    std::vector<std::string> params;
    std::string kind; // "PROCEDURE" or "FUNCTION"
};

// A program text: its lines and, for each, where it came from.
struct ProgramText {
    StringList lines;
    std::vector<SourceLocation> origins; // one per line (may be shorter: unknown origin)
    void add(const std::string& line, SourceLocation where) {
        lines.push_back(line);
        origins.push_back(std::move(where));
    }
};

struct StatementInfo;

struct Statement {
    std::string text;
    SourceLocation where;
    std::shared_ptr<StatementInfo> info; // what the text says, worked out by the loader
};

class CCompil {
  public:
    using CommandFn = std::function<void(CCompil&, const std::string& argText)>;
    using FunctionFn = std::function<CParamVar(CCompil&, const TokenList& args)>;

    explicit CCompil(Host& host);
    CCompil(const CCompil&) = delete; // its plans and meter point into it
    CCompil& operator=(const CCompil&) = delete;

    // Runs a program from its first statement; returns when it has ended. Errors that escape the
    // executor (an argument of a procedure-call statement, a RETURN expression, a declaration
    // without END) leave this function as ScriptError.
    void runProgram(const ProgramText& program);

    // Extension points. A command name of the dispatch table without a handler does nothing; a
    // function name of the tokenizer's list without a handler yields the empty value.
    void setCommand(const std::string& name, CommandFn fn) { commands_[name] = std::move(fn); }
    void setFunction(const std::string& name, FunctionFn fn) { functions_[name] = std::move(fn); }
    // Called at the start of every run (the drawing link finds its companion again here).
    std::function<void()> onRunStart;

    // The statement being executed (for messages and for objects that remember their origin).
    const SourceLocation& currentLocation() const;
    Host& host() { return host_; }

    // State of the language, shared by the executor, the evaluator and the library.
    std::vector<CLocalPar> frames;
    std::vector<CLocalPar> spareFrames; // popped frames, emptied, kept for the next calls
    std::deque<CProcedure> procedures;  // only grows in a run: its elements stay in place
    CParamVar result;
    bool stopped = false;
    int groupStart = 0, groupEnd = 0;
    char decimalSeparator; // the user's decimal separator; default from the process locale
    int maxCallDepth = 2000;
    Tuning tuning;      // which shortcuts are taken (all of them unless a test says otherwise)
    RunLimits limits;   // the bounds of a run; the meter takes its limit at the start of a run
    MemoryMeter memory; // what the current run holds

    std::vector<Statement> statementList; // the cleaned statements of the last prepareStatements
    std::vector<Statement> executionList; // the copy a run executes

    const CommandFn* command(const std::string& name) const;
    const FunctionFn* function(const std::string& name) const;

    // One step of a long operation: now and then asks the host whether the user wants the run
    // stopped, and throws RunStopped when so.
    void tick() {
        if (--ticks_ == 0) pollStop();
    }
    // n steps at once: the host is asked as often as n single steps would ask it.
    void tick(long n);
    // Steps counted without asking the host, for work that may be given up and then done again
    // by the general path: resumeTicks keeps them (asking as they would have) or drops them.
    long suspendTicks() {
        const long saved = ticks_;
        ticks_ = kSuspended;
        return saved;
    }
    void resumeTicks(long saved, bool keep) {
        const long spent = kSuspended - ticks_;
        ticks_ = saved;
        if (keep && spent > 0) tick(spent);
    }

    // Internal bookkeeping of the executor.
    PlanCache plans;    // what the expression texts alone say, kept across executions
    unsigned runId = 0; // counts runs: what is remembered about the global frame is per run
    ShapeTable shapes;  // the shapes of the frames of the current run
    struct Jumps {
        unsigned run = 0;
        std::vector<int> targets; // per statement: its NEXT, END_IF, ELSE-or-END_IF (-1 unknown)
    } jumps;
    int callDepth = 0;
    bool stopAnnounced = false; // the stop message is shown once per run
    const Statement* current = nullptr;

  private:
    void pollStop();
    static constexpr long kSuspended = 1L << 60;
    long ticks_ = 1;
    Host& host_;
    std::map<std::string, CommandFn> commands_;
    std::map<std::string, FunctionFn> functions_;
};

// Steps of work that may be given up (see CCompil::suspendTicks): kept when it stands, dropped
// when it is given up or an error leaves it.
class SuspendedTicks {
  public:
    explicit SuspendedTicks(CCompil& st) : st_(st), saved_(st.suspendTicks()) {}
    ~SuspendedTicks() {
        if (!done_) st_.resumeTicks(saved_, false);
    }
    SuspendedTicks(const SuspendedTicks&) = delete;
    SuspendedTicks& operator=(const SuspendedTicks&) = delete;
    void keep() {
        if (done_) return;
        done_ = true;
        st_.resumeTicks(saved_, true);
    }

  private:
    CCompil& st_;
    long saved_;
    bool done_ = false;
};

// The decimal separator of the process locale (LC_NUMERIC), '.' when it has none.
char localeDecimalSeparator();

} // namespace qm
