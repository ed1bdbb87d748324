// Random programs of the language for the differential test: seeded and reproducible, every loop
// and every recursion bounded, most programs doing real work (loops, calls, output, drawing) and
// some failing on purpose (unknown names, bad conversions, wrong indices, too deep a recursion).
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace qm::diff {

struct GeneratedProgram {
    std::vector<std::string> lines; // Windows-1251, the main code
    char decimalSeparator = '.';    // the user's separator the program runs under
};

GeneratedProgram generateProgram(std::uint64_t seed);

// The generator's state while one program is written.
// Statements one call of a routine (or the whole main code) may execute, roughly.
constexpr long routineBudget = 300;
constexpr long mainBudget = 3000;

class Generator {
  public:
    explicit Generator(std::uint64_t seed) : rng_(seed) {}
    GeneratedProgram run();

  private:
    struct Routine {
        std::string name;
        bool function = false;
        bool recursive = false; // first parameter N bounds the depth
        int params = 0;
        std::vector<std::string> names; // the parameters, once declared
        long cost = 1;                  // statements one call may execute, roughly
        bool declared = false;
    };

    // Where statements are being written.
    struct Context {
        int routine = -1;   // -1: main code
        int depth = 0;      // block nesting
        int loops = 0;      // loops around the statement
        long mult = 1;      // how often the statement may run per call of the routine
        int counter = 0;    // the counter of the innermost loop (C1, C2, ...), 0 outside loops
        bool guard = false; // the end of a recursion: no locals yet, no call of itself
        long* cost = nullptr;
    };

    // Random helpers.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool chance(int percent) { return pick(100) < percent; }
    template <class T> const T& oneOf(const std::vector<T>& v) { return v[pick(int(v.size()))]; }

    // Statements (generator.cpp).
    void emit(const Context& c, const std::string& s);
    void prelude();
    void declareRoutine(int k);
    void block(Context c, int count);
    void statement(Context& c);
    void ifStatement(Context c);
    void whileStatement(Context c);
    void loopControl(const Context& c);
    void assignment(const Context& c);
    void arrayStatement(const Context& c);
    void callStatement(Context& c);
    void output(const Context& c);
    void drawing(const Context& c);
    void failure(const Context& c);
    void nameChange(const Context& c);

    // Expressions (gen_expr.cpp).
    std::string numExpr(const Context& c, int depth);
    std::string numAtom(const Context& c, int depth);
    std::string numLiteral();
    std::string strExpr(const Context& c, int depth);
    std::string strAtom(const Context& c, int depth);
    std::string strLiteral();
    std::string condition(const Context& c);
    std::string comparison(const Context& c);
    std::string element(const Context& c, int depth);
    std::string callExpr(const Context& c, int depth);
    std::string builtin(const Context& c, int depth);
    // A user function that may be called here within the cost budget, or -1.
    int callable(const Context& c, bool functionsOnly);
    std::string arguments(const Context& c, int callee, int depth);
    std::string spaced(const std::string& s);

    std::mt19937_64 rng_;
    std::vector<std::string> out_;
    std::vector<Routine> routines_;
    std::vector<std::string> paramNames_; // of the routine being written
    int loopCounter_ = 0;
    int selfCalls_ = 0; // calls of the routine being written from its own body
    bool lowerCase_ = false;
};

} // namespace qm::diff
