#include "interp/loader.h"

#include "interp/statement_info.h"
#include "text/cp1251.h"

namespace qm {
namespace {

// Where the comment starts: the first "//" with an even number of apostrophes before it on the
// line (a "//" inside a quoted text is passed over whole); the line's length when there is none.
size_t commentStart(const std::string& line) {
    bool quoted = false;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        if (line[i] == '\'') {
            quoted = !quoted;
        } else if (line[i] == '/' && line[i + 1] == '/') {
            if (!quoted) return i;
            ++i;
        }
    }
    return line.size();
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// A space goes when a character of these stands next to it.
bool isTight(char c) {
    return c == '(' || c == ')' || c == '+' || c == '-' || c == '*' || c == '/';
}

// Appends the text outside quotes [b, e) cleaned: tabs become spaces, runs of spaces one space,
// and that space goes when "(", ")", "+", "-", "*" or "/" stands next to it; upper case. (Removing
// a space never makes two spaces meet, so the language's pair-by-pair removal comes to this.)
void appendOutside(std::string& out, const std::string& text, size_t b, size_t e) {
    const size_t from = out.size();
    for (size_t i = b; i < e;) {
        if (!isBlank(text[i])) {
            out += text[i++];
            continue;
        }
        const size_t run = i;
        while (i < e && isBlank(text[i]))
            ++i;
        const bool tight = (run > b && isTight(text[run - 1])) || (i < e && isTight(text[i]));
        if (!tight) out += ' ';
    }
    for (size_t k = from; k < out.size(); ++k)
        out[k] = static_cast<char>(upperCp1251(static_cast<unsigned char>(out[k])));
}

// The bytes a statement keeps: its record and text in the statement list and in the copy a run
// executes, and what the loader worked out about it.
size_t statementBytes(const Statement& s) {
    const StatementInfo& i = *s.info;
    return 2 * (sizeof(Statement) + s.text.size()) + sizeof(StatementInfo) + 16 + i.expr.size() +
           i.name.size() + i.indexText.size() + i.scalarName.size() + i.rhs.size();
}

class Loader {
  public:
    Loader(const LoadControl& control, std::vector<Statement>& list)
        : control_(control), list_(list) {}

    // Splits one line at the ";" outside quotes; what follows the last one is dropped.
    void line(const std::string& text, const SourceLocation& where) {
        const size_t end = commentStart(text);
        bool quoted = false;
        size_t start = 0;
        for (size_t i = 0; i < end; ++i) {
            if ((i & 0xFFFF) == 0xFFFF) poll();
            if (text[i] == '\'') {
                quoted = !quoted;
            } else if (text[i] == ';' && !quoted) {
                statement(text, start, i, where);
                start = i + 1;
            }
        }
        poll();
    }

  private:
    void poll() {
        if (control_.poll) control_.poll();
    }

    void statement(const std::string& text, size_t b, size_t e, const SourceLocation& where) {
        while (b < e && isBlank(text[b]))
            ++b;
        if (b == e) return;
        std::string clean = normaliseStatement(text.substr(b, e - b));
        auto info = std::make_shared<StatementInfo>(classifyStatement(clean));
        list_.push_back({std::move(clean), where, std::move(info)});
        if (control_.take) control_.take(statementBytes(list_.back()), where);
    }

    const LoadControl& control_;
    std::vector<Statement>& list_;
};

} // namespace

std::string normaliseStatement(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    bool inside = false;
    while (i < text.size()) {
        size_t q = text.find('\'', i);
        size_t end = q == std::string::npos ? text.size() : q + 1;
        if (inside)
            out.append(text, i, end - i);
        else
            appendOutside(out, text, i, end);
        inside = !inside;
        i = end;
    }
    return out;
}

std::vector<Statement> prepareStatements(const ProgramText& program, const LoadControl& control) {
    std::vector<Statement> list;
    Loader loader(control, list);
    for (size_t n = 0; n < program.lines.size(); ++n)
        loader.line(program.lines[n],
                    n < program.origins.size() ? program.origins[n] : SourceLocation{});
    return list;
}

} // namespace qm
