// The linear loader and group evaluation give what the pass-by-pass reading of the rules gives
// (reference_impl), on the repository's programs and on random text; and long lines and deep
// nesting, which took minutes that way, take a moment.
#include "reference_impl.h"
#include "test_host.h"

#include "interp/convert.h"
#include "interp/errors.h"
#include "text/lines.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>

using namespace qm;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> linearTexts(const ProgramText& p) {
    std::vector<std::string> out;
    for (const auto& s : prepareStatements(p))
        out.push_back(s.text);
    return out;
}

ProgramText programOf(const StringList& lines) {
    ProgramText p;
    for (size_t k = 0; k < lines.size(); ++k)
        p.add(lines[k], {"t", static_cast<int>(k + 1)});
    return p;
}

// A random line of the characters the loader cares about (Windows-1251 letters included).
std::string randomLine(std::mt19937& rng) {
    static const std::string alphabet = "''';;;//  \t\t()+-*/=[],:<>aZ1.`\xE0\xC0";
    std::string line;
    const int n = static_cast<int>(rng() % 60);
    for (int k = 0; k < n; ++k)
        line += alphabet[rng() % alphabet.size()];
    return line;
}

} // namespace

TEST(Linear, LoaderMatchesTheReferenceOnTheRepositoryPrograms) {
    const char* root = std::getenv("QM_SOURCE_DIR");
    if (!root) GTEST_SKIP() << "QM_SOURCE_DIR is not set";
    int files = 0;
    for (const char* dir : {"tests/golden", "bench", "examples"}) {
        const fs::path base = fs::path(root) / dir;
        if (!fs::exists(base)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(base)) {
            if (entry.path().extension() != ".qmu") continue;
            const ProgramText p = programOf(readLineFile(entry.path().string()));
            EXPECT_EQ(linearTexts(p), reference::statementTexts(p)) << entry.path();
            ++files;
        }
    }
    EXPECT_GT(files, 30);
}

TEST(Linear, LoaderMatchesTheReferenceOnRandomLines) {
    std::mt19937 rng(2024);
    for (int round = 0; round < 20000; ++round) {
        StringList lines;
        for (int k = 1 + static_cast<int>(rng() % 3); k > 0; --k)
            lines.push_back(randomLine(rng));
        const ProgramText p = programOf(lines);
        ASSERT_EQ(linearTexts(p), reference::statementTexts(p)) << lines[0];
    }
}

namespace {

// Everything an evaluation shows: its value or error, the stop flag, and what the user function
// F printed (the order and arguments of its calls).
struct Outcome {
    std::string text;
    bool operator==(const Outcome& o) const { return text == o.text; }
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
    return os << cp1251ToUtf8(o.text);
}

template <class Eval> Outcome evaluateWith(const std::string& expr, Eval eval) {
    test::Session s;
    s({"x=3; s='q';", "function f(a,b); printf(a); return a+1; end;"});
    std::string r;
    try {
        r = eval(s.st, normaliseStatement(expr));
    } catch (const ScriptError& e) {
        r = std::string("error: ") + e.what();
    }
    r += s.st.stopped ? " stopped" : "";
    for (const auto& l : s.host.text)
        r += " | " + l;
    for (const auto& m : s.host.messages)
        r += " ! " + m;
    return {r};
}

std::string valueText(CCompil& st, const CParamVar& v) {
    return kindName(v.type) + ":" + toText(v.value, st.decimalSeparator);
}

// Random expressions with unbalanced and deep parentheses, function calls and comparisons.
std::string randomExpression(std::mt19937& rng, bool condition) {
    static const char* const common[] = {"(", "(", "(", ")", ")",  ")",    "1",    "2", "X",  "S",
                                         "+", "-", "*", "/", "F(", "SIN(", "POW(", ",", "'a'"};
    static const char* const comparing[] = {">", "<", "=", ">=", "<>", "AND(", "OR("};
    std::string e;
    const int n = 1 + static_cast<int>(rng() % 24);
    for (int k = 0; k < n; ++k) {
        if (condition && rng() % 4 == 0)
            e += comparing[rng() % (sizeof comparing / sizeof *comparing)];
        else
            e += common[rng() % (sizeof common / sizeof *common)];
    }
    return e;
}

} // namespace

TEST(Linear, GroupsMatchTheReferenceOnRandomExpressions) {
    // unbalanced lists where surplus ")" make the passes fewer than the nesting
    const std::vector<std::string> made = {
        "))1+(((2)*3", "1)+(2)", ")))(((1)+(2", "))(((1+(2)))+(3", ")(((1)+2", "1)+sin(0)+5",
        ")f(1)+f(2,(3))", "))((f(((1))))+x", "(1+(2", "((f(1)", ")(", "f(1)(2)(3)",
    };
    std::mt19937 rng(7);
    for (size_t round = 0; round < 4000 + made.size(); ++round) {
        const std::string e = round < made.size() ? made[round] : randomExpression(rng, false);
        auto linear = [](CCompil& st, const std::string& t) {
            return valueText(st, evaluateExpression(st, t));
        };
        auto passes = [](CCompil& st, const std::string& t) {
            return valueText(st, reference::evaluateTokens(st, tokenize(st, t)));
        };
        ASSERT_EQ(evaluateWith(e, linear), evaluateWith(e, passes)) << e;
    }
}

TEST(Linear, ConditionsMatchTheReferenceOnRandomConditions) {
    // groups reduced in turn: F shows the order
    const std::vector<std::string> made = {
        "(f(1)>0)AND(f(2)>0)", "((f(1)>0)>(f(2)<9))", "(x>1)OR(x<5)AND(f(3)=4)",
        "((f(1)>0)=(f(2)>0))>(f(3)>1)", "((1>0)", "(1>0))>(2", "(f(1)>(f(2)>0))",
    };
    std::mt19937 rng(11);
    for (size_t round = 0; round < 4000 + made.size(); ++round) {
        const std::string e = round < made.size() ? made[round] : randomExpression(rng, true);
        auto linear = [](CCompil& st, const std::string& t) { return evaluateCondition(st, t); };
        auto passes = [](CCompil& st, const std::string& t) {
            return reference::evaluateCondition(st, t);
        };
        ASSERT_EQ(evaluateWith(e, linear), evaluateWith(e, passes)) << e;
    }
}

namespace {

double secondsFor(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string repeat(const std::string& s, size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (size_t k = 0; k < n; ++k)
        out += s;
    return out;
}

} // namespace

// Each of these took minutes when every ";", "//", space or nesting level meant another search
// of the whole line; the bound is far above what a linear walk needs, even under sanitizers.
TEST(Linear, LongLinesAndDeepNestingTakeAMoment) {
    const double bound = 30;
    struct Line {
        const char* what;
        std::string text;
        size_t statements;
    } lines[] = {
        {"semicolons", "s='" + std::string(2000000, ';') + "';", 1},
        {"comment marks", "s='" + repeat("//", 1000000) + "';", 1},
        {"spaced sum", "x=1" + repeat(" + 1", 1000000) + ";", 1},
        {"statements", repeat("x=1;", 200000), 200000},
    };
    for (const auto& l : lines) {
        size_t made = 0;
        double s = secondsFor([&] { made = prepareStatements(programOf({l.text})).size(); });
        EXPECT_EQ(made, l.statements) << l.what;
        EXPECT_LT(s, bound) << l.what;
    }
    test::Session r;
    r({"x=0;"});
    const std::string deep = repeat("(", 100000) + "X+1" + repeat(")", 100000);
    const std::string compared = repeat("(", 20000) + "X" + repeat(">0)", 20000);
    std::string value, truth;
    EXPECT_LT(secondsFor([&] { value = toText(evaluateExpression(r.st, deep).value, '.'); }),
              bound);
    EXPECT_EQ(value, "1");
    EXPECT_LT(secondsFor([&] { truth = evaluateCondition(r.st, compared); }), bound);
    EXPECT_EQ(truth, "FALSE"); // (X>0) is 0, and 0>0 is 0 at every level
    EXPECT_LT(secondsFor([&] { truth = evaluateCondition(r.st, "(" + deep + ">0)"); }), bound);
    EXPECT_EQ(truth, "TRUE");
}
