// The code editor's rules without widgets: tab contents, commits, find, the caret text, the way
// from a statement to its line, module files and the highlighting scan.
#include "project/code_syntax.h"
#include "project/code_tabs.h"
#include "project/declarations.h"
#include "project/parameters.h"
#include "project/pipeline.h"

#include "project_fixtures.h"

#include <fstream>

using namespace qm;

namespace {

// Only tab 0 is set and the rest stay default, so each case varies just the main tab.
CodeTabs tabsWithFirst(const StringList& first) {
    CodeTabs tabs;
    tabs[0] = first;
    return tabs;
}

} // namespace

// The index is zero-based and the caption one-based: index 11 gives "Unit12".
TEST(CodeTabs, CaptionsHaveTwoBlanksEachSide) {
    EXPECT_EQ(codeTabCaption(0), "  Unit1  ");
    EXPECT_EQ(codeTabCaption(11), "  Unit12  ");
}

// After prepareDeclarations on a fresh document, tab 0 holds only the generated block, and every
// other tab is empty.
TEST(CodeTabs, NewProjectShowsOnlyTheGeneratedBlock) {
    ProjectDocument doc;
    prepareDeclarations(doc); // four empty rows: no parameter
    const CodeTabs tabs = codeTabContents(doc.vizor.project);
    EXPECT_EQ(tabs[0], (StringList{declarationMarker(), "", "implementation"}));
    for (int k = 1; k < kCodeTabs; ++k)
        EXPECT_TRUE(tabs[static_cast<size_t>(k)].empty()) << k;
}

// Tab 0 joins the declarations with code[0]; code[11] appears in tab 11, and the tabs between stay
// empty.
TEST(CodeTabs, TabKPlusOneHoldsUnitK) {
    CUnitProject unit;
    unit.declarations = {"D=1; //", "implementation"};
    unit.code[0] = {"PRINT(D);"};
    unit.code[11] = {"// only unit 11"};
    const CodeTabs tabs = codeTabContents(unit);
    EXPECT_EQ(tabs[0], (StringList{"D=1; //", "implementation", "PRINT(D);"}));
    for (int k = 1; k < 11; ++k)
        EXPECT_TRUE(tabs[static_cast<size_t>(k)].empty()) << k;
    EXPECT_EQ(tabs[11], (StringList{"// only unit 11"}));
}

// The main code is what follows the first line exactly equal to "implementation". Tab 4 is checked
// in every case: other tabs pass through unchanged whatever tab 0 holds.
TEST(CodeTabs, CommitTakesTheMainCodeAfterTheFirstImplementationLine) {
    struct Case {
        const char* what;
        StringList first;
        StringList main;
    };
    // A trailing blank or a capital letter keeps a line from counting as the marker.
    const Case cases[] = {
        {"block dropped", {"x=1; //typed above", "implementation", "a;", "b;"}, {"a;", "b;"}},
        {"no implementation line", {"a;", "b;"}, {}},
        {"only the first one counts",
         {"implementation", "a;", "implementation", "b;"},
         {"a;", "implementation", "b;"}},
        {"exact text only", {"implementation ", "Implementation", "a;"}, {}},
        {"nothing after it", {"a;", "implementation"}, {}},
        {"empty tab", {}, {}},
    };
    for (const Case& c : cases) {
        CodeTabs tabs = tabsWithFirst(c.first);
        tabs[4] = {"unit 4;"};
        const auto code = committedCode(tabs);
        EXPECT_EQ(code[0], c.main) << c.what;
        EXPECT_EQ(code[4], (StringList{"unit 4;"})) << c.what;
    }
}

// commitCodeTabs returns false while the tabs give back the unit's current lists, and true once
// any list differs.
TEST(CodeTabs, CommitReplacesEveryListAndSaysWhetherAnythingChanged) {
    CUnit unit;
    unit.code[0] = {"old main;"};
    unit.code[7] = {"old unit 7;"};
    CodeTabs tabs = tabsWithFirst({"implementation", "old main;"});
    tabs[7] = {"old unit 7;"};
    EXPECT_FALSE(commitCodeTabs(unit, tabs));

    tabs[7].clear(); // the unit emptied in its tab
    tabs[2] = {"new unit 2;"};
    // Tab 7 cleared and tab 2 filled count as changes; the main code is unchanged because it still
    // follows the "implementation" line.
    EXPECT_TRUE(commitCodeTabs(unit, tabs));
    EXPECT_EQ(unit.code[0], (StringList{"old main;"}));
    EXPECT_TRUE(unit.code[7].empty());
    EXPECT_EQ(unit.code[2], (StringList{"new unit 2;"}));
}

// Only trailing spaces and tabs go; leading blanks stay, and an all-blank line becomes empty.
TEST(CodeTabs, TrailingBlanksAreTrimmed) {
    EXPECT_EQ(trimTrailingBlanks("a = 1;  \t "), "a = 1;");
    EXPECT_EQ(trimTrailingBlanks("   "), "");
    EXPECT_EQ(trimTrailingBlanks("  x"), "  x");
}

// Spans are start line, start column, end line and end column, with the end exclusive: "print(a)"
// covers columns 0 to 8. A repeated search returns the same first match, not the next one.
TEST(CodeFind, FirstOccurrenceFromTheStartEveryTime) {
    const StringList lines = {"print(a);", "x = a + b;", "print(a);"};
    const auto first = findFirst(lines, "print(a)");
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, (TextSpan{0, 0, 0, 8}));
    EXPECT_EQ(*findFirst(lines, "print(a)"), *first);
    EXPECT_EQ(*findFirst(lines, "a + b"), (TextSpan{1, 4, 1, 9}));
}

TEST(CodeFind, ComparesExactlyAndAcrossLineEnds) {
    const StringList lines = {"Print(x);", "end;"};
    EXPECT_FALSE(findFirst(lines, "print"));
    EXPECT_FALSE(findFirst(lines, ""));
    EXPECT_FALSE(findFirst({}, "x"));
    EXPECT_EQ(*findFirst(lines, ";\r\nend"), (TextSpan{0, 8, 1, 3}));
    EXPECT_EQ(*findFirst(lines, "end;"), (TextSpan{1, 0, 1, 4}));
}

// Two blanks, the line, a colon, a blank and the column, without padding to a width.
TEST(CodeCaret, TwoBlanksLineColonColumn) {
    EXPECT_EQ(caretText(12, 5), "  12: 5");
    EXPECT_EQ(caretText(1, 1), "  1: 1");
}

TEST(CodeJump, SectionsLeadToTabsAndLines) {
    const StringList first = {"D=1; //", declarationMarker(), "", "implementation", "a;", "b;"};
    struct Case {
        std::string section;
        int line;
        std::optional<int> tab, tabLine;
    };
    const Case cases[] = {
        {mainCodeSection(), 2, 0, 5},
        {declarationsSection(), 1, 0, 0},
        {"Unit1", 3, 1, 2},
        {"Unit11", 1, 11, 0},
        {"Unit12", 1, std::nullopt, 0},
        {tableSection(), 1, std::nullopt, 0},
        {"Unit1", 0, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        const auto at = editorLineOf(SourceLocation{c.section, c.line}, first);
        ASSERT_EQ(at.has_value(), c.tab.has_value()) << c.section << " " << c.line;
        if (!at) continue;
        EXPECT_EQ(at->tab, *c.tab) << c.section;
        EXPECT_EQ(at->line, *c.tabLine) << c.section;
    }
    // The main code of a tab whose "implementation" line was deleted: its own lines.
    EXPECT_EQ(editorLineOf(SourceLocation{mainCodeSection(), 2}, {"a;", "b;"})->line, 1);
}

// An extra number row is inserted at position 1, so rows no longer line up with an unchanged
// order.
TEST(CodeJump, EveryDeclarationLineLeadsToTheRowThatMadeIt) {
    ProjectDocument doc = test::fullDocument();
    doc.table.rows.insert(doc.table.rows.begin() + 1, {ru(u8"число"), "K", "2", ""});
    prepareDeclarations(doc);
    const StringList& block = doc.vizor.project.declarations;
    // The block ends with the marker, an empty line and "implementation"; those three are not
    // parameter lines.
    const int parameterLines = static_cast<int>(block.size()) - 3; // marker, empty, implementation
    ASSERT_EQ(parameterLines, 1 + 1 + 1 + 6 + 3);
    for (int line = 1; line <= parameterLines; ++line) {
        const auto row = declarationRow(doc.table, line);
        ASSERT_TRUE(row) << line;
        const std::string& name = doc.table.rows[static_cast<size_t>(*row)][ColName];
        // Every generated line names its parameter first, after "array " for the arrays.
        const std::string& text = block[static_cast<size_t>(line) - 1];
        // rfind with position 0 tests whether the line starts with the text.
        EXPECT_TRUE(text.rfind(name, 0) == 0 || text.rfind("array " + name + ";", 0) == 0)
            << line << ": " << text;
    }
    EXPECT_FALSE(declarationRow(doc.table, parameterLines + 1));
    EXPECT_FALSE(declarationRow(doc.table, 0));
}

class CodeModules : public test::ScratchFolder {};

// The file holds the lines joined with CRLF, Windows-1251 bytes and trailing blanks included, and
// loading gives the same list.
TEST_F(CodeModules, SavedLinesReadBackByteForByte) {
    const StringList lines = {ru(u8"// модуль"), "", "PRINT('a');  "};
    saveModule(file("m.qmu"), lines);
    EXPECT_EQ(readFileBytes(file("m.qmu")), joinLinesCrLf(lines));
    EXPECT_EQ(loadModule(file("m.qmu")), lines);
}

// LF, lone CR and CRLF all end a line; UTF-8 input comes back equal to the ru() form of the text.
TEST_F(CodeModules, LfAndCrLineEndsAndUtf8AreRead) {
    std::ofstream(file("lf.qmu"), std::ios::binary) << "a;\nb;\rc;\r\n";
    EXPECT_EQ(loadModule(file("lf.qmu")), (StringList{"a;", "b;", "c;"}));
    std::ofstream(file("u8.qmu"), std::ios::binary) << u8"// вал\n";
    EXPECT_EQ(loadModule(file("u8.qmu")), (StringList{ru(u8"// вал")}));
}

TEST_F(CodeModules, FilesThatCannotBeReadOrWrittenThrow) {
    EXPECT_THROW(loadModule(file("missing.qmu")), FileError);
    // A folder path cannot be read as a module.
    EXPECT_THROW(loadModule(dir.string()), FileError);
    EXPECT_THROW(saveModule(file("no/such/folder/m.qmu"), {"a;"}), FileError);
    saveModule(file("kept.qmu"), {"old;"});
    // Saving under a regular file fails, and the existing file keeps its old content.
    EXPECT_THROW(saveModule((dir / "kept.qmu" / "x").string(), {"new;"}), FileError);
    EXPECT_EQ(loadModule(file("kept.qmu")), (StringList{"old;"}));
}

namespace {

// The scan as "style:text" pieces, for readable expectations.
std::string scanned(const std::string& line, bool& inComment) {
    // Each run prints as a letter chosen by its style value, then the run's text. Text without a
    // style run does not appear.
    std::string out;
    for (const SyntaxRun& r : scanLine(line, inComment, codeKeywords())) {
        const char* name[] = {"d", "c", "n", "s", "k"};
        out += std::string(name[static_cast<int>(r.style)]) + ":" +
               line.substr(static_cast<size_t>(r.start), static_cast<size_t>(r.length)) + " ";
    }
    return out;
}

} // namespace

// Keywords match in either case, as "array" and "ARRAY" show. "x=1+y;" is one word, so its 1 is no
// number. A word after "(" still counts, an unclosed quote runs to the line end, and "//" starts a
// comment without a blank.
TEST(CodeSyntax, WordsEndAtBlanksStringsAndComments) {
    struct Case {
        std::string line, expected;
    };
    const Case cases[] = {
        {"array A; // the list", "k:array c:// the list "},
        {"ARRAY A;", "k:ARRAY "},
        {"printf('x');", "s:'x' "},
        {"x=1+y;", ""}, // one word, no number in it
        {"printf( 'x', 50 );", "s:'x' n:50 "},
        {"x = 12.5;", "n:12.5 "},
        {"x = 'open", "s:'open "},
        {"a=1;//glued comment", "c://glued comment "},
        {"end_if;/* c */else", "c:/* c */ k:else "},
        {"  implementation", "k:implementation "},
        {"else end_if next", "k:else k:end_if k:next "},
        {"SQLQuery ('a')", "s:'a' "}, // "SQLQUERY " has a blank no word holds
        {"1 /* a */ 2", "n:1 c:/* a */ n:2 "},
        {"(while", "k:while "},
    };
    for (const Case& c : cases) {
        bool inComment = false;
        EXPECT_EQ(scanned(c.line, inComment), c.expected) << c.line;
        EXPECT_FALSE(inComment) << c.line;
    }
}

TEST(CodeSyntax, BlockCommentsCarryOverLines) {
    bool inComment = false;
    EXPECT_EQ(scanned("x = 1; /* start", inComment), "n:1 c:/* start ");
    EXPECT_TRUE(inComment);
    EXPECT_EQ(scanned("  still 'comment'", inComment), "c:  still 'comment' ");
    EXPECT_TRUE(inComment);
    EXPECT_EQ(scanned("end */ if", inComment), "c:end */ k:if ");
    EXPECT_FALSE(inComment);
}

// The overlap is how many typed characters at the caret the entry begins with, ignoring case.
// "PRI" matches "printf();" in three. "printf" is more than the "print" that "print();" begins
// with, so it gives 0. After "a.", nothing matches.
TEST(CodeSyntax, CompletionTakesOverTheTypedBeginningOfTheEntry) {
    struct Case {
        std::string before, item;
        size_t overlap;
    };
    const Case cases[] = {
        {"  x = PRI", "printf();", 3}, {"a.", "print();", 0},    {"", "next;", 0},
        {"if(a); ne", "next;", 2},     {"print", "print();", 5}, {"printf", "print();", 0},
        {"end_i", "end_if;", 5},       {"e", "else;", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(completionOverlap(c.before, c.item), c.overlap) << c.before << " " << c.item;
}
