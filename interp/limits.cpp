/*
 * Builds the Windows-1251 cause texts for the run's three bounds and keeps MemoryMeter's count.
 * take checks the limit before it adds to the held bytes, give subtracts but never goes below
 * zero, and change sends a resize to one or the other.
 */
#include "interp/limits.h"

#include "interp/errors.h"
#include "text/cp1251.h"

namespace qm {

std::string memoryLimitCause(std::size_t limit) {
    // Rounds up to whole megabytes: a limit of 1572864 bytes (1.5 MB) gives (1572864 + 1048575) >>
    // 20 = 2.
    const std::size_t mb = (limit + (1u << 20) - 1) >> 20;
    return ru("не хватает памяти для выполнения проекта (предел ") + std::to_string(mb) +
           ru(" МБ)");
}

std::string strWidthCause(long long width, int limit) {
    return ru("STR: ширина ") + std::to_string(width) + ru(" больше предельной (") +
           std::to_string(limit) + ")";
}

std::string leftFramesCause(int limit) {
    return ru("прерванные процедуры оставили больше ") + std::to_string(limit) +
           ru(" областей видимости");
}

void MemoryMeter::reset(std::size_t limit) {
    limit_ = limit;
    held_ = transient_ = 0;
}

void MemoryMeter::fail() const {
    throw LimitExceeded(memoryLimitCause(limit_));
}

void MemoryMeter::take(std::size_t bytes) {
    check(bytes);
    held_ += bytes;
}

void MemoryMeter::give(std::size_t bytes) {
    held_ -= bytes < held_ ? bytes : held_;
}

void MemoryMeter::change(std::size_t before, std::size_t after) {
    if (after > before)
        take(after - before);
    else
        give(before - after);
}

} // namespace qm
