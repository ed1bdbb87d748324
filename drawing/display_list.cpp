/*
 * Builds the display list from a drawing. sheetObjects supplies each object's items, extentsOf
 * gives the drawn area, and the paper is that area grown by sheetMargin. Each item then becomes a
 * primitive: auxiliary lines are clipped to the paper as segments, near-full arcs become circles,
 * and empty texts are dropped. penOf gives the pen for each line kind, and hatchLines works out
 * the parallel line families of a hatch, refusing when too many would be needed.
 */
#include "drawing/display_list.h"

#include <algorithm>
#include <cmath>

namespace qm::drawing {

const Pen& penOf(LineKind kind) {
    // The pens are function-local statics, so the references handed out stay valid; widths and
    // dash lengths are in millimetres.
    static const Pen main{0.5, {}, 0};
    static const Pen thin{0.25, {}, 0};
    static const Pen axis{0.25, {12, 3, 1, 3}, 0};
    static const Pen hidden{0.25, {6, 2}, 0};
    static const Pen thick{1, {}, 0};
    static const Pen dotted{0.25, {0.5, 1.5}, 0};
    static const Pen auxiliary{0.18, {}, 0x808080};
    switch (kind) {
    case LineKind::Main:
        return main;
    case LineKind::Thin:
        return thin;
    case LineKind::Axis:
        return axis;
    case LineKind::Hidden:
        return hidden;
    case LineKind::Thick:
        return thick;
    case LineKind::Dotted:
        return dotted;
    case LineKind::Auxiliary:
        return auxiliary;
    }
    // Reached only for a LineKind value outside the listed enumerators.
    return main;
}

const std::vector<std::string>& textFonts() {
    static const std::vector<std::string> fonts{"osifont", "ISOCPEUR", "GOST type B",
                                                "DejaVu Sans"};
    return fonts;
}

const DisplayObject* DisplayList::find(int ref) const {
    // A linear scan that returns the first object carrying the reference.
    for (const DisplayObject& o : objects)
        if (o.ref == ref) return &o;
    return nullptr;
}

namespace {

// The primitive an item is drawn as, or false when it draws nothing on this sheet.
bool toPrimitive(const Item& item, const Extents& sheet, Primitive& out) {
    // The pen kind is copied even when the item turns out to draw nothing.
    out.line = item.kind;
    if (auto l = std::get_if<XLine>(&item.shape)) {
        Point a, b;
        // An auxiliary line that misses the paper is dropped; otherwise only its stretch across
        // the paper is kept.
        if (!clipLine(*l, sheet, a, b)) return false;
        out.shape = Segment{a, b};
    } else if (auto a = std::get_if<Arc>(&item.shape)) {
        // A sweep within 1e-9 of 360 degrees, or beyond it, is drawn as a whole circle.
        if (a->sweep >= 360 - 1e-9)
            out.shape = Circle{a->centre, a->radius};
        else
            out.shape = *a;
    } else if (auto t = std::get_if<Text>(&item.shape)) {
        if (t->utf8.empty()) return false;
        out.shape = *t;
    } else {
        // Every other alternative is copied unchanged; the constexpr guard lets the generic lambda
        // compile for the three types already handled above.
        std::visit(
            [&](const auto& s) {
                using S = std::decay_t<decltype(s)>;
                if constexpr (!std::is_same_v<S, XLine> && !std::is_same_v<S, Arc> &&
                              !std::is_same_v<S, Text>)
                    out.shape = s;
            },
            item.shape);
    }
    return true;
}

} // namespace

DisplayList displayList(const Drawing& drawing) {
    std::vector<SheetObject> objects = sheetObjects(drawing);
    DisplayList list;
    list.revision = drawing.revision();
    list.extents = extentsOf(objects);
    Extents e = list.extents;
    // An empty drawing is given the origin as its only point, so its paper runs from (-10,-10) to
    // (10,10).
    if (e.empty) e.add({0, 0});
    list.sheet = e;
    // With extents (0,0)-(100,50) the paper becomes (-10,-10)-(110,60).
    list.sheet.add({e.minX - sheetMargin, e.minY - sheetMargin});
    list.sheet.add({e.maxX + sheetMargin, e.maxY + sheetMargin});
    list.objects.reserve(objects.size());
    for (const SheetObject& s : objects) {
        DisplayObject o;
        o.ref = s.object->ref;
        o.kind = s.object->kind;
        o.view = s.object->view;
        o.where = s.object->where;
        for (const Item& i : s.items) {
            Primitive p;
            if (toPrimitive(i, list.sheet, p)) o.primitives.push_back(std::move(p));
        }
        // An object is listed even when none of its items gave a primitive, so find still locates
        // it by reference.
        list.objects.push_back(std::move(o));
    }
    return list;
}

namespace {

// The range of p·axis over the corners of a box.
void project(const Extents& box, Point axis, double& lo, double& hi) {
    Point corners[] = {
        {box.minX, box.minY}, {box.maxX, box.minY}, {box.maxX, box.maxY}, {box.minX, box.maxY}};
    // The dot product is linear and the box convex, so the four corners are enough to give the
    // exact range.
    lo = hi = dot(corners[0], axis);
    for (Point c : corners) {
        lo = std::min(lo, dot(c, axis));
        hi = std::max(hi, dot(c, axis));
    }
}

// Lines along `d` at offsets (j + 1/2)·step along `n` that cross the box.
void family(const Extents& box, Point d, Point n, double step, std::vector<Segment>& out) {
    double nlo, nhi, dlo, dhi;
    project(box, n, nlo, nhi);
    project(box, d, dlo, dhi);
    // j starts at the first half-step offset at or above nlo: with nlo=-3 and step 2, j=-2 gives
    // offset -3, then -1, 1, 3.
    for (double j = std::ceil(nlo / step - 0.5); (j + 0.5) * step <= nhi; ++j) {
        Point base = n * ((j + 0.5) * step);
        // Each line spans the box's whole range along d, so it crosses the box; clipping is left
        // to the caller.
        out.push_back(Segment{base + d * dlo, base + d * dhi});
    }
}

// How many lines `family` makes across the box.
double familySize(const Extents& box, Point n, double step) {
    double lo, hi;
    project(box, n, lo, hi);
    // Same count as the loop in family, clamped at 0: lo=-3, hi=3, step 2 gives floor(1) -
    // ceil(-2) + 1 = 4 lines.
    return std::max(0.0, std::floor(hi / step - 0.5) - std::ceil(lo / step - 0.5) + 1);
}

} // namespace

std::vector<Segment> hatchLines(const Hatch& h, const Extents& within, std::size_t maxLines) {
    std::vector<Segment> out;
    Extents box = extentsOf({SheetObject{nullptr, {Item{LineKind::Thin, h}}}});
    // The test !(h.step > 0) also refuses a NaN step.
    if (box.empty || within.empty || !(h.step > 0)) return out;
    box.minX = std::max(box.minX, within.minX);
    box.minY = std::max(box.minY, within.minY);
    box.maxX = std::min(box.maxX, within.maxX);
    box.maxY = std::min(box.maxY, within.maxY);
    // The hatch's box and `within` do not overlap.
    if (box.minX > box.maxX || box.minY > box.maxY) return out;
    Point d = direction(h.angle), n = perp(d);
    // The lines are counted before any is made, so an oversized hatch never builds its lines; a
    // cross hatch adds the perpendicular family.
    double count = familySize(box, n, h.step) + (h.cross ? familySize(box, d, h.step) : 0);
    if (count > static_cast<double>(maxLines)) return out;
    family(box, d, n, h.step, out);
    // The roles are swapped: lines along n, spaced along d.
    if (h.cross) family(box, n, d, h.step, out);
    return out;
}

} // namespace qm::drawing
