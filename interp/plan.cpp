/*
 * Builds and caches how expression texts read lexically. PlanCache::get gives one ExprPlan per
 * distinct text. ExprPlan::at reads the lexeme at a position the first time it is asked for and
 * stores it in lexemeAt, so later passes over the same text reuse it. A lexeme is a space, an
 * operator, a quoted literal, or a name with its builtin match, bracket extents and number
 * reading. Every plan and lexeme made is charged to the cache, which passes the bytes to its meter
 * and returns them all on clear.
 */
#include "interp/plan.h"

#include "interp/errors.h"
#include "interp/limits.h"
#include "text/cp1251.h"
#include "text/numbers.h"

#include <cstring>

namespace qm {

// Each entry includes its "(", so text "ASINA(" matches only "ASINA(" and not "ASIN(", whose fifth
// character differs.
const char* const kBuiltinNames[] = {
    "SIN(",      "COS(",      "TAN(",      "POW(",   "SQRT(",   "ASIN(",   "ACOS(",
    "ATAN(",     "SINA(",     "COSA(",     "TANA(",  "STR(",    "INT(",    "ABS(",
    "LOG(",      "EXP(",      "FLOOR(",    "LOG10(", "ASINA(",  "ACOSA(",  "LIMITKVALITET(",
    "DIMTOSTR(", "NUMTOSTR(", "SQLSETDB(", "SIZE(",  "SUBSTR(", "A_TANA(", "SQLREZULT(",
};
const int kBuiltinCount = sizeof kBuiltinNames / sizeof kBuiltinNames[0];

namespace {

// The '\0' test is needed because strchr would otherwise find the string's own terminator and
// treat a NUL in the text as a delimiter.
bool isDelimiter(char c) {
    return c != '\0' && std::strchr(" +-*/():,<>=", c) != nullptr;
}

// std::string::compare clips the count at the end of the text, so a tail shorter than s never
// matches.
bool startsWith(const std::string& text, size_t pos, const char* s) {
    return text.compare(pos, std::strlen(s), s) == 0;
}

bool readOperator(const std::string& text, size_t pos, Lexeme& lx) {
    static const struct {
        const char* text;
        Kind kind;
        size_t consumed;
    } ops[] = {
        {"(", Kind::LParen, 1}, {")", Kind::RParen, 1}, {"*", Kind::Mul, 1},
        {"/", Kind::Div, 1},    {"+", Kind::Plus, 1},   {"-", Kind::Minus, 1},
        {":", Kind::Colon, 1},  {",", Kind::Comma, 1},  {">=", Kind::Ge, 2},
        {"<=", Kind::Le, 2},    {"<>", Kind::Ne, 2},    {">", Kind::Gt, 1},
        {"<", Kind::Lt, 1},     {"=", Kind::Eq, 1},     {"OR(", Kind::Or, 2},
        {"AND(", Kind::And, 3},
    };
    // The first match wins, so ">=", "<=" and "<>" come before ">" and "<": ">=" is one Ge, not Gt
    // then Eq. OR( and AND( consume only their word and leave the "(" to be read as its own
    // LParen.
    for (const auto& op : ops) {
        if (startsWith(text, pos, op.text)) {
            lx.type = Lexeme::Type::Operator;
            lx.token = CParamVar::op(op.kind);
            lx.next = pos + op.consumed;
            return true;
        }
    }
    return false;
}

// A literal without a closing quote is an empty text, and what follows is read as code.
void readStringLiteral(const std::string& text, size_t pos, Lexeme& lx) {
    lx.type = Lexeme::Type::String;
    size_t close = text.find('\'', pos + 1);
    if (close == std::string::npos) {
        lx.token = CParamVar::text("");
        lx.next = pos + 1;
        return;
    }
    std::string lit = text.substr(pos + 1, close - pos - 1);
    // A backtick inside a literal stands for a quote, so 'it`s' yields it's.
    for (char& ch : lit)
        if (ch == '`') ch = '\'';
    lx.token = CParamVar::text(std::move(lit));
    lx.next = close + 1;
}

size_t skipSpaces(const std::string& text, size_t pos) {
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    return pos;
}

void readNumberLiteral(const std::string& text, size_t pos, NameLexeme& lx) {
    size_t k = pos;
    bool point = false;
    // Only digits and dots from pos are taken, whatever the identifier is: for "7X" the run is
    // "7", the number is 7 and numberNext points at X.
    while (k < text.size() && ((text[k] >= '0' && text[k] <= '9') || text[k] == '.'))
        point |= text[k++] == '.';
    std::string run = text.substr(pos, k - pos);
    lx.numberNext = skipSpaces(text, k);
    if (run.empty()) {
        lx.numberError = ru("неизвестное имя ") + (lx.id.empty() ? text.substr(pos, 1) : lx.id);
        return;
    }
    // A dot anywhere in the run makes a double; otherwise the run must fit a 32-bit integer.
    if (point) {
        double d;
        if (!readNumber(run, '.', d)) {
            lx.numberError = ru("неверное число ") + run;
            return;
        }
        lx.number = CParamVar::number(d);
    } else {
        int i;
        if (!readInt32(run, i)) {
            lx.numberError = ru("целое число вне диапазона: ") + run;
            return;
        }
        lx.number = CParamVar::number(static_cast<std::int32_t>(i));
    }
    lx.numberOk = true;
}

void readName(ExprPlan& plan, size_t pos, Lexeme& lexeme) {
    const std::string& text = plan.text;
    lexeme.type = Lexeme::Type::Name;
    lexeme.name = std::make_unique<NameLexeme>();
    NameLexeme& lx = *lexeme.name;
    size_t end = pos;
    while (end < text.size() && !isDelimiter(text[end]))
        ++end;
    lx.id = text.substr(pos, end - pos);
    // The loop stops at the first builtin that starts at pos; builtin stays -1 if none does.
    for (int b = 0; b < kBuiltinCount && lx.builtin < 0; ++b)
        if (startsWith(text, pos, kBuiltinNames[b])) lx.builtin = b;
    lx.ksgetref = startsWith(text, pos, "KSGETREF") && lx.id.size() + 1 > 8;
    lx.pi = startsWith(text, pos, "PI") && lx.id.size() == 2;
    // The first [ and the first ] at or after the name are taken, even when they belong to a later
    // name. An index is recorded only when the ] comes after the [.
    size_t open = plan.findBracket('[', pos), close = plan.findBracket(']', pos);
    if (open != std::string::npos && close != std::string::npos && close > open) {
        lx.hasIndex = true;
        lx.indexStart = open + 1;
        lx.indexEnd = close + 1;
    }
    readNumberLiteral(text, pos, lx);
}

} // namespace

Lexeme& ExprPlan::at(size_t pos) {
    // slot refers into lexemeAt, which is never resized, so it stays valid while the lexeme is
    // built and is set at the end.
    int& slot = lexemeAt[pos];
    if (slot >= 0) return lexemes[slot];
    Lexeme lx;
    if (text[pos] == ' ') {
        lx.type = Lexeme::Type::Space;
        lx.next = pos + 1;
    } else if (!readOperator(text, pos, lx)) {
        if (text[pos] == '\'')
            readStringLiteral(text, pos, lx);
        else
            readName(*this, pos, lx);
    }
    if (owner) {
        const NameLexeme* n = lx.name.get();
        owner->take(sizeof(Lexeme) + textBytes(lx.token.value) +
                    (n ? sizeof(NameLexeme) + n->id.size() + n->numberError.size() : 0));
    }
    // lexemes is a deque, so push_back leaves references returned by earlier calls valid.
    lexemes.push_back(std::move(lx));
    slot = static_cast<int>(lexemes.size()) - 1;
    return lexemes.back();
}

size_t ExprPlan::findBracket(char c, size_t pos) {
    Found& f = c == '[' ? foundOpen_ : foundClose_;
    // Found means c is at `at` and nowhere in [from, at), so any pos in that range gets the same
    // answer. The initial from=1, at=0 forces a first search. For "A[1]+B[2]", asking '[' from 0
    // gives 1; asking from 5 lies past 1, so the search runs again from 5 and gives 6.
    if (f.from <= pos && pos <= f.at) return f.at; // at == npos: none after `from`
    f = {pos, text.find(c, pos)};
    return f.at;
}

ExprPlan* PlanCache::get(const std::string& text) {
    auto it = plans_.find(text);
    if (it != plans_.end()) return it->second.get();
    // the key, the plan's own copy and a lexeme slot per character
    take(sizeof(ExprPlan) + 64 + text.size() * (2 + sizeof(int)));
    auto plan = std::make_unique<ExprPlan>(text);
    plan->owner = this;
    ExprPlan* p = plan.get();
    plans_.emplace(text, std::move(plan));
    return p;
}

void PlanCache::take(size_t bytes) {
    if (meter_) meter_->take(bytes);
    taken_ += bytes;
}

void PlanCache::clear() {
    plans_.clear();
    if (meter_) meter_->give(taken_);
    taken_ = 0;
}

} // namespace qm
