// Texts appended to a variable in place: NAME=NAME+..., when nothing on the right can read or
// change NAME, the variable's text is joined to and stored without being copied first.
#pragma once

#include "interp/state.h"
#include "interp/statement_info.h"

namespace qm {

// True when the statement was carried out so; false when nothing was done and the general path
// is to run it.
bool appendInPlace(CCompil& st, StatementInfo& info);

} // namespace qm
