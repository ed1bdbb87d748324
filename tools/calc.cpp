#include "tools/calc.h"

#include "fits/script_functions.h"
#include "interp/convert.h"
#include "interp/eval.h"
#include "interp/loader.h"
#include "text/cp1251.h"
#include "text/numbers.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace qm {

const std::array<std::string, kCalcRegisters>& calcRegisterNames() {
    static const std::array<std::string, kCalcRegisters> names = {"A", "B", "C", "D", "E", "F"};
    return names;
}

const std::array<std::string, kCalcLines>& calcLineNames() {
    static const std::array<std::string, kCalcLines> names = {"M1", "M2", "M3", "M4"};
    return names;
}

void CalcHost::showMessage(const std::string& text) {
    if (say_) say_(text);
}

bool CalcHost::stopRequested() {
    return stopAsked_ || std::chrono::steady_clock::now() >= deadline_;
}

void CalcHost::startClock(std::chrono::milliseconds budget) {
    stopAsked_ = false;
    deadline_ = std::chrono::steady_clock::now() + budget;
}

// The passes of the evaluator walk the text once per parenthesis level, the loader folds blanks one
// at a time, and every name or literal looks ahead through the rest of the text (for "[" and
// "]", or its closing quote), though with a fast search: a name weighs 1/64 of a pass.
std::size_t calcTextWork(const std::string& text) {
    std::size_t depth = 0, deepest = 0, blanks = 0, names = 0;
    bool inName = false;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\t';
        const bool delimiter = blank || std::strchr("+-*/():,<>=;'", c) != nullptr;
        if (c == '(')
            deepest = std::max(deepest, ++depth);
        else if (c == ')' && depth > 0)
            --depth;
        blanks += blank;
        names += (!delimiter && !inName) || c == '\'';
        inName = !delimiter;
    }
    return text.size() * (1 + deepest + blanks + names / 64);
}

namespace {

// Names in a text, counted generously: every letter or underscore that starts a word.
std::size_t nameCount(const std::string& text) {
    std::size_t count = 0;
    bool inWord = false;
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        const bool word = std::isalnum(u) || c == '_' || u >= 0x80;
        if (word && !inWord && !std::isdigit(u)) ++count;
        inWord = word;
    }
    return count;
}

// The text of a line editor, its lines joined without separator.
std::string joined(const std::string& text) {
    std::string out = text;
    out.erase(std::remove_if(out.begin(), out.end(), [](char c) { return c == '\r' || c == '\n'; }),
              out.end());
    return out;
}

} // namespace

CCalc::CCalc(CDopuski& dopuski, MessageFn say) : host_(std::move(say)), st_(host_) {
    installFitsFunctions(st_, dopuski);
    st_.frames.emplace_back();
}

bool CCalc::evaluate(const std::string& text, CParamVar& value, CalcResults& results,
                     const std::string& name) {
    if (host_.stopRequested()) {
        if (!results.cut) results.note = ru(u8"Пересчет прерван: ") + name + ru(u8" не вычислено");
        results.cut = true;
        return false;
    }
    // The loader's folding of blanks costs as much as the evaluation: the raw text is weighed.
    const std::string line = joined(text);
    // Texts already defined may be long: a name may bring the longest of them in.
    std::size_t longest = 0;
    for (const CNameVar& v : st_.frames.front().vars)
        longest = std::max(longest, v.value.s.size());
    if (calcTextWork(line) + nameCount(line) * longest > budget.textWork) {
        if (!results.cut) results.note = name + ru(u8": выражение слишком длинное");
        results.cut = true;
        return false;
    }
    ProgramText program;
    program.add(line + ";", SourceLocation{name, 1});
    const std::vector<Statement> statements = prepareStatements(program);
    if (statements.empty()) return false;
    const std::string& expr = statements.front().text;
    try {
        value = evaluateExpression(st_, expr);
        return true;
    } catch (const std::exception&) { // any failure of the text leaves its name undefined
        return false;
    }
}

CalcResults CCalc::recalculate(const CalcSheet& sheet) {
    host_.startClock(budget.time);
    // A fresh global frame; what the tokenizer remembers of the last frame belongs to its run.
    st_.frames.clear();
    st_.frames.emplace_back();
    ++st_.runId;
    if (st_.runId % 512 == 0) st_.plans.clear(); // texts typed long ago are not kept for ever
    CalcResults results;
    CParamVar value;
    for (int r = 0; r < kCalcRegisters; ++r) {
        if (evaluate(sheet.registers[r], value, results, calcRegisterNames()[r]))
            st_.frames.front().addVar({value.type, std::move(value.value), calcRegisterNames()[r]});
    }
    for (int m = 0; m < kCalcLines; ++m) {
        results.texts[m] = ru(u8"не определено");
        if (!evaluate(sheet.lines[m], value, results, calcLineNames()[m])) continue;
        try {
            results.texts[m] = value.type == Kind::String
                                   ? toText(value.value, st_.decimalSeparator)
                                   : formatGeneral(toDouble(value.value, st_.decimalSeparator));
        } catch (const std::exception&) { // a value that is no number
            continue;
        }
        results.defined[m] = true;
        st_.frames.front().addVar({value.type, std::move(value.value), calcLineNames()[m]});
    }
    return results;
}

const std::vector<std::string>& calcCompletionItems() {
    static const std::vector<std::string> items = {",",      "pow(,)",  "sina()",  "cosa()",
                                                   "tana()", "asina()", "acosa()", "a_tana()",
                                                   "exp()",  "log()",   "log10()"};
    return items;
}

const std::vector<std::string>& calcKeywords() {
    static const std::vector<std::string> words = {
        " ",           "AND",    "AND_PROJECT", "ARRAY",    "BREAK",  "CONTINUE",       "ELSE",
        "END",         "END_IF", "END_PROJECT", "FUNCTION", "IF",     "IMPLEMENTATION", "L_VAR",
        "NEXT",        "OR",     "PI",          "PRINT",    "PRINTF", "PROCEDURE",      "RETURN",
        "SHOWMESSAGE", "SIZE",   "SUBSTR",      "WHILE"};
    return words;
}

char calcTypedChar(char typed) {
    return typed == ',' ? '.' : typed;
}

bool calcInsertionAllowed(int source, int target) {
    return source >= 0 && source < target && target <= kCalcLines;
}

std::string calcInsert(const std::string& line, int column, const std::string& text) {
    const std::size_t at =
        static_cast<std::size_t>(std::clamp(column, 0, static_cast<int>(line.size())));
    return line.substr(0, at) + text + line.substr(at);
}

std::string calcFirstLine(const std::string& text) {
    return text.substr(0, text.find_first_of("\r\n"));
}

} // namespace qm
