// Bounds on what one run may take, and the meter of the memory it holds. A bound reached ends the
// run with LimitExceeded instead of letting the system kill the program or the window freeze.
#pragma once

#include "interp/value.h"

#include <cstddef>
#include <string>

namespace qm {

struct RunLimits {
    // Memory of the program's statements and expression plans, the variables, arrays and frames,
    // the texts being built and the output, in bytes.
    std::size_t memory = std::size_t(1) << 30;
    // The width that STR may be asked to pad to.
    int strWidth = 1000000;
    // Frames that bodies ended by the stop flag leave on the stack (the language keeps them, and
    // every later call leaves one more).
    int leftFrames = 10000;
};

// The causes of the bounds (Windows-1251), for messages and tests.
std::string memoryLimitCause(std::size_t limit);
std::string strWidthCause(long long width, int limit);
std::string leftFramesCause(int limit);

// Counts the memory a run holds. `held` is what the state keeps (statements, plans, variables,
// arrays, frames, output); `transient` is what lives while a statement or an expression is
// worked out (copies of values in token lists, texts being joined). Both count against the limit.
class MemoryMeter {
  public:
    void reset(std::size_t limit);
    std::size_t limit() const { return limit_; }
    std::size_t used() const { return held_ + transient_; }

    // Throws LimitExceeded when the bytes do not fit under the limit.
    void take(std::size_t bytes);
    void give(std::size_t bytes);
    // A value that changes size in place.
    void change(std::size_t before, std::size_t after);

    void takeTransient(std::size_t bytes) {
        if (!fits(bytes)) fail();
        transient_ += bytes;
    }
    // The same, false instead of the exception when the bytes do not fit.
    bool tryTakeTransient(std::size_t bytes) {
        if (!fits(bytes)) return false;
        transient_ += bytes;
        return true;
    }
    std::size_t transient() const { return transient_; }
    void restoreTransient(std::size_t mark) { transient_ = mark; }

  private:
    bool fits(std::size_t bytes) const { return bytes <= limit_ && used() <= limit_ - bytes; }
    [[noreturn]] void fail() const;
    void check(std::size_t bytes) const {
        if (!fits(bytes)) fail();
    }

    std::size_t limit_ = RunLimits().memory;
    std::size_t held_ = 0, transient_ = 0;
};

// What was taken as transient inside the scope is given back at its end.
class TransientScope {
  public:
    explicit TransientScope(MemoryMeter& m) : meter_(m), mark_(m.transient()) {}
    ~TransientScope() { meter_.restoreTransient(mark_); }
    std::size_t mark() const { return mark_; }
    TransientScope(const TransientScope&) = delete;
    TransientScope& operator=(const TransientScope&) = delete;

  private:
    MemoryMeter& meter_;
    std::size_t mark_;
};

// The bytes a value keeps outside its record (its text).
inline std::size_t textBytes(const Variant& v) {
    return v.type == Variant::Type::Text ? v.s.size() : 0;
}
// An element of an array or a token of a list.
inline std::size_t elementBytes(const CParamVar& v) {
    return sizeof(CParamVar) + textBytes(v.value);
}

} // namespace qm
