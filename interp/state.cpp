/*
 * Keeps the interpreter's shared state working during a run. Each frame change moves the frame's
 * shape through a table of edges, keyed by the old shape, the operation and the name, with a
 * one-step memo for repeated calls. Frames find variables by a linear scan until they hold more
 * than a few, then through an index kept alongside. A countdown of steps asks the host about
 * stopping only once per 4096 steps. Commands and functions are looked up by name in the maps that
 * setCommand and setFunction fill.
 */
#include "interp/state.h"

#include "interp/errors.h"
#include "text/cp1251.h"

#include <clocale>

namespace qm {

std::string SourceLocation::describe() const {
    if (!known()) return section;
    return section + ru(", строка ") + std::to_string(line);
}

// After 65536 shapes, step gives kNone, and next keeps returning kNone from it, so that frame has
// no shape for the rest of the run.
constexpr unsigned kMaxShapes = 1u << 16;
// Frames with up to 8 variables are scanned in order; adding the ninth builds the index.
constexpr size_t kFewVariables = 8;

// An empty name is a prefix of every text: it may match anywhere.
static void markFirst(std::bitset<256>& first, const std::string& name) {
    if (name.empty())
        first.set();
    else
        first.set(static_cast<unsigned char>(name[0]));
}

unsigned ShapeTable::next(unsigned from, char op, const std::string& name) {
    if (from == kNone) return kNone;
    // Repeated calls with the same arguments skip building the key and the map lookup.
    if (from == lastFrom_ && op == lastOp_ && name == lastName_) return lastTo_;
    const unsigned to = step(from, op, name);
    lastFrom_ = from;
    lastOp_ = op;
    lastName_ = name;
    lastTo_ = to;
    return to;
}

unsigned ShapeTable::step(unsigned from, char op, const std::string& name) {
    // The key is the raw bytes of `from`, then op, then the name; for from=3, op 'v', name "X"
    // that is sizeof(unsigned) bytes followed by "vX".
    std::string key(reinterpret_cast<const char*>(&from), sizeof from);
    key += op;
    key += name;
    auto found = edges_.find(key);
    if (found != edges_.end()) return found->second;
    if (count_ >= kMaxShapes) return kNone; // a program that keeps adding names: no more kept
    edges_.emplace(std::move(key), count_);
    return count_++;
}

void ShapeTable::clear() {
    edges_.clear();
    count_ = 1;
    lastFrom_ = lastTo_ = kNone;
}

void CLocalPar::addVar(CNameVar v) {
    if (shapes) shape = shapes->next(shape, 'v', v.name);
    markFirst(varFirst_, v.name);
    vars.push_back(std::move(v));
    if (vars.size() > kFewVariables) {
        // The first time, every variable is indexed; after that only the new one. emplace leaves
        // an existing name alone, so the index keeps the first variable of each name, as the
        // linear scan does.
        if (varIndex_.empty())
            for (size_t k = 0; k < vars.size(); ++k)
                varIndex_.emplace(vars[k].name, static_cast<int>(k));
        else
            varIndex_.emplace(vars.back().name, static_cast<int>(vars.size() - 1));
    }
}

int CLocalPar::findVar(const std::string& name) const {
    if (vars.size() > kFewVariables) {
        auto it = varIndex_.find(name);
        return it == varIndex_.end() ? -1 : it->second;
    }
    for (size_t k = 0; k < vars.size(); ++k)
        if (vars[k].name == name) return static_cast<int>(k);
    return -1;
}

void CLocalPar::reset() {
    vars.clear();
    arrays.clear();
    arrayNames.clear();
    loopStack.clear();
    ifStack.clear();
    varFirst_.reset();
    arrayFirst_.reset();
    varIndex_.clear();
    // A reused frame has no shape until its caller sets a table again.
    shapes = nullptr;
    shape = ShapeTable::kNone;
}

void CLocalPar::eraseArray(size_t a) {
    // The erased array is recorded by its position, so erasing index 2 leads to a different shape
    // than erasing index 3.
    if (shapes) shape = shapes->next(shape, 'e', std::to_string(a));
    arrays.erase(arrays.begin() + static_cast<long>(a));
}

void CLocalPar::addArray(CNameArr a) {
    if (shapes) shape = shapes->next(shape, 'a', a.name);
    markFirst(arrayFirst_, a.name);
    arrayNames.insert(a.name);
    arrays.push_back(std::move(a));
}

char localeDecimalSeparator() {
    const lconv* lc = std::localeconv();
    // Only a one-character decimal point is used; an empty or longer one gives '.'.
    if (lc && lc->decimal_point && lc->decimal_point[0] && !lc->decimal_point[1])
        return lc->decimal_point[0];
    return '.';
}

CCompil::CCompil(Host& host) : decimalSeparator(localeDecimalSeparator()), host_(host) {
    plans.setMeter(&memory);
}

void CCompil::tick(long n) {
    ticks_ -= n;
    // For example, with ticks_=10 and n=5000: -4990, then -894, then 3202; the host is asked
    // twice, as 5000 single ticks would ask it.
    while (ticks_ <= 0) {
        ticks_ += 4096;
        if (host_.stopRequested()) throw RunStopped();
    }
}

void CCompil::pollStop() {
    ticks_ = 4096; // a virtual call per few thousand steps costs nothing next to them
    if (host_.stopRequested()) throw RunStopped();
}

const CCompil::CommandFn* CCompil::command(const std::string& name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : &it->second;
}

const CCompil::FunctionFn* CCompil::function(const std::string& name) const {
    auto it = functions_.find(name);
    return it == functions_.end() ? nullptr : &it->second;
}

const SourceLocation& CCompil::currentLocation() const {
    // With no statement running, a shared empty location is returned.
    static const SourceLocation none;
    return current ? current->where : none;
}

} // namespace qm
