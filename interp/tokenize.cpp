// Tokenizing: an expression text becomes typed tokens; variables and array elements are read now.
// What the text alone determines comes from the expression's plan; what a name means (element,
// variable, function, array, number) is decided here, in the language's order, every time.
#include "interp/eval.h"

#include "interp/convert.h"
#include "interp/errors.h"
#include "interp/limits.h"
#include "interp/names.h"
#include "interp/scopes.h"
#include "text/cp1251.h"

#include <cstring>

namespace qm {

// Arrays are tried in frame order; the name must be followed by '[' inside the text, and the first
// such array wins. The character at pos is read, so pos must lie inside the text.
int elementArrayAt(const CCompil& st, const std::string& text, size_t pos, int frameIndex) {
    const CLocalPar& frame = st.frames[frameIndex];
    if (!frame.mayHaveArrayStartingWith(text[pos])) return -1;
    for (size_t a = 0; a < frame.arrays.size(); ++a) {
        const std::string& name = frame.arrays[a].name;
        if (pos + name.size() < text.size() && text[pos + name.size()] == '[' &&
            text.compare(pos, name.size(), name) == 0)
            return static_cast<int>(a);
    }
    return -1;
}

const CNameVar* scalarNamed(CCompil& st, NameLexeme& lx, int frameIndex) {
    CLocalPar& frame = st.frames[frameIndex];
    // In the global frame, the index found earlier in the same run is used again without a search;
    // runId 0 never counts as a match.
    if (frameIndex == 0 && st.tuning.globalCache && lx.globalRun == st.runId && st.runId != 0)
        return &frame.vars[lx.globalVar];
    if (lx.id.empty() || !frame.mayHaveVarStartingWith(lx.id[0])) return nullptr;
    const CNameVar* v = findScalar(frame, lx.id);
    // Only global lookups are remembered, stamped with the current run.
    if (v && frameIndex == 0) {
        lx.globalRun = st.runId;
        lx.globalVar = static_cast<int>(v - frame.vars.data());
    }
    return v;
}

const CProcedure* userFunctionAt(const CCompil& st, const std::string& text, const NameLexeme& lx,
                                 size_t pos) {
    // Only FUNCTION entries count, in declaration order: the first whose name is followed by '('
    // at pos, or whose name equals the whole lexeme.
    for (const CProcedure& p : st.procedures) {
        if (p.kind != "FUNCTION") continue;
        const size_t n = p.name.size();
        bool withParen =
            pos + n < text.size() && text[pos + n] == '(' && text.compare(pos, n, p.name) == 0;
        if (withParen || lx.id == p.name) return &p;
    }
    return nullptr;
}

bool isArrayName(CCompil& st, const NameLexeme& lx) {
    if (lx.id.empty()) return false;
    // The first-character bitset refuses most names before the search; at top level both frames
    // are the same frame.
    auto has = [&](const CLocalPar& f) {
        return f.mayHaveArrayStartingWith(lx.id[0]) && firstArray(f, lx.id) >= 0;
    };
    return has(innermostFrame(st)) || has(globalFrame(st));
}

ExprPlan& indexPlanOf(CCompil& st, ExprPlan& plan, NameLexeme& lx,
                      std::unique_ptr<ExprPlan>& fresh) {
    if (st.tuning.planCache && lx.indexPlan) return *lx.indexPlan;
    // The index text runs from indexStart up to one character before indexEnd.
    std::string text = plan.text.substr(lx.indexStart, lx.indexEnd - 1 - lx.indexStart);
    // Without the plan cache, the caller's unique_ptr owns the plan, so it lives only as long as
    // that pointer.
    if (!st.tuning.planCache) {
        fresh = std::make_unique<ExprPlan>(std::move(text));
        return *fresh;
    }
    // With the cache, the plan is remembered in the lexeme, and later reads of this element skip
    // the substring.
    lx.indexPlan = st.plans.get(text);
    return *lx.indexPlan;
}

namespace {

size_t skipSpaces(const std::string& text, size_t pos) {
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    return pos;
}

// NAME[index] of the first array of the frame whose name, followed by "[", starts the text here.
bool readElement(CCompil& st, ExprPlan& plan, NameLexeme& lx, size_t& pos, int frameIndex,
                 TokenList& out) {
    const int found = elementArrayAt(st, plan.text, pos, frameIndex);
    if (found < 0) return false;
    std::string arrayName = st.frames[frameIndex].arrays[found].name;
    if (!lx.hasIndex) throw EvalError(ru("нет закрывающей ']' у элемента массива ") + arrayName);
    std::unique_ptr<ExprPlan> fresh;
    ExprPlan& indexPlan = indexPlanOf(st, plan, lx, fresh);
    // The index is itself tokenized and evaluated, so it may hold elements, calls and nested
    // indexes.
    std::int32_t index =
        toInt(evaluateTokens(st, tokenize(st, indexPlan)).value, st.decimalSeparator);
    // The index expression may have run functions: look the array up again by position.
    const CLocalPar& again = st.frames.at(frameIndex);
    // The array is checked again by its position and name; if either no longer matches, it is an
    // error.
    if (found >= static_cast<int>(again.arrays.size()) || again.arrays[found].name != arrayName)
        throw EvalError(ru("массив ") + arrayName + ru(" изменился при вычислении индекса"));
    const auto& elements = again.arrays[found].elements;
    // Valid indexes run from 0 to size-1: with 3 elements, index 3 fails.
    if (index < 0 || index >= static_cast<std::int32_t>(elements.size()))
        throw EvalError(ru("индекс ") + std::to_string(index) + ru(" вне массива ") + arrayName +
                        ru(" из ") + std::to_string(elements.size()) + ru(" элементов"));
    out.push_back(elements[index]);
    // Reading continues after the index, with the spaces skipped.
    pos = skipSpaces(plan.text, lx.indexEnd);
    return true;
}

bool readScalar(CCompil& st, const std::string& text, NameLexeme& lx, size_t& pos, int frameIndex,
                TokenList& out) {
    const CNameVar* v = scalarNamed(st, lx, frameIndex);
    if (!v) return false;
    // The token takes the variable's type and value.
    out.push_back({v->type, v->value});
    pos = skipSpaces(text, pos + lx.id.size());
    return true;
}

bool readUserFunction(CCompil& st, const std::string& text, const NameLexeme& lx, size_t& pos,
                      TokenList& out) {
    const CProcedure* p = userFunctionAt(st, text, lx, pos);
    if (!p) return false;
    out.push_back({Kind::Func, Variant::ofText(p->name)});
    // Only the name is consumed, so any '(' after it is read as the next operator.
    pos += p->name.size();
    return true;
}

bool readFixedName(const NameLexeme& lx, size_t& pos, TokenList& out) {
    if (lx.builtin >= 0) {
        // The stored name is one character longer than the text matched; that last character is
        // left out of both the token and the advance.
        size_t len = std::strlen(kBuiltinNames[lx.builtin]) - 1;
        out.push_back({Kind::Func, Variant::ofText(std::string(kBuiltinNames[lx.builtin], len))});
        pos += len;
        return true;
    }
    if (lx.ksgetref) {
        // Written without parentheses: an empty argument group is put after it.
        out.push_back({Kind::Func, Variant::ofText("KSGETREF")});
        out.push_back(CParamVar::op(Kind::LParen));
        out.push_back(CParamVar::op(Kind::RParen));
        // Eight characters are consumed: the length of "KSGETREF".
        pos += 8;
        return true;
    }
    if (lx.pi) {
        out.push_back(CParamVar::number(3.141592653589793));
        pos += 2;
        return true;
    }
    return false;
}

bool readArrayName(CCompil& st, const NameLexeme& lx, size_t& pos, TokenList& out) {
    if (!isArrayName(st, lx)) return false;
    // A bare array name becomes an Array token that carries the name, not the elements.
    out.push_back({Kind::Array, Variant::ofText(lx.id)});
    pos += lx.id.size();
    return true;
}

// One name at pos; returns the position after it.
size_t readName(CCompil& st, ExprPlan& plan, NameLexeme& lx, size_t pos, TokenList& out) {
    const int inner = static_cast<int>(st.frames.size()) - 1;
    const bool local = inner > 0;
    // Lookup order: the innermost frame's element, then its scalar, then the global element, the
    // global scalar, a user function, a fixed name, an array name, and last a number. Local
    // lookups happen only inside a procedure.
    if (local && readElement(st, plan, lx, pos, inner, out)) return pos;
    if (local && readScalar(st, plan.text, lx, pos, inner, out)) return pos;
    if (readElement(st, plan, lx, pos, 0, out)) return pos;
    if (readScalar(st, plan.text, lx, pos, 0, out)) return pos;
    if (readUserFunction(st, plan.text, lx, pos, out)) return pos;
    if (readFixedName(lx, pos, out)) return pos;
    if (readArrayName(st, lx, pos, out)) return pos;
    // A name that nothing matched must read as a number, or its stored error is raised.
    if (!lx.numberOk) throw EvalError(lx.numberError);
    out.push_back(lx.number);
    return lx.numberNext;
}

} // namespace

TokenList tokenize(CCompil& st, ExprPlan& plan, size_t from) {
    // A call with no frames is refused before any lexeme is read.
    if (st.frames.empty()) throw ScriptError(ru("нет области видимости"));
    TokenList out;
    out.reserve(8);
    size_t pos = from, counted = 0;
    // the tokens made, with the texts they copied, count until the expression is worked out
    auto count = [&] {
        // Each new token, with the text it copied, is charged to transient memory once; `counted`
        // keeps earlier tokens from being charged twice.
        for (; counted < out.size(); ++counted)
            st.memory.takeTransient(elementBytes(out[counted]));
    };
    while (pos < plan.text.size()) {
        // Each lexeme is one step, so long expressions can be stopped.
        st.tick();
        count();
        Lexeme& lx = plan.at(pos);
        switch (lx.type) {
        case Lexeme::Type::Space:
            pos = lx.next;
            break;
        case Lexeme::Type::Operator:
        case Lexeme::Type::String:
            out.push_back(lx.token);
            pos = lx.next;
            break;
        case Lexeme::Type::Name:
            pos = readName(st, plan, *lx.name, pos, out);
            break;
        }
    }
    count();
    return out;
}

TokenList tokenize(CCompil& st, const std::string& text) {
    if (!st.tuning.planCache) {
        // Without the plan cache, the plan is built for this call and dropped when it returns.
        ExprPlan fresh(text);
        return tokenize(st, fresh);
    }
    return tokenize(st, *st.plans.get(text));
}

} // namespace qm
