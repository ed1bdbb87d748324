// The calculator's recalculation: registers and lines in one fresh frame, the result texts, the
// errors that leave a name undefined, the line editing rules, and the limits that keep a long
// text from holding the window.
#include "tools/calc.h"

#include "text/cp1251.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

const char* const kUndefined = u8"не определено";

struct Calc {
    CDopuski dopuski;
    std::vector<std::string> messages; // UTF-8
    CCalc calc{dopuski, [this](const std::string& m) { messages.push_back(cp1251ToUtf8(m)); }};
    CalcSheet sheet;
    // A loaded machine must not cut a recalculation short; TimeBudget sets its own.
    Calc() { calc.budget.time = std::chrono::seconds(60); }

    // The four result boxes (UTF-8) after a recalculation of the sheet.
    std::vector<std::string> run() {
        last = calc.recalculate(sheet);
        std::vector<std::string> out;
        for (const std::string& t : last.texts)
            out.push_back(cp1251ToUtf8(t));
        return out;
    }
    CalcResults last;
};

CalcSheet sheetOf(std::vector<const char*> registers, std::vector<const char*> lines) {
    CalcSheet s;
    for (size_t i = 0; i < registers.size(); ++i)
        s.registers[i] = ru(registers[i]);
    for (size_t i = 0; i < lines.size(); ++i)
        s.lines[i] = ru(lines[i]);
    return s;
}

TEST(Calc, LinesAndRegisters) {
    struct Case {
        std::vector<const char*> registers; // A.. (the rest "0")
        std::vector<const char*> lines;     // M1..
        std::vector<std::string> results;   // M1..M4
    };
    const std::string u = kUndefined;
    const Case cases[] = {
        {{"2"}, {"A*3", "M1+1", "", ""}, {"6", "7", u, u}},
        {{"2"}, {"M2", "M1+1"}, {u, u, u, u}}, // a line below is not yet defined
        {{"2"}, {"M1", "A"}, {u, "2", u, u}},  // nor is the line itself
        {{}, {"'ab'+'cd'"}, {"abcd", u, u, u}},
        {{}, {"2+", ""}, {"2", u, u, u}}, // a trailing operator is dropped
        {{}, {"sina(30)", "pi", "PI*2"}, {"0.5", "3.14159265358979", "6.28318530717959", u}},
        {{"1.5", "4"}, {"a*b", "m1/4"}, {"6", "1.5", u, u}}, // names outside quotes are upper-cased
        // the first statement counts; the ";" that ends the text is in a comment's way
        {{}, {"1;2", "3 // three", "3; // three", " ; 4"}, {"1", u, "3", "4"}},
        {{"x", "", "1/0", "(2+3)"}, {"A+1", "B+1", "C+1", "D*2"}, {u, u, u, "10"}},
        {{}, {"1,5"}, {"1", u, u, u}},     // pasted: the comma separates, only typing makes it "."
        {{}, {"1\r\n+2"}, {"3", u, u, u}}, // an editor's lines joined without separator
        {{}, {"pow(1)", "M1"}, {"0", "0", u, u}}, // POW's error value is dropped as an operator
        {{}, {"pow(2,10)", "'x'+M1", "M1+'x'"}, {"1024", "x", "x", u}}, // texts join texts only
        {{"'ab'"},
         {"A+'c'", "1e3", "1/3", "2000000000*2"},
         {"abc", u, "0.333333333333333", "4000000000"}},
    };
    for (const Case& c : cases) {
        Calc calc;
        calc.sheet = sheetOf(c.registers, c.lines);
        EXPECT_EQ(calc.run(), c.results) << c.lines[0];
        EXPECT_FALSE(calc.last.cut);
        EXPECT_TRUE(calc.messages.empty());
    }
}

TEST(Calc, DefinedFlagsAndVariables) {
    Calc calc;
    calc.sheet = sheetOf({"2", "x"}, {"A*3", "Q"});
    calc.run();
    EXPECT_TRUE(calc.last.defined[0]);
    EXPECT_FALSE(calc.last.defined[1]);
    std::vector<std::string> names;
    for (const CNameVar& v : calc.calc.globals().vars)
        names.push_back(v.name);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "C", "D", "E", "F", "M1"}));
}

// Typing "1,5" into a line enters "1.5".
TEST(Calc, TypedCommaIsAPoint) {
    Calc calc;
    std::string line;
    for (char c : std::string("1,5"))
        line += calcTypedChar(c);
    EXPECT_EQ(line, "1.5");
    calc.sheet.lines[0] = line;
    EXPECT_EQ(calc.run()[0], "1.5");
}

// Every recalculation starts from an empty frame: nothing of the one before is found, even where
// the names now stand at other places in the frame.
TEST(Calc, OneFreshFramePerRecalculation) {
    Calc calc;
    calc.sheet = sheetOf({"5", "7"}, {"B", "A"});
    EXPECT_EQ(calc.run()[0], "7");
    calc.sheet.registers[0] = "";
    EXPECT_EQ(calc.run(), (std::vector<std::string>{"7", kUndefined, kUndefined, kUndefined}));
    calc.sheet.registers[0] = "3";
    EXPECT_EQ(calc.run()[1], "3");
}

// "-->C" on the M2 result puts its first line into C, and C is used from then on.
TEST(Calc, ResultIntoARegister) {
    Calc calc;
    calc.sheet = sheetOf({"2"}, {"A*3", "M1+1", "C*2"});
    EXPECT_EQ(calc.run()[2], "0");
    calc.sheet.registers[2] = calcFirstLine(calc.last.texts[1]);
    EXPECT_EQ(calc.run()[2], "14");
    EXPECT_EQ(calcFirstLine("ab\r\ncd"), "ab");
    EXPECT_EQ(calcFirstLine("ab"), "ab");
}

TEST(Calc, MessagesOfTheEvaluatorArePassedOn) {
    Calc calc;
    calc.sheet =
        sheetOf({}, {"DIMTOSTR(50,'h',7)", "DIMTOSTR(0.5,'h',7)", "LIMITKVALITET(100,0.054)"});
    EXPECT_EQ(calc.run(),
              (std::vector<std::string>{"50h7(-0.025)", "0.5h7(+/-0)", "8", kUndefined}));
    EXPECT_EQ(calc.messages,
              std::vector<std::string>{u8"Значение 0.5 меньше допустимого, допуск не определен"});
}

TEST(Calc, Insertion) {
    struct Case {
        int source, target;
        bool allowed;
    };
    const Case cases[] = {{0, 1, true}, {0, 4, true},  {1, 1, false}, {1, 2, true},
                          {1, 4, true}, {2, 2, false}, {2, 3, true},  {3, 3, false},
                          {3, 4, true}, {4, 4, false}, {0, 0, false}, {0, 5, false}};
    for (const Case& c : cases)
        EXPECT_EQ(calcInsertionAllowed(c.source, c.target), c.allowed) << c.source << c.target;
    EXPECT_EQ(calcInsert("A*3", 1, "+B"), "A+B*3");
    EXPECT_EQ(calcInsert("A", 0, "M1*2+"), "M1*2+A");
    EXPECT_EQ(calcInsert("A", 9, "/2"), "A/2");
    EXPECT_EQ(calcInsert("", -1, "C"), "C");
}

// A text too costly to evaluate is not evaluated; the lines after it go on.
TEST(Calc, TooLongATextIsNotEvaluated) {
    const std::string nested = std::string(20000, '(') + "1" + std::string(20000, ')');
    std::string sum = "1";
    for (int i = 0; i < 30000; ++i)
        sum += " + 1";
    for (const std::string& text : {nested, sum}) {
        Calc calc;
        calc.sheet.lines[0] = text;
        calc.sheet.lines[1] = "2";
        EXPECT_EQ(calc.run(), (std::vector<std::string>{kUndefined, "2", kUndefined, kUndefined}));
        EXPECT_TRUE(calc.last.cut);
        EXPECT_EQ(cp1251ToUtf8(calc.last.note), u8"M1: выражение слишком длинное");
    }
    // Long but plain texts are evaluated.
    Calc calc;
    std::string plain = "1";
    for (int i = 0; i < 2000; ++i)
        plain += "+1";
    calc.sheet.lines[0] = plain;
    EXPECT_EQ(calc.run()[0], "2001");
    EXPECT_FALSE(calc.last.cut);
}

// Texts that grow from line to line are stopped before they get out of hand.
TEST(Calc, GrowingTextsAreStopped) {
    Calc calc;
    std::string tenfold = "A";
    for (int i = 0; i < 99; ++i)
        tenfold += "+A";
    calc.sheet.registers[0] = "'" + std::string(1000, 'x') + "'";
    for (int m = 0; m < kCalcLines; ++m) {
        std::string line = m == 0 ? tenfold : calcLineNames()[m - 1];
        for (int i = 0; m > 0 && i < 99; ++i)
            line += "+" + calcLineNames()[m - 1];
        calc.sheet.lines[m] = line;
    }
    const std::vector<std::string> r = calc.run();
    EXPECT_EQ(r[0].size(), 100000u);
    EXPECT_EQ(r[1], kUndefined);
    EXPECT_TRUE(calc.last.cut);
}

// The time of a recalculation is limited; what is left when it is spent shows "не определено".
TEST(Calc, TimeBudget) {
    Calc calc;
    calc.calc.budget.time = std::chrono::milliseconds(0);
    calc.sheet = sheetOf({"2"}, {"1", "2"});
    EXPECT_EQ(calc.run(),
              (std::vector<std::string>{kUndefined, kUndefined, kUndefined, kUndefined}));
    EXPECT_TRUE(calc.last.cut);
    EXPECT_EQ(cp1251ToUtf8(calc.last.note), u8"Пересчет прерван: A не вычислено");
    calc.calc.budget.time = std::chrono::seconds(60);
    EXPECT_EQ(calc.run()[1], "2");
}

} // namespace
} // namespace qm
