// The interpreter's shortcuts, each with a switch. A shortcut only skips work whose result cannot
// have changed; with every switch off the interpreter takes its general path everywhere, which is
// what the differential test compares the shortcuts against.
#pragma once

namespace qm {

struct Tuning {
    // Add one flag per shortcut here (default on), and list it in setAll.
    bool planCache = true;   // expression texts read once and kept (operators, literals, extents)
    bool globalCache = true; // the global variable a name or an assignment found, kept for the run
    // flat numeric expressions, conditions, calls FUNC(...) with flat arguments and numeric
    // arguments worked out without token lists
    bool numericPath = true;
    // what the names of such an expression mean and its flat evaluation, and that an assignment's
    // name is no array, kept per shapes of the frames
    bool nameCache = true;
    bool jumpCache = true;     // where IF, ELSE, WHILE and BREAK jump to, found once per run
    bool appendInPlace = true; // NAME=NAME+... joins to the variable's long text without a copy
    bool callCache = true; // which procedure a statement calls, found once per run and list size

    void setAll(bool on) {
        planCache = globalCache = numericPath = nameCache = jumpCache = callCache = appendInPlace =
            on;
    }
    static Tuning reference() {
        Tuning t;
        t.setAll(false);
        return t;
    }
};

} // namespace qm
