// What the code editors highlight and offer, without their widgets: the keyword and completion
// lists and the scan of one line into coloured stretches.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qm {

// The keywords of the code editor, upper case as they are compared ("SQLQUERY " keeps the blank
// it has always had, so it never matches a word).
const std::vector<std::string>& codeKeywords();
// The code editor's completion list, in the order it shows.
const std::vector<std::string>& codeCompletionItems();

// How many bytes at the end of `before` (the line up to the caret) a chosen completion entry
// takes over: the longest end that begins the entry, letters compared without case.
size_t completionOverlap(const std::string& before, const std::string& item);

enum class SyntaxStyle { Default, Comment, Number, String, Keyword };

struct SyntaxRun {
    int start = 0; // byte offset in the line
    int length = 0;
    SyntaxStyle style = SyntaxStyle::Default;
};

// The coloured stretches of one line (bytes of any ASCII-compatible encoding). A token starts
// at a non-blank: "//" comments to the line end, "/*" opens a comment that "*/" closes, possibly
// lines later (`inComment` carries it in and out), an apostrophe a string to the next
// apostrophe or the line end, a digit a number of digits and points, a letter, "_" or a
// non-ASCII byte a word that runs over every character from "!" up to a blank, an apostrophe or
// a comment; a word is a keyword when its upper case is in `keywords`. Any other character
// stands alone.
// Stretches of the default style are left out.
std::vector<SyntaxRun> scanLine(const std::string& line, bool& inComment,
                                const std::vector<std::string>& keywords);

} // namespace qm
