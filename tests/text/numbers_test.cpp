/*
 * Tests the locale-free number text routines. formatGeneral writes a double with at most 15
 * significant digits and switches to an E exponent for very small or very large values. readNumber
 * reads a double using the decimal mark it is given and refuses text it cannot fully read or that
 * falls outside the double range. readInt32 checks the 32-bit signed range. The round-trip test
 * ties the two directions together: whatever formatGeneral writes, readNumber must read back to
 * within a relative 1e-14.
 */
#include "text/numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

using namespace qm;

TEST(GeneralFormat, Table) {
    struct Case {
        double v;
        const char* text;
    } cases[] = {
        {0, "0"},
        {5, "5"},
        {-3, "-3"},
        {0.25, "0.25"},
        {2.0 / 3, "0.666666666666667"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {0.000123, "0.000123"},
        {1.5e-7, "1.5E-7"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {2.5e20, "2.5E20"},
        {999999999999999.0, "999999999999999"},
        {9999999999999999.0, "1E16"},
        {-0.0125, "-0.0125"},
        {3000000000.0, "3000000000"},
        {0.1 + 0.2, "0.3"},
        {1e-300, "1E-300"},
        {-1.7976931348623157e308, "-1.79769313486232E308"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatGeneral(c.v), c.text) << c.v;
    // The second argument replaces the decimal mark.
    EXPECT_EQ(formatGeneral(-12.5, ','), "-12,5");
}

TEST(GeneralFormat, IgnoresTheProcessLocale) {
    // Tries a locale that writes numbers with a comma. setlocale returns null when a locale is not
    // installed, and then the test runs in whatever locale is current.
    const char* set = std::setlocale(LC_ALL, "de_DE.UTF-8");
    if (!set) set = std::setlocale(LC_ALL, "ru_RU.UTF-8");
    EXPECT_EQ(formatGeneral(2.5), "2.5");
    double v = 0;
    EXPECT_TRUE(readNumber("2.5", '.', v));
    EXPECT_EQ(v, 2.5);
    // Restores the C locale so that later tests in the process are not affected.
    std::setlocale(LC_ALL, "C");
}

// Blanks around the number are trimmed, a sign and a bare point ("+.5", "1.") are accepted, and
// only the given mark counts as decimal. Empty text, extra points, incomplete exponents, a lone
// sign and overflow (1e999) fail.
TEST(ReadNumber, Table) {
    struct Case {
        const char* text;
        char sep;
        bool ok;
        double v;
    } cases[] = {
        {"12.5", '.', true, 12.5}, {" -3 ", '.', true, -3},  {"12,5", ',', true, 12.5},
        {"12,5", '.', false, 0},   {"12.5", ',', false, 0},  {"1e-6", '.', true, 1e-6},
        {"+.5", '.', true, 0.5},   {"1.", '.', true, 1},     {"", '.', false, 0},
        {"abc", '.', false, 0},    {"1.2.3", '.', false, 0}, {"1e", '.', false, 0},
        {"1e999", '.', false, 0},  {"-", '.', false, 0},
    };
    for (const auto& c : cases) {
        double v = 0;
        EXPECT_EQ(readNumber(c.text, c.sep, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.v) << c.text;
        }
    }
}

// Found by fuzzing: the largest doubles were written as text that no longer read as a number.
TEST(ReadNumber, ReadsBackWhatTheGeneralFormatWrites) {
    // max written with 15 digits is 1.79769313486232E308, which lies slightly above max.
    // readNumber must still read that text as max, for both decimal marks.
    const double max = std::numeric_limits<double>::max();
    for (double v : {max, -max, std::nextafter(max, 0.0), 1.7976931348623e308,
                     std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(),
                     1.0 / 3, -2.5e-300, 123456789012345678.0}) {
        for (char sep : {'.', ','}) {
            const std::string text = formatGeneral(v, sep);
            double back = 0;
            ASSERT_TRUE(readNumber(text, sep, back)) << text;
            EXPECT_LE(std::fabs(back - v), 1e-14 * std::fabs(v)) << text;
        }
    }
    double v = 0;
    EXPECT_TRUE(readNumber("1.79769313486232E308", '.', v));
    EXPECT_EQ(v, max);
    EXPECT_TRUE(readNumber("-1.79769313486232E308", '.', v));
    EXPECT_EQ(v, -max);
    // Text beyond max, and values so small that they would underflow, are refused rather than read
    // as infinity or zero.
    for (const char* beyond : {"1.7976931348624E308", "1.8e308", "1e-400", "-1e-400"})
        EXPECT_FALSE(readNumber(beyond, '.', v)) << beyond;
}

TEST(ReadInt32, Range) {
    // 2147483647 is the top of the range; one more, empty text and trailing letters are refused.
    int v;
    EXPECT_TRUE(readInt32("2147483647", v));
    EXPECT_EQ(v, 2147483647);
    EXPECT_FALSE(readInt32("2147483648", v));
    EXPECT_FALSE(readInt32("3000000000", v));
    EXPECT_FALSE(readInt32("", v));
    EXPECT_FALSE(readInt32("12a", v));
}
