// --timeout: any positive number; what the clock cannot reach is no limit; nothing else.
#include "options.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace qm {
namespace {

// Puts a program name in front and a unit file at the end, the shape parseOptions expects. args is
// taken by value, so its strings stay alive and can be handed out as char* until parseOptions
// returns.
RunOptions parse(std::vector<std::string> args) {
    args.insert(args.begin(), "quillmark-run");
    args.push_back("x.qmu");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    return parseOptions(int(argv.size()), argv.data());
}

TEST(TimeoutOption, TakesAnyPositiveNumber) {
    // Overflow (1e400) counts as infinity, a plus sign and hexadecimal are accepted, and the
    // comparison is exact.
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* text;
        double seconds;
    } cases[] = {
        {"2", 2},
        {"0.25", 0.25},
        {"1e10", 1e10},
        {"9.3e9", 9.3e9},
        {"inf", inf},
        {"Infinity", inf},
        {"1e400", inf},
        {"+3", 3},
        {"0x10", 16},
        {"1e-400", std::numeric_limits<double>::min()}, // too small for a double: stop at once
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse({"--timeout", c.text}).timeoutSeconds, c.seconds);
    }
}

TEST(TimeoutOption, RefusesEverythingElse) {
    // Zero in any spelling, negatives including negative infinity, NaN, surrounding blanks, units,
    // a comma and incomplete exponents all end in one UsageError message.
    for (const char* text : {"0", "-1", "-0", "0.0", "-inf", "-1e400", "nan", "NaN", "-nan", "abc",
                             "", " 1", "1 ", "1s", "2,5", "1e", "--1"}) {
        SCOPED_TRACE(text);
        try {
            parse({"--timeout", text});
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& e) {
            EXPECT_STREQ(e.what(), "--timeout takes a positive number of seconds");
        }
    }
}

} // namespace
} // namespace qm
