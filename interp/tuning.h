// The interpreter's shortcuts, each with a switch. A shortcut only skips work whose result cannot
// have changed; with every switch off the interpreter takes its general path everywhere, which is
// what the differential test compares the shortcuts against.
#pragma once

namespace qm {

struct Tuning {
    // Add one flag per shortcut here (default on), and list it in setAll.
    bool planCache = true; // expression texts read once and kept (operators, literals, extents)

    void setAll(bool on) { planCache = on; }
    static Tuning reference() {
        Tuning t;
        t.setAll(false);
        return t;
    }
};

} // namespace qm
