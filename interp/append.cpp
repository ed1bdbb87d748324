#include "interp/append.h"

#include "interp/convert.h"
#include "interp/eval.h"
#include "interp/groups.h"
#include "interp/limits.h"
#include "interp/names.h"

#include <cstring>

namespace qm {
namespace {

// Shorter texts are copied as before: the shortcut pays off only on long ones.
constexpr size_t kLongText = 256;
constexpr int kSkipAfterMiss = 32;

// The builtins that read nothing but their arguments.
bool pureBuiltin(const CCompil& st, const std::string& name) {
    static const char* const names[] = {
        "STR",   "INT",   "FLOOR",  "POW",  "NUMTOSTR", "SIZE",  "SUBSTR", "SIN",
        "COS",   "TAN",   "ASIN",   "ACOS", "ATAN",     "SINA",  "COSA",   "TANA",
        "ASINA", "ACOSA", "A_TANA", "EXP",  "LOG",      "LOG10", "SQRT",   "ABS",
    };
    bool known = false;
    for (const char* n : names)
        known |= name == n;
    if (!known || st.function(name)) return false;
    for (const CProcedure& p : st.procedures) // a user routine of that name is called instead
        if (p.name == name) return false;
    return true;
}

// The text statement's right side starts with its own name and "+", and the rest has no
// element (whose index could run a function).
bool appendForm(CCompil& st, StatementInfo& info) {
    if (info.appendable < 0) {
        const std::string& name = info.scalarName;
        const std::string& rhs = info.rhs;
        bool ok = !info.local && !info.element && !name.empty() &&
                  name.find_first_of(" +-*/():,<>='[") == std::string::npos &&
                  rhs.size() > name.size() && rhs.compare(0, name.size(), name) == 0 &&
                  rhs[name.size()] == '+' && rhs.find('[') == std::string::npos;
        info.appendable = ok ? 1 : 0;
    }
    if (!info.appendable) return false;
    if (!info.rhsPlan) info.rhsPlan = st.plans.get(info.rhs);
    return true;
}

// The variable the right side's first name means, found in the tokenizer's order.
CNameVar* firstName(CCompil& st, ExprPlan& plan) {
    Lexeme& lx = plan.at(0);
    if (lx.type != Lexeme::Type::Name) return nullptr;
    NameLexeme& name = *lx.name;
    const int inner = static_cast<int>(st.frames.size()) - 1;
    const CNameVar* v = nullptr;
    if (inner > 0) {
        if (elementArrayAt(st, plan.text, 0, inner) >= 0) return nullptr;
        v = scalarNamed(st, name, inner);
    }
    if (!v) {
        if (elementArrayAt(st, plan.text, 0, 0) >= 0) return nullptr;
        v = scalarNamed(st, name, 0);
    }
    return const_cast<CNameVar*>(v);
}

// The general flat evaluation's join of a list that starts with the variable's text; the text
// is taken out of the variable, which gets it back if the join fails.
std::string join(CCompil& st, const TokenList& tokens, CNameVar& var) {
    const size_t old = var.value.s.size();
    if (tokens.size() > 1) {
        size_t size = old;
        for (size_t k = 1; k < tokens.size(); ++k)
            size += tokens[k].type == Kind::String ? textBytes(tokens[k].value) : 0;
        st.memory.takeTransient(size);
    }
    std::string joined = std::move(var.value.s);
    var.value.s.clear();
    try {
        for (size_t k = 1; k < tokens.size(); ++k) {
            if (tokens[k].type != Kind::String) continue;
            if (tokens[k].value.type != Variant::Type::Text)
                joined += toText(tokens[k].value, st.decimalSeparator);
            else
                joined += tokens[k].value.s;
        }
    } catch (...) {
        joined.resize(old);
        var.value.s = std::move(joined);
        throw;
    }
    return joined;
}

// The store of the assignment: the memory meter sees the old text replaced by the new one.
void store(CCompil& st, CNameVar& var, std::string joined, size_t old) {
    try {
        st.memory.change(old, joined.size());
    } catch (...) {
        joined.resize(old); // the variable keeps its text, as when the store is refused
        var.value.s = std::move(joined);
        throw;
    }
    var.value.s = std::move(joined);
}

} // namespace

bool appendInPlace(CCompil& st, StatementInfo& info) {
    if (info.appendSkip > 0) { // the variable held no long text lately: not worth a look
        --info.appendSkip;
        return false;
    }
    if (!st.tuning.appendInPlace || !st.tuning.planCache || st.frames.empty() ||
        !appendForm(st, info))
        return false;
    CNameVar* var = firstName(st, *info.rhsPlan);
    if (!var || var->type != Kind::String || var->value.type != Variant::Type::Text ||
        var->value.s.size() < kLongText) {
        info.appendSkip = kSkipAfterMiss;
        return false;
    }
    const size_t old = var->value.s.size();
    std::string joined;
    {
        TransientScope scope(st.memory);
        // the general path's list: the variable's text, "+", the rest (read without side
        // effects: there is no element in it)
        ExprPlan& plan = *info.rhsPlan;
        plan.at(info.scalarName.size()); // the "+", read as the tokenizer reads it
        SuspendedTicks ticks(st);        // the general path reads the text again if given up
        TokenList rest = tokenize(st, plan, info.scalarName.size() + 1);
        for (const CParamVar& t : rest)
            if (t.type == Kind::Func && !pureBuiltin(st, t.value.s)) return false;
        ticks.keep();
        st.tick(2); // the name and the "+"
        st.memory.takeTransient(2 * sizeof(CParamVar) + old);
        TokenList tokens;
        tokens.reserve(rest.size() + 2);
        tokens.push_back(CParamVar::text(""));
        tokens.push_back(CParamVar::op(Kind::Plus));
        for (CParamVar& t : rest)
            tokens.push_back(std::move(t));
        // only builtins that read their arguments run here; the variable stays as it is
        tokens = reduceGroups(st, std::move(tokens));
        if (tokens.back().type != Kind::Number && tokens.back().type != Kind::String)
            tokens.pop_back();
        joined = join(st, tokens, *var);
    }
    store(st, *var, std::move(joined), old);
    return true;
}

} // namespace qm
