// The code editor's rules without its widgets: what the twelve tabs show, how their texts go
// back into the project, the search, the caret text, the way from a statement to its line and
// the module files.
#pragma once

#include "interp/host.h"
#include "project/model.h"
#include "project/table.h"

#include <array>
#include <optional>
#include <string>

namespace qm {

constexpr int kCodeTabs = 12;
using CodeTabs = std::array<StringList, kCodeTabs>;

// "  Unit1  " .. "  Unit12  " for tab index 0..11.
std::string codeTabCaption(int tab);

// What the tabs show when the editor opens: the first tab the declaration block followed by the
// main code, tab k+1 the unit code[k].
CodeTabs codeTabContents(const CUnitProject& unit);

// The first line of `tab` that is exactly "implementation", or -1.
int implementationLine(const StringList& tab);

// The code lists the tabs give: from the first tab only the lines after its first
// "implementation" line (the block above is generated anew; no such line, no main code), the
// other tabs as they are.
std::array<StringList, kCodeTabs> committedCode(const CodeTabs& tabs);

// Takes the tabs into the project's code; true when that changed any line.
bool commitCodeTabs(CUnit& unit, const CodeTabs& tabs);

// A line as the editor hands it out: blanks and tabs at its end removed.
std::string trimTrailingBlanks(std::string line);

// A stretch of text by 0-based lines and byte columns; the end is just past its last byte.
struct TextSpan {
    int line = 0;
    int column = 0;
    int endLine = 0;
    int endColumn = 0;
    bool operator==(const TextSpan& o) const {
        return line == o.line && column == o.column && endLine == o.endLine &&
               endColumn == o.endColumn;
    }
};

// The find command: the first occurrence of `text` in the lines joined by CR LF, compared byte
// for byte; nullopt for an empty text or none. Always from the start, never from the caret.
std::optional<TextSpan> findFirst(const StringList& lines, const std::string& text);

// The caret panel of the status bar: two blanks, the line, ": " and the column (1-based).
std::string caretText(int line, int column);

// Where the editor shows a statement of a run: tab index and 0-based line.
struct TabLine {
    int tab = 0;
    int line = 0;
};

// The tab and line of a statement located by its section ("Unit1".."Unit11", the main code, the
// declarations) and 1-based line; the main code counts from the first tab's "implementation"
// line. nullopt for a location no tab shows.
std::optional<TabLine> editorLineOf(const SourceLocation& where, const StringList& firstTab);

// The 0-based data row of the table whose generated lines hold `line` (1-based) of the
// declaration block; nullopt for the marker lines after the last parameter.
std::optional<int> declarationRow(const InputTable& table, int line);

// Module files (*.qmu): the lines of one tab, Windows-1251 with CR LF. Both throw FileError.
StringList loadModule(const std::string& path);
void saveModule(const std::string& path, const StringList& lines);

} // namespace qm
