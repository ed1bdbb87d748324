/*
 * Tallies how the runs of a series ended and writes a text summary. add classifies one run from
 * its record and its program text. It looks at the statement errors among the messages, the
 * outcome, the panels, the trace, the stop line of the state, and the words in the program that
 * mark loops and routines. summary turns the counts into shares of all programs and lists the
 * commonest causes of the first error.
 */
#include "tests/diff/stats.h"

#include "text/cp1251.h"

#include <algorithm>
#include <sstream>

namespace qm::diff {

namespace {

bool contains(const std::vector<std::string>& lines, const char* what) {
    for (const auto& l : lines)
        if (l.find(what) != std::string::npos) return true;
    return false;
}

// The cause of an error message with its digits and quoted parts blanked, so that causes of one
// kind count together.
std::string causeKind(const std::string& message) {
    // The cause is what follows the last " | ". A quote flips the quoted state and is kept, while
    // what lies between quotes and each digit outside them is dropped; e.g. "bad index 7 in 'A'"
    // becomes "bad index  in ''".
    std::string cause = message.substr(message.rfind(" | ") + 3), kind;
    bool quoted = false;
    for (char ch : cause) {
        if (ch == '\'')
            quoted = !quoted, kind += ch;
        else if (!quoted && !(ch >= '0' && ch <= '9'))
            kind += ch;
    }
    return kind;
}

} // namespace

void Stats::add(const RunRecord& r, const std::vector<std::string>& program) {
    ++programs;
    lines += long(program.size());
    bool error = false, bound = false;
    for (const auto& m : r.messages) {
        if (m.rfind("error: ", 0) != 0) continue;
        // Only the first statement error of a run is counted in causes; later errors are checked
        // only for a bound.
        if (!error) ++causes[causeKind(m)];
        error = true;
        // An error about too deep a recursion or about scopes marks the run as ended by a bound,
        // which counts in bounded instead of failed.
        if (m.find(ru(u8"слишком глубокая рекурсия")) != std::string::npos ||
            m.find(ru(u8"областей видимости")) != std::string::npos)
            bound = true;
    }
    const bool escapedRun = r.outcome != "returned";
    // These counts overlap: a run with a statement error that also escaped counts in failed and in
    // escaped.
    clean += !error && !escapedRun;
    failed += error && !bound;
    bounded += bound;
    escaped += escapedRun;
    output += r.text.size() + r.tech.size() >= 3;
    drawing += !r.trace.empty();
    // An empty state is skipped, since it has no second-to-last line to read.
    stopFlag += !r.state.empty() && r.state[r.state.size() - 2] == "stopped 1";
    // the generator writes WHILE and the declarations upper- or lower-case
    loops += contains(program, "WHILE(") || contains(program, "while(");
    calls += contains(program, "PROCEDURE ") || contains(program, "FUNCTION ") ||
             contains(program, "procedure ") || contains(program, "function ");
}

std::string Stats::summary() const {
    std::ostringstream o;
    auto share = [&](const char* what, long n) {
        // A share is taken of all programs and is 0 when there are none; e.g. 30 of 120 prints 25
        // %.
        o << "  " << what << ": " << n << " (" << (programs ? 100.0 * n / programs : 0) << " %)\n";
    };
    share("ran to the end without a statement error", clean);
    share("ended by a statement error", failed);
    share("ended by a bound of the run", bounded);
    share("an error left the run", escaped);
    share("left the stop flag set", stopFlag);
    share("wrote three lines or more", output);
    share("drew", drawing);
    share("have a loop", loops);
    share("declare routines", calls);
    // Counts are negated so that an ascending sort puts the commonest first and breaks ties by the
    // cause's text; at most 12 are printed.
    std::vector<std::pair<long, std::string>> top;
    for (const auto& [cause, n] : causes)
        top.emplace_back(-n, cause);
    std::sort(top.begin(), top.end());
    o << "  the commonest first errors:\n";
    for (std::size_t k = 0; k < top.size() && k < 12; ++k)
        o << "    " << -top[k].first << "  " << cp1251ToUtf8(top[k].second) << "\n";
    o << "  lines per program: " << (programs ? double(lines) / programs : 0) << "\n";
    return o.str();
}

} // namespace qm::diff
