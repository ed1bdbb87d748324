#include "tests/diff/minimise.h"

namespace qm::diff {

// Drops runs of lines from the end towards the start, halving the run down to single lines,
// and starts over while anything could be dropped. Bounded in tries, since every try runs the
// program twice.
Lines minimise(Lines lines, const std::function<bool(const Lines&)>& stillDiffers) {
    int tries = 0;
    const int maxTries = 3000;
    bool progress = true;
    while (progress && tries < maxTries) {
        progress = false;
        for (std::size_t chunk = lines.size() / 2; chunk >= 1; chunk /= 2) {
            for (std::size_t end = lines.size(); end > 0 && tries < maxTries;) {
                const std::size_t from = end >= chunk ? end - chunk : 0;
                Lines shorter(lines.begin(), lines.begin() + long(from));
                shorter.insert(shorter.end(), lines.begin() + long(end), lines.end());
                ++tries;
                if (stillDiffers(shorter)) {
                    lines = std::move(shorter);
                    progress = true;
                }
                end = from;
            }
        }
    }
    return lines;
}

} // namespace qm::diff
