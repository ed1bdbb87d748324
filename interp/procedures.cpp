/*
 * Registers user procedures and functions and carries out their calls. registerDeclaration parses
 * a declaration's name and parameters into st.procedures and steps over its body to END.
 * calledProcedure matches a statement against the registered names. callStatementArguments
 * tokenizes the text between the call's parentheses. callProcedure pushes a frame, binds each
 * top-level argument group to a parameter and runs the body from the statement after the
 * declaration.
 */
#include "interp/procedures.h"

#include "interp/errors.h"
#include "interp/eval.h"
#include "interp/executor.h"
#include "interp/limits.h"
#include "interp/numeric.h"
#include "interp/scopes.h"
#include "text/cp1251.h"

namespace qm {

int registerDeclaration(CCompil& st, int i) {
    std::string rest = st.executionList[i].text;
    CProcedure p;
    if (rest.compare(0, 10, "PROCEDURE ") == 0) {
        rest.erase(0, 10);
        p.kind = "PROCEDURE";
    }
    if (rest.compare(0, 9, "FUNCTION ") == 0) {
        rest.erase(0, 9);
        p.kind = "FUNCTION";
    }
    size_t open = rest.find('(');
    if (open != std::string::npos) {
        p.name = rest.substr(0, open);
        std::string list = rest.substr(open + 1);
        // The list is the text after "(" minus its last character, split on commas without
        // trimming: "F(A,B)" gives F with A and B, "F()" gives no parameters, and "F(A,)" adds no
        // empty one.
        if (!list.empty()) list.pop_back(); // the closing ")"
        while (!list.empty()) {
            size_t comma = list.find(',');
            if (comma == std::string::npos) {
                p.params.push_back(list);
                list.clear();
            } else {
                p.params.push_back(list.substr(0, comma));
                list.erase(0, comma + 1);
            }
        }
    } else {
        p.name = rest;
    }
    p.start = i;
    // a declaration passed again is registered again: the list grows with every pass
    size_t bytes = sizeof(CProcedure) + p.name.size();
    for (const auto& param : p.params)
        bytes += sizeof(std::string) + param.size();
    st.memory.take(bytes);
    st.procedures.push_back(p);
    const int n = static_cast<int>(st.executionList.size());
    // The body is stepped over, one tick per statement, up to the first statement whose text is
    // exactly END.
    while (i < n && st.executionList[i].text != "END") {
        st.tick();
        ++i;
    }
    if (i >= n)
        throw ScriptError(ru("нет END у объявления '") + st.executionList[p.start].text + "'");
    return i;
}

int calledProcedure(const CCompil& st, const std::string& s, size_t from) {
    for (size_t k = from; k < st.procedures.size(); ++k) {
        const std::string& name = st.procedures[k].name;
        // A name matches the whole statement or a prefix followed by "(": with F and FF
        // registered, "FF(1)" matches only FF, since F is followed by another F.
        if (s == name || (s.size() > name.size() && s.compare(0, name.size(), name) == 0 &&
                          s[name.size()] == '('))
            return static_cast<int>(k);
    }
    return -1;
}

TokenList callStatementArguments(CCompil& st, int proc, const std::string& s) {
    const std::string& name = st.procedures[proc].name;
    // A statement no longer than the name has no arguments. Otherwise the text after the name and
    // "(", minus its last character, is tokenized: "F(1,2)" gives "1,2".
    if (s.size() <= name.size()) return {};
    // without the name, its "(" and the last character
    std::string args = s.substr(name.size() + 1);
    if (!args.empty()) args.pop_back();
    return tokenize(st, args);
}

namespace {

// Binds the argument tokens [b, e) to the formal name in the new (innermost) frame.
void bindArgument(CCompil& st, const TokenList& args, size_t b, size_t e,
                  const std::string& formal) {
    // Only the first token decides. For an array, the elements of the caller's array are copied,
    // or the global array's when the caller has none, into a new array named after the parameter.
    // The caller's frame sits just below the new, already pushed frame.
    if (b < e && args[b].type == Kind::Array) {
        const std::string& source = args[b].value.s;
        CLocalPar& caller = st.frames[st.frames.size() - 2];
        std::vector<CParamVar> elements;
        if (firstArray(caller, source) >= 0)
            elements = arrayElements(caller, source);
        else
            elements = arrayElements(globalFrame(st), source);
        addArrayTo(st, innermostFrame(st), {std::move(elements), formal});
        return;
    }
    CParamVar v;
    // The flat numeric path is tried first; when it gives up, the general evaluator gets the same
    // token range.
    if (!st.tuning.numericPath || !numericTokens(st, args, b, e, v))
        v = evaluateTokens(st, TokenList(args.begin() + static_cast<long>(b),
                                         args.begin() + static_cast<long>(e)));
    addVariable(st, innermostFrame(st), {v.type, std::move(v.value), formal});
}

// Each group between top-level commas to the next parameter.
void bindArguments(CCompil& st, const CProcedure& p, const TokenList& args) {
    int depth = 0, counter = -1;
    size_t start = 0;
    auto bind = [&](int index, size_t end) {
        if (index >= static_cast<int>(p.params.size()))
            throw CallError(ru("у ") + p.name + ru(" больше аргументов, чем параметров (") +
                            std::to_string(p.params.size()) + ")");
        bindArgument(st, args, start, end, p.params[index]);
        start = end + 1;
    };
    // Parentheses raise depth so commas inside nested calls do not split: G(1,2),3 binds G(1,2)
    // and then 3. The last group is bound after the loop. A group beyond the parameters throws
    // CallError, and parameters without an argument stay unbound.
    for (size_t k = 0; k < args.size(); ++k) {
        const Kind t = args[k].type;
        if (t == Kind::Comma && depth == 0)
            bind(++counter, k);
        else if (t == Kind::LParen)
            ++depth;
        else if (t == Kind::RParen)
            --depth;
    }
    bind(counter + 1, args.size());
}

} // namespace

void callProcedure(CCompil& st, size_t proc, const TokenList& args) {
    if (st.callDepth >= st.maxCallDepth)
        throw CallError(ru("слишком глубокая рекурсия: более ") + std::to_string(st.maxCallDepth) +
                        ru(" вложенных вызовов"));
    // Frames that no call in progress owns were left by bodies that the stop flag ended.
    const long left = static_cast<long>(st.frames.size()) - 1 - st.callDepth;
    // With 5 frames and callDepth 2, the count is 2: 5, minus the global frame, minus 2 active
    // calls.
    if (left > st.limits.leftFrames) throw LimitExceeded(leftFramesCause(st.limits.leftFrames));
    const CProcedure& p = st.procedures[proc]; // the list grows only at its end
    pushFrame(st);
    if (!args.empty()) bindArguments(st, p, args);
    // The guard raises callDepth for the body and lowers it again even when executeBlock throws.
    struct Depth {
        int& d;
        explicit Depth(int& x) : d(x) { ++d; }
        ~Depth() { --d; }
    } depth(st.callDepth);
    // The body moves st.current through its own statements; the caller's statement is restored
    // after a normal return.
    const Statement* caller = st.current;
    executeBlock(st, p.start + 1);
    st.current = caller;
}

} // namespace qm
