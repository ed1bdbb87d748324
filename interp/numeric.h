// Flat numeric expressions and conditions (numbers, numeric variables and elements, + - * / and
// comparisons) worked out on a small array instead of token lists. Each function gives up,
// returning false, before anything with a side effect and wherever the general path could do
// something else (a function, a text, a group, an error); the caller then takes the general
// path, which finds the same names in the same order.
#pragma once

#include "interp/state.h"

namespace qm {

bool numericValue(CCompil& st, ExprPlan& plan, CParamVar& out);
bool numericCondition(CCompil& st, ExprPlan& plan, bool& truth);
// The flat evaluation of tokens [b, e) that are numbers and + - * / only.
bool numericTokens(CCompil& st, const TokenList& tokens, size_t b, size_t e, CParamVar& out);

} // namespace qm
