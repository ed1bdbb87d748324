// Reduces a program that shows a difference: lines are dropped, in ever smaller runs, as long as
// the difference stays.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qm::diff {

using Lines = std::vector<std::string>;

Lines minimise(Lines lines, const std::function<bool(const Lines&)>& stillDiffers);

} // namespace qm::diff
