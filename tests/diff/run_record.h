// One run of a program on a fresh interpreter, drawing companion and limits-and-fits object, and
// everything it showed: the panels, the messages with their locations, how it ended, the state it
// left, and the drawing messages with their answers.
#pragma once

#include "interp/tuning.h"

#include <string>
#include <vector>

namespace qm::diff {

struct RunRecord {
    std::vector<std::string> text, tech; // the two panels
    std::vector<std::string> messages;   // message boxes, statement errors with place and cause
    std::string outcome;                 // how runProgram ended
    std::vector<std::string> state;      // frames, variables, arrays, result, stop flag
    std::vector<std::string> trace;      // drawing messages, their statements and answers
    std::string svg;                     // the drawing as the companion made it
    bool budgetSpent = false;            // the program ran past the bound of stop polls
};

// Runs the program lines (Windows-1251, the main code) with the given shortcuts. Must run on a
// thread with a large stack (deep recursion up to the interpreter's bound on call depth).
RunRecord runRecorded(const std::vector<std::string>& lines, char decimalSeparator,
                      const Tuning& tuning);

bool operator==(const RunRecord& a, const RunRecord& b);
inline bool operator!=(const RunRecord& a, const RunRecord& b) {
    return !(a == b);
}

// The record as UTF-8 text, one item a line, for the report of a difference.
std::string describe(const RunRecord& r);

// Which parts of two records differ ("text", "messages", ...), comma-separated.
std::string differingParts(const RunRecord& a, const RunRecord& b);

} // namespace qm::diff
