/*
 * Converts between doubles and the decimal texts the program shows and reads, with the decimal
 * separator chosen by the caller. formatGeneral rounds to 15 significant digits and writes plain
 * notation for moderate exponents, otherwise one digit, a fraction and an E exponent. readNumber
 * accepts only a whole trimmed number of that shape and sends the texts just past the largest
 * double to readNearLargest, so that formatGeneral's rounding of it reads back. readInt32 reads
 * unsigned digits into an int.
 */
#include "text/numbers.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace qm {

std::string formatGeneral(double value) {
    return formatGeneral(value, '.');
}

std::string formatGeneral(double value, char sep) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    if (value == 0) return "0";
    // d.dddddddddddddde±X: the nearest value with 15 significant digits.
    char buf[64];
    auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    std::string sci(buf, res.ptr);
    size_t epos = sci.find('e');
    std::string digits = sci.substr(0, 1) + sci.substr(2, epos - 2);
    // Example: 12.5 gives "1.25000000000000e+01", so digits starts "125" and exp10 is 2.
    int exp10 = std::atoi(sci.c_str() + epos + 1) + 1; // value = 0.d1d2... * 10^exp10
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const int n = static_cast<int>(digits.size());
    std::string out = value < 0 ? "-" : "";
    // Plain notation covers exp10 -3..15. 0.00123 has exp10 -2 and gives "0.00123". 1200 pads
    // digits "12" to "1200". 12.5 is split into "12.5".
    if (exp10 >= -3 && exp10 <= 15) {
        if (exp10 <= 0) {
            out += '0';
            out += sep;
            out.append(static_cast<size_t>(-exp10), '0');
            out += digits;
        } else if (exp10 >= n) {
            out += digits;
            out.append(static_cast<size_t>(exp10 - n), '0');
        } else {
            out += digits.substr(0, exp10);
            out += sep;
            out += digits.substr(exp10);
        }
    } else {
        // The exponent shown is again the scientific one, exp10 - 1: 1e20 gives "1E20" and 1.5e-5
        // gives "1.5E-5".
        out += digits[0];
        if (n > 1) {
            out += sep;
            out += digits.substr(1);
        }
        out += 'E';
        out += std::to_string(exp10 - 1);
    }
    return out;
}

// The general format rounds the largest doubles to 15 digits past the largest one
// (1.79769313486232E308): such a text names that double, it does not overflow.
static bool readNearLargest(const char* first, const char* end, double& out) {
    long double v = 0;
    auto res = std::from_chars(first, end, v);
    const long double largest = std::numeric_limits<double>::max();
    // The text must parse whole as a long double and lie no more than a relative 1e-14 above the
    // largest double. Anything smaller or further out stays a failure.
    if (res.ec != std::errc() || res.ptr != end || std::fabs(v) < largest ||
        std::fabs(v) > largest * (1 + 1e-14L))
        return false;
    out = v < 0 ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    return true;
}

bool readNumber(const std::string& text, char sep, double& out) {
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t'))
        ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t'))
        --e;
    std::string s;
    size_t i = b;
    if (i < e && (text[i] == '+' || text[i] == '-')) s += text[i++];
    bool digits = false, point = false;
    for (; i < e; ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            s += c;
            digits = true;
        } else if (c == sep && !point) {
            s += '.';
            point = true;
        } else {
            break;
        }
    }
    // At least one mantissa digit is required. "5" + sep and sep + "5" both pass, while a lone
    // sign or a lone separator fails.
    if (!digits) return false;
    if (i < e && (text[i] == 'e' || text[i] == 'E')) {
        s += 'e';
        ++i;
        if (i < e && (text[i] == '+' || text[i] == '-')) s += text[i++];
        bool expDigits = false;
        for (; i < e && text[i] >= '0' && text[i] <= '9'; ++i) {
            s += text[i];
            expDigits = true;
        }
        if (!expDigits) return false;
    }
    if (i != e) return false;
    const char* first = s.c_str();
    // std::from_chars takes no leading '+', so it is skipped here, while a '-' stays.
    if (*first == '+') ++first;
    const char* end = s.c_str() + s.size();
    double v;
    auto res = std::from_chars(first, end, v);
    // Out-of-range texts other than the near-largest ones fail there.
    if (res.ec == std::errc::result_out_of_range) return readNearLargest(first, end, out);
    if (res.ec != std::errc() || res.ptr != end) return false;
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

bool readInt32(const std::string& digits, int& out) {
    if (digits.empty()) return false;
    long long v = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
        // Checking after each digit keeps v far below the long long limit. "2147483648" fails, and
        // leading zeros pass.
        if (v > INT_MAX) return false;
    }
    out = static_cast<int>(v);
    return true;
}

} // namespace qm
