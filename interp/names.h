// What a name in an expression means, asked in the language's order: an element of an array of
// the innermost frame, a scalar of it, an element of a global array, a global scalar, a user
// function, a builtin name, a bare array name, a number. Shared by the tokenizer and the numeric
// path, so that both find the same thing.
#pragma once

#include "interp/state.h"

namespace qm {

// The first array of the frame whose name, followed by "[", starts the text at pos; -1 if none.
int elementArrayAt(const CCompil& st, const std::string& text, size_t pos, int frameIndex);
// The first scalar of the lexeme's name in the frame, or null (the global one is remembered for
// the run).
const CNameVar* scalarNamed(CCompil& st, NameLexeme& lx, int frameIndex);
// The first user FUNCTION whose name is the lexeme or, followed by "(", starts the text at pos.
const CProcedure* userFunctionAt(const CCompil& st, const std::string& text, const NameLexeme& lx,
                                 size_t pos);
// A bare array name of the innermost or the global frame.
bool isArrayName(CCompil& st, const NameLexeme& lx);
// The plan of the index text of an element lexeme (kept in the lexeme when plans are kept).
ExprPlan& indexPlanOf(CCompil& st, ExprPlan& plan, NameLexeme& lx,
                      std::unique_ptr<ExprPlan>& fresh);

// The stamp of the current frames and procedures; false when a frame has no known shape.
inline bool namesStamp(const CCompil& st, NamesStamp& out) {
    if (st.runId == 0 || st.frames.empty()) return false;
    out.run = st.runId;
    out.local = st.frames.size() > 1;
    out.global = st.frames.front().shape;
    out.inner = out.local ? st.frames.back().shape : 0;
    out.procedures = st.procedures.size();
    return out.global != ShapeTable::kNone && out.inner != ShapeTable::kNone;
}

} // namespace qm
