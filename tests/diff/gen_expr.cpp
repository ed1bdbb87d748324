// Expressions and conditions of random programs: numbers, texts, elements, built-in functions and
// calls of user functions within the cost budget.
#include "tests/diff/generator.h"

#include "text/cp1251.h"

#include <algorithm>

namespace qm::diff {

std::string Generator::numLiteral() {
    static const std::vector<std::string> odd{"0",   "2.5", "0.1",    "1.5",     "100", "0.25",
                                              "3.0", "12",  "0.0001", "1000000", "7",   "0.5"};
    // With chance(70) the literal is pick(10) as text; otherwise it comes from a pool that mixes
    // integers, fractions, a very small and a large value, and "3.0".
    if (chance(70)) return std::to_string(pick(10));
    return oneOf(odd);
}

std::string Generator::strLiteral() {
    // The pool puts ';' and '//' inside quotes, which emit also writes as the statement end and
    // the comment mark. It also has an empty text, doubled blanks, texts that look like numbers
    // with either decimal separator, and Cyrillic texts given to ru.
    static const std::vector<std::string> pool{"'ab'",
                                               "'x'",
                                               "''",
                                               "'Hello  World'",
                                               "'a;b'",
                                               "'x//y'",
                                               "'it`s'",
                                               "'12.5'",
                                               "'3,5'",
                                               "'A=1'",
                                               "'" + ru(u8"вал №") + "'",
                                               "'" + ru(u8"Шаг") + "'",
                                               "'q'",
                                               "'7'"};
    return oneOf(pool);
}

std::string Generator::numExpr(const Context& c, int depth) {
    std::string e = numAtom(c, depth);
    if (depth <= 0) return e;
    // "+", "-" and "*" appear twice and "/" once, so division is drawn less often.
    static const std::vector<std::string> ops{"+", "-", "*", "/", "+", "-", "*"};
    // At depth 0 the atom is returned alone. Otherwise pick(3) terms are added, each built at
    // depth - 1, so nesting shrinks by one level per step.
    const int terms = pick(3);
    for (int k = 0; k < terms; ++k) {
        const std::string& op = oneOf(ops);
        // a divisor is mostly a number that is not zero; now and then anything
        e += op + (op == "/" && chance(95) ? std::to_string(1 + pick(9)) : numAtom(c, depth - 1));
    }
    // Wrapping the expression and applying one more operator exercises precedence, for example
    // "A+2" becomes "(A+2)*K".
    if (chance(15)) e = "(" + e + ")" + oneOf(ops) + numAtom(c, depth - 1);
    // The minus applies to the whole text; returnOf puts such text in parentheses.
    if (chance(5)) e = "-" + e;
    return e;
}

std::string Generator::numAtom(const Context& c, int depth) {
    // r selects by ranges, and branches that need depth > 0 fall through. At depth 0, r = 70 skips
    // the call, builtin and parenthesis branches and yields "PI", as does every r from 62 to 95.
    const int r = pick(100);
    if (r < 25) return numLiteral();
    if (r < 50) {
        std::vector<std::string> names{"A", "B", "X", "Y", "K"};
        if (c.routine >= 0) {
            // L1 is left out while guard is set, because it is not yet declared in the L1
            // initialiser or in the recursion guard's body.
            if (!c.guard) names.push_back("L1");
            for (const auto& p : paramNames_)
                if (p != "AR") names.push_back(p);
        }
        // Cn belongs to the innermost enclosing WHILE, whose body steps it before any other
        // statement, so it is always assigned here.
        if (c.counter > 0) names.push_back("C" + std::to_string(c.counter));
        return oneOf(names);
    }
    if (r < 62) return element(c, depth);
    if (r < 75 && depth > 0) {
        std::string call = callExpr(c, depth - 1);
        // An empty text means no function fits; r then falls through to the builtin branch.
        if (!call.empty()) return call;
    }
    if (r < 88 && depth > 0) return builtin(c, depth - 1);
    if (r < 94 && depth > 0) return "(" + numExpr(c, depth - 1) + ")";
    if (r < 96) return "PI";
    if (r < 98 && c.routine >= 0 && chance(10))
        return "L2"; // exists only once assigned in this activation
    return numLiteral();
}

std::string Generator::element(const Context& c, int depth) {
    std::string arr = chance(50) ? "M" : "V";
    // AR is used only inside a routine whose parameters include it.
    if (c.routine >= 0 && chance(40) &&
        std::find(paramNames_.begin(), paramNames_.end(), "AR") != paramNames_.end())
        arr = "AR";
    const int r = pick(100);
    // pick(3) indexes within the three elements that the prelude gives M and V.
    if (r < 60) return arr + "[" + std::to_string(pick(3)) + "]";
    // SIZE - 1 reads the last element, however far the array has grown.
    if (r < 72) return arr + "[SIZE(" + arr + ")-1]";
    if (r < 88) return "SIZE(" + arr + ")";
    if (r < 96 && c.counter > 0) return arr + "[INT(C" + std::to_string(c.counter) + "/2)]";
    if (r < 97 && depth > 0) // may fall outside
        return arr + "[INT(ABS(" + numExpr(c, 0) + "))-INT(ABS(" + numExpr(c, 0) + "))]";
    if (r < 98 && c.counter > 0) return arr + "[C" + std::to_string(c.counter) + "]";
    // K starts at 1 + pick(5) in the prelude, but later assignments may change it.
    if (r < 99) return arr + "[K-1]";
    return arr + "[" + std::to_string(pick(3)) + "]";
}

std::string Generator::builtin(const Context& c, int depth) {
    // x is built before the case is drawn; cases 7 and 10 ignore it. ABS and +1 keep the arguments
    // of SQRT, LOG and LOG10 in their domains.
    const std::string x = numExpr(c, depth);
    switch (pick(16)) {
    case 0:
        return "ABS(" + x + ")";
    case 1:
        return "INT(" + x + ")";
    case 2:
        return "FLOOR(" + x + ")";
    case 3:
        return "SQRT(ABS(" + x + "))";
    case 4:
        return "SIN(" + x + ")";
    case 5:
        return "COSA(" + x + ")";
    case 6:
        return "POW(" + x + "," + std::to_string(pick(3)) + ")";
    case 7:
        return "SIZE(" + strAtom(c, depth) + ")";
    case 8:
        return "NUMTOSTR(STR(" + x + "))";
    case 9:
        return "LOG(ABS(" + x + ")+1)";
    case 10:
        return "EXP(" + std::to_string(pick(4)) + ")";
    case 11:
        return "A_TANA(" + x + ")";
    case 12:
        return "POW(" + x + ",0.5)";
    case 13:
        return "ATAN(" + x + ")";
    case 14:
        return "LOG10(ABS(" + x + ")+1)";
    default:
        return "TAN(" + x + ")";
    }
}

// Inside a routine only earlier routines, or itself, qualify, which rules out mutual recursion. A
// self call needs a recursive routine, mult 1, no guard and fewer than two self calls so far. At
// top level an undeclared routine qualifies only with chance(8).
int Generator::callable(const Context& c, bool functionsOnly) {
    std::vector<int> ok;
    const long budget = c.routine >= 0 ? routineBudget : mainBudget;
    const long used = c.cost ? *c.cost : 0;
    for (int k = 0; k < int(routines_.size()); ++k) {
        const Routine& r = routines_[size_t(k)];
        if (functionsOnly && !r.function) continue;
        if (c.routine >= 0) {
            if (k > c.routine) continue;
            if (k == c.routine && (!r.recursive || c.mult != 1 || c.guard || selfCalls_ >= 2))
                continue;
        } else if (!r.declared && !chance(8)) {
            continue; // a call before the declaration, now and then
        }
        // A call costs mult times the routine's cost: cost 5 inside a loop of bound 3 adds 15, so
        // it fits only if used + 15 stays within the budget.
        if (k != c.routine && r.declared && used + c.mult * r.cost > budget) continue;
        ok.push_back(k);
    }
    if (ok.empty()) return -1;
    const int k = oneOf(ok);
    // selfCalls_ is reset by declareRoutine, so each recursive body calls itself at most twice.
    if (k == c.routine) ++selfCalls_;
    return k;
}

std::string Generator::callExpr(const Context& c, int depth) {
    // Only functions qualify, because the call stands for a value. Self calls add no cost here,
    // because declareRoutine multiplies a recursive routine's cost by 16.
    const int k = callable(c, true);
    if (k < 0) return "";
    Routine& r = routines_[size_t(k)];
    if (c.cost && k != c.routine && r.declared) *c.cost += c.mult * r.cost;
    return r.name + "(" + arguments(c, k, depth) + ")";
}

// The arguments of a call: the depth of a recursive routine first, arrays for AR.
std::string Generator::arguments(const Context& c, int callee, int depth) {
    const Routine& r = routines_[size_t(callee)];
    const std::vector<std::string>& names = r.names;
    std::string args;
    for (size_t i = 0; i < names.size(); ++i) {
        std::string a;
        // A self call passes N-1, which brings N down to the IF(N<1) guard; other callers pass
        // pick(4).
        if (names[i] == "N")
            a = callee == c.routine ? "N-1" : std::to_string(pick(4));
        else if (names[i] == "AR")
            a = chance(50) ? "M" : "V";
        else
            a = numExpr(c, depth);
        args += (i ? "," : "") + a;
    }
    // Cutting at the first comma keeps only the leading text, so the call gets fewer arguments
    // than the callee has parameters.
    if (!names.empty() && chance(4)) args = args.substr(0, args.find(',')); // fewer arguments
    return args;
}

std::string Generator::strExpr(const Context& c, int depth) {
    std::string e = strAtom(c, depth);
    // At depth 0 a text expression is a single atom.
    const int terms = depth > 0 ? pick(3) : 0;
    for (int k = 0; k < terms; ++k)
        e += "+" + (chance(85) ? strAtom(c, depth - 1) : numAtom(c, 0)); // numbers are ignored
    return e;
}

std::string Generator::strAtom(const Context& c, int depth) {
    const int r = pick(100);
    if (r < 30) return strLiteral();
    if (r < 50) return chance(50) ? "S" : "T";
    if (r < 70) return "STR(" + numExpr(c, depth > 0 ? 1 : 0) + ")";
    // STR gets a number followed by two small integers, each after a colon.
    if (r < 80)
        return "STR(" + numExpr(c, 0) + ":" + std::to_string(pick(8)) + ":" +
               std::to_string(pick(4)) + ")";
    if (r < 92)
        return "SUBSTR(" + (chance(50) ? std::string("S") : strLiteral()) + "," +
               std::to_string(pick(4)) + "," + std::to_string(pick(4)) + ")";
    return "STR(" + element(c, 0) + ")";
}

std::string Generator::comparison(const Context& c) {
    static const std::vector<std::string> ops{"<", ">", "<=", ">=", "=", "<>"};
    // One comparison in five is between texts, and uses only =, <>, <= or >=.
    if (chance(20)) {
        static const std::vector<std::string> sops{"=", "<>", "<=", ">="};
        return strAtom(c, 0) + oneOf(sops) + strAtom(c, 0);
    }
    return numExpr(c, 1) + oneOf(ops) + numExpr(c, 1);
}

std::string Generator::condition(const Context& c) {
    // Two comparisons joined by AND or OR are each wrapped in parentheses; from r = 94 up, a bare
    // number serves as the condition.
    const int r = pick(100);
    if (r < 60) return comparison(c);
    if (r < 75) return "(" + comparison(c) + ")AND(" + comparison(c) + ")";
    if (r < 88) return "(" + comparison(c) + ")OR(" + comparison(c) + ")";
    if (r < 94) return "((" + comparison(c) + "))";
    return numExpr(c, 1); // a number as condition
}

// Blanks and case that the loader takes away again.
std::string Generator::spaced(const std::string& s) {
    // Only one statement in ten is spaced; emit skips declaration heads. The quoted flag flips at
    // each apostrophe, so commas inside quotes stay as they are. Outside quotes each '+', '(' or
    // ',' gets a blank on each side with chance(30), so "F1(2)" may become "F1 ( 2)".
    if (!chance(10)) return s;
    std::string r;
    bool quoted = false;
    for (char ch : s) {
        if (ch == '\'') quoted = !quoted;
        if (!quoted && (ch == '+' || ch == '(' || ch == ',') && chance(30)) {
            r += ' ';
            r += ch;
            r += ' ';
        } else {
            r += ch;
        }
    }
    return r;
}

} // namespace qm::diff
