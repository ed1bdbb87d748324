// The built-in function library: dispatch, the mathematical functions, POW, NUMTOSTR, STR, SIZE
// and SUBSTR. LIMITKVALITET, DIMTOSTR, SQLREZULT and KSGETREF come from their subsystems.
#include "interp/arith.h"
#include "interp/convert.h"
#include "interp/errors.h"
#include "interp/eval.h"
#include "interp/limits.h"
#include "interp/procedures.h"
#include "interp/scopes.h"
#include "text/cp1251.h"
#include "text/numbers.h"

#include <cmath>

namespace qm {
namespace {

constexpr double kPi = 3.141592653589793;

// The runs between top-level commas, split at the first `count` commas (later commas stay in the
// last piece). Throws when the list has fewer commas.
std::vector<TokenList> splitAtCommas(const TokenList& args, size_t count, const char* fn) {
    // Each Comma token starts a new piece only while there are at most `count` pieces, so `count`
    // commas give count+1 pieces; e.g. a , b , c with count 1 gives [a] and [b , c].
    std::vector<TokenList> pieces(1);
    for (const auto& t : args) {
        if (t.type == Kind::Comma && pieces.size() <= count)
            pieces.emplace_back();
        else
            pieces.back().push_back(t);
    }
    if (pieces.size() != count + 1)
        throw EvalError(ru("функции ") + fn + ru(" не хватает аргументов"));
    return pieces;
}

double domainChecked(double x, const char* fn) {
    // NaN and infinities both fail, including the NAN that LOG and LOG10 return for arguments not
    // above zero.
    if (std::isnan(x) || std::isinf(x))
        throw EvalError(ru("функция ") + fn + ru(": результат вне действительных чисел"));
    return x;
}

using MathFn = double (*)(double);

// The functions of one argument, or null when the name is not one of them.
MathFn mathFunction(const std::string& name) {
    // The names ending in A work in degrees, converting the argument to radians or the result
    // back; lookup compares names exactly.
    static const struct {
        const char* name;
        MathFn fn;
    } table[] = {
        {"SIN", [](double v) { return std::sin(v); }},
        {"COS", [](double v) { return std::cos(v); }},
        {"TAN", [](double v) { return std::tan(v); }},
        {"ASIN", [](double v) { return std::asin(v); }},
        {"ACOS", [](double v) { return std::acos(v); }},
        {"ATAN", [](double v) { return std::atan(v); }},
        {"SINA", [](double v) { return std::sin(v * kPi / 180); }},
        {"COSA", [](double v) { return std::cos(v * kPi / 180); }},
        {"TANA", [](double v) { return std::tan(v * kPi / 180); }},
        {"ASINA", [](double v) { return std::asin(v) * 180 / kPi; }},
        {"ACOSA", [](double v) { return std::acos(v) * 180 / kPi; }},
        {"A_TANA", [](double v) { return std::atan(v) * 180 / kPi; }},
        {"EXP", [](double v) { return std::exp(v); }},
        {"LOG", [](double v) { return v > 0 ? std::log(v) : NAN; }},
        {"LOG10", [](double v) { return v > 0 ? std::log10(v) : NAN; }},
        {"SQRT", [](double v) { return std::sqrt(v); }},
        {"ABS", [](double v) { return std::fabs(v); }},
    };
    for (const auto& f : table)
        if (name == f.name) return f.fn;
    return nullptr;
}

// An integral double as an integer when it fits 32 bits, else as the exact double.
Variant integral(double v) {
    if (v >= -2147483648.0 && v <= 2147483647.0)
        return Variant::ofInt(static_cast<std::int32_t>(v));
    return Variant::ofDouble(v);
}

CParamVar roundingFunction(CCompil& st, const std::string& name, const TokenList& args) {
    CParamVar x = evaluateFlat(st, args);
    double v = toDouble(x.value, st.decimalSeparator);
    double r;
    // INT sends exactly 0.5 and -0.5 to 1 and -1 and every other value to roundHalfEven; FLOOR is
    // std::floor. The result keeps the argument's kind.
    if (name == "INT")
        r = (v == 0.5 || v == -0.5) ? v * 2 : roundHalfEven(v);
    else
        r = std::floor(v);
    return {x.type, integral(domainChecked(r, name.c_str()))};
}

CParamVar errorValue() {
    return {Kind::Error, Variant::ofText(ru("не верные параметры функции  Pow"))};
}

CParamVar powFunction(CCompil& st, const TokenList& args) {
    // Malformed arguments give the error value instead of throwing: the shortest accepted list is
    // a , b, three tokens.
    if (args.empty() || args.front().type == Kind::Comma || args.size() < 3) return errorValue();
    try {
        auto pieces = splitAtCommas(args, 1, "POW");
        // The exponent is evaluated before the base, so side effects of the two arguments happen
        // in that order.
        double b = toDouble(evaluateTokens(st, pieces[1]).value, st.decimalSeparator);
        double a = toDouble(evaluateTokens(st, pieces[0]).value, st.decimalSeparator);
        double r = std::pow(a, b);
        // An infinite or NaN result, e.g. POW(-8, 0.5), and any ScriptError above also give the
        // error value.
        if (!std::isfinite(r)) return errorValue();
        return CParamVar::number(r);
    } catch (const ScriptError&) {
        return errorValue();
    }
}

CParamVar numToStr(CCompil& st, const TokenList& args) {
    // The value becomes text with the run's decimal separator but is read back with '.', and text
    // that does not parse throws.
    std::string text = toText(evaluateFlat(st, args).value, st.decimalSeparator);
    double v;
    if (!readNumber(text, '.', v))
        throw EvalError(ru("NUMTOSTR: текст '") + text + ru("' не является числом"));
    return CParamVar::number(v);
}

CParamVar strFunction(CCompil& st, const TokenList& args) {
    // Splits at the first two Colon tokens into value, width and decimals; e.g. x : 8 : 2 gives x,
    // then 8 : (second colon kept), then 2.
    TokenList parts[3];
    int part = 0;
    for (const auto& t : args) {
        if (t.type == Kind::Colon && part < 2) {
            if (part == 1) parts[1].push_back(t); // the width part runs up to and including it
            ++part;
            continue;
        }
        parts[part].push_back(t);
    }
    const char sep = st.decimalSeparator;
    int w = parts[1].empty() ? 0 : toInt(evaluateTokens(st, parts[1]).value, sep);
    int d = parts[2].empty() ? 0 : toInt(evaluateTokens(st, parts[2]).value, sep);
    std::string t = formatGeneral(toDouble(evaluateTokens(st, parts[0]).value, sep));
    size_t point = t.find('.');
    // Digits past d are cut, not rounded: 3.14159 with d 2 keeps 1+1+2 = 4 characters, 3.14. A
    // negative d cuts at or before the point, and keep below zero empties the text.
    if (d != 0 && point != std::string::npos &&
        t.size() - point - 1 > static_cast<size_t>(std::max(d, 0))) {
        long keep = static_cast<long>(point) + 1 + d; // characters kept, as a copy from the start
        t.resize(static_cast<size_t>(std::max(keep, 0L)));
    }
    // The width is checked before padding; padding charges w transient bytes and left-pads with
    // spaces, so 3.14 at width 6 gets two spaces.
    if (w > st.limits.strWidth) throw LimitExceeded(strWidthCause(w, st.limits.strWidth));
    if (w > 0 && t.size() < static_cast<size_t>(w)) {
        st.memory.takeTransient(static_cast<size_t>(w));
        t.insert(0, static_cast<size_t>(w) - t.size(), ' ');
    }
    return CParamVar::text(t);
}

CParamVar sizeFunction(CCompil& st, const TokenList& args) {
    // A lone array token counts elements in the innermost frame, falling back to the global frame
    // when that gives none; anything else gives the byte length of its text.
    if (args.size() == 1 && args[0].type == Kind::Array) {
        const std::string& name = args[0].value.s;
        size_t n = arrayElements(innermostFrame(st), name).size();
        if (n == 0) n = arrayElements(globalFrame(st), name).size();
        return CParamVar::number(static_cast<std::int32_t>(n));
    }
    std::string text = toText(evaluateTokens(st, args).value, st.decimalSeparator);
    return CParamVar::number(static_cast<std::int32_t>(text.size()));
}

CParamVar substrFunction(CCompil& st, const TokenList& args) {
    auto pieces = splitAtCommas(args, 2, "SUBSTR");
    const char sep = st.decimalSeparator;
    std::string s = toText(evaluateTokens(st, pieces[0]).value, sep);
    std::int32_t count = toInt(evaluateTokens(st, pieces[2]).value, sep);
    std::int32_t start = toInt(evaluateTokens(st, pieces[1]).value, sep);
    // start is 1-based and evaluated after count; a start outside the text or a negative count
    // gives empty text. substr stops at the end, so hello from 2 with count 10 gives ello.
    if (start < 1 || start > static_cast<std::int32_t>(s.size()) || count < 0)
        return CParamVar::text("");
    std::string part = s.substr(static_cast<size_t>(start - 1), static_cast<size_t>(count));
    st.memory.takeTransient(part.size());
    return CParamVar::text(std::move(part));
}

} // namespace

CParamVar callFunction(CCompil& st, const std::string& name, const TokenList& args) {
    // A group with no name in front is just evaluated. Procedures are searched first, so one named
    // like a built-in replaces it.
    if (name.empty()) return evaluateFlat(st, args);
    for (size_t p = 0; p < st.procedures.size(); ++p) {
        if (st.procedures[p].name == name) {
            callProcedure(st, p, args);
            st.memory.takeTransient(textBytes(st.result.value)); // the copy below
            return st.result;
        }
    }
    if (name == "INT" || name == "FLOOR") return roundingFunction(st, name, args);
    if (name == "POW") return powFunction(st, args);
    if (name == "NUMTOSTR") return numToStr(st, args);
    if (name == "STR") return strFunction(st, args);
    if (name == "SIZE") return sizeFunction(st, args);
    if (name == "SUBSTR") return substrFunction(st, args);
    // SQLSETDB is accepted and yields an empty value; so does any name found nowhere below.
    if (name == "SQLSETDB") return {};
    if (const auto* fn = st.function(name)) return (*fn)(st, args);
    if (MathFn fn = mathFunction(name)) {
        CParamVar x = evaluateFlat(st, args);
        double r = domainChecked(fn(toDouble(x.value, st.decimalSeparator)), name.c_str());
        return {x.type, Variant::ofDouble(r)};
    }
    return {};
}

} // namespace qm
