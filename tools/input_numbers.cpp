/*
 * Reads the numbers typed into the allowance window and formats results with two decimals. A bad
 * box becomes an InputError that quotes the text. fixed2 rounds the 15-digit scientific form half
 * up at the hundredths, working on the digits as text. Non-finite values and values of 1e15 or
 * more are left to formatGeneral.
 */
#include "tools/input_numbers.h"

#include "text/cp1251.h"
#include "text/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace qm::tools {

double readDecimal(const std::string& text) {
    double value;
    // The separator is always '.', so "1,5" fails.
    if (!readNumber(text, '.', value))
        throw InputError("'" + text + ru(u8"' не является правильным числом"));
    return value;
}

int readInteger(const std::string& text) {
    size_t b = 0, e = text.size();
    // Only spaces are trimmed, not tabs. A sign with nothing after it fails, because readInt32
    // refuses an empty text.
    while (b < e && text[b] == ' ')
        ++b;
    while (e > b && text[e - 1] == ' ')
        --e;
    bool negative = b < e && text[b] == '-';
    if (b < e && (text[b] == '-' || text[b] == '+')) ++b;
    int magnitude;
    // INT_MIN has no positive counterpart; nobody counts passes that far.
    if (!readInt32(text.substr(b, e - b), magnitude))
        throw InputError("'" + text + ru(u8"' не является правильным целым числом"));
    return negative ? -magnitude : magnitude;
}

namespace {

// "123" at cents: "1.23"; a leading zero keeps at least one digit before the point.
std::string placePoint(std::string cents) {
    if (cents.size() < 3) cents.insert(0, 3 - cents.size(), '0');
    cents.insert(cents.size() - 2, ".");
    return cents;
}

} // namespace

std::string fixed2(double value) {
    if (!std::isfinite(value)) return formatGeneral(value);
    char buf[64];
    auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    std::string sci(buf, res.ptr);
    size_t epos = sci.find('e');
    std::string digits = sci.substr(0, 1) + sci.substr(2, epos - 2); // 15 digits
    int exp10 = std::atoi(sci.c_str() + epos + 1);
    // Too many digits before the point for 15 significant ones: the general format says it.
    if (exp10 >= 15) return formatGeneral(value);
    // Example: 3.875 has exp10 0 and keep 3, giving cents "387". The next digit '5' rounds it up
    // to "3.88".
    int keep = exp10 + 3; // digits down to the hundredths
    std::string cents;
    bool up = false;
    if (keep >= static_cast<int>(digits.size())) {
        cents = digits + std::string(static_cast<size_t>(keep) - digits.size(), '0');
    } else if (keep >= 0) {
        cents = digits.substr(0, static_cast<size_t>(keep));
        up = digits[static_cast<size_t>(keep)] >= '5';
    }
    // A keep below 0 (values under 0.001) leaves "0". A keep of 0 rounds on the first digit alone,
    // so 0.006 gives "0.01" and 0.004 gives "0.00".
    if (cents.empty()) cents = "0";
    if (up) {
        int i = static_cast<int>(cents.size()) - 1;
        for (; i >= 0 && cents[static_cast<size_t>(i)] == '9'; --i)
            cents[static_cast<size_t>(i)] = '0';
        // A carry through every digit adds a leading one: 9.996 turns "999" into "1000", which
        // shows as "10.00".
        if (i < 0)
            cents.insert(0, "1");
        else
            ++cents[static_cast<size_t>(i)];
    }
    // A negative value that rounds to zero drops its sign: -0.004 gives "0.00".
    bool zero = cents.find_first_not_of('0') == std::string::npos;
    return (value < 0 && !zero ? "-" : "") + placePoint(cents);
}

} // namespace qm::tools
