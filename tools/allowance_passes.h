// The pieces both pages of the allowance window share: reading the depth table and a scheme
// row, the roughing pass count, and the pass text "t=1.75  i=4  t=2.00  i=1".
#pragma once

#include "tools/allowance.h"

#include <array>
#include <string>

namespace qm::tools {

// Depths of the finishing kinds in the order semi-finishing, finishing, fine.
using KindDepths = std::array<double, 3>;
// Pass counts of the finishing kinds, same order.
using KindCounts = std::array<int, 3>;

struct Depths {
    double tmax = 0;
    KindDepths maxDepths{}, optDepths{};
};

// Tmax, then the "max" row, then the "opt" row. Tmax must be above zero.
Depths readDepths(const DepthTable& table);
KindCounts readCounts(const SchemeCounts& row);

// The stock left for roughing once the finishing passes of `counts` at `depths` are taken.
double roughingRest(double allowance, const KindCounts& counts, const KindDepths& depths);

// ceil(rest / depth) for depth > 0; 0 when the rest is zero or below (nothing to rough).
// Throws InputError when the count is beyond any lathe's patience.
int roughingCount(double rest, double depth);

// "t=" + fixed2(t) + "  i=" + n, then "  t=" + fixed2(depth) + "  i=" + count for every
// finishing kind with a count above zero.
std::string passText(double t, int n, const KindDepths& depths, const KindCounts& counts);

// One roughing variant: the rest, its pass count and the finishing depths it assumes.
struct Variant {
    double rest = 0;
    int n = 0;
    const KindDepths* depths = nullptr;
};
// The maximal variant when it needs fewer roughing passes, else the preferred one.
inline const Variant& chooseVariant(const Variant& max, const Variant& opt) {
    return max.n < opt.n ? max : opt;
}

} // namespace qm::tools
