/*
 * Supplies the shaft model's shape names, its line-style codes and sine and cosine in degrees that
 * are exact at right angles. computeEnds relies on cosDeg and sinDeg, so arcs at quarter-turn
 * angles land on exact coordinates.
 */
#include "tools/shaft_model.h"

#include "text/cp1251.h"

#include <cmath>

namespace qm::tools {

const std::string& cylindricalShape() {
    // Built once on the first call, so every caller gets a reference to the same string.
    static const std::string s = ru(u8"цилиндрическая");
    return s;
}

const std::string& conicalShape() {
    static const std::string s = ru(u8"коническая");
    return s;
}

std::uint32_t lineStyleCode(const std::string& style) {
    struct Named {
        const char* name;
        std::uint32_t code;
    };
    static const Named names[] = {{u8"основная", 1},  {u8"тонкая", 2},     {u8"осевая", 3},
                                  {u8"штриховая", 4}, {u8"утолщенная", 7}, {u8"пунктир2", 8},
                                  {u8"пунктир 2", 8}};
    // Each table name passes through ru before the comparison, and the first match wins. That is
    // why both spellings of the last name give 8.
    for (const Named& n : names)
        if (style == ru(n.name)) return n.code;
    // An empty or unknown name falls back to 1, the same code as the first entry.
    return 1;
}

namespace {

// The quarter turns of an angle when it is a whole number of them.
bool quarterTurns(double degrees, long long& quarters) {
    double q = degrees / 90;
    // q must be a whole number, and the 1e15 bound keeps the cast within long long. 270 gives q 3,
    // 45 gives 0.5 and is rejected, and NaN or infinity fails isfinite.
    if (!std::isfinite(q) || q != std::floor(q) || std::fabs(q) > 1e15) return false;
    quarters = static_cast<long long>(q);
    return true;
}

} // namespace

double cosDeg(double degrees) {
    static const double exact[4] = {1, 0, -1, 0};
    long long q;
    // ((q % 4) + 4) % 4 folds negative quarters into 0..3. For -90, q is -1, -1 % 4 is -1, adding
    // 4 gives 3, and exact[3] is 0.
    if (quarterTurns(degrees, q)) return exact[((q % 4) + 4) % 4];
    return std::cos(degrees * M_PI / 180);
}

double sinDeg(double degrees) {
    static const double exact[4] = {0, 1, 0, -1};
    long long q;
    // For -90 this reaches exact[3], giving exactly -1.
    if (quarterTurns(degrees, q)) return exact[((q % 4) + 4) % 4];
    return std::sin(degrees * M_PI / 180);
}

void CArc::computeEnds() {
    // Needs xc, yc, radius, a1 and a2 set first. With centre (10, 0), radius 5, a1 0 and a2 90,
    // the start is (15, 0) and the end is (10, 5).
    xStart = xc + radius * cosDeg(a1);
    yStart = yc + radius * sinDeg(a1);
    xEnd = xc + radius * cosDeg(a2);
    yEnd = yc + radius * sinDeg(a2);
}

} // namespace qm::tools
