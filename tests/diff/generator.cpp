// The statements of a random program. Every WHILE has a counter of its own that the first
// statement of its body steps, so no BREAK, CONTINUE or error can skip it; recursion is bounded by
// a depth parameter; a cost estimate keeps the work of one program small.
#include "tests/diff/generator.h"

#include "text/cp1251.h"

#include <algorithm>
#include <cctype>

namespace qm::diff {

namespace {

// Lower-cases the code outside quoted texts (the loader upper-cases it again).
std::string lowerOutsideQuotes(const std::string& s) {
    std::string r = s;
    bool quoted = false;
    for (char& ch : r) {
        if (ch == '\'') quoted = !quoted;
        if (!quoted) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return r;
}

// RETURN and its expression; the loader would join "RETURN -1" into "RETURN-1", no RETURN at all.
std::string returnOf(const std::string& expr) {
    return expr[0] == '-' ? "RETURN(" + expr + ")" : "RETURN " + expr;
}

} // namespace

GeneratedProgram generateProgram(std::uint64_t seed) {
    return Generator(seed).run();
}

GeneratedProgram Generator::run() {
    GeneratedProgram p;
    if (chance(10)) p.decimalSeparator = ',';
    lowerCase_ = chance(15);
    prelude();
    const int count = pick(6);
    for (int k = 0; k < count; ++k) {
        Routine r;
        r.function = chance(60);
        r.name = std::string(r.function ? "F" : "P") + std::to_string(k + 1);
        r.recursive = chance(30);
        r.params = (r.recursive ? 1 : 0) + pick(3);
        routines_.push_back(r);
    }
    long mainCost = 0;
    Context c;
    c.cost = &mainCost;
    // Declarations interleaved with main code: a call before its declaration does nothing.
    for (int k = 0; k < count; ++k) {
        if (chance(20)) block(c, 1 + pick(3));
        declareRoutine(k);
    }
    if (chance(2)) {
        emit(c, "FUNCTION DOWN(N)");
        emit(c, "RETURN DOWN(N+1)");
        emit(c, "END");
        emit(c, "X=DOWN(1)");
    }
    block(c, 4 + pick(12));
    if (chance(30)) emit(c, "PRINTF('end: '+STR(A)+' '+STR(X)+' '+S)");
    p.lines = std::move(out_);
    if (lowerCase_)
        for (auto& l : p.lines)
            l = lowerOutsideQuotes(l);
    return p;
}

void Generator::emit(const Context& c, const std::string& s) {
    std::string line(static_cast<std::size_t>(c.depth + (c.routine >= 0 ? 1 : 0)) * 2, ' ');
    const bool declaration = s.rfind("PROCEDURE ", 0) == 0 || s.rfind("FUNCTION ", 0) == 0;
    line += (declaration ? s : spaced(s)) + ";";
    if (chance(3)) line += " // " + oneOf(std::vector<std::string>{"note", "x'y", ru(u8"шаг")});
    out_.push_back(line);
    if (c.cost) *c.cost += c.mult;
}

// Globals every program starts with: numbers, texts and two arrays of three elements.
void Generator::prelude() {
    Context c;
    emit(c, "A=" + numLiteral());
    emit(c, "B=" + numLiteral());
    emit(c, "X=0");
    emit(c, "Y=" + numLiteral());
    emit(c, "K=" + std::to_string(1 + pick(5)));
    emit(c, "S=" + strLiteral());
    emit(c, "T=" + strLiteral());
    for (const char* arr : {"M", "V"}) {
        emit(c, std::string("ARRAY ") + arr);
        for (int k = 0; k < 3; ++k)
            emit(c, std::string(arr) + "[" + std::to_string(k) + "]=" + numLiteral());
    }
    if (chance(30)) emit(c, "ARRAY Z");
}

void Generator::declareRoutine(int k) {
    Routine& r = routines_[size_t(k)];
    paramNames_.clear();
    if (r.recursive) paramNames_.push_back("N");
    static const std::vector<std::string> pool{"U", "W", "A", "Q", "AR"};
    while (int(paramNames_.size()) < r.params) {
        const std::string& n = oneOf(pool);
        if (std::find(paramNames_.begin(), paramNames_.end(), n) == paramNames_.end())
            paramNames_.push_back(n);
    }
    std::string head = (r.function ? "FUNCTION " : "PROCEDURE ") + r.name;
    if (!paramNames_.empty() || chance(50)) {
        head += "(";
        for (size_t i = 0; i < paramNames_.size(); ++i)
            head += (i ? "," : "") + paramNames_[i];
        head += ")";
    }
    long cost = 0;
    Context c;
    c.routine = k;
    c.cost = &cost;
    r.names = paramNames_;
    selfCalls_ = 0;
    emit(Context{}, head);
    if (r.recursive) {
        emit(c, "IF(N<1)");
        Context in = c;
        in.depth++;
        in.guard = true;
        if (r.function)
            emit(in, returnOf(numExpr(in, 1)));
        else
            emit(in, "RETURN(0)");
        emit(c, "END_IF");
    }
    Context first = c; // L1 does not exist yet
    first.guard = true;
    emit(c, "L_VAR L1=" + numExpr(first, 1));
    block(c, 1 + pick(r.recursive ? 3 : 6));
    if (r.function && !chance(12)) emit(c, returnOf(numExpr(c, 2)));
    emit(Context{}, "END");
    r.cost = r.recursive ? cost * 16 : cost;
    r.declared = true;
    paramNames_.clear();
}

void Generator::block(Context c, int count) {
    for (int k = 0; k < count; ++k)
        statement(c);
}

void Generator::statement(Context& c) {
    const int r = pick(100);
    const bool nest = c.depth < 3;
    if (r < 22)
        assignment(c);
    else if (r < 32 && nest)
        ifStatement(c);
    else if (r < 42 && nest)
        whileStatement(c);
    else if (r < 47)
        loopControl(c);
    else if (r < 57)
        arrayStatement(c);
    else if (r < 67)
        callStatement(c);
    else if (r < 85)
        output(c);
    else if (r < 90)
        drawing(c);
    else if (r < 94)
        nameChange(c);
    else if (r < 97 && chance(20))
        failure(c);
    else if (r < 98 && c.routine >= 0 && routines_[size_t(c.routine)].function)
        emit(c, returnOf(numExpr(c, 1)));
    else if (r < 98 && c.routine < 0 && chance(20))
        emit(c, "END_PROJECT");
    else
        assignment(c);
}

void Generator::ifStatement(Context c) {
    emit(c, "IF(" + condition(c) + ")");
    Context in = c;
    in.depth++;
    block(in, 1 + pick(3));
    if (chance(50)) {
        emit(c, "ELSE");
        block(in, 1 + pick(3));
    }
    emit(c, "END_IF");
}

// WHILE(Cn<bound); Cn=Cn+1; ...; NEXT. The counter is local inside a routine.
void Generator::whileStatement(Context c) {
    const std::string counter = "C" + std::to_string(++loopCounter_);
    const int bound = 1 + pick(4);
    emit(c, (c.routine >= 0 ? "L_VAR " : "") + counter + "=0");
    std::string cond = counter + "<" + std::to_string(bound);
    Context test = c; // the condition runs once more than the body
    test.mult = c.mult * (bound + 1);
    if (chance(20)) cond = "(" + cond + ")AND(" + condition(test) + ")";
    emit(c, "WHILE(" + cond + ")");
    Context in = c;
    in.depth++;
    in.loops++;
    in.mult *= bound;
    in.counter = loopCounter_;
    emit(in, counter + "=" + counter + "+1");
    block(in, 1 + pick(4));
    emit(c, "NEXT");
}

void Generator::loopControl(const Context& c) {
    if (c.loops == 0) {
        assignment(c);
        return;
    }
    const char* word = chance(50) ? "BREAK" : "CONTINUE";
    if (chance(25)) {
        emit(c, word);
        return;
    }
    Context in = c;
    in.depth++;
    emit(c, "IF(" + condition(c) + ")");
    emit(in, word);
    emit(c, "END_IF");
}

void Generator::assignment(const Context& c) {
    static const std::vector<std::string> nums{"A", "B", "X", "Y", "K"};
    const int r = pick(100);
    if (c.routine >= 0 && r < 25) {
        const char* local = chance(50) ? "L1" : "L2";
        emit(c, std::string(chance(40) ? "L_VAR " : "") + local + "=" + numExpr(c, 2));
    } else if (r < 70) {
        const std::string& n = oneOf(nums);
        if (chance(40))
            emit(c, n + "=" + n + (chance(70) ? "+" : "-") + numExpr(c, 1));
        else
            emit(c, n + "=" + numExpr(c, 2));
    } else if (r < 95) {
        emit(c, std::string(chance(50) ? "S" : "T") + "=" + strExpr(c, 2));
    } else if (c.routine < 0) {
        emit(c, "L_VAR A=" + numExpr(c, 1)); // at top level a second A that is never read
    } else {
        emit(c, "X = " + numExpr(c, 1)); // a variable named "X " that reads of X never find
    }
}

} // namespace qm::diff
