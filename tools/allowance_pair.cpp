// The second page: two linked surfaces sharing one allowance.
#include "tools/allowance.h"

#include "tools/allowance_passes.h"

namespace qm::tools {

void AllowanceWindow::selectScheme(int surface, int row) {
    if (row < 1 || row > 9) return;
    (surface == 2 ? selected2 : selected1) = row;
}

std::string AllowanceWindow::selectedRowText(int surface) const {
    return std::to_string(surface == 2 ? selected2 : selected1);
}

const std::string& AllowanceWindow::copyText(PairLine line) const {
    switch (line) {
    case PairLine::even2:
        return even2;
    case PairLine::uneven1:
        return uneven1;
    case PairLine::uneven2:
        return uneven2;
    case PairLine::even1:
        break;
    }
    return even1;
}

namespace {

struct PairInput {
    double total = 0;
    Depths d;
    KindCounts c1{}, c2{};
    KindCounts sum() const { return {c1[0] + c2[0], c1[1] + c2[1], c1[2] + c2[2]}; }
};

const SchemeCounts& selectedRow(const SchemeTable& table, int row) {
    return table[static_cast<size_t>(row >= 1 && row <= 9 ? row - 1 : 0)];
}

} // namespace

void AllowanceWindow::calcPair() {
    PairInput in;
    in.total = readDecimal(totalText);
    in.d = readDepths(pairDepths);
    in.c1 = readCounts(selectedRow(schemes1, selected1));
    in.c2 = readCounts(selectedRow(schemes2, selected2));
    const KindCounts all = in.sum();
    const double restMax = roughingRest(in.total, all, in.d.maxDepths);
    const double restOpt = roughingRest(in.total, all, in.d.optDepths);

    // Even: each surface takes half of the roughing stock in the same passes.
    Variant max{restMax, roughingCount(restMax / 2, in.d.tmax), &in.d.maxDepths};
    Variant opt{restOpt, roughingCount(restOpt / 2, in.d.tmax), &in.d.optDepths};
    // The uneven counts are checked now, so a failure leaves both groups as they were.
    Variant maxAll{restMax, roughingCount(restMax, in.d.tmax), &in.d.maxDepths};
    Variant optAll{restOpt, roughingCount(restOpt, in.d.tmax), &in.d.optDepths};

    const Variant& v = chooseVariant(max, opt);
    if (v.n > 0) {
        double t = v.rest / v.n / 2;
        even1 = passText(t, v.n, *v.depths, in.c1);
        even2 = passText(t, v.n, *v.depths, in.c2);
    } else {
        even1 = even2 = noRoughingText();
    }

    // Uneven: an odd number of roughing passes is shared out, the larger half to surface 2.
    uneven1.clear();
    uneven2.clear();
    if (maxAll.n % 2 == 1 && maxAll.n >= 3) {
        int m = (maxAll.n + 1) / 2;
        const Variant& u = chooseVariant(maxAll, optAll);
        if (u.n > 0) {
            double t = u.rest / u.n;
            uneven1 = passText(t, u.n - m, *u.depths, in.c1);
            uneven2 = passText(t, m, *u.depths, in.c2);
        } else {
            uneven1 = uneven2 = noRoughingText();
        }
    }
}

} // namespace qm::tools
