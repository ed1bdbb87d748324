// The loader and the group passes as they were written before they were made linear: cleaning
// and splitting by repeated search and erase, and evaluation by D+1 passes over copies of the
// token list. Slow (quadratic on long lines and deep nesting), but a direct reading of the
// language's rules: the tests compare the linear versions with them.
#pragma once

#include "interp/state.h"

#include <string>
#include <vector>

namespace qm::reference {

// The cleaned statement texts of a program.
std::vector<std::string> statementTexts(const ProgramText& program);
std::string normaliseStatement(const std::string& text);

// evaluateTokens by passes: every pass reduces the innermost groups.
CParamVar evaluateTokens(CCompil& st, TokenList tokens);
// evaluateCondition by searching the list for the rightmost group with one comparison again
// after every reduction.
std::string evaluateCondition(CCompil& st, const std::string& text);

} // namespace qm::reference
