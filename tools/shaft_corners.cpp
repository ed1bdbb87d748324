// Chamfers and fillets at the two upper corners of a step. On a cone the corner lies on the
// slanted surface: t = tan(angle) shifts the points along it, k = 1 / cos(angle) keeps a fillet
// tangent to it.
#include "tools/shaft_build.h"

#include <cmath>

namespace qm::tools {

namespace {

struct Slope {
    double alpha, t, k;
};

// A line from (x, y) straight down to the axis: the edge a chamfer leaves on the drawing.
CLine edgeLine(double x, double y) {
    CLine l;
    l.x1 = l.x2 = x;
    l.y1 = y;
    l.on = 1;
    return l;
}

void chamferLeft(CSheyka& s, const Slope& sl) {
    CLine& c = s.chamferLeft;
    c.x1 = 0, c.y1 = s.d1 / 2 - s.c1 + sl.t * s.c1;
    c.x2 = s.c1, c.y2 = s.d1 / 2 + sl.t * s.c1;
    c.on = 1;
    s.left.x2 = c.x1, s.left.y2 = c.y1;
    s.top.x1 = c.x2, s.top.y1 = c.y2;
    s.extra.push_back(edgeLine(c.x2, c.y2));
}

void chamferRight(CSheyka& s, const Slope& sl) {
    CLine& c = s.chamferRight;
    c.x1 = s.length, c.y1 = s.d2 / 2 - s.c2 - sl.t * s.c2;
    c.x2 = s.length - s.c2, c.y2 = s.d2 / 2 - sl.t * s.c2;
    c.on = 1;
    s.right.x1 = c.x1, s.right.y1 = c.y1;
    s.top.x2 = c.x2, s.top.y2 = c.y2;
    s.extra.push_back(edgeLine(c.x2, c.y2));
}

// Convex when the step stands higher than what lies to its left, concave at a shoulder.
void filletLeft(CSheyka& s, const Slope& sl, double before) {
    if (before == s.d1) return;
    CArc& f = s.filletLeft;
    f.xc = s.r1, f.radius = s.r1;
    bool convex = before < s.d1;
    if (convex) {
        f.yc = s.d1 / 2 - sl.k * s.r1 + sl.t * s.r1;
        f.a1 = 90 + sl.alpha, f.a2 = 180;
    } else {
        f.yc = s.d1 / 2 + sl.k * s.r1 + sl.t * s.r1;
        f.a1 = 180, f.a2 = 270 + sl.alpha;
    }
    f.computeEnds();
    f.on = 1;
    // The point at 180 degrees lies on the end face.
    s.left.x2 = convex ? f.xEnd : f.xStart, s.left.y2 = convex ? f.yEnd : f.yStart;
    s.top.x1 = convex ? f.xStart : f.xEnd, s.top.y1 = convex ? f.yStart : f.yEnd;
}

void filletRight(CSheyka& s, const Slope& sl, double after) {
    if (after == s.d2) return;
    CArc& f = s.filletRight;
    f.xc = s.length - s.r2, f.radius = s.r2;
    bool convex = after < s.d2;
    if (convex) {
        f.yc = s.d2 / 2 - sl.k * s.r2 - sl.t * s.r2;
        f.a1 = 0, f.a2 = 90 + sl.alpha;
    } else {
        f.yc = s.d2 / 2 + sl.k * s.r2 - sl.t * s.r2;
        f.a1 = 270 + sl.alpha, f.a2 = sl.alpha == 0 ? 0 : 360;
    }
    f.computeEnds();
    f.on = 1;
    // The point at 0 (or 360) degrees lies on the end face.
    s.right.x1 = convex ? f.xStart : f.xEnd, s.right.y1 = convex ? f.yStart : f.yEnd;
    s.top.x2 = convex ? f.xEnd : f.xStart, s.top.y2 = convex ? f.yEnd : f.yStart;
}

} // namespace

void applyCorners(CSheyka& step, const CSheyka* before, const CSheyka* after) {
    const double b = before ? std::trunc(before->d2) : -1;
    const double a = after ? std::trunc(after->d1) : -1;
    Slope sl;
    sl.alpha = step.angle;
    const double rad = sl.alpha * M_PI / 180;
    sl.t = std::tan(rad);
    sl.k = 1 / std::cos(rad);
    if (step.c1 != 0) chamferLeft(step, sl);
    if (step.c2 != 0) chamferRight(step, sl);
    if (step.r1 > 0) filletLeft(step, sl, b);
    if (step.r2 > 0) filletRight(step, sl, a);
}

} // namespace qm::tools
