// The calculator: six registers A..F and four expression lines M1..M4 of the built-in language,
// recalculated together in an interpreter state of the calculator's own.
#pragma once

namespace qm {
} // namespace qm
