// The flat evaluation of a list of numbers and + - * /, worked out once for the kinds of its
// tokens: which values are negated, where terms begin, which "*" or "/" applies to which value.
// Running it on the values gives what the general flat evaluation gives, step for step.
#pragma once

#include "interp/plan.h"

#include <vector>

namespace qm {

// `kinds` are the tokens' kinds (Kind::Number for a value), `pos` the token each stands for.
// False when the list is empty or a value would be negated twice.
// `ticks` gets the steps the general evaluation counts.
bool compileFlat(const std::vector<Kind>& kinds, const std::vector<std::uint16_t>& pos,
                 std::vector<FlatOp>& out, long& ticks);

} // namespace qm
