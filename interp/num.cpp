/*
 * Reduces flat numeric token lists the way the general path does. flat works in place on a list of
 * numbers and + - * /, runFlat replays a precompiled sequence of FlatOps over an array of values,
 * and compareAs applies a comparison operator. Each returns false where the general path would
 * raise an error, so the caller can give up and fall back.
 */
#include "interp/num.h"

#include "interp/state.h"

namespace qm::num {
namespace {

// A constant of 0 yields an Empty value and 1 yields integer zero; otherwise the value at pos is
// taken, negated when the op is marked so.
Num flatValue(const FlatOp& op, const Num* vals) {
    if (op.constant == 0) return {Kind::Empty, T::Empty, 0, 0};
    if (op.constant == 1) return ofInt(0);
    Num v = vals[op.pos];
    if (op.negated) negate(v);
    return v;
}

} // namespace

bool runFlat(const std::vector<FlatOp>& ops, const Num* vals, Num& result) {
    Num sum = ofInt(0), term = ofInt(0);
    for (const FlatOp& op : ops) {
        switch (op.code) {
        case FlatOp::Code::Single: {
            const Num& v = vals[op.pos];
            // Single copies the one value and ends at once; adding 0.0 turns a negative zero into
            // a positive zero.
            result = v.type == T::Int ? ofInt(v.i) : ofDouble(0.0 + v.d);
            return true;
        }
        case FlatOp::Code::Term:
            term = flatValue(op, vals);
            break;
        case FlatOp::Code::Mul:
            if (!multiply(term, flatValue(op, vals), term)) return false;
            break;
        case FlatOp::Code::Div:
            if (!divide(term, flatValue(op, vals), term)) return false;
            break;
        case FlatOp::Code::Add:
            if (!add(sum, term, sum)) return false;
            break;
        }
    }
    result = sum;
    return true;
}

// The flat evaluation of the general path: signs first, then terms left to right, the pending
// "*" or "/" carried from term to term.
bool flat(CCompil& st, Num* t, size_t n, Num& result) {
    if (n == 0) return false; // the general path stops the run here
    // A trailing operator is dropped, so "3 +" reduces as "3".
    if (t[n - 1].kind != Kind::Number) --n;
    if (n == 1 && t[0].type == T::Int) {
        result = ofInt(t[0].i);
        return true;
    }
    if (n == 1 && t[0].type == T::Double) {
        result = ofDouble(0.0 + t[0].d);
        return true;
    }
    size_t b = 0;
    if (b < n && t[b].kind == Kind::Plus) {
        ++b;
    } else if (b < n && t[b].kind == Kind::Minus) {
        ++b;
        if (b < n) negate(t[b]);
    }
    // Every "-" becomes "+" and negates the token after it, so 5-2*3 is reduced as 5+(-2)*3.
    for (size_t k = b; k < n; ++k) {
        st.tick();
        if (t[k].kind != Kind::Minus) continue;
        t[k].kind = Kind::Plus;
        if (k + 1 < n) negate(t[k + 1]);
    }
    Num sum = ofInt(0);
    Kind pending = Kind::Empty;
    size_t k = b;
    while (k < n) {
        Num term = t[k++];
        while (k < n && t[k].kind != Kind::Plus) {
            const Num& x = t[k++];
            // The last "*" or "/" seen applies to each later number of the term, and it is not
            // reset between terms; a number with no pending operator is passed over.
            if (x.kind == Kind::Mul || x.kind == Kind::Div)
                pending = x.kind;
            else if (pending == Kind::Mul && !multiply(term, x, term))
                return false;
            else if (pending == Kind::Div && !divide(term, x, term))
                return false;
        }
        if (k < n) ++k;
        if (!add(sum, term, sum)) return false;
    }
    result = sum;
    return true;
}

bool compareAs(Kind op, const Num& l, const Num& r) {
    bool res = false;
    // For < and >, one side is shifted by 1e-13, so l < r holds only when l is below r - 1e-13.
    const double margin = 1e-13;
    switch (op) {
    case Kind::Eq:
        res = compare(l, r) == 0;
        break;
    case Kind::Ne:
        res = compare(l, r) != 0;
        break;
    case Kind::Lt:
        res = compare(l, ofDouble(toD(r) - margin)) < 0;
        break;
    case Kind::Gt:
        res = compare(ofDouble(toD(l) - margin), r) > 0;
        break;
    case Kind::Ge:
        res = !(compare(l, r) < 0);
        break;
    case Kind::Le:
        res = !(compare(l, r) > 0);
        break;
    default:
        res = false;
        break;
    }
    return res;
}

} // namespace qm::num
