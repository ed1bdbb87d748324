// Numbers and operators of the numeric path: small tokens without texts, the arithmetic of the
// general path on them (false where the general path would raise an error), and its flat
// evaluation.
#pragma once

#include "interp/plan.h"
#include "interp/value.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace qm {

class CCompil;
struct CProcedure;

namespace num {

using T = Variant::Type;

// A token of a numeric list: an operator (whose value a "-" before it may have set) or a number.
// Left uninitialised by default: lists are arrays of them, filled as tokens are read.
struct Num {
    Kind kind;
    T type;
    std::int32_t i;
    double d;
};

inline Num op(Kind k) {
    return {k, T::Empty, 0, 0};
}

constexpr size_t kMaxTokens = 48;

constexpr size_t kMaxCalls = 8;

struct List {
    Num t[kMaxTokens];
    size_t n = 0;
    const CProcedure* proc[kMaxCalls]; // of the calls, in order; a call token holds its number
    size_t calls = 0;
    bool groups = false; // a call, a parenthesis or a comma is among the tokens
};

inline double toD(const Num& v) {
    return v.type == T::Int ? v.i : v.type == T::Double ? v.d : 0.0;
}

inline Num ofInt(std::int32_t i) {
    return {Kind::Empty, T::Int, i, 0};
}

inline Num ofDouble(double d) {
    return {Kind::Empty, T::Double, 0, d};
}

inline Num fromWide(long long r) {
    if (r >= INT32_MIN && r <= INT32_MAX) return ofInt(static_cast<std::int32_t>(r));
    return ofDouble(static_cast<double>(r));
}

inline bool integral(const Num& v) {
    return v.type == T::Int || v.type == T::Empty;
}

// The arithmetic of the general path; false where it would raise an error.
inline bool add(const Num& a, const Num& b, Num& r) {
    if (integral(a) && integral(b)) {
        r = fromWide(static_cast<long long>(a.i) + b.i);
        return true;
    }
    r = ofDouble(toD(a) + toD(b));
    return std::isfinite(r.d);
}

inline bool multiply(const Num& a, const Num& b, Num& r) {
    if (integral(a) && integral(b)) {
        r = fromWide(static_cast<long long>(a.i) * b.i);
        return true;
    }
    r = ofDouble(toD(a) * toD(b));
    return std::isfinite(r.d);
}

inline bool divide(const Num& a, const Num& b, Num& r) {
    const double divisor = toD(b);
    if (divisor == 0) return false;
    r = ofDouble(toD(a) / divisor);
    return std::isfinite(r.d);
}

inline void negate(Num& v) {
    const Kind k = v.kind;
    if (v.type == T::Empty)
        v = ofInt(0);
    else if (v.type == T::Int)
        v = fromWide(-static_cast<long long>(v.i));
    else
        v = ofDouble(-v.d);
    v.kind = k;
}

inline int compare(const Num& a, const Num& b) {
    if (a.type == T::Int && b.type == T::Int) return a.i < b.i ? -1 : a.i > b.i ? 1 : 0;
    const double x = toD(a), y = toD(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

inline bool toNum(Kind kind, const Variant& value, Num& v) {
    if (kind != Kind::Number) return false;
    if (value.type == T::Int)
        v = ofInt(value.i);
    else if (value.type == T::Double)
        v = ofDouble(value.d);
    else
        return false;
    v.kind = Kind::Number;
    return true;
}

inline CParamVar tokenOf(const Num& t) {
    if (t.kind != Kind::Number) return CParamVar::op(t.kind);
    return t.type == T::Int ? CParamVar::number(t.i) : CParamVar::number(t.d);
}

inline CParamVar valueOfNum(const Num& v) {
    return v.type == T::Int ? CParamVar::number(v.i) : CParamVar::number(v.d);
}

// The flat evaluation of the general path on a list (it is changed).
bool flat(CCompil& st, Num* t, size_t n, Num& result);
// A compiled flat evaluation on the values of the tokens.
bool runFlat(const std::vector<FlatOp>& ops, const Num* vals, Num& result);
// The comparison of the general path, with its margin for "<" and ">".
bool compareAs(Kind op, const Num& l, const Num& r);

} // namespace num
} // namespace qm
