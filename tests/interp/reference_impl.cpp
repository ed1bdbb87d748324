/*
 * Turns program lines into normalised statement texts, and evaluates token lists and conditions by
 * repeated passes. statementTexts strips each line's comment and splits it at semicolons that fall
 * outside quotes. It hands each piece to normaliseStatement, which copies quoted segments as they
 * are and squeezes blanks and upper-cases the rest. evaluateTokens reduces the innermost
 * parenthesised groups through callFunction, one nesting level per pass, then hands the flat list
 * to evaluateFlat. evaluateCondition rewrites OR and AND as plus and times, collapses
 * single-comparison groups until none is left, and turns the final value into "TRUE" or "FALSE".
 */
#include "reference_impl.h"

#include "interp/arith.h"
#include "interp/convert.h"
#include "interp/eval.h"
#include "text/cp1251.h"

#include <algorithm>

namespace qm::reference {
namespace {

// Counts apostrophes in [from, to); callers use its parity: an odd count before a position puts
// that position inside a quoted text.
size_t countQuotes(const std::string& s, size_t from, size_t to) {
    return static_cast<size_t>(std::count(s.begin() + from, s.begin() + to, '\''));
}

// Cuts the line at the first "//" with an even number of quotes before it; a "//" inside quotes is
// passed over. Example: "A='x//y'; // c" has one quote before the "//" at 4, so it is skipped; the
// one at 10 has two, giving "A='x//y'; ".
std::string removeComment(const std::string& line) {
    size_t from = 0;
    while (true) {
        size_t pos = line.find("//", from);
        if (pos == std::string::npos) return line;
        if (countQuotes(line, 0, pos) % 2 == 0) return line.substr(0, pos);
        from = pos + 2;
    }
}

// When the string is all blanks, find returns npos and the whole string is erased.
void removeLeadingBlanks(std::string& s) {
    size_t k = s.find_first_not_of(" \t");
    s.erase(0, k == std::string::npos ? s.size() : k);
}

// A pair beginning with a blank, like " (", loses that blank; a pair like "( " loses the blank
// after the symbol. Each removal searches again from the start.
void removeSpaceOfPair(std::string& s, const char* pair) {
    size_t pos;
    while ((pos = s.find(pair)) != std::string::npos)
        s.erase(pair[0] == ' ' ? pos : pos + 1, 1);
}

// Runs only on text outside quotes. Example "a  +\tb": the tab becomes a blank, "a + b" after
// collapsing, then " +" and "+ " give "a+b", upper-cased to "A+B". A single blank between two
// words stays.
std::string normaliseOutside(std::string seg) {
    std::replace(seg.begin(), seg.end(), '\t', ' ');
    size_t pos;
    while ((pos = seg.find("  ")) != std::string::npos)
        seg.erase(pos, 1);
    static const char* const pairs[] = {" (", "( ", " )", ") ", " +", "+ ",
                                        " -", "- ", " *", "* ", " /", "/ "};
    for (const char* p : pairs)
        removeSpaceOfPair(seg, p);
    return upperCase(std::move(seg));
}

} // namespace

// Splits at each apostrophe, each segment ending just after the quote, alternating outside and
// inside, starting outside. "a='x y' + b" gives "a='" to "A='", then "x y'" copied, then " + b" to
// "+B": "A='x y'+B". After an unclosed quote, the rest is copied unchanged.
std::string normaliseStatement(const std::string& text) {
    std::string out;
    size_t i = 0;
    bool inside = false;
    while (i < text.size()) {
        size_t q = text.find('\'', i);
        size_t end = q == std::string::npos ? text.size() : q + 1;
        std::string seg = text.substr(i, end - i);
        out += inside ? seg : normaliseOutside(seg);
        inside = !inside;
        i = end;
    }
    return out;
}

// Each line is split on its own: the prefix starts empty for every line, and text after the last
// semicolon that ends a statement is not returned.
std::vector<std::string> statementTexts(const ProgramText& program) {
    std::vector<std::string> list;
    for (const std::string& original : program.lines) {
        std::string line = removeComment(original);
        std::string prefix;
        size_t semi;
        while ((semi = line.find(';')) != std::string::npos) {
            // An odd quote count means this semicolon is inside a text. For "P('a;b');" the first
            // ';' has one quote before it, so "P('a;" moves to prefix; the next has 1+1, giving
            // "P('a;b')".
            if ((countQuotes(prefix, 0, prefix.size()) + countQuotes(line, 0, semi)) % 2 == 1) {
                prefix += line.substr(0, semi + 1);
                line.erase(0, semi + 1);
                continue;
            }
            std::string before = line.substr(0, semi);
            // A non-empty prefix means "before" continues a quoted text, so its blanks are kept;
            // otherwise the statement's own leading blanks go.
            removeLeadingBlanks(prefix);
            if (prefix.empty()) removeLeadingBlanks(before);
            std::string text = prefix + before;
            // Empty pieces, as between ";;", add no statement.
            if (!text.empty()) list.push_back(normaliseStatement(text));
            line.erase(0, semi + 1);
            prefix.clear();
        }
    }
    return list;
}

namespace {

// Deepest '(' nesting seen while scanning: "F((1)+(2))" gives 2. A surplus ')' only lowers the
// running depth.
int greatestDepth(const TokenList& tokens) {
    int depth = 0, most = 0;
    for (const auto& t : tokens) {
        if (t.type == Kind::LParen)
            most = std::max(most, ++depth);
        else if (t.type == Kind::RParen)
            --depth;
    }
    return most;
}

// One pass: every innermost group becomes its value, or the result of the function named just
// before it; with D = 0 a name not followed by a group is called without arguments.
TokenList pass(CCompil& st, TokenList& cur, bool flatList) {
    TokenList next;
    for (size_t i = 0; i < cur.size(); ++i) {
        CParamVar t = cur[i];
        if (t.type == Kind::LParen) {
            // Scans to the next parenthesis; the group is innermost only if that is ')'.
            size_t j = i + 1;
            while (j < cur.size() && cur[j].type != Kind::LParen && cur[j].type != Kind::RParen)
                ++j;
            // A '(' with no parenthesis after it is dropped from the output.
            if (j == cur.size()) continue;
            // Another '(' comes first, so this one is outer: it is copied to wait for a later
            // pass.
            if (cur[j].type == Kind::LParen) {
                next.push_back(t);
                continue;
            }
            TokenList group(cur.begin() + i + 1, cur.begin() + j);
            // The Func token before the group was already copied into next, so its slot takes the
            // call's result; otherwise callFunction gets an empty name and the group.
            if (i > 0 && cur[i - 1].type == Kind::Func)
                next.back() = callFunction(st, cur[i - 1].value.s, group);
            else
                next.push_back(callFunction(st, "", group));
            // Continues after the ')' so the group's tokens are not copied again.
            i = j;
        } else if (t.type == Kind::Func && flatList) {
            next.push_back(callFunction(st, t.value.s, {}));
        } else {
            next.push_back(t);
        }
    }
    return next;
}

bool hasComparison(const TokenList& tokens) {
    for (const auto& t : tokens)
        if (isComparison(t.type)) return true;
    return false;
}

// The rightmost "(" whose group holds exactly one comparison, by counting afresh for every "(".
bool comparisonGroup(const TokenList& tokens, int& start, int& end) {
    // Zero for both means none found: a real group always has end greater than start.
    start = end = 0;
    for (int k = 0; k < static_cast<int>(tokens.size()); ++k) {
        if (tokens[k].type != Kind::LParen) continue;
        int close = findMatchingParen(tokens, k);
        if (close < 0) continue;
        int count = 0;
        for (int m = k + 1; m < close; ++m)
            count += isComparison(tokens[m].type);
        // Later matches overwrite earlier ones, so the rightmost qualifying '(' wins. Comparisons
        // inside nested groups count, so an outer group with one comparison in a nested group also
        // qualifies.
        if (count == 1) {
            start = k;
            end = close;
        }
    }
    return start != 0 || end != 0;
}

} // namespace

// Runs depth+1 passes, each removing one nesting level. For "(1+(2))", depth is 2: pass 1 reduces
// "(2)", pass 2 the outer group, and pass 3 finds no group. With depth 0, the single pass calls
// bare function names.
CParamVar evaluateTokens(CCompil& st, TokenList tokens) {
    const int depth = greatestDepth(tokens);
    for (int k = 0; k <= depth; ++k)
        tokens = pass(st, tokens, depth == 0);
    return evaluateFlat(st, std::move(tokens));
}

std::string evaluateCondition(CCompil& st, const std::string& text) {
    TokenList tokens = tokenize(st, text);
    // With the connectives turned into arithmetic, the comparison results are combined by ordinary
    // evaluation.
    for (auto& t : tokens) {
        if (t.type == Kind::Or)
            t.type = Kind::Plus;
        else if (t.type == Kind::And)
            t.type = Kind::Mul;
    }
    CParamVar value;
    bool done = false;
    while (hasComparison(tokens)) {
        int s, e;
        // Comparisons remain but none sits alone in a group, as in top-level "1<2<3": the whole
        // remaining list goes to evaluateComparison, and its result is final.
        if (!comparisonGroup(tokens, s, e)) {
            value = evaluateComparison(st, tokens);
            done = true;
            break;
        }
        CParamVar v = evaluateComparison(st, TokenList(tokens.begin() + s + 1, tokens.begin() + e));
        // Leaves "(" v ")": e is excluded from the erase, and the later pass removes the
        // parentheses.
        tokens[s + 1] = v;
        tokens.erase(tokens.begin() + s + 2, tokens.begin() + e);
    }
    if (!done) value = reference::evaluateTokens(st, tokens);
    bool truth;
    // A string is true when its text is not empty; any other value is true when it differs from
    // the integer 0.
    if (value.type == Kind::String)
        truth = !toText(value.value, st.decimalSeparator).empty();
    else
        truth = compareValues(value.value, Variant::ofInt(0), st.decimalSeparator) != 0;
    return truth ? "TRUE" : "FALSE";
}

} // namespace qm::reference
