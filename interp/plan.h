// What the tokenizer learns from an expression text alone, kept so that a statement executed
// again is not re-read character by character. Only text-determined facts are kept (operators,
// string literals, identifier extents, literal numbers, the builtin name at a position); which
// variable, array or function a name means is decided afresh every time, as the language wants.
#pragma once

#include "interp/value.h"

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace qm {

struct CProcedure;
struct ExprPlan;
class MemoryMeter;
class PlanCache;

// What the text says about a name at a position: the identifier up to the first delimiter and
// what it could be.
struct NameLexeme {
    std::string id;
    int builtin = -1;                  // index of the builtin name "XXX(" starting here, or -1
    bool ksgetref = false, pi = false; // "KSGETREF" (E > 8) and "PI" (E = 3)
    // The global variable this name was last found as, in run `globalRun`: within a run the
    // first global variable of a name never changes (the global frame only grows).
    unsigned globalRun = 0;
    int globalVar = -1;
    // the element reference "[index]" if this name turns out to be an array element
    // (kept as positions: every name before a long index would otherwise copy it)
    bool hasIndex = false;
    size_t indexStart = 0; // position after the first "["
    size_t indexEnd = 0;   // position after the first "]"
    ExprPlan* indexPlan = nullptr;
    // a number literal: the value, or why it does not read
    bool numberOk = false;
    CParamVar number;
    size_t numberNext = 0;
    std::string numberError;
};

struct Lexeme {
    enum class Type : std::uint8_t { Space, Operator, String, Name };
    Type type = Type::Space;
    size_t next = 0; // position after the lexeme (not for names: that depends on the state)
    CParamVar token; // operators and string literals
    std::unique_ptr<NameLexeme> name; // names only: operators stay small
};

// What the names of a run's frames and procedures look like: the frames' shapes (the innermost
// one only inside a procedure) and the size of the procedure list, which only grows in a run.
// Under equal stamps every name of an expression means the same thing.
struct NamesStamp {
    unsigned run = 0, inner = 0, global = 0;
    std::size_t procedures = 0;
    bool local = false;
    bool operator==(const NamesStamp& o) const {
        return run == o.run && inner == o.inner && global == o.global &&
               procedures == o.procedures && local == o.local;
    }
};

// A flat numeric expression as its names were found under one stamp.
struct NumericStep {
    enum class Type : std::uint8_t { Operator, Scalar, Number, Element, Call };
    Type type = Type::Operator;
    Kind kind = Kind::Empty;          // operator
    bool global = false;              // scalar, element: of the global frame, else of the innermost
    int index = 0;                    // scalar: the variable; element: the array
    CParamVar number;                 // number
    ExprPlan* indexPlan = nullptr;    // element
    const CProcedure* proc = nullptr; // call
};

// One step of a flat evaluation worked out for the kinds of a list, whose values vary.
struct FlatOp {
    enum class Code : std::uint8_t { Single, Term, Mul, Div, Add };
    Code code = Code::Add;
    std::int8_t constant = -1; // -1: the value of token `pos`; 0: an empty value; 1: integer 0
    bool negated = false;
    std::uint16_t pos = 0;
};

struct NumericForm {
    bool valid = false;
    NamesStamp stamp;
    std::vector<NumericStep> steps;
    long ticks = 0;     // the steps the tokenizer takes over the text
    long flatTicks = 0; // and the compiled flat evaluations
    // Numbers, names and + - * / only, with at most a comparison: the flat evaluation of the
    // whole (left) or of both sides of the comparison, worked out once.
    bool compiled = false;
    Kind comparison = Kind::Empty;
    std::vector<FlatOp> left, right;
};

struct ExprPlan {
    std::string text;
    std::vector<int> lexemeAt; // per position: index into lexemes, -1 not yet analysed
    std::deque<Lexeme> lexemes;
    PlanCache* owner = nullptr; // counts the memory of every lexeme made
    // what the text rules out for the numeric path: -1 not yet looked at, 0 a text literal,
    // 1 a parenthesis, 2 neither
    signed char numeric = -1;
    NumericForm numericForm;
    explicit ExprPlan(std::string t) : text(std::move(t)), lexemeAt(text.size(), -1) {}
    Lexeme& at(size_t pos);
    // The position of the first '[' (or ']') at or after pos, or npos. Names ask in order of
    // position; the last answer is kept so that a long text is searched once, not once per name.
    size_t findBracket(char c, size_t pos);

  private:
    struct Found {
        size_t from = 1, at = 0; // c is at `at`, and nowhere in [from, at); empty when from > at
    } foundOpen_, foundClose_;
};

// The builtin function names, matched with their "(".
extern const char* const kBuiltinNames[];
extern const int kBuiltinCount;

// Plans by expression text. Plans are state-independent, so they live as long as the cache.
class PlanCache {
  public:
    ExprPlan* get(const std::string& text);
    // Drops every plan and gives their memory back to the meter.
    void clear();
    // The meter that takes the memory of the plans made from now on (none: not counted).
    void setMeter(MemoryMeter* m) { meter_ = m; }
    void take(size_t bytes);

  private:
    std::unordered_map<std::string, std::unique_ptr<ExprPlan>> plans_;
    MemoryMeter* meter_ = nullptr;
    size_t taken_ = 0;
};

} // namespace qm
