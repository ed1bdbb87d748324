/*
 * Measures how far a sheet point lies from each kind of painted primitive and picks the object
 * under a click from a display list. Lines, circles and arcs measure to their stroke. Texts, fills
 * and hatches are areas: they are 0 inside, found by an even-odd ray test over their loops
 * flattened to points, and otherwise measure to the nearest boundary edge. objectAt walks every
 * primitive of every object in list order and keeps the best hit within tolerance.
 */
#include "drawing/hit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qm::drawing {

namespace {

double toSegment(Point p, Point a, Point b) {
    Point ab = b - a;
    double len2 = dot(ab, ab);
    // The projection of p onto ab is clamped to the segment, so a point past an end measures to
    // that end: a=(0,0), b=(10,0), p=(13,4) gives t=1.3, clamped to 1, distance 5. A zero-length
    // segment measures to a.
    double t = len2 > 0 ? std::clamp(dot(p - a, ab) / len2, 0.0, 1.0) : 0.0;
    return distance(p, a + ab * t);
}

double toArc(Point p, const Arc& a) {
    double rel = normalizeDegrees(angleOf(p - a.centre) - a.start);
    // Within the sweep the distance is to the circle, outside it to the nearer end point. The
    // centre has no direction, so it always takes the radial distance, which is the radius.
    if (rel <= a.sweep || distance(p, a.centre) == 0)
        return std::fabs(distance(p, a.centre) - a.radius);
    return std::min(distance(p, a.startPoint()), distance(p, a.endPoint()));
}

double toEdge(Point p, const Edge& e) {
    if (auto s = std::get_if<Segment>(&e)) return toSegment(p, s->a, s->b);
    return toArc(p, std::get<ArcEdge>(e).arc);
}

// The edge as points along it (arcs in chords of at most 10 degrees).
void edgePoints(const Edge& e, std::vector<Point>& out) {
    if (auto s = std::get_if<Segment>(&e)) {
        out.push_back(s->b);
        return;
    }
    const ArcEdge& ae = std::get<ArcEdge>(e);
    // Only the end of each chord is pushed; the caller supplies the loop's start point. A
    // 95-degree arc gives ceil(9.5)=10 points, and a 15-degree arc still gives 2. A reversed edge
    // is walked from its end, so the points follow the loop's direction.
    int n = std::max(2, static_cast<int>(std::ceil(ae.arc.sweep / 10)));
    for (int i = 1; i <= n; ++i) {
        double k = ae.reversed ? 1.0 - double(i) / n : double(i) / n;
        out.push_back(ae.arc.centre + ae.arc.radius * direction(ae.arc.start + k * ae.arc.sweep));
    }
}

// Even-odd: inside when a ray from `p` crosses the loops an odd number of times.
bool inside(Point p, const std::vector<Loop>& loops) {
    bool in = false;
    for (const Loop& loop : loops) {
        if (loop.empty()) continue;
        std::vector<Point> pts{edgeStart(loop.front())};
        for (const Edge& e : loop)
            edgePoints(e, pts);
        // j trails i and starts at the last point, which closes the ring. The straddle test
        // guarantees that b.y - a.y is not zero. One flag is shared across all loops, so a loop
        // inside another cuts a hole.
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            Point a = pts[i], b = pts[j];
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                in = !in;
        }
    }
    return in;
}

double toLoops(Point p, const std::vector<Loop>& loops) {
    if (inside(p, loops)) return 0;
    double d = std::numeric_limits<double>::infinity();
    for (const Loop& loop : loops)
        for (const Edge& e : loop)
            d = std::min(d, toEdge(p, e));
    return d;
}

double toText(Point p, const Text& t) {
    std::vector<Point> c = textCorners(t);
    Loop box;
    for (std::size_t i = 0; i < c.size(); ++i)
        box.push_back(Segment{c[i], c[(i + 1) % c.size()]});
    return toLoops(p, {box});
}

} // namespace

double distanceTo(const Primitive& primitive, Point p) {
    const PrimitiveShape& s = primitive.shape;
    if (auto seg = std::get_if<Segment>(&s)) return toSegment(p, seg->a, seg->b);
    if (auto c = std::get_if<Circle>(&s)) return std::fabs(distance(p, c->centre) - c->radius);
    if (auto a = std::get_if<Arc>(&s)) return toArc(p, *a);
    if (auto t = std::get_if<Text>(&s)) return toText(p, *t);
    if (auto f = std::get_if<Fill>(&s)) return toLoops(p, f->loops);
    // Every other alternative has been handled above, so what remains is read as a Hatch.
    return toLoops(p, std::get<Hatch>(s).loops);
}

int objectAt(const DisplayList& list, Point p, double tolerance) {
    int best = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const DisplayObject& o : list.objects)
        for (const Primitive& prim : o.primitives) {
            double d = distanceTo(prim, p);
            if (std::holds_alternative<Hatch>(prim.shape) && d == 0) d = tolerance;
            // Because of <=, a later primitive at equal distance replaces an earlier one. A hatch
            // interior, set to exactly tolerance, still passes the first test.
            if (d <= tolerance && d <= bestDistance) {
                best = o.ref;
                bestDistance = d;
            }
        }
    return best;
}

} // namespace qm::drawing
