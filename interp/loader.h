// The loader: program lines to cleaned statements.
#pragma once

#include "interp/state.h"

#include <functional>

namespace qm {

// What a run asks of the loader besides the statements.
struct LoadControl {
    // Called every few tens of thousands of characters; may throw to stop the loading.
    std::function<void()> poll;
    // Called with the bytes of every statement made; may throw when they do not fit.
    std::function<void(size_t bytes, const SourceLocation& where)> take;
};

// Cuts the program text into statements: comments removed, split at ';' outside quotes, and
// each statement normalised (blanks folded, upper case outside quotes). Time grows in proportion
// to the length of the text.
std::vector<Statement> prepareStatements(const ProgramText& program,
                                         const LoadControl& control = {});

// The normalisation of one statement text.
std::string normaliseStatement(const std::string& text);

} // namespace qm
