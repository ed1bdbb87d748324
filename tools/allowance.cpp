// The first page: one surface.
#include "tools/allowance.h"

#include "text/cp1251.h"
#include "text/numbers.h"
#include "tools/allowance_passes.h"

#include <cmath>

namespace qm::tools {

// Only the boxes of the current mode take input, and the two-box modes enable both of their boxes
// together.
AllowanceBoxes AllowanceWindow::enabledBoxes() const {
    AllowanceBoxes b;
    b.h = mode == AllowanceMode::h;
    b.halfH = mode == AllowanceMode::halfH;
    b.l1 = b.l2 = mode == AllowanceMode::lengths;
    b.d1 = b.d2 = mode == AllowanceMode::diameters;
    return b;
}

namespace {

// The raw allowance per side from the boxes of the selected mode.
double rawAllowance(const AllowanceWindow& w) {
    switch (w.mode) {
    case AllowanceMode::halfH:
        return readDecimal(w.halfHText) / 2;
    case AllowanceMode::lengths: {
        // l1 is read into its own variable first, so a bad l1 is reported before l2. The operands
        // of '-' have no fixed evaluation order.
        double l1 = readDecimal(w.l1Text);
        return l1 - readDecimal(w.l2Text);
    }
    case AllowanceMode::diameters: {
        double d1 = readDecimal(w.d1Text);
        return (d1 - readDecimal(w.d2Text)) / 2;
    }
    case AllowanceMode::h:
        break;
    }
    return readDecimal(w.hText);
}

} // namespace

void AllowanceWindow::start() {
    double a = rawAllowance(*this);
    double r = a - readDecimal(leaveText);
    if (!std::isfinite(r)) throw InputError(ru(u8"Слишком большой припуск"));
    // Every depth below is at least 2, so the counts fit before anything is shown.
    roughingCount(r, 2);
    computedAllowance = formatGeneral(r);
    // The by-count grid splits r evenly without checking its sign: r=10, i=4 gives "t=2.50  i=4".
    for (int i = 2; i <= 9; ++i)
        byCount[i - 2] = "t=" + fixed2(r / i) + "  i=" + std::to_string(i);
    for (int tm = 2; tm <= 9; ++tm) {
        // The count rounds up: r=10, tm=3 gives n=4 and "t=2.50  i=4". An r of zero or below shows
        // the no-roughing text.
        int n = roughingCount(r, tm);
        byDepth[tm - 2] =
            n > 0 ? "t=" + fixed2(r / n) + "  i=" + std::to_string(n) : noRoughingText();
    }
}

void AllowanceWindow::calcByPassCount() {
    int k = readInteger(passCountText);
    // Reads the allowance as start last wrote it into its box, which is "0" before any start. The
    // count is shown as typed.
    double r = readDecimal(computedAllowance);
    if (k <= 0) throw InputError(ru(u8"Число проходов должно быть больше нуля"));
    passCountResult = "i=" + passCountText + "  t=" + fixed2(r / k);
}

void AllowanceWindow::calcByMaxDepth() {
    double d = readDecimal(maxDepthText);
    double r = readDecimal(computedAllowance);
    // A depth that covers the whole allowance gives one pass of the shown allowance, e.g. d=12,
    // r=10 gives "i=1  t=10".
    if (d >= r) {
        maxDepthResult = "i=1  t=" + computedAllowance;
        return;
    }
    if (d <= 0) throw InputError(ru(u8"Глубина должна быть больше нуля"));
    // Here 0 < d < r, so n is at least 2: r=10, d=3 gives "i=4  t=2.50".
    int n = roughingCount(r, d);
    maxDepthResult = "i=" + std::to_string(n) + "  t=" + fixed2(r / n);
}

void AllowanceWindow::calcSchemes() {
    double r = readDecimal(computedAllowance);
    // The depths are read once before any row, so a bad depth leaves every row unchanged.
    Depths d = readDepths(depths);
    for (size_t row = 0; row < schemes.size(); ++row) {
        KindCounts c = readCounts(schemes[row]);
        Variant max{roughingRest(r, c, d.maxDepths), 0, &d.maxDepths};
        Variant opt{roughingRest(r, c, d.optDepths), 0, &d.optDepths};
        max.n = roughingCount(max.rest, d.tmax);
        opt.n = roughingCount(opt.rest, d.tmax);
        // Ties go to opt. With r=10, counts 1 1 0 and Tmax 4, the rests are 7 and 7.75 and both
        // need 2 passes, so the row shows "t=3.88  i=2  t=1.50  i=1  t=0.75  i=1".
        const Variant& v = chooseVariant(max, opt);
        if (v.n <= 0) {
            schemeResults[row] = noRoughingText();
            continue;
        }
        std::string text = passText(v.rest / v.n, v.n, *v.depths, c);
        if (shkurka) text += ru(u8"  зачистить шлиф шкуркой");
        schemeResults[row] = text;
    }
}

} // namespace qm::tools
