/*
 * Runs one program on a new interpreter state, records everything it shows, and compares and
 * prints such records. runRecorded connects a RecordingHost, which sends panels, message boxes and
 * statement errors into the record and counts down stop polls so that a runaway program ends. It
 * also puts a TraceTap between the shared drawing link and a fresh Companion, so each drawing
 * message is logged with its statement and answer. After the run, whether it returned or threw,
 * stateOf turns the frames into lines, and an SVG is written only if something was sent.
 * operator== is built on differingParts, so the two always agree.
 */
#include "tests/diff/run_record.h"

#include "drawing/companion.h"
#include "fits/dopuski.h"
#include "fits/script_functions.h"
#include "interp/convert.h"
#include "interp/errors.h"
#include "interp/host.h"
#include "interp/state.h"
#include "kompas/commands.h"
#include "kompas/link.h"
#include "kompas/transport.h"
#include "text/cp1251.h"

#include <sstream>

namespace qm::diff {

namespace {

// Keeps what the interpreter shows; after a bound of stop polls it asks for the stop, so that a
// program the generator failed to bound still ends (and is reported as such).
class RecordingHost : public Host {
  public:
    explicit RecordingHost(RunRecord& r) : r_(r) {}
    StringList& panel(PanelId id) override { return id == PanelId::Text ? r_.text : r_.tech; }
    void showMessage(const std::string& t) override { r_.messages.push_back("box: " + t); }
    void statementError(const std::string& m, const SourceLocation& where,
                        const std::string& cause) override {
        r_.messages.push_back("error: " + m + " | " + where.describe() + " | " + cause);
    }
    bool stopRequested() override {
        // The first 5000 polls answer no (5000 down to 0 still passes the test); the 5001st and
        // every later one asks to stop and marks the record.
        if (--polls_ >= 0) return false;
        r_.budgetSpent = true;
        return true;
    }

  private:
    RunRecord& r_;
    long polls_ = 5000; // a poll comes every few thousand steps
};

// Records every drawing message with the statement that sent it and the companion's answer.
class TraceTap : public kompas::Transport {
  public:
    TraceTap(std::vector<std::string>& out, kompas::Transport& next) : out_(out), next_(next) {}
    std::int32_t send(std::uint32_t msgId, std::uint32_t wParam, std::uint32_t lParam,
                      const kompas::Origin& origin) override {
        // Forwards first so that the trace line can carry the companion's answer, then hands that
        // answer back unchanged to the interpreter.
        const std::int32_t answer = next_.send(msgId, wParam, lParam, origin);
        out_.push_back(kompas::traceLine(msgId, wParam, lParam) + " @" + origin.section + ":" +
                       std::to_string(origin.line) + " -> " + std::to_string(answer));
        return answer;
    }

  private:
    std::vector<std::string>& out_;
    kompas::Transport& next_;
};

std::string valueText(Kind kind, const Variant& v) {
    // The kind name and the variant's type number are part of the text, so two values that print
    // alike but differ in kind or type still compare unequal.
    return kindName(kind) + ":" + std::to_string(int(v.type)) + ":" + toText(v, '.');
}

// What the run left: the frames with their variables, arrays and stacks, the result slot and the
// stop flag (the next statements of a caller and the next run see them).
std::vector<std::string> stateOf(const CCompil& st) {
    std::vector<std::string> out;
    for (std::size_t f = 0; f < st.frames.size(); ++f) {
        const CLocalPar& fr = st.frames[f];
        // One head line per frame with its loop stack and its if stack (true as 1), e.g. "frame 0
        // loops 3 ifs 1 0", then one indented line per variable and per array.
        std::string head = "frame " + std::to_string(f) + " loops";
        for (int i : fr.loopStack)
            head += " " + std::to_string(i);
        head += " ifs";
        for (bool b : fr.ifStack)
            head += b ? " 1" : " 0";
        out.push_back(head);
        for (const CNameVar& v : fr.vars)
            out.push_back("  " + v.name + "=" + valueText(v.type, v.value));
        for (const CNameArr& a : fr.arrays) {
            std::string line = "  array " + a.name + ":";
            for (const CParamVar& e : a.elements)
                line += " " + valueText(e.type, e.value);
            out.push_back(line);
        }
    }
    out.push_back("result " + valueText(st.result.type, st.result.value));
    // Stats::add reads the second-to-last state line as the stop flag, so the order of these last
    // three lines matters.
    out.push_back(std::string("stopped ") + (st.stopped ? "1" : "0"));
    out.push_back("procedures " + std::to_string(st.procedures.size()));
    return out;
}

} // namespace

RunRecord runRecorded(const std::vector<std::string>& lines, char decimalSeparator,
                      const Tuning& tuning) {
    RunRecord r;
    RecordingHost host(r);
    Companion companion;
    TraceTap tap(r.trace, companion);
    CDopuski dopuski;
    kompas::KompasLink& link = kompas::kompasLink();
    // The tap and the companion are locals of this call, so the link uses them only for this run
    // and is detached again before returning.
    link.setTransport(&tap);
    link.lastResult = 0; // the link outlives runs; each run here starts as the first
    {
        // The interpreter state lives in this block, so it is destroyed before the link loses its
        // transport.
        CCompil st(host);
        st.decimalSeparator = decimalSeparator;
        st.tuning = tuning;
        installFitsFunctions(st, dopuski);
        kompas::installKompasCommands(st, link);
        ProgramText program;
        for (std::size_t k = 0; k < lines.size(); ++k)
            program.add(lines[k], {ru(u8"основной код"), int(k + 1)});
        // Both kinds of escaping error are caught, so the state is recorded however the run ended;
        // a ScriptError also adds where it came from.
        try {
            st.runProgram(program);
            r.outcome = "returned";
        } catch (const ScriptError& e) {
            r.outcome = std::string("escaped: ") + e.what() + " | " + e.where.describe();
        } catch (const std::exception& e) {
            r.outcome = std::string("escaped other: ") + e.what();
        }
        r.state = stateOf(st);
    }
    link.setTransport(nullptr);
    // A run that sent no drawing message leaves svg empty.
    if (!r.trace.empty()) {
        std::ostringstream svg;
        companion.writeSvg(svg);
        r.svg = svg.str();
    }
    return r;
}

bool operator==(const RunRecord& a, const RunRecord& b) {
    return differingParts(a, b).empty();
}

std::string differingParts(const RunRecord& a, const RunRecord& b) {
    std::string d;
    // Appends the name of each differing part; e.g. differing text and trace give "text,trace",
    // and an empty result means equal records.
    auto note = [&](bool differs, const char* what) {
        if (differs) d += (d.empty() ? "" : ",") + std::string(what);
    };
    note(a.text != b.text, "text");
    note(a.tech != b.tech, "tech");
    note(a.messages != b.messages, "messages");
    note(a.outcome != b.outcome, "outcome");
    note(a.state != b.state, "state");
    note(a.trace != b.trace, "trace");
    note(a.svg != b.svg, "drawing");
    note(a.budgetSpent != b.budgetSpent, "budget");
    return d;
}

std::string describe(const RunRecord& r) {
    std::ostringstream o;
    // Each list gets its title and size, then its items converted from Windows-1251 to UTF-8; the
    // SVG appears only as its byte count.
    auto list = [&](const char* title, const std::vector<std::string>& v) {
        o << title << " (" << v.size() << "):\n";
        for (const auto& s : v)
            o << "  " << cp1251ToUtf8(s) << "\n";
    };
    list("text", r.text);
    list("tech", r.tech);
    list("messages", r.messages);
    o << "outcome: " << cp1251ToUtf8(r.outcome) << "\n";
    list("state", r.state);
    list("trace", r.trace);
    o << "drawing: " << r.svg.size() << " bytes of SVG\n";
    if (r.budgetSpent) o << "(ran out of its bound of steps)\n";
    return o.str();
}

} // namespace qm::diff
