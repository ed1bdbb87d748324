/*
 * Implements the helpers both pages of the allowance window share. They read the depth table and a
 * scheme row into numbers, take the finishing passes off the allowance, count the roughing passes
 * and build the pass text. Bad input and unreasonable pass counts surface from these functions as
 * InputError.
 */
#include "tools/allowance_passes.h"

#include "text/cp1251.h"

#include <climits>
#include <cmath>

namespace qm::tools {

SchemeTable defaultSchemes() {
    // Each row holds the semi-finishing, finishing and fine counts. The first row has no finishing
    // passes.
    return {{{"0", "0", "0"},
             {"1", "0", "0"},
             {"2", "0", "0"},
             {"1", "1", "0"},
             {"1", "2", "0"},
             {"1", "1", "1"},
             {"1", "1", "2"},
             {"1", "2", "2"},
             {"1", "2", "3"}}};
}

Depths readDepths(const DepthTable& table) {
    Depths d;
    d.tmax = readDecimal(table.tmax);
    // Tmax is checked before either depth row is read, so roughingCount always gets a positive
    // divisor from here. The finishing depths get no range check.
    if (d.tmax <= 0) throw InputError(ru(u8"Глубина T max должна быть больше нуля"));
    d.maxDepths = {readDecimal(table.maxDepths.semi), readDecimal(table.maxDepths.fin),
                   readDecimal(table.maxDepths.fine)};
    d.optDepths = {readDecimal(table.optDepths.semi), readDecimal(table.optDepths.fin),
                   readDecimal(table.optDepths.fine)};
    return d;
}

KindCounts readCounts(const SchemeCounts& row) {
    return {readInteger(row.semi), readInteger(row.fin), readInteger(row.fine)};
}

double roughingRest(double allowance, const KindCounts& counts, const KindDepths& depths) {
    return allowance - counts[0] * depths[0] - counts[1] * depths[1] - counts[2] * depths[2];
}

int roughingCount(double rest, double depth) {
    // The negated test also sends NaN to zero passes.
    if (!(rest > 0)) return 0;
    double n = std::ceil(rest / depth);
    // The negated test also throws for an infinite or NaN quotient. Rest 7 with depth 4 gives 2.
    if (!(n <= INT_MAX)) throw InputError(ru(u8"Слишком много проходов"));
    return static_cast<int>(n);
}

std::string passText(double t, int n, const KindDepths& depths, const KindCounts& counts) {
    std::string text = "t=" + fixed2(t) + "  i=" + std::to_string(n);
    for (size_t k = 0; k < counts.size(); ++k)
        if (counts[k] > 0) text += "  t=" + fixed2(depths[k]) + "  i=" + std::to_string(counts[k]);
    return text;
}

std::string byCountLabel(int row) {
    return " " + std::to_string(row + 2) + ru(u8"х ");
}

std::string byDepthLabel(int row) {
    return "t_m=" + std::to_string(row + 2);
}

const std::string& noRoughingText() {
    static const std::string text = ru(u8"на черновые проходы не остается припуска");
    return text;
}

} // namespace qm::tools
