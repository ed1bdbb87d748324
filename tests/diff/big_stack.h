// Runs work on a thread with a large stack, as the runner and the desktop run programs: calls of
// the language nest up to the interpreter's bound on call depth.
#pragma once

#include <functional>

namespace qm::diff {

void runOnBigStack(const std::function<void()>& work);

} // namespace qm::diff
