/*
 * Evaluates an expression plan numerically, without building the general path's CParamVar token
 * list, and gives up by returning false wherever the general path could act differently or raise
 * an error. numericValue and numericCondition first try compiledRun, which reads the names of a
 * form recorded under a matching NamesStamp and runs its precompiled FlatOps. When no such form
 * holds, collect reads the text into a fixed-size List, either by replaying the recorded steps or
 * by recording them afresh and compiling them. numericTokens reduces a range of tokens that are
 * already built. The ticks counted while trying are kept only once a result stands, and transient
 * memory is taken as the general path's list would take it.
 */
#include "interp/numeric.h"

#include "interp/convert.h"
#include "interp/errors.h"
#include "interp/eval.h"
#include "interp/flat_program.h"
#include "interp/limits.h"
#include "interp/names.h"
#include "interp/num.h"

#include <algorithm>
#include <cmath>

namespace qm {
namespace {

using namespace num;
using T = Variant::Type;

// Limits how deeply indices may nest inside indices, as in A[B[C[...]]]; anything deeper gives up.
constexpr int kMaxIndexDepth = 8;

// Returns false when the list already holds kMaxTokens tokens; the expression then goes to the
// general path.
bool push(CCompil&, List& out, const Num& v) {
    if (out.n == kMaxTokens) return false;
    out.t[out.n++] = v;
    return true;
}

// The tokens of a list count like those of the general path's list. Nothing is released before
// the expression is worked out, so one sum gives the same verdict as token by token.
bool countTokens(CCompil& st, const List& list) {
    // Each token counts as one CParamVar record, and each call adds the bytes of its procedure's
    // name.
    size_t bytes = list.n * sizeof(CParamVar);
    for (size_t k = 0; k < list.calls; ++k)
        bytes += list.proc[k]->name.size();   // a call token holds the name
    return st.memory.tryTakeTransient(bytes); // when not, the general path reports it
}

// Pushes only Number tokens whose value is Int or Double; an Empty or Text value gives up.
bool pushValue(CCompil& st, List& out, Kind kind, const Variant& value) {
    Num v;
    return toNum(kind, value, v) && push(st, out, v);
}

size_t skipSpaces(const std::string& text, size_t pos) {
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    return pos;
}

// Value: numbers and + - * / only (an index, a nested value); Condition: also comparisons;
// Calls: also calls of user functions with flat arguments, FUNC(...).
enum class Mode { Value, Condition, Calls };

// These are declared ahead because valueOf, which is reached from element indices, calls back into
// both.
bool collect(CCompil& st, ExprPlan& plan, List& out, Mode mode, int depth);
int compiledRun(CCompil& st, ExprPlan& plan, Mode mode, int depth, Num& result, bool* truth);

// The value of a flat list without comparisons.
bool valueOf(CCompil& st, ExprPlan& plan, Num& result, int depth) {
    // The compiled form is tried first. -1 means no compiled form holds, so the list is collected
    // and reduced; 0 gives up without trying that.
    const int quick = compiledRun(st, plan, Mode::Value, depth, result, nullptr);
    if (quick >= 0) return quick == 1;
    List list;
    return collect(st, plan, list, Mode::Value, depth) && flat(st, list.t, list.n, result);
}

// Element `index` of array `a` of the frame, when the index and the element are numbers.
bool elementValue(CCompil& st, ExprPlan& indexPlan, int frameIndex, int a, Num& out, int depth) {
    // Each index level adds one to depth, so nesting kMaxIndexDepth deep gives up.
    if (depth >= kMaxIndexDepth) return false;
    Num index;
    if (!valueOf(st, indexPlan, index, depth + 1)) return false;
    // An Int index is used as it is; a Double index is rounded with roundHalfEven and must fit in
    // int32.
    std::int32_t i = index.i;
    if (index.type == T::Double) {
        const double d = roundHalfEven(index.d);
        // The test is written negated so that a NaN also fails it.
        if (!(d >= -2147483648.0 && d <= 2147483647.0)) return false;
        i = static_cast<std::int32_t>(d);
    }
    const auto& elements = st.frames[frameIndex].arrays[a].elements;
    // An index that is negative or past the end gives up and leaves the general path to handle it.
    if (i < 0 || i >= static_cast<std::int32_t>(elements.size())) return false;
    return toNum(elements[i].type, elements[i].value, out);
}

bool pushElement(CCompil& st, ExprPlan& indexPlan, int frameIndex, int a, List& out, int depth) {
    Num v;
    return elementValue(st, indexPlan, frameIndex, a, v, depth) && push(st, out, v);
}

// NAME[index] of array `a` of the frame.
bool element(CCompil& st, ExprPlan& plan, NameLexeme& lx, size_t& pos, int frameIndex, int a,
             List& out, int depth, NumericStep& step) {
    // The step keeps a pointer to the index plan, so this path runs only with the plan cache on,
    // where indexPlanOf keeps the plan in the lexeme rather than in the local fresh.
    if (!lx.hasIndex || !st.tuning.planCache) return false;
    std::unique_ptr<ExprPlan> fresh;
    ExprPlan& indexPlan = indexPlanOf(st, plan, lx, fresh);
    if (!pushElement(st, indexPlan, frameIndex, a, out, depth)) return false;
    step.type = NumericStep::Type::Element;
    // Frame 0 is the global frame; any other is the innermost, which replay and compiledRun look
    // up again as the last frame.
    step.global = frameIndex == 0;
    step.index = a;
    step.indexPlan = &indexPlan;
    pos = skipSpaces(plan.text, lx.indexEnd);
    return true;
}

bool scalar(CCompil& st, const std::string& text, const NameLexeme& lx, const CNameVar& v,
            int frameIndex, size_t& pos, List& out, NumericStep& step) {
    if (!pushValue(st, out, v.type, v.value)) return false;
    step.type = NumericStep::Type::Scalar;
    step.global = frameIndex == 0;
    // The variable's position in the frame's vars is found from its address; replay reads
    // vars[index] back under the same stamp.
    step.index = static_cast<int>(&v - st.frames[frameIndex].vars.data());
    pos = skipSpaces(text, pos + lx.id.size());
    return true;
}

bool pushCall(List& out, const CProcedure* p, Mode mode) {
    // Calls are allowed only in Calls mode, and at most kMaxCalls of them per list.
    if (mode != Mode::Calls || out.n == kMaxTokens || out.calls == kMaxCalls) return false;
    out.proc[out.calls] = p;
    out.groups = true;
    // A call token carries its call number in i, which indexes proc; withCalls uses it to find the
    // procedure.
    out.t[out.n++] = {Kind::Func, T::Empty, static_cast<std::int32_t>(out.calls++), 0};
    return true;
}

// One name, found in the tokenizer's order.
bool name(CCompil& st, ExprPlan& plan, NameLexeme& lx, size_t& pos, List& out, Mode mode, int depth,
          NumericStep& step) {
    const std::string& text = plan.text;
    // inner is 0 when only the global frame exists; the local lookups are then skipped, since the
    // global ones follow.
    const int inner = static_cast<int>(st.frames.size()) - 1;
    if (inner > 0) {
        const int a = elementArrayAt(st, text, pos, inner);
        if (a >= 0) return element(st, plan, lx, pos, inner, a, out, depth, step);
        if (const CNameVar* v = scalarNamed(st, lx, inner))
            return scalar(st, text, lx, *v, inner, pos, out, step);
    }
    const int a = elementArrayAt(st, text, pos, 0);
    if (a >= 0) return element(st, plan, lx, pos, 0, a, out, depth, step);
    if (const CNameVar* v = scalarNamed(st, lx, 0))
        return scalar(st, text, lx, *v, 0, pos, out, step);
    if (const CProcedure* p = userFunctionAt(st, text, lx, pos)) {
        if (!pushCall(out, p, mode)) return false;
        step.type = NumericStep::Type::Call;
        step.proc = p;
        pos += p->name.size();
        return true;
    }
    // Builtin names and ksgetref lexemes are not handled here, so the general path takes them.
    if (lx.builtin >= 0 || lx.ksgetref) return false;
    step.type = NumericStep::Type::Number;
    if (lx.pi) {
        step.number = CParamVar::number(3.141592653589793);
        // pi is stored as a Number step holding its double value, so replay and compiledRun use it
        // without reading the text.
        pos += 2;
    } else {
        // A bare array name, or text that is not a number, gives up.
        if (isArrayName(st, lx) || !lx.numberOk) return false;
        step.number = lx.number;
        pos = lx.numberNext;
    }
    return pushValue(st, out, Kind::Number, step.number.value);
}

// + - * / are allowed in every mode, parentheses and commas only with calls, and comparisons only
// in Condition mode; anything else gives up.
bool allowedOperator(Kind k, Mode mode) {
    switch (k) {
    case Kind::Plus:
    case Kind::Minus:
    case Kind::Mul:
    case Kind::Div:
        return true;
    case Kind::LParen:
    case Kind::RParen:
    case Kind::Comma:
        return mode == Mode::Calls;
    default:
        return mode == Mode::Condition && isComparison(k);
    }
}

bool pushOperator(CCompil& st, List& out, Kind k, Mode mode) {
    if (!allowedOperator(k, mode)) return false;
    // groups marks the lists that callShape must check before they are reduced flat.
    out.groups |= k == Kind::LParen || k == Kind::RParen || k == Kind::Comma;
    return push(st, out, op(k));
}

// The tokens again, from the names as they were found under the same stamp.
bool replay(CCompil& st, const NumericForm& form, List& out, Mode mode, int depth) {
    // Steps record only whether they are global or innermost, so the innermost frame is looked up
    // afresh; the matching stamp is what lets the stored indices be reused.
    const int inner = static_cast<int>(st.frames.size()) - 1;
    // The ticks counted when the form was recorded are charged at once, so a replay counts as much
    // as a fresh read.
    st.tick(form.ticks);
    for (const NumericStep& step : form.steps) {
        bool ok = false;
        switch (step.type) {
        case NumericStep::Type::Operator:
            ok = pushOperator(st, out, step.kind, mode);
            break;
        case NumericStep::Type::Scalar: {
            const CNameVar& v = st.frames[step.global ? 0 : inner].vars[step.index];
            ok = pushValue(st, out, v.type, v.value);
            break;
        }
        case NumericStep::Type::Number:
            ok = pushValue(st, out, Kind::Number, step.number.value);
            break;
        case NumericStep::Type::Element:
            ok = pushElement(st, *step.indexPlan, step.global ? 0 : inner, step.index, out, depth);
            break;
        case NumericStep::Type::Call:
            ok = pushCall(out, step.proc, mode);
            break;
        }
        if (!ok) return false;
    }
    return true;
}

// What the text alone rules out: a text literal always, a parenthesis unless calls may come.
bool textAllows(ExprPlan& plan, Mode mode) {
    // plan.numeric caches the verdict on the text: 0 means it holds a quote, 1 a parenthesis, 2
    // neither; below zero means it is not yet worked out.
    if (plan.numeric < 0) {
        if (plan.text.find('\'') != std::string::npos)
            plan.numeric = 0;
        else
            plan.numeric = plan.text.find('(') != std::string::npos ? 1 : 2;
    }
    // A text with "(" is therefore numeric only in Calls mode, and a text with a quote never is.
    return plan.numeric == 2 || (plan.numeric == 1 && mode == Mode::Calls);
}

// The flat evaluations of a form of numbers, names, + - * / and comparisons, worked out once.
void compileForm(NumericForm& form) {
    // compiled stays false whenever an early return is taken, so compiledRun returns -1 and
    // collect replays the form instead.
    form.compiled = false;
    form.comparison = Kind::Empty;
    const size_t n = form.steps.size();
    std::vector<Kind> kinds(n);
    size_t first = n;
    for (size_t k = 0; k < n; ++k) {
        const NumericStep& step = form.steps[k];
        // A call, a parenthesis or a comma leaves the form uncompiled, but replay still serves it.
        if (step.type == NumericStep::Type::Call) return;
        kinds[k] = step.type == NumericStep::Type::Operator ? step.kind : Kind::Number;
        const Kind kind = kinds[k];
        if (kind == Kind::LParen || kind == Kind::RParen || kind == Kind::Comma) return;
        if (!isComparison(kind)) continue;
        // first is the position of the first comparison and comparison the kind of the last one.
        // With two, as in A<B<C, the right side runs from after the first and passes over the
        // later comparison signs.
        if (first == n) first = k;
        form.comparison = kind;
    }
    std::vector<Kind> sideKinds;
    std::vector<std::uint16_t> pos;
    // pos maps each kept kind to its step index, which is also its index in compiledRun's vals
    // array.
    for (size_t k = 0; k < first; ++k) {
        sideKinds.push_back(kinds[k]);
        pos.push_back(static_cast<std::uint16_t>(k));
    }
    long ticks = 0;
    // compileFlat reports in ticks what the left side counts; the right side's ticks are added
    // below, and compiledRun charges the sum.
    if (!compileFlat(sideKinds, pos, form.left, ticks)) return;
    form.flatTicks = ticks;
    if (first < n) {
        sideKinds.clear();
        pos.clear();
        for (size_t k = first + 1; k < n; ++k) {
            if (isComparison(kinds[k])) continue;
            sideKinds.push_back(kinds[k]);
            pos.push_back(static_cast<std::uint16_t>(k));
        }
        if (!compileFlat(sideKinds, pos, form.right, ticks)) return;
        form.flatTicks += ticks;
    }
    form.compiled = true;
}

// A compiled form run on the values of its names: 1 done, 0 given up (the general path is to
// run), -1 no compiled form holds here.
int compiledRun(CCompil& st, ExprPlan& plan, Mode mode, int depth, Num& result, bool* truth) {
    // Returns -1 when names are not cached, when no frame exists, or when the text rules out this
    // mode.
    if (!st.tuning.nameCache || st.frames.empty() || !textAllows(plan, mode)) return -1;
    const NumericForm& form = plan.numericForm;
    NamesStamp stamp;
    // The form must have been recorded and compiled under the current stamp; any change in the
    // frames or procedures since then gives -1.
    if (!form.valid || !form.compiled || !namesStamp(st, stamp) || !(form.stamp == stamp))
        return -1;
    // A form with a comparison cannot serve a plain value.
    if (form.comparison != Kind::Empty && mode != Mode::Condition) return -1;
    const int inner = static_cast<int>(st.frames.size()) - 1;
    // vals is indexed by step position; the slots of operator steps are left unset.
    Num vals[kMaxTokens];
    for (size_t k = 0; k < form.steps.size(); ++k) {
        const NumericStep& step = form.steps[k];
        bool ok = true;
        switch (step.type) {
        case NumericStep::Type::Scalar: {
            const CNameVar& v = st.frames[step.global ? 0 : inner].vars[step.index];
            ok = toNum(v.type, v.value, vals[k]);
            break;
        }
        case NumericStep::Type::Number:
            ok = toNum(Kind::Number, step.number.value, vals[k]);
            break;
        case NumericStep::Type::Element:
            ok = elementValue(st, *step.indexPlan, step.global ? 0 : inner, step.index, vals[k],
                              depth);
            break;
        default:
            break;
        }
        // A name whose value is no longer a number gives up with 0, not -1, because the form
        // itself still holds; the general path then runs.
        if (!ok) return 0;
    }
    // Takes the transient bytes the general path's token list would take; when they do not fit, 0
    // leaves the general path to report it.
    if (!st.memory.tryTakeTransient(form.steps.size() * sizeof(CParamVar))) return 0;
    // Charges the tokenizer ticks and the flat ticks together, as a collect followed by a flat
    // would count them.
    st.tick(form.ticks + form.flatTicks);
    if (form.comparison == Kind::Empty) {
        if (!runFlat(form.left, vals, result)) return 0;
        // Without a comparison, a condition holds when the value is not zero.
        if (truth) *truth = compare(result, ofInt(0)) != 0;
        return 1;
    }
    Num l, r;
    if (!runFlat(form.left, vals, l) || !runFlat(form.right, vals, r)) return 0;
    *truth = compareAs(form.comparison, l, r);
    return 1;
}

// The tokens of a plan, as the tokenizer reads them.
bool collect(CCompil& st, ExprPlan& plan, List& out, Mode mode, int depth) {
    // A form recorded under the current stamp is replayed instead of read again; otherwise the
    // steps are recorded afresh when names are cached and a stamp exists.
    if (st.frames.empty() || !textAllows(plan, mode)) return false;
    NamesStamp stamp;
    NumericForm& form = plan.numericForm;
    const bool keep = st.tuning.nameCache && namesStamp(st, stamp);
    if (keep && form.valid && form.stamp == stamp)
        return replay(st, form, out, mode, depth) && countTokens(st, out);
    // The form is marked invalid before reading, so a give-up midway leaves no partial form to
    // replay.
    form.valid = false;
    form.steps.clear();
    form.ticks = 0;
    size_t pos = 0;
    while (pos < plan.text.size()) {
        st.tick();
        ++form.ticks;
        // plan.at(pos) gives the lexeme that starts at pos; Space and Operator lexemes tell where
        // the next one begins, and name moves pos itself.
        Lexeme& lx = plan.at(pos);
        NumericStep step;
        switch (lx.type) {
        case Lexeme::Type::Space:
            pos = lx.next;
            continue;
        case Lexeme::Type::String:
            return false;
        case Lexeme::Type::Operator:
            if (!pushOperator(st, out, lx.token.type, mode)) return false;
            step.kind = lx.token.type;
            pos = lx.next;
            break;
        case Lexeme::Type::Name:
            if (!name(st, plan, *lx.name, pos, out, mode, depth, step)) return false;
            break;
        }
        // Spaces add no step, but their ticks are still counted in form.ticks for replay to
        // charge.
        if (keep) form.steps.push_back(step);
    }
    if (keep) {
        form.stamp = stamp;
        form.valid = true;
        compileForm(form);
    }
    // Tokens are counted only after the whole list is read, since the general path releases
    // nothing before then.
    return countTokens(st, out);
}

// True when every parenthesis and comma belongs to a call FUNC(...) with a flat group, which the
// general path reduces left to right.
bool callShape(const List& list) {
    // Gives up on a parenthesis or comma outside a call's group, a call not followed by "(", an
    // unclosed group, or a call or "(" inside a group. For example, F(1,2)+3 passes, while F(G(1))
    // and (1+2) do not.
    for (size_t k = 0; k < list.n; ++k) {
        const Kind kind = list.t[k].kind;
        if (kind == Kind::LParen || kind == Kind::RParen || kind == Kind::Comma) return false;
        if (kind != Kind::Func) continue;
        if (k + 1 >= list.n || list.t[k + 1].kind != Kind::LParen) return false;
        size_t close = k + 2;
        while (close < list.n && list.t[close].kind != Kind::RParen) {
            const Kind inside = list.t[close].kind;
            if (inside == Kind::LParen || inside == Kind::Func) return false;
            ++close;
        }
        if (close == list.n) return false;
        // Jumps to the ")" so that the loop resumes after the group.
        k = close;
    }
    return true;
}

// The calls, left to right with the arguments as they were read, then the flat evaluation of
// what is left; once a call has run there is no giving up: a result that is no number, or an
// error of the arithmetic, goes to the general flat evaluation.
CParamVar withCalls(CCompil& st, const List& list) {
    // rest is the list with each call and its group replaced by one token; resultAt marks the
    // positions whose token is a non-numeric call result held in results.
    Num rest[kMaxTokens];
    int resultAt[kMaxTokens];
    std::vector<CParamVar> results;
    size_t n = 0;
    bool numeric = true;
    for (size_t k = 0; k < list.n; ++k) {
        const Num& t = list.t[k];
        // Each slot defaults to a plain token; only a non-numeric call result sets it.
        resultAt[n] = -1;
        if (t.kind != Kind::Func) {
            rest[n++] = t;
            continue;
        }
        TokenList args;
        // close starts after FUNC and "("; callShape has already checked that a ")" follows.
        size_t close = k + 2;
        args.reserve(list.n - close);
        // Arguments go to the call as tokens, unevaluated, in the order they were read.
        for (; list.t[close].kind != Kind::RParen; ++close)
            args.push_back(tokenOf(list.t[close]));
        st.tick();
        CParamVar v = callFunction(st, list.proc[t.i]->name, args);
        const bool number =
            v.type == Kind::Number && (v.value.type == T::Int || v.value.type == T::Double);
        if (number) {
            rest[n] = v.value.type == T::Int ? ofInt(v.value.i) : ofDouble(v.value.d);
            rest[n].kind = Kind::Number;
        } else {
            // A result that is not a number ends the numeric reduction; it is kept whole for the
            // general evaluation.
            numeric = false;
            resultAt[n] = static_cast<int>(results.size());
            results.push_back(std::move(v));
        }
        ++n;
        k = close;
    }
    if (numeric) {
        Num work[kMaxTokens], v;
        // flat changes the list it is given, so it works on a copy; rest is still needed to build
        // tokens if flat gives up.
        std::copy(rest, rest + n, work);
        SuspendedTicks ticks(st); // the general evaluation counts its own if this gives up
        if (flat(st, work, n, v)) {
            // On success, the ticks of the flat reduction stand.
            ticks.keep();
            return valueOfNum(v);
        }
    }
    TokenList tokens;
    tokens.reserve(n);
    for (size_t k = 0; k < n; ++k)
        tokens.push_back(resultAt[k] >= 0 ? std::move(results[resultAt[k]]) : tokenOf(rest[k]));
    // The general flat evaluation receives the reduced list, with the call results in place.
    return evaluateFlat(st, std::move(tokens));
}

// One side of a comparison: its tokens without the comparison signs.
bool side(CCompil& st, const List& list, size_t b, size_t e, Num& result) {
    Num part[kMaxTokens];
    size_t n = 0;
    for (size_t k = b; k < e; ++k)
        if (!isComparison(list.t[k].kind)) part[n++] = list.t[k];
    // A single Int number stands as it is without going through flat; a single Double goes through
    // flat's own copy.
    if (n == 1 && part[0].kind == Kind::Number && part[0].type == T::Int) {
        result = part[0];
        return true;
    }
    return flat(st, part, n, result);
}

bool comparison(CCompil& st, const List& list, size_t first, Kind op, bool& res) {
    Num l, r;
    // The left side is everything before the first comparison; the right side is everything after
    // it, with later comparison signs dropped. op is the last comparison found.
    if (!side(st, list, 0, first, l) || !side(st, list, first + 1, list.n, r)) return false;
    res = compareAs(op, l, r);
    return true;
}

} // namespace

bool numericValue(CCompil& st, ExprPlan& plan, CParamVar& out) {
    // Ticks counted from here on stand only where keep is called.
    SuspendedTicks ticks(st);
    Num v;
    const int quick = compiledRun(st, plan, Mode::Calls, 0, v, nullptr);
    if (quick >= 0) {
        // A compiled form that gives up returns false at once, without collecting again.
        if (quick != 1) return false;
        ticks.keep();
        out = valueOfNum(v);
        return true;
    }
    List list;
    if (!collect(st, plan, list, Mode::Calls, 0)) return false;
    // Parentheses are accepted only as the groups of calls.
    if (list.groups && !callShape(list)) return false;
    if (list.calls > 0) {
        ticks.keep(); // the calls are the general path's own
        out = withCalls(st, list);
        return true;
    }
    // With no calls, the list is reduced flat as it is.
    if (!flat(st, list.t, list.n, v)) return false;
    ticks.keep();
    out = valueOfNum(v);
    return true;
}

bool numericTokens(CCompil& st, const TokenList& tokens, size_t b, size_t e, CParamVar& out) {
    // A longer range cannot fit in the fixed array.
    if (e - b > kMaxTokens) return false;
    SuspendedTicks ticks(st);
    Num t[kMaxTokens];
    size_t n = 0;
    for (size_t k = b; k < e; ++k) {
        const CParamVar& x = tokens[k];
        if (x.type == Kind::Number && x.value.type == T::Int) {
            t[n] = ofInt(x.value.i);
        } else if (x.type == Kind::Number && x.value.type == T::Double) {
            t[n] = ofDouble(x.value.d);
        } else if (x.value.type == T::Empty && allowedOperator(x.type, Mode::Value)) {
            t[n++] = op(x.type);
            continue;
        } else {
            return false;
        }
        // The kind is set after the value, since ofInt and ofDouble leave it Empty.
        t[n++].kind = Kind::Number;
    }
    Num v;
    if (!flat(st, t, n, v)) return false;
    ticks.keep();
    out = valueOfNum(v);
    return true;
}

bool numericCondition(CCompil& st, ExprPlan& plan, bool& truth) {
    SuspendedTicks ticks(st);
    Num v;
    const int quick = compiledRun(st, plan, Mode::Condition, 0, v, &truth);
    if (quick >= 0) {
        if (quick == 1) ticks.keep();
        return quick == 1;
    }
    List list;
    if (!collect(st, plan, list, Mode::Condition, 0)) return false;
    // first marks the first comparison sign and op keeps the last one, as compileForm does.
    size_t first = list.n;
    Kind op = Kind::Empty;
    for (size_t k = 0; k < list.n; ++k) {
        if (!isComparison(list.t[k].kind)) continue;
        if (first == list.n) first = k;
        op = list.t[k].kind;
    }
    // With no comparison, the condition is true when the value is not zero.
    if (first == list.n) {
        if (!flat(st, list.t, list.n, v)) return false;
        ticks.keep();
        truth = compare(v, ofInt(0)) != 0;
        return true;
    }
    if (!comparison(st, list, first, op, truth)) return false;
    ticks.keep();
    return true;
}

} // namespace qm
