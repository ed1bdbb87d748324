#include "interp/scopes.h"

#include "interp/append.h"
#include "interp/convert.h"
#include "interp/errors.h"
#include "interp/eval.h"
#include "interp/limits.h"
#include "interp/names.h"
#include "interp/statement_info.h"
#include "text/cp1251.h"

namespace qm {

CLocalPar& innermostFrame(CCompil& st) {
    if (st.frames.empty()) throw ScriptError(ru("нет области видимости"));
    return st.frames.back();
}

CLocalPar& globalFrame(CCompil& st) {
    if (st.frames.empty()) throw ScriptError(ru("нет области видимости"));
    return st.frames.front();
}

const CNameVar* findScalar(const CLocalPar& frame, const std::string& name) {
    const int k = frame.findVar(name);
    return k < 0 ? nullptr : &frame.vars[k];
}

int firstArray(const CLocalPar& frame, const std::string& name) {
    if (!frame.arrayNames.count(name)) return -1;
    for (size_t a = 0; a < frame.arrays.size(); ++a)
        if (frame.arrays[a].name == name) return static_cast<int>(a);
    return -1;
}

int lastArray(const CLocalPar& frame, const std::string& name) {
    if (!frame.arrayNames.count(name)) return -1;
    for (size_t a = frame.arrays.size(); a-- > 0;)
        if (frame.arrays[a].name == name) return static_cast<int>(a);
    return -1;
}

std::vector<CParamVar> arrayElements(const CLocalPar& frame, const std::string& name) {
    int a = lastArray(frame, name);
    return a < 0 ? std::vector<CParamVar>{} : frame.arrays[a].elements;
}

namespace {

// What a variable, an array and a frame keep, as the meter counts it (a name is kept twice: in
// the record and in the frame's index).
size_t variableBytes(const CNameVar& v) {
    return sizeof(CNameVar) + 64 + 2 * v.name.size() + textBytes(v.value);
}

size_t arrayBytes(const CNameArr& a) {
    size_t bytes = sizeof(CNameArr) + 64 + 2 * a.name.size();
    for (const auto& e : a.elements)
        bytes += elementBytes(e);
    return bytes;
}

size_t elementsBytes(const std::vector<CParamVar>& elements) {
    size_t bytes = 0;
    for (const auto& e : elements)
        bytes += elementBytes(e);
    return bytes;
}

size_t frameBytes(const CLocalPar& f) {
    size_t bytes = sizeof(CLocalPar);
    for (const auto& v : f.vars)
        bytes += variableBytes(v);
    for (const auto& a : f.arrays)
        bytes += arrayBytes(a);
    return bytes;
}

// Popped frames kept for reuse, so that a call does not allocate its lists anew; a frame that
// held many variables gives its memory back.
constexpr size_t kSpareFrames = 64;
constexpr size_t kSpareVariables = 64;

} // namespace

void pushFrame(CCompil& st) {
    st.memory.take(sizeof(CLocalPar));
    if (st.spareFrames.empty()) {
        st.frames.emplace_back();
    } else {
        st.frames.push_back(std::move(st.spareFrames.back()));
        st.spareFrames.pop_back();
    }
    st.frames.back().shapes = &st.shapes;
    st.frames.back().shape = 0;
}

void popFrame(CCompil& st) {
    CLocalPar& frame = innermostFrame(st);
    st.memory.give(frameBytes(frame));
    if (st.spareFrames.size() < kSpareFrames && frame.vars.size() <= kSpareVariables) {
        frame.reset();
        st.spareFrames.push_back(std::move(frame));
    }
    st.frames.pop_back();
}

void addVariable(CCompil& st, CLocalPar& frame, CNameVar v) {
    st.memory.take(variableBytes(v));
    frame.addVar(std::move(v));
}

void addArrayTo(CCompil& st, CLocalPar& frame, CNameArr a) {
    st.memory.take(arrayBytes(a));
    frame.addArray(std::move(a));
}

bool isAssignment(const std::string& s) {
    size_t eq = s.find('=');
    if (eq == std::string::npos) return false;
    size_t quote = s.find('\'');
    return quote == std::string::npos || quote > eq;
}

namespace {

// Tries every array named NAME in one frame; true when one accepted the write.
bool writeElement(CCompil& st, size_t frameIndex, StatementInfo& info) {
    for (size_t a = 0; frameIndex < st.frames.size() && a < st.frames[frameIndex].arrays.size();
         ++a) {
        if (st.frames[frameIndex].arrays[a].name != info.name) continue;
        const Variant index = evaluateExpression(st, info.indexPlan, info.indexText).value;
        const std::int32_t i = toInt(index, st.decimalSeparator);
        CParamVar v = evaluateExpression(st, info.rhsPlan, info.rhs);
        // The evaluation may have run functions; the frame and its arrays are looked up again.
        if (frameIndex >= st.frames.size()) return false;
        auto& arrays = st.frames[frameIndex].arrays;
        if (a >= arrays.size() || arrays[a].name != info.name) continue;
        auto& elements = arrays[a].elements;
        if (i >= 0 && static_cast<size_t>(i) < elements.size()) {
            st.memory.change(elementBytes(elements[i]), elementBytes(v));
            elements[i] = std::move(v);
            return true;
        }
        if (i >= 0 && static_cast<size_t>(i) == elements.size()) {
            st.memory.take(elementBytes(v));
            elements.push_back(std::move(v));
            return true;
        }
    }
    return false;
}

void elementAssignment(CCompil& st, StatementInfo& info) {
    if (info.elementMalformed) return;
    if (insideProcedure(st) && writeElement(st, st.frames.size() - 1, info)) return;
    writeElement(st, 0, info); // a write that nothing accepts is ignored
}

// NAME=OTHER with NAME an array; false when NAME is no array (then it is a scalar assignment).
bool wholeArrayAssignment(CCompil& st, StatementInfo& info) {
    const std::string& name = info.name;
    const std::string& source = info.rhs;
    const bool inside = insideProcedure(st);
    if (globalFrame(st).arrayNames.empty() && (!inside || innermostFrame(st).arrayNames.empty()))
        return false; // no array anywhere: a scalar assignment
    // Under the same frame shapes the same array names exist: a name found to be none stays so.
    NamesStamp stamp;
    const bool keep = st.tuning.nameCache && namesStamp(st, stamp);
    if (keep && info.noArrayValid && info.noArrayStamp == stamp) return false;
    CLocalPar* target = nullptr;
    if (inside && innermostFrame(st).arrayNames.count(name))
        target = &innermostFrame(st);
    else if (globalFrame(st).arrayNames.count(name))
        target = &globalFrame(st);
    if (!target) {
        info.noArrayValid = keep;
        info.noArrayStamp = stamp;
        return false;
    }
    int a = firstArray(*target, name);
    if (a < 0) return false;
    std::vector<CParamVar> elements;
    if (inside && innermostFrame(st).arrayNames.count(source))
        elements = arrayElements(innermostFrame(st), source);
    else if (globalFrame(st).arrayNames.count(source))
        elements = arrayElements(globalFrame(st), source);
    auto& kept = target->arrays[a].elements;
    st.memory.change(elementsBytes(kept), elementsBytes(elements));
    kept = std::move(elements);
    return true;
}

void appendScalar(CCompil& st, CLocalPar& frame, const std::string& name, CParamVar v) {
    addVariable(st, frame, {v.type, std::move(v.value), name});
}

void setScalar(CCompil& st, CNameVar& var, CParamVar v) {
    st.memory.change(textBytes(var.value), textBytes(v.value));
    var.type = v.type;
    var.value = std::move(v.value);
}

// Into the first variable of that name; a function left behind by a stop may have changed the
// innermost frame meanwhile, and then the variable is made there.
void storeScalar(CCompil& st, CLocalPar& frame, const std::string& name, CParamVar v) {
    const int k = frame.findVar(name);
    if (k < 0) return appendScalar(st, frame, name, std::move(v));
    setScalar(st, frame.vars[k], std::move(v));
}

void scalarAssignment(CCompil& st, StatementInfo& info) {
    if (appendInPlace(st, info)) return;
    const std::string& name = info.scalarName;
    const bool inside = insideProcedure(st);
    auto value = [&] { return evaluateExpression(st, info.rhsPlan, info.rhs); };
    // At top level the statement's global variable, once known, stays the same for the run.
    if (!inside && !info.local && st.tuning.globalCache && st.runId != 0 &&
        info.globalRun == st.runId) {
        CParamVar v = value();
        setScalar(st, globalFrame(st).vars[info.globalVar], std::move(v));
        return;
    }
    auto remember = [&] {
        if (inside || info.local) return;
        info.globalRun = st.runId;
        info.globalVar = globalFrame(st).findVar(name);
    };
    if (inside && innermostFrame(st).findVar(name) >= 0) {
        CParamVar v = value();
        storeScalar(st, innermostFrame(st), name, std::move(v));
    } else if ((inside && globalFrame(st).findVar(name) < 0) || info.local) {
        CParamVar v = value();
        appendScalar(st, innermostFrame(st), name, std::move(v));
    } else if (globalFrame(st).findVar(name) >= 0) {
        CParamVar v = value();
        storeScalar(st, globalFrame(st), name, std::move(v));
        remember();
    } else {
        CParamVar v = value();
        appendScalar(st, globalFrame(st), name, std::move(v));
        remember();
    }
}

} // namespace

void executeAssignment(CCompil& st, StatementInfo& info) {
    if (info.element) {
        elementAssignment(st, info);
        return;
    }
    if (wholeArrayAssignment(st, info)) return;
    scalarAssignment(st, info);
}

bool executeArrayDeclaration(CCompil& st, const std::string& s) {
    const bool lvar = s.compare(0, 12, "L_VAR ARRAY ") == 0;
    if (!lvar && s.compare(0, 6, "ARRAY ") != 0) return false;
    std::string name;
    if (!insideProcedure(st)) {
        name = s.substr(lvar ? 12 : 6);
    } else if (!lvar) {
        st.host().showMessage(ru("Неверно объявлен локальный массив ' ") + s + "'");
        name = s.substr(6);
    } else {
        name = s.substr(12);
    }
    CLocalPar& frame = insideProcedure(st) ? innermostFrame(st) : globalFrame(st);
    int a = firstArray(frame, name);
    if (a >= 0) {
        st.memory.give(arrayBytes(frame.arrays[a]));
        frame.eraseArray(static_cast<size_t>(a));
    }
    addArrayTo(st, frame, {{}, name});
    return true;
}

} // namespace qm
