/*
 * Holds the editor's keyword and completion lists as function-local statics built on first call,
 * and scans source lines into styled runs. scanLine walks a line left to right and picks the token
 * kind from its first byte. The only state carried between lines is the caller's inComment flag,
 * so lines must be scanned in order from the top for block comments to colour right.
 */
#include "project/code_syntax.h"

#include <algorithm>

namespace qm {

const std::vector<std::string>& codeKeywords() {
    static const std::vector<std::string> words = {
        "AND",    "AND_PROJECT", "ARRAY",     "BREAK",  "CONTINUE",       "ELSE",   "END",
        "END_IF", "END_PROJECT", "FUNCTION",  "IF",     "IMPLEMENTATION", "L_VAR",  "NEXT",
        "OR",     "PI",          "PRINT",     "PRINTF", "PROCEDURE",      "RETURN", "SHOWMESSAGE",
        "SIZE",   "SQLQUERY ",   "SQLREZULT", "SUBSTR", "WHILE"};
    return words;
}

const std::vector<std::string>& codeCompletionItems() {
    static const std::vector<std::string> items = {
        "ShowMessage();", "ShowMessage('');", "print();",        "printf();",
        "print_t();",     "printf_t();",      "str();",          "if();",
        "else;",          "end_if;",          "while();",        "next;",
        "array ;",        "L_var ;",          "if(); ; end_if;", "while(); ;next;",
        "peturn ;",       "continue;",        "procedure ;",     "function ;",
        "end_project;",   "SQLQuery('');",    "SQLRezult(0);"};
    return items;
}

namespace {

// Only ASCII letters change case, so keyword and completion matching ignore case for Latin letters
// only; Cyrillic bytes must match exactly.
char upperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

size_t completionOverlap(const std::string& before, const std::string& item) {
    // Tries the longest overlap first and shrinks it, so the first match is the longest. For
    // example, with before "x = sho" and item "ShowMessage();", n runs from 7 down to 4 with no
    // match, then at n=3 "sho" matches "Sho" and the result is 3.
    for (size_t n = std::min(before.size(), item.size()); n > 0; --n) {
        const size_t from = before.size() - n;
        bool same = true;
        for (size_t k = 0; k < n && same; ++k)
            same = upperAscii(before[from + k]) == upperAscii(item[k]);
        if (same) return n;
    }
    return 0;
}

namespace {

// The space and every control byte, tabs included, count as blank.
bool isBlank(unsigned char c) {
    return c <= ' ';
}

bool startsWord(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}

bool isKeyword(std::string word, const std::vector<std::string>& keywords) {
    for (char& c : word)
        c = upperAscii(c);
    return std::find(keywords.begin(), keywords.end(), word) != keywords.end();
}

void add(std::vector<SyntaxRun>& runs, size_t start, size_t end, SyntaxStyle style) {
    if (end > start && style != SyntaxStyle::Default)
        runs.push_back({static_cast<int>(start), static_cast<int>(end - start), style});
}

// The end of a "/*" comment that starts (or goes on) at `from`; npos when it runs past the line.
size_t commentEnd(const std::string& line, size_t from) {
    size_t close = line.find("*/", from);
    return close == std::string::npos ? close : close + 2;
}

} // namespace

std::vector<SyntaxRun> scanLine(const std::string& line, bool& inComment,
                                const std::vector<std::string>& keywords) {
    std::vector<SyntaxRun> runs;
    const size_t n = line.size();
    size_t i = 0;
    auto at = [&](size_t k) { return static_cast<unsigned char>(line[k]); };
    while (i < n) {
        const size_t start = i;
        if (inComment || line.compare(i, 2, "/*") == 0) {
            size_t end = commentEnd(line, inComment ? i : i + 2);
            // The flag stays set when no closer is found, and the rest of the line becomes one
            // comment run.
            inComment = end == std::string::npos;
            i = inComment ? n : end;
            add(runs, start, i, SyntaxStyle::Comment);
        } else if (isBlank(at(i))) {
            ++i;
        } else if (line.compare(i, 2, "//") == 0) {
            i = n;
            add(runs, start, i, SyntaxStyle::Comment);
        } else if (line[i] == '\'') {
            size_t close = line.find('\'', i + 1);
            // An unclosed apostrophe runs the string to the line end; unlike comments, strings
            // never carry over to the next line.
            i = close == std::string::npos ? n : close + 1;
            add(runs, start, i, SyntaxStyle::String);
        } else if (at(i) >= '0' && at(i) <= '9') {
            // Points are taken without limit, so "1.2.3" is one number run.
            while (i < n && ((at(i) >= '0' && at(i) <= '9') || line[i] == '.'))
                ++i;
            add(runs, start, i, SyntaxStyle::Number);
        } else if (startsWord(at(i))) {
            // A string or a comment glued to a word still shows as one.
            while (i < n && !isBlank(at(i)) && line[i] != '\'' && line.compare(i, 2, "//") != 0 &&
                   line.compare(i, 2, "/*") != 0)
                ++i;
            if (isKeyword(line.substr(start, i - start), keywords))
                add(runs, start, i, SyntaxStyle::Keyword);
        } else {
            ++i;
        }
    }
    return runs;
}

} // namespace qm
