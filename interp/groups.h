// Parenthesised groups: the passes of evaluateTokens and the comparison groups of conditions.
#pragma once

#include "interp/state.h"

namespace qm {

// The list after the D+1 passes of evaluateTokens (D its greatest depth): every innermost group
// becomes its value, or the result of the function named just before it, pass after pass.
TokenList reduceGroups(CCompil& st, TokenList tokens);

// The value of a condition's list that holds a comparison: the rightmost group with exactly one
// comparison becomes "(", 0 or 1, ")" until there is none; then the comparison of the whole
// list, or its value when no comparison is left.
CParamVar reduceComparisons(CCompil& st, TokenList tokens);

} // namespace qm
