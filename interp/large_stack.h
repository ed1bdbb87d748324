// Programs run on a thread of their own with a large stack: calls of the language nest up to the
// interpreter's bound on call depth, which the 8 MB of an ordinary thread would not hold. The
// headless runner, the fuzz targets and the tests run programs through this (the desktop's run
// thread is a QThread given the same size).
#pragma once

#include <cstddef>
#include <functional>

namespace qm {

constexpr std::size_t kProgramStackBytes = std::size_t(512) << 20;

// Runs `work` on such a thread and waits for it; an exception of the work is thrown again here.
// Where no such thread can be made, the work runs on the calling thread.
void runOnLargeStack(const std::function<void()>& work);

} // namespace qm
