// How the programs of a series ended, to see that the generator makes programs that do real work
// and not only errors.
#pragma once

#include "tests/diff/run_record.h"

#include <map>
#include <string>
#include <vector>

namespace qm::diff {

struct Stats {
    long programs = 0;
    long clean = 0;    // ran to the end (or END_PROJECT) without a statement error
    long failed = 0;   // ended by a statement error
    long escaped = 0;  // an error left the run
    long bounded = 0;  // ended by a bound of the run (call depth, frames left behind)
    long output = 0;   // wrote three lines or more
    long drawing = 0;  // sent drawing messages
    long loops = 0;    // have a WHILE
    long calls = 0;    // declare procedures or functions
    long stopFlag = 0; // left the stop flag set
    long lines = 0;    // program lines in all
    std::map<std::string, long> causes; // of the first statement error, without names and numbers

    void add(const RunRecord& r, const std::vector<std::string>& program);
    std::string summary() const;
};

} // namespace qm::diff
