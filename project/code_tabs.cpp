/*
 * Converts between the project's code lists and the editor's twelve tab texts, and maps search
 * hits and run locations to tab positions. The first tab joins the generated declarations with the
 * main code. The first "implementation" line is what committedCode cuts at and what editorLineOf
 * counts from.
 */
#include "project/code_tabs.h"

#include "project/pipeline.h"
#include "text/lines.h"

namespace qm {

std::string codeTabCaption(int tab) {
    return "  Unit" + std::to_string(tab + 1) + "  ";
}

CodeTabs codeTabContents(const CUnitProject& unit) {
    CodeTabs tabs;
    tabs[0] = unit.declarations;
    tabs[0].insert(tabs[0].end(), unit.code[0].begin(), unit.code[0].end());
    for (int k = 1; k < kCodeTabs; ++k)
        tabs[static_cast<size_t>(k)] = unit.code[static_cast<size_t>(k)];
    return tabs;
}

int implementationLine(const StringList& tab) {
    for (size_t i = 0; i < tab.size(); ++i)
        if (tab[i] == "implementation") return static_cast<int>(i);
    return -1;
}

std::array<StringList, kCodeTabs> committedCode(const CodeTabs& tabs) {
    std::array<StringList, kCodeTabs> code = tabs;
    code[0].clear();
    const int impl = implementationLine(tabs[0]);
    if (impl >= 0) code[0].assign(tabs[0].begin() + impl + 1, tabs[0].end());
    return code;
}

bool commitCodeTabs(CUnit& unit, const CodeTabs& tabs) {
    std::array<StringList, kCodeTabs> code = committedCode(tabs);
    // Comparing before assigning lets the caller tell a real edit from tabs returned unchanged.
    if (code == unit.code) return false;
    unit.code = std::move(code);
    return true;
}

std::string trimTrailingBlanks(std::string line) {
    size_t end = line.find_last_not_of(" \t");
    // npos means the line is empty or all blanks, and it becomes empty.
    line.erase(end == std::string::npos ? 0 : end + 1);
    return line;
}

namespace {

// The line and column of a byte offset of the text joined by CR LF; an offset inside a line end
// counts as the start of the next line.
void placeOffset(const StringList& lines, size_t offset, int& line, int& column) {
    size_t start = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const size_t len = lines[i].size();
        // The <= keeps an offset just past a line's last byte on that line, which the end of a
        // match needs.
        if (offset <= start + len) {
            line = static_cast<int>(i);
            column = static_cast<int>(offset - start);
            return;
        }
        start += len + 2;
        if (offset < start) {
            line = static_cast<int>(i) + 1;
            column = 0;
            return;
        }
    }
    // An offset beyond the joined text lands one line past the last.
    line = static_cast<int>(lines.size());
    column = 0;
}

} // namespace

std::optional<TextSpan> findFirst(const StringList& lines, const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::string whole;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) whole += "\r\n";
        whole += lines[i];
    }
    const size_t at = whole.find(text);
    if (at == std::string::npos) return std::nullopt;
    TextSpan span;
    placeOffset(lines, at, span.line, span.column);
    placeOffset(lines, at + text.size(), span.endLine, span.endColumn);
    return span;
}

std::string caretText(int line, int column) {
    return "  " + std::to_string(line) + ": " + std::to_string(column);
}

std::optional<TabLine> editorLineOf(const SourceLocation& where, const StringList& firstTab) {
    if (!where.known()) return std::nullopt;
    const int line = where.line - 1;
    if (where.section == declarationsSection()) return TabLine{0, line};
    if (where.section == mainCodeSection()) {
        // The main code starts after the first tab's "implementation" line; without one the
        // tab's own lines are the best guess.
        const int impl = implementationLine(firstTab);
        return TabLine{0, impl >= 0 ? impl + 1 + line : line};
    }
    for (int k = 1; k < kCodeTabs; ++k)
        if (where.section == "Unit" + std::to_string(k)) return TabLine{k, line};
    return std::nullopt;
}

std::optional<int> declarationRow(const InputTable& table, int line) {
    int first = 1; // the block line where the current row's lines start
    for (size_t r = 0; r < table.rows.size(); ++r) {
        const std::string& type = table.rows[r][ColType];
        int count = 0;
        if (type == kindText(KindDecimal) || type == kindText(KindStr))
            count = 1;
        else if (type == kindText(KindSh))
            count = 3;
        else if (type == kindText(KindRazmer))
            count = 6;
        if (line >= first && line < first + count) return static_cast<int>(r);
        first += count;
    }
    return std::nullopt;
}

StringList loadModule(const std::string& path) {
    return readLineFile(path);
}

void saveModule(const std::string& path, const StringList& lines) {
    writeLineFile(path, lines);
}

} // namespace qm
