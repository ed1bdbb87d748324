// Evaluation of token lists: parenthesised groups, flat lists, comparisons and conditions.
#include "interp/eval.h"

#include "interp/arith.h"
#include "interp/convert.h"
#include "interp/errors.h"
#include "interp/groups.h"
#include "interp/numeric.h"

#include <memory>

namespace qm {

namespace {

CParamVar evaluatePlan(CCompil& st, ExprPlan& plan) {
    // The scope brackets the transient memory taken while this expression is evaluated; its mark
    // is the meter's position at entry.
    TransientScope scope(st.memory);
    if (st.tuning.numericPath) {
        CParamVar v;
        if (numericValue(st, plan, v)) return v;
        // The numeric path gave up: its transient takes are rolled back to the mark, so the token
        // path is metered from the same start and nothing is counted twice.
        st.memory.restoreTransient(scope.mark());
    }
    return evaluateTokens(st, tokenize(st, plan));
}

} // namespace

// Without the plan cache, a throwaway plan is built from the text on every call; with it, one plan
// per text is shared through st.plans.
CParamVar evaluateExpression(CCompil& st, const std::string& text) {
    if (!st.tuning.planCache) {
        ExprPlan fresh(text);
        return evaluatePlan(st, fresh);
    }
    return evaluatePlan(st, *st.plans.get(text));
}

CParamVar evaluateExpression(CCompil& st, ExprPlan*& plan, const std::string& text) {
    // With the cache off, the caller's plan pointer is left as it is and a fresh plan is built
    // each time.
    if (!st.tuning.planCache) return evaluateExpression(st, text);
    if (!plan) plan = st.plans.get(text);
    return evaluatePlan(st, *plan);
}

CParamVar evaluateTokens(CCompil& st, TokenList tokens) {
    // Parenthesised groups are reduced first, so evaluateFlat sees only values, signs and
    // operators.
    return evaluateFlat(st, reduceGroups(st, std::move(tokens)));
}

static bool isValue(Kind k) {
    return k == Kind::Number || k == Kind::String;
}

CParamVar evaluateFlat(CCompil& st, TokenList tokens) {
    // An empty list sets st.stopped and yields a default value instead of throwing.
    if (tokens.empty()) {
        st.stopped = true;
        return {};
    }
    // A trailing operator with nothing after it is dropped before the list is evaluated.
    if (!isValue(tokens.back().type)) tokens.pop_back();
    if (tokens.size() == 1) { // one value: what the general rules below give for it
        CParamVar& t = tokens.front();
        if (t.type == Kind::String && t.value.type == Variant::Type::Text)
            return CParamVar::text(std::move(t.value.s));
        if (t.type == Kind::String) return CParamVar::text(toText(t.value, st.decimalSeparator));
        if (t.value.type == Variant::Type::Int) return {Kind::Number, t.value};
        if (t.value.type == Variant::Type::Double) return CParamVar::number(0.0 + t.value.d);
    }
    bool text = false;
    for (const auto& t : tokens)
        text |= t.type == Kind::String;
    // Any String token makes the whole result text: only String tokens are joined, in order, and
    // operators and Number tokens between them add nothing.
    if (text) {
        size_t size = 0;
        for (const auto& t : tokens)
            size += t.type == Kind::String ? textBytes(t.value) : 0;
        // The total text size is charged before any joining, so the memory meter refuses an
        // oversized result before it is built.
        st.memory.takeTransient(size);
        std::string joined;
        for (auto& t : tokens) {
            if (t.type != Kind::String) continue;
            if (t.value.type != Variant::Type::Text)
                joined += toText(t.value, st.decimalSeparator);
            else if (joined.empty())
                joined = std::move(t.value.s); // the list is ours
            else
                joined += t.value.s;
        }
        return CParamVar::text(std::move(joined));
    }
    const char sep = st.decimalSeparator;
    // A leading "+" is dropped; a leading "-" negates the first value instead.
    if (!tokens.empty() && tokens.front().type == Kind::Plus) {
        tokens.erase(tokens.begin());
    } else if (!tokens.empty() && tokens.front().type == Kind::Minus) {
        tokens.erase(tokens.begin());
        if (!tokens.empty()) tokens.front().value = negateValue(tokens.front().value, sep);
    }
    // Each "-" becomes "+" with the next value negated, so terms only add. For example, 10-4/2
    // becomes 10 + -4 / 2.
    for (size_t k = 0; k < tokens.size(); ++k) {
        st.tick();
        if (tokens[k].type != Kind::Minus) continue;
        tokens[k].type = Kind::Plus;
        if (k + 1 < tokens.size()) tokens[k + 1].value = negateValue(tokens[k + 1].value, sep);
    }
    Variant sum = Variant::ofInt(0);
    Kind pending = Kind::Empty;
    size_t k = 0;
    // Each term runs up to the next "+"; a "*" or "/" sets pending, and pending applies to the
    // value after it. Tracing 10 + -4 / 2: term 10, sum 10; term -4, "/" then 2 gives -2; sum 8.
    // pending is not reset between terms.
    while (k < tokens.size()) {
        Variant term = tokens[k++].value; // a term begins with whatever token comes next
        while (k < tokens.size() && tokens[k].type != Kind::Plus) {
            const CParamVar& t = tokens[k++];
            if (t.type == Kind::Mul || t.type == Kind::Div)
                pending = t.type;
            else if (pending == Kind::Mul)
                term = multiplyValues(term, t.value, sep);
            else if (pending == Kind::Div)
                term = divideValues(term, t.value, sep);
        }
        if (k < tokens.size()) ++k; // the "+" that ends the term
        sum = addValues(sum, term, sep);
    }
    return {Kind::Number, sum};
}

static bool isLoneInteger(const CParamVar& t) {
    return t.type == Kind::Number && t.value.type == Variant::Type::Int;
}

// The value of the tokens [b, e) without the comparison signs; a lone integer is its own value.
static Variant sideValue(CCompil& st, const TokenList& tokens, size_t b, size_t e) {
    // Every comparison sign is left out of the side, so only values and arithmetic reach
    // evaluateTokens.
    TokenList side;
    side.reserve(e - b);
    for (size_t k = b; k < e; ++k)
        if (!isComparison(tokens[k].type)) side.push_back(tokens[k]);
    if (side.size() == 1 && isLoneInteger(side[0])) return side[0].value;
    return evaluateTokens(st, std::move(side)).value;
}

CParamVar evaluateComparison(CCompil& st, const TokenList& tokens) {
    const char sep = st.decimalSeparator;
    // first is the position of the first comparison sign; op is the last sign seen. The left side
    // is everything before first, and the right side is everything after it.
    size_t first = tokens.size();
    Kind op = Kind::Empty;
    for (size_t k = 0; k < tokens.size(); ++k) {
        if (!isComparison(tokens[k].type)) continue;
        if (first == tokens.size()) first = k;
        op = tokens[k].type;
    }
    // With no comparison, a zero value is returned as it is and any other value becomes 1.
    if (first == tokens.size()) {
        CParamVar v = evaluateTokens(st, tokens);
        bool zero = compareValues(v.value, Variant::ofInt(0), sep) == 0;
        return zero ? CParamVar{Kind::Number, v.value} : CParamVar::number(1);
    }
    // the common "I<10": two lone integers need no lists
    const bool loneLeft = first == 1 && isLoneInteger(tokens[0]);
    const bool loneRight = tokens.size() == first + 2 && isLoneInteger(tokens[first + 1]);
    const Variant l = loneLeft ? tokens[0].value : sideValue(st, tokens, 0, first);
    const Variant r =
        loneRight ? tokens[first + 1].value : sideValue(st, tokens, first + 1, tokens.size());
    // Lt and Gt need a gap of more than 1e-13. For example, 0.3 < 0.30000000000000004 is false,
    // because 0.3 is not below r - 1e-13. Eq, Ne, Ge and Le compare exactly.
    const double margin = 1e-13;
    bool res = false;
    switch (op) {
    case Kind::Eq:
        res = compareValues(l, r, sep) == 0;
        break;
    case Kind::Ne:
        res = compareValues(l, r, sep) != 0;
        break;
    case Kind::Lt:
        res = compareValues(l, Variant::ofDouble(toDouble(r, sep) - margin), sep) < 0;
        break;
    case Kind::Gt:
        res = compareValues(Variant::ofDouble(toDouble(l, sep) - margin), r, sep) > 0;
        break;
    case Kind::Ge:
        res = !(compareValues(l, r, sep) < 0);
        break;
    case Kind::Le:
        res = !(compareValues(l, r, sep) > 0);
        break;
    default:
        break;
    }
    return CParamVar::number(res ? 1 : 0);
}

int findMatchingParen(const TokenList& tokens, int start) {
    int open = 0, close = 0;
    // The result is the first position where the opening and closing counts are equal. If
    // tokens[start] is not "(", that is start itself; -1 means the brackets never balance.
    for (int k = start; k < static_cast<int>(tokens.size()); ++k) {
        if (tokens[k].type == Kind::LParen)
            ++open;
        else if (tokens[k].type == Kind::RParen)
            ++close;
        if (open == close) return k;
    }
    return -1;
}

void findComparisonGroup(CCompil& st, const TokenList& tokens) {
    st.groupStart = st.groupEnd = 0;
    // comparisons before each position, and the partner of each "(" as findMatchingParen finds it
    std::vector<int> before(tokens.size() + 1, 0), stack;
    std::vector<int> close(tokens.size(), -1);
    for (int k = 0; k < static_cast<int>(tokens.size()); ++k) {
        before[k + 1] = before[k] + isComparison(tokens[k].type);
        if (tokens[k].type == Kind::LParen) {
            stack.push_back(k);
        } else if (tokens[k].type == Kind::RParen && !stack.empty()) {
            close[stack.back()] = k;
            stack.pop_back();
        }
    }
    for (int k = 0; k < static_cast<int>(tokens.size()); ++k) {
        // Only a group with exactly one comparison strictly inside qualifies. The last qualifying
        // "(" in token order wins, and groupStart = groupEnd = 0 means none.
        if (close[k] < 0 || before[close[k]] - before[k + 1] != 1) continue;
        st.groupStart = k;
        st.groupEnd = close[k];
    }
}

static bool hasComparison(const TokenList& tokens) {
    for (const auto& t : tokens)
        if (isComparison(t.type)) return true;
    return false;
}

std::string evaluateCondition(CCompil& st, const std::string& text) {
    ExprPlan* plan = nullptr;
    return evaluateCondition(st, plan, text);
}

std::string evaluateCondition(CCompil& st, ExprPlan*& plan, const std::string& text) {
    return conditionHolds(st, plan, text) ? "TRUE" : "FALSE";
}

bool conditionHolds(CCompil& st, ExprPlan*& plan, const std::string& text) {
    std::unique_ptr<ExprPlan> fresh;
    // With the cache off, the plan lives only for this call, and the caller's pointer is cleared
    // so it never holds a plan that is not cached.
    if (!st.tuning.planCache) {
        fresh = std::make_unique<ExprPlan>(text);
        plan = nullptr;
    } else if (!plan) {
        plan = st.plans.get(text);
    }
    ExprPlan& p = fresh ? *fresh : *plan;
    TransientScope scope(st.memory);
    if (st.tuning.numericPath) {
        bool truth;
        if (numericCondition(st, p, truth)) return truth;
        st.memory.restoreTransient(scope.mark());
    }
    TokenList tokens = tokenize(st, p);
    // OR becomes "+" and AND becomes "*", so truth is arithmetic on 0 and 1. For example, 1 OR 1
    // gives 2, still true, and 1 AND 0 gives 0.
    for (auto& t : tokens) {
        if (t.type == Kind::Or)
            t.type = Kind::Plus;
        else if (t.type == Kind::And)
            t.type = Kind::Mul;
    }
    CParamVar value = hasComparison(tokens) ? reduceComparisons(st, std::move(tokens))
                                            : evaluateTokens(st, std::move(tokens));
    bool truth;
    // A text result is true when it is non-empty; a number is true when it is non-zero.
    if (value.type == Kind::String)
        truth = !toText(value.value, st.decimalSeparator).empty();
    else
        truth = compareValues(value.value, Variant::ofInt(0), st.decimalSeparator) != 0;
    return truth;
}

int argumentCount(const TokenList& tokens) {
    if (tokens.empty()) return 0;
    // Only commas at bracket depth 0 separate arguments. For example, "(1,2),3" counts 2.
    int depth = 0, commas = 0;
    for (const auto& t : tokens) {
        if (t.type == Kind::LParen)
            ++depth;
        else if (t.type == Kind::RParen)
            --depth;
        else if (t.type == Kind::Comma && depth == 0)
            ++commas;
    }
    return commas + 1;
}

CParamVar argumentValue(CCompil& st, const TokenList& tokens, int k) {
    // group counts the top-level commas passed. A k of 0 or less never matches, so it also falls
    // through to the last argument.
    int depth = 0, group = 0;
    TokenList current;
    for (const auto& t : tokens) {
        if (t.type == Kind::Comma && depth == 0) {
            if (++group == k) return evaluateTokens(st, current);
            current.clear();
            continue;
        }
        if (t.type == Kind::LParen)
            ++depth;
        else if (t.type == Kind::RParen)
            --depth;
        current.push_back(t);
    }
    return evaluateTokens(st, current);
}

TokenList commandArguments(CCompil& st, const std::string& argText) {
    // The first and last characters are removed whatever they are; a text shorter than 2 tokenizes
    // as empty.
    if (argText.size() < 2) return tokenize(st, "");
    return tokenize(st, argText.substr(1, argText.size() - 2));
}

} // namespace qm
