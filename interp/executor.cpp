#include "interp/executor.h"

#include "interp/errors.h"
#include "interp/eval.h"
#include "interp/loader.h"
#include "interp/procedures.h"
#include "interp/scopes.h"
#include "interp/statement_info.h"
#include "text/cp1251.h"

#include <new>
#include <stdexcept>

namespace qm {
namespace {

bool startsWith(const std::string& s, const char* prefix) {
    return s.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// The forward scans: from i+1 to the partner at depth 0; the list's size when there is none.
int scanForward(CCompil& st, int i, const char* open, const char* close, bool stopAtElse) {
    const int n = static_cast<int>(st.executionList.size());
    int depth = 0;
    for (++i; i < n; ++i) {
        st.tick();
        const std::string& s = st.executionList[i].text;
        if (s == close || (stopAtElse && s == "ELSE")) {
            if (depth == 0) return i;
            if (s == close) --depth;
        } else if (startsWith(s, open)) {
            ++depth;
        }
    }
    return n;
}

// The partner of statement i, found once per run when jumps are kept (the execution list does
// not change during a run).
int cachedScan(CCompil& st, int i, int which, const char* open, const char* close,
               bool stopAtElse) {
    if (!st.tuning.jumpCache || st.runId == 0) return scanForward(st, i, open, close, stopAtElse);
    auto& jumps = st.jumps;
    if (jumps.run != st.runId || jumps.targets.size() != 3 * st.executionList.size()) {
        jumps.run = st.runId;
        jumps.targets.assign(3 * st.executionList.size(), -1);
    }
    int& target = jumps.targets[3 * static_cast<size_t>(i) + which];
    if (target >= 0) { // the steps of the scan, as if it ran
        const int n = static_cast<int>(st.executionList.size());
        st.tick(target < n ? target - i : n - i - 1);
        return target;
    }
    target = scanForward(st, i, open, close, stopAtElse);
    return target;
}

int matchingNext(CCompil& st, int i) {
    return cachedScan(st, i, 0, "WHILE(", "NEXT", false);
}
int matchingEndIf(CCompil& st, int i) {
    return cachedScan(st, i, 1, "IF(", "END_IF", false);
}
int matchingElseOrEndIf(CCompil& st, int i) {
    return cachedScan(st, i, 2, "IF(", "END_IF", true);
}

// Reports a statement error to the host and stops the run.
void reportStatementError(CCompil& st, const Statement& s, const std::string& cause) {
    st.stopped = true;
    st.host().statementError(ru("Ошибка при выполнении выражения '") + s.text + "'", s.where,
                             cause);
}

class EmptyStack : public ScriptError {
  public:
    using ScriptError::ScriptError;
};

enum class Outcome { None, WhileTrue, WhileFalse, IfTrue, IfFalse, Else, EndIf };

// Acts on an outcome of a statement with the innermost frame's stacks; returns the new i.
int followOutcome(CCompil& st, Outcome outcome, int i) {
    if (outcome == Outcome::None) return i;
    CLocalPar& frame = innermostFrame(st);
    switch (outcome) {
    case Outcome::WhileTrue:
        if (frame.loopStack.empty() || frame.loopStack.back() != i) frame.loopStack.push_back(i);
        break;
    case Outcome::WhileFalse:
        if (!frame.loopStack.empty() && frame.loopStack.back() == i) frame.loopStack.pop_back();
        return matchingNext(st, i);
    case Outcome::IfTrue:
        frame.ifStack.push_back(false);
        break;
    case Outcome::Else:
        if (frame.ifStack.empty()) throw EmptyStack(ru("ELSE без открытого IF"));
        if (!frame.ifStack.back()) {
            int end = matchingEndIf(st, i);
            innermostFrame(st).ifStack.pop_back();
            return end;
        }
        break;
    case Outcome::EndIf:
        if (frame.ifStack.empty()) throw EmptyStack(ru("END_IF без открытого IF"));
        frame.ifStack.pop_back();
        break;
    case Outcome::IfFalse:
        frame.ifStack.push_back(true);
        return matchingElseOrEndIf(st, i) - 1;
    default:
        break;
    }
    return i;
}

const char* outcomeText(Outcome o) {
    static const char* const texts[] = {"",        "WHILETRUE", "WHILEFALSE", "IFTRUE",
                                        "IFFALSE", "ELSE",      "END_IF"};
    return texts[static_cast<int>(o)];
}

void stopOnRequest(CCompil& st) {
    st.stopped = true;
    if (!st.stopAnnounced) {
        st.stopAnnounced = true;
        st.host().showMessage(ru("Выполнение проекта прервано"));
    }
}

Outcome executeOrdinary(CCompil& st, StatementInfo& info, const std::string& s) {
    using K = StatementInfo::Kind;
    switch (info.kind) {
    case K::If:
        return conditionHolds(st, info.plan, info.expr) ? Outcome::IfTrue : Outcome::IfFalse;
    case K::Else:
        return Outcome::Else;
    case K::EndIf:
        return Outcome::EndIf;
    case K::While:
        return conditionHolds(st, info.plan, info.expr) ? Outcome::WhileTrue : Outcome::WhileFalse;
    case K::Assignment:
        executeAssignment(st, info);
        return Outcome::None;
    case K::ArrayDeclaration:
        executeArrayDeclaration(st, s);
        return Outcome::None;
    default:
        executeCommand(st, info.name, info.expr);
        return Outcome::None;
    }
}

// The procedure a statement calls: the first registered one whose name it is or begins with
// followed by "(". The list only grows during a run, so an answer holds until it grows, and
// then only the new names need a look.
int procedureCalled(CCompil& st, StatementInfo& info, const std::string& text) {
    if (st.procedures.empty()) return -1;
    if (!st.tuning.callCache || st.runId == 0) return calledProcedure(st, text, 0);
    if (info.callRun != st.runId || info.callSeen > st.procedures.size()) {
        info.callRun = st.runId;
        info.callSeen = 0;
        info.callProc = -1;
    }
    if (info.callProc < 0 && info.callSeen < st.procedures.size()) {
        info.callProc = calledProcedure(st, text, info.callSeen);
        info.callSeen = st.procedures.size();
    }
    return info.callProc;
}

void runBlock(CCompil& st, int i) {
    using K = StatementInfo::Kind;
    const int n = static_cast<int>(st.executionList.size());
    for (; i < n; ++i) {
        if (st.host().stopRequested()) return stopOnRequest(st);
        TransientScope scope(st.memory); // what the statement copies lives while it runs
        const Statement& stmt = st.executionList[i];
        StatementInfo& info = *stmt.info;
        st.current = &stmt;
        if (info.kind == K::Declaration) {
            i = registerDeclaration(st, i);
            continue;
        }
        int proc = procedureCalled(st, info, stmt.text);
        if (proc >= 0) {
            TokenList args = callStatementArguments(st, proc, stmt.text);
            try {
                callProcedure(st, static_cast<size_t>(proc), args);
            } catch (const CallError& e) {
                reportStatementError(st, stmt, e.what());
                return;
            }
            continue;
        }
        switch (info.kind) {
        case K::End:
            popFrame(st);
            return;
        case K::Return:
            st.result = evaluateExpression(st, info.plan, info.expr);
            popFrame(st);
            return;
        case K::NextOrContinue:
            if (innermostFrame(st).loopStack.empty()) {
                reportStatementError(st, stmt,
                                     ru("цикл не открыт: ") + stmt.text + ru(" без WHILE"));
                return;
            }
            i = innermostFrame(st).loopStack.back() - 1;
            continue;
        case K::Break: {
            auto& loops = innermostFrame(st).loopStack;
            if (!loops.empty()) loops.pop_back();
            i = matchingNext(st, i);
            continue;
        }
        case K::EndProject:
            st.stopped = true;
            return;
        default:
            break;
        }
        try {
            Outcome outcome = executeOrdinary(st, info, stmt.text);
            st.current = &stmt;
            i = followOutcome(st, outcome, i);
        } catch (const ScriptError& e) {
            st.current = &stmt;
            reportStatementError(st, stmt, e.what());
            return;
        }
    }
}

} // namespace

void executeBlock(CCompil& st, int i) {
    if (st.stopped) return;
    try {
        runBlock(st, i);
    } catch (ScriptError& e) {
        // An error outside a statement's own execution leaves the block; it keeps the statement
        // where it arose (the innermost block sees it first).
        if (!e.where.known() && st.current) e.where = st.current->where;
        throw;
    }
}

std::string executeStatement(CCompil& st, const std::string& s) {
    StatementInfo info = classifyStatement(s);
    if (info.kind < StatementInfo::Kind::If) { // block keywords are commands here
        size_t open = s.find('(');
        info.kind = StatementInfo::Kind::Command;
        info.name = open == std::string::npos ? s : s.substr(0, open);
        info.expr = open == std::string::npos ? std::string() : s.substr(open);
    }
    return outcomeText(executeOrdinary(st, info, s));
}

// A bound reached or memory run out: reported like a statement error, and the run is over.
static void reportLimit(CCompil& st, const std::string& cause, const SourceLocation& loading) {
    st.stopped = true;
    if (st.current)
        st.host().statementError(ru("Ошибка при выполнении выражения '") + st.current->text + "'",
                                 st.current->where, cause);
    else
        st.host().statementError(ru("Ошибка при загрузке программы"), loading, cause);
}

// The statements of the program, counted against the run's memory; the stop request is heard.
static void loadProgram(CCompil& st, const ProgramText& program) {
    LoadControl control;
    control.poll = [&st] {
        if (st.host().stopRequested()) throw RunStopped();
    };
    control.take = [&st](size_t bytes, const SourceLocation& where) {
        try {
            st.memory.take(bytes);
        } catch (LimitExceeded& e) {
            e.where = where;
            throw;
        }
    };
    st.statementList = prepareStatements(program, control);
    st.executionList = st.statementList;
}

void CCompil::runProgram(const ProgramText& program) {
    if (onRunStart) onRunStart();
    // What the last run kept goes before the program is loaded.
    frames.clear();
    shapes.clear();
    statementList.clear();
    executionList.clear();
    plans.clear();
    memory.reset(limits.memory);
    ++runId;
    procedures.clear();
    stopped = false;
    stopAnnounced = false;
    callDepth = 0;
    current = nullptr;
    try {
        loadProgram(*this, program);
        pushFrame(*this);
        executeBlock(*this, 0);
    } catch (const LimitExceeded& e) {
        reportLimit(*this, e.what(), e.where);
    } catch (const RunStopped&) {
        stopOnRequest(*this);
    } catch (const std::bad_alloc&) {
        reportLimit(*this, memoryLimitCause(memory.limit()), {});
    } catch (const std::length_error&) { // a text or a list longer than the system allows
        reportLimit(*this, memoryLimitCause(memory.limit()), {});
    }
}

} // namespace qm
