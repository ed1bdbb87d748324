/*
 * Builds a list of FlatOp steps for a flat sum of products from the token kinds alone. Each op
 * refers to a token by position (constant -1) or stands for an operator's empty value (constant
 * 0), carries a negation flag, and has a code telling how it joins the running result.
 */
#include "interp/flat_program.h"

namespace qm {
namespace {

FlatOp valueOf(std::uint16_t pos) {
    FlatOp r;
    r.constant = -1;
    r.pos = pos;
    return r;
}

FlatOp emptyValue() {
    FlatOp r;
    r.constant = 0;
    return r;
}

// What negating does to a value: an operator's empty value becomes the integer 0, which stays 0.
bool negate(FlatOp& v) {
    if (v.constant >= 0) {
        v.constant = 1;
        return true;
    }
    if (v.negated) return false;
    v.negated = true;
    return true;
}

FlatOp with(FlatOp::Code code, FlatOp v) {
    v.code = code;
    return v;
}

} // namespace

bool compileFlat(const std::vector<Kind>& kindsIn, const std::vector<std::uint16_t>& pos,
                 std::vector<FlatOp>& out, long& ticks) {
    out.clear();
    ticks = 0;
    size_t n = kindsIn.size();
    if (n == 0) return false;
    std::vector<Kind> kinds = kindsIn;
    std::vector<FlatOp> refs(n);
    for (size_t k = 0; k < n; ++k)
        refs[k] = kinds[k] == Kind::Number ? valueOf(pos[k]) : emptyValue();
    // A trailing operator is left out of the steps.
    if (kinds[n - 1] != Kind::Number) --n;
    if (n == 1 && kinds[0] == Kind::Number) {
        out.push_back(with(FlatOp::Code::Single, refs[0]));
        return true;
    }
    size_t b = 0;
    if (b < n && kinds[b] == Kind::Plus) {
        ++b;
    } else if (b < n && kinds[b] == Kind::Minus) {
        ++b;
        if (b < n && !negate(refs[b])) return false;
    }
    // ticks counts the tokens from the first one after any leading sign.
    ticks = static_cast<long>(n - b); // one per token of the sign pass
    for (size_t k = b; k < n; ++k) {
        if (kinds[k] != Kind::Minus) continue;
        kinds[k] = Kind::Plus;
        if (k + 1 < n && !negate(refs[k + 1])) return false;
    }
    Kind pending = Kind::Empty;
    size_t k = b;
    // Every Minus is a Plus by now, so terms break only at Plus; e.g. a - b * c gives Term a, Add,
    // Term -b, Mul c, Add.
    while (k < n) {
        out.push_back(with(FlatOp::Code::Term, refs[k++]));
        while (k < n && kinds[k] != Kind::Plus) {
            const Kind x = kinds[k];
            if (x == Kind::Mul || x == Kind::Div)
                pending = x;
            else if (pending == Kind::Mul)
                out.push_back(with(FlatOp::Code::Mul, refs[k]));
            else if (pending == Kind::Div)
                out.push_back(with(FlatOp::Code::Div, refs[k]));
            ++k;
        }
        if (k < n) ++k;
        FlatOp add;
        add.code = FlatOp::Code::Add;
        out.push_back(add);
    }
    return true;
}

} // namespace qm
