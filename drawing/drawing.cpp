/*
 * Keeps the drawing's objects in creation order, with a map from reference to index, its views
 * with the index of the current one, a stack of open groups, at most one open hatch, and a
 * revision counter. Objects made while groups are open join the innermost group. transform and
 * copy walk group trees and carry each transformation into the view of every object they reach.
 * chainLoops links a hatch's boundary edges into closed loops before the hatch becomes an object.
 */
#include "drawing/drawing.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_set>

namespace qm::drawing {

namespace {
// Deeper nesting of open groups than this is refused, and no copy may make a group tree taller
// than maxTreeHeight: no drafting task needs more, and the tree walks recurse.
constexpr std::size_t maxGroupDepth = 256;
constexpr int maxTreeHeight = 512;
// Copies of copies of groups double a drawing quickly; past this many objects nothing more is
// made (a real drawing has thousands).
constexpr std::size_t maxObjects = 250000;
} // namespace

const char* kindName(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::AuxLine:
        return "auxiliary-line";
    case ObjectKind::Segment:
        return "segment";
    case ObjectKind::Circle:
        return "circle";
    case ObjectKind::Arc:
        return "arc";
    case ObjectKind::Text:
        return "text";
    case ObjectKind::Hatch:
        return "hatch";
    case ObjectKind::LinearDimension:
        return "linear-dimension";
    case ObjectKind::AngularDimension:
        return "angular-dimension";
    case ObjectKind::DiametralDimension:
        return "diametral-dimension";
    case ObjectKind::RadialDimension:
        return "radial-dimension";
    case ObjectKind::BreakDimension:
        return "radial-break-dimension";
    case ObjectKind::Roughness:
        return "roughness";
    case ObjectKind::Group:
        return "group";
    }
    // Reached only for a kind value outside the listed enumerators.
    return "object";
}

Affine View::toSheet() const {
    // The steps apply in this order: scale, then rotate, then move to the view's origin; with
    // angle 0, scale 2 and origin (10,5), the view point (1,0) lands on (12,5).
    return Affine::scaling(scale)
        .then(Affine::rotation(angle))
        .then(Affine::translation(origin.x, origin.y));
}

Drawing::Drawing() {
    // There is always at least one view, which currentView relies on when it indexes views_.
    views_.push_back(View{});
}

void Drawing::clear() {
    std::uint64_t revision = revision_;
    // Clearing a drawing that holds nothing does not count as a change, so clearing twice advances
    // the revision only once.
    bool fresh = objects_.empty() && views_.size() == 1 && lastRef_ == 0 && !hatch_.open;
    *this = Drawing{};
    revision_ = fresh ? revision : revision + 1;
}

bool Drawing::createView(const View& view) {
    if (findView(view.number)) return false;
    if (!isFinite(view.origin) || !std::isfinite(view.angle)) return false;
    if (!(view.scale > 0) || !std::isfinite(view.scale)) return false;
    views_.push_back(view);
    // A new view becomes current and counts as a change; openView only switches to a view and
    // leaves the revision as it is.
    current_ = static_cast<int>(views_.size()) - 1;
    ++revision_;
    return true;
}

bool Drawing::openView(int number) {
    for (std::size_t i = 0; i < views_.size(); ++i)
        if (views_[i].number == number) {
            current_ = static_cast<int>(i);
            return true;
        }
    return false;
}

const View& Drawing::currentView() const {
    return views_[current_];
}

const View* Drawing::findView(int number) const {
    for (const View& v : views_)
        if (v.number == number) return &v;
    return nullptr;
}

int Drawing::newRef() {
    // References start at 1 and 0 means failure; once INT_MAX has been handed out, every further
    // request fails.
    if (lastRef_ == INT_MAX) return 0;
    return ++lastRef_;
}

int Drawing::reserveRef() {
    return newRef();
}

int Drawing::push(Object object, bool intoGroup) {
    if (objects_.size() >= maxObjects) return 0;
    int ref = newRef();
    if (ref == 0) return 0;
    object.ref = ref;
    // The index is recorded before push_back, so it equals the new object's position in objects_.
    byRef_[ref] = objects_.size();
    objects_.push_back(std::move(object));
    ++revision_;
    // The group is looked up only after push_back, so a reallocation of objects_ cannot leave the
    // pointer stale.
    if (intoGroup && !openGroups_.empty()) findMutable(openGroups_.back())->members.push_back(ref);
    return ref;
}

int Drawing::add(ObjectKind kind, std::vector<Item> items, const SourceLocation& where) {
    Object o;
    o.kind = kind;
    o.view = currentView().number;
    o.where = where;
    o.items = std::move(items);
    return push(std::move(o), true);
}

const Object* Drawing::find(int ref) const {
    auto it = byRef_.find(ref);
    return it == byRef_.end() ? nullptr : &objects_[it->second];
}

Object* Drawing::findMutable(int ref) {
    auto it = byRef_.find(ref);
    return it == byRef_.end() ? nullptr : &objects_[it->second];
}

int Drawing::openGroup(const SourceLocation& where) {
    if (openGroups_.size() >= maxGroupDepth) return 0;
    // The new group joins the enclosing open group before it is stacked itself, so the nesting
    // matches the order of the calls.
    int ref = add(ObjectKind::Group, {}, where);
    if (ref != 0) openGroups_.push_back(ref);
    return ref;
}

int Drawing::closeGroup() {
    if (openGroups_.empty()) return 0;
    int ref = openGroups_.back();
    openGroups_.pop_back();
    return ref;
}

bool Drawing::beginHatch(const Hatch& params, const SourceLocation& where) {
    if (hatch_.open) return false;
    // The current view is fixed when the hatch begins, so the finished hatch belongs to that view
    // even if another view is opened before endHatch.
    hatch_ = OpenHatch{true, params, {}, where, currentView().number};
    return true;
}

void Drawing::addBoundary(const Edge& edge) {
    if (hatch_.open) hatch_.edges.push_back(edge);
}

int Drawing::endHatch() {
    if (!hatch_.open) return 0;
    // The open hatch is reset before the edges are chained, so a boundary that yields no loop
    // still closes the hatch; it answers 0 and uses no reference.
    OpenHatch h = std::move(hatch_);
    hatch_ = OpenHatch{};
    h.hatch.loops = chainLoops(std::move(h.edges));
    if (h.hatch.loops.empty()) return 0;
    Object o;
    o.kind = ObjectKind::Hatch;
    o.view = h.view;
    o.where = h.where;
    o.items.push_back(Item{LineKind::Thin, std::move(h.hatch)});
    return push(std::move(o), true);
}

Affine Drawing::inView(int view, const Affine& t) const {
    const View* v = findView(view);
    if (!v || v->number == currentView().number) return t;
    Affine vs = v->toSheet(), cs = currentView().toSheet();
    // t is expressed in the current view's units; for an object in another view, the result maps
    // the object's view to the current view, applies t there, then maps back through the sheet.
    return vs.then(cs.inverse()).then(t).then(cs).then(vs.inverse());
}

namespace {
bool usable(const Affine& t) {
    // Refuses non-finite transformations and those whose scale() is 1e-12 or less.
    return isFinite(t) && t.scale() > 1e-12;
}
} // namespace

int Drawing::transform(int ref, const Affine& t) {
    if (!find(ref) || !usable(t)) return 0;
    std::unordered_set<int> seen;
    // `seen` keeps a member reached twice, for example by a shared reference or a cycle, from
    // being transformed twice.
    transformTree(ref, t, seen);
    ++revision_;
    return ref;
}

void Drawing::transformTree(int ref, const Affine& t, std::unordered_set<int>& seen) {
    if (!seen.insert(ref).second) return;
    Object* o = findMutable(ref);
    if (!o) return;
    // The local transformation is worked out per object, because the members of a group may lie in
    // different views.
    Affine local = inView(o->view, t);
    for (Item& item : o->items)
        item = transformed(item, local);
    std::vector<int> members = o->members; // the walk below never adds members, but be safe
    for (int m : members)
        transformTree(m, t, seen);
}

// Counts the objects copyTree would make for this tree and records the deepest level reached,
// stopping past maxTreeHeight just as copyTree does.
void Drawing::measure(int ref, int depth, std::size_t& count, int& height) const {
    const Object* o = find(ref);
    if (!o || depth > maxTreeHeight) return;
    ++count;
    height = std::max(height, depth);
    for (int m : o->members)
        measure(m, depth + 1, count, height);
}

int Drawing::copy(int ref, const Affine& t, const SourceLocation& where) {
    if (!find(ref) || !usable(t)) return 0;
    std::size_t count = 0;
    int height = 0;
    measure(ref, 1, count, height);
    // Both limits are checked before anything is copied, so a refused copy leaves the drawing
    // unchanged.
    if (objects_.size() + count > maxObjects) return 0;
    if (height + static_cast<int>(openGroups_.size()) > maxTreeHeight) return 0;
    int made = copyTree(ref, t, where, 0);
    // Only the root of the copy joins the innermost open group; copied members are pushed with
    // intoGroup false and stay under their copied parents.
    if (made != 0 && !openGroups_.empty()) {
        Object* g = findMutable(openGroups_.back());
        if (g && g->ref != made) g->members.push_back(made);
    }
    return made;
}

int Drawing::copyTree(int ref, const Affine& t, const SourceLocation& where, int depth) {
    const Object* src = find(ref);
    if (!src || depth > maxTreeHeight) return 0;
    Object o;
    o.kind = src->kind;
    o.view = src->view;
    // Copies carry the location of the copying statement, not that of their source.
    o.where = where;
    Affine local = inView(src->view, t);
    for (const Item& item : src->items)
        o.items.push_back(transformed(item, local));
    std::vector<int> members = src->members; // `src` dies when objects_ grows
    int made = push(std::move(o), false);
    if (made == 0) return 0;
    for (int m : members) {
        int c = copyTree(m, t, where, depth + 1);
        // A member whose copy fails is left out; made is looked up again because push may have
        // moved the objects in memory.
        if (c != 0) findMutable(made)->members.push_back(c);
    }
    return made;
}

// ---- Boundary loops ----------------------------------------------------------------------

namespace {

double extentOf(const std::vector<Edge>& edges) {
    // Starting from 1 keeps the tolerance at least 1e-6 for tiny boundaries; with coordinates up
    // to 500 it becomes 5e-4.
    double m = 1;
    for (const Edge& e : edges) {
        Point a = edgeStart(e), b = edgeEnd(e);
        m = std::max({m, std::fabs(a.x), std::fabs(a.y), std::fabs(b.x), std::fabs(b.y)});
    }
    return m;
}

// Twice the signed area of a loop, arcs taken as polylines of short chords.
double loopArea(const Loop& loop) {
    // A shoelace sum of cross products between consecutive points; each arc is sampled as 32
    // chords, walked from end to start when the arc edge is reversed.
    double sum = 0;
    Point prev = edgeStart(loop.front());
    auto to = [&](Point p) {
        sum += cross(prev, p);
        prev = p;
    };
    for (const Edge& e : loop) {
        if (auto a = std::get_if<ArcEdge>(&e)) {
            const int n = 32;
            for (int i = 1; i <= n; ++i) {
                double k = a->reversed ? 1.0 - double(i) / n : double(i) / n;
                to(a->arc.centre + a->arc.radius * direction(a->arc.start + k * a->arc.sweep));
            }
        } else {
            to(edgeEnd(e));
        }
    }
    return sum;
}

bool degenerate(const Edge& e) {
    if (auto s = std::get_if<Segment>(&e)) return distance(s->a, s->b) == 0;
    // An arc whose radius is zero, negative or NaN counts as degenerate.
    return !(std::get<ArcEdge>(e).arc.radius > 0);
}

} // namespace

std::vector<Loop> chainLoops(std::vector<Edge> edges) {
    // Degenerate edges are removed first, so they neither chain nor count toward the extent behind
    // the tolerance.
    edges.erase(std::remove_if(edges.begin(), edges.end(), degenerate), edges.end());
    const double tol = 1e-6 * extentOf(edges);
    std::vector<bool> used(edges.size(), false);
    std::vector<Loop> loops;
    for (std::size_t first = 0; first < edges.size(); ++first) {
        if (used[first]) continue;
        used[first] = true;
        Loop loop{edges[first]};
        Point start = edgeStart(edges[first]);
        Point end = edgeEnd(edges[first]);
        // An edge that already closes on itself, such as a full-circle arc, skips the search
        // entirely.
        while (distance(end, start) > tol) {
            std::size_t next = edges.size();
            bool flip = false;
            // The first unused edge whose start or end lies within tol of the chain's end is
            // taken; one that only matches by its end is reversed.
            for (std::size_t i = 0; i < edges.size() && next == edges.size(); ++i) {
                if (used[i]) continue;
                if (distance(edgeStart(edges[i]), end) <= tol)
                    next = i;
                else if (distance(edgeEnd(edges[i]), end) <= tol)
                    next = i, flip = true;
            }
            if (next == edges.size()) {
                loop.push_back(Segment{end, start}); // an open chain is closed straight
                break;
            }
            used[next] = true;
            loop.push_back(flip ? reversedEdge(edges[next]) : edges[next]);
            end = edgeEnd(loop.back());
        }
        // Loops enclosing less than tol squared are dropped, for example a segment chained back
        // along itself.
        if (std::fabs(loopArea(loop)) > tol * tol) loops.push_back(std::move(loop));
    }
    return loops;
}

} // namespace qm::drawing
