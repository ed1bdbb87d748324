// The number and dimension notations of table cells and of the language, with the one promise
// that ties them: every finite number the general format writes reads back as that number.
#include "project/notation.h"
#include "text/numbers.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void requireReadBack(double v, char separator) {
    if (!std::isfinite(v)) return;
    const std::string text = qm::formatGeneral(v, separator);
    double back = 0;
    if (!qm::readNumber(text, separator, back)) std::abort(); // the format wrote what no one reads
    // 15 significant digits
    if (std::fabs(back - v) > 1e-14 * std::fabs(v) + 1e-300) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (char separator : {'.', ','}) {
        double v = 0;
        if (readNumber(text, separator, v)) requireReadBack(v, separator);
    }
    try {
        requireReadBack(parseNumber(text), '.');
    } catch (const ConversionError&) {
    }
    try {
        parseInteger(text);
    } catch (const ConversionError&) {
    }
    int n = 0;
    readInt32(text, n);
    CParRazmer dim;
    try {
        parseDimension(dim, text);
        requireReadBack(dim.nominal, '.');
        requireReadBack(dim.upper, '.');
        requireReadBack(dim.lower, '.');
    } catch (const ConversionError&) {
    }
    return 0;
}
