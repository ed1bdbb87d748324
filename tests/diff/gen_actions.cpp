// Statements that act: arrays, calls, output, drawing, failures on purpose and names that change
// what they mean during a run.
#include "tests/diff/generator.h"

#include "text/cp1251.h"

#include <algorithm>

namespace qm::diff {

void Generator::arrayStatement(const Context& c) {
    const bool hasAr = c.routine >= 0 &&
                       std::find(paramNames_.begin(), paramNames_.end(), "AR") != paramNames_.end();
    const std::string arr = hasAr && chance(50) ? "AR" : (chance(50) ? "M" : "V");
    const int r = pick(100);
    if (r < 40) {
        emit(c, arr + "[SIZE(" + arr + ")]=" + numExpr(c, 1));
    } else if (r < 75) {
        emit(c, arr + "[" + std::to_string(pick(3)) + "]=" + numExpr(c, 2));
    } else if (r < 85) {
        // Z is the array that is declared again, copied over and emptied
        if (c.routine >= 0)
            emit(c, std::string(chance(70) ? "L_VAR " : "") + "ARRAY Z");
        else
            emit(c, "ARRAY Z");
        emit(c, "Z[0]=" + (chance(50) ? numExpr(c, 1) : strExpr(c, 1)));
    } else if (r < 95) {
        emit(c, std::string("Z=") + (chance(70) ? arr : "3"));
    } else {
        emit(c, arr + "[" + std::to_string(5 + pick(3)) + "]=1"); // beyond the end: ignored
    }
}

void Generator::callStatement(Context& c) {
    const int k = callable(c, false);
    if (k < 0) {
        output(c);
        return;
    }
    Routine& r = routines_[size_t(k)];
    if (!r.declared && k != c.routine) { // not yet registered: a command matching nothing
        emit(c, r.name + "(" + std::to_string(pick(3)) + ")");
        return;
    }
    if (c.cost && k != c.routine) *c.cost += c.mult * r.cost;
    std::string args = arguments(c, k, 1);
    if (args.empty() && chance(50))
        emit(c, r.name);
    else
        emit(c, r.name + "(" + args + ")");
}

void Generator::output(const Context& c) {
    static const std::vector<std::string> cmds{"PRINTF", "PRINTF", "PRINT", "PRINT_T", "PRINTF_T"};
    if (chance(2)) {
        emit(c, "SHOWMESSAGE(" + strExpr(c, 1) + ")");
        return;
    }
    const std::string& cmd = oneOf(cmds);
    emit(c, cmd + "(" + (chance(55) ? numExpr(c, 2) : strExpr(c, 2)) + ")");
}

void Generator::drawing(const Context& c) {
    const int r = pick(100);
    auto n = [&] { return numExpr(c, 1); };
    if (r < 40)
        emit(c, "KSLINESEG(" + n() + "," + n() + "," + n() + "," + n() + "," +
                    std::to_string(1 + pick(3)) + ")");
    else if (r < 65)
        emit(c, "KSCIRCLE(" + n() + "," + n() + "," + std::to_string(1 + pick(20)) + ",1)");
    else if (r < 75)
        emit(c, "KSARCBYANGLE(" + n() + "," + n() + ",5," + n() + ",90,1,1)");
    else if (r < 85)
        emit(c, "KSLINESEG(" + n() + "," + n() + ")"); // the missing ones repeat the last
    else
        emit(c, std::string(chance(50) ? "X" : "Y") + "=KSGETREF");
}

// Statements that fail, or stop the run in a quieter way.
void Generator::failure(const Context& c) {
    static const std::vector<std::string> bad{"PRINTF(QQ1)",
                                              "X=NUMTOSTR('abc')",
                                              "X=M[SIZE(M)+5]",
                                              "X=1/0",
                                              "X=SQRT(-1)",
                                              "X=3000000000",
                                              "X=2147483647+K",
                                              "X=LOG(0)",
                                              "X=()",
                                              "PRINTF(S*2)",
                                              "X=POW('a',2)",
                                              "X=M[-1]",
                                              "PRINTF(1.2.3)",
                                              "X=2147483647*K*K",
                                              "PRINTF(SIN)",
                                              "X=NUMTOSTR(S)",
                                              "IF('a'<'b')",
                                              "ELSE",
                                              "X=M[",
                                              "X=DIMTOSTR(50,'h',7)",
                                              "X=LIMITKVALITET(100,0.08)"};
    const std::string& s = oneOf(bad);
    if (s.rfind("IF(", 0) == 0) {
        emit(c, s);
        Context in = c;
        in.depth++;
        emit(in, "PRINTF('compared')");
        emit(c, "END_IF");
    } else if (c.loops == 0 && chance(15)) {
        emit(c, "CONTINUE"); // no loop open in this frame
    } else if (chance(10) && !routines_.empty()) {
        const Routine& r = routines_[size_t(pick(int(routines_.size())))];
        if (r.declared && (c.routine < 0 || &r < &routines_[size_t(c.routine)]))
            emit(c, r.name + "(1,2,3,4,5)"); // more arguments than parameters
        else
            emit(c, s);
    } else {
        emit(c, s);
    }
}

// Names that mean something else after a statement has run: a scalar named like a function
// (read instead of calling it in expressions, while a call statement still calls), a local
// shadowing a global, an array declared under a scalar's name.
void Generator::nameChange(const Context& c) {
    const int r = pick(100);
    if (r < 40 && !routines_.empty()) {
        const Routine& f = routines_[size_t(pick(int(routines_.size())))];
        emit(c, f.name + "=" + numExpr(c, 1));
    } else if (r < 60 && c.routine >= 0) {
        emit(c, std::string("L_VAR ") + (chance(50) ? "A" : "S") + "=" + numExpr(c, 1));
    } else if (r < 75) {
        emit(c, std::string("ARRAY ") + (chance(50) ? "X" : "K"));
    } else if (r < 90 && chance(20)) {
        emit(c, std::string(chance(50) ? "A" : "B") + "=" + strExpr(c, 1)); // a number turns text
    } else {
        emit(c, "NEWV" + std::to_string(pick(3)) + "=" + numExpr(c, 1)); // a new name
    }
}

} // namespace qm::diff
