// What a click on the drawing selects: the object nearest to the point, within a tolerance.
#include "bench.h"
#include "drawing/hit.h"

#include <gtest/gtest.h>

namespace qm::testing {
namespace {

using namespace qm::drawing;

struct Fixture {
    Bench b;
    int outline, hole, notch, label, hatch, dimension;
    Fixture() {
        outline = b.send(seg(0, 0, 40, 0));
        hole = b.send(circle(20, 20, 5));
        notch = b.send(arc(60, 0, 10, 0, 90, 1)); // from (70, 0) to (60, 10)
        b.param("Вал");
        label = b.send(text(0, 50));
        kompas::HatchRecord h;
        h.angle = 45, h.step = 2;
        b.send(h);
        b.send(seg(100, 0, 140, 0));
        b.send(seg(140, 0, 140, 40));
        b.send(seg(140, 40, 100, 40));
        b.send(seg(100, 40, 100, 0));
        // The four segments after the hatch record form its boundary, and ending the object
        // returns the hatch's reference.
        hatch = b.command(kompas::cmdEndObj);
        b.send(seg(100, 20, 140, 20)); // a line across the hatched area, made after it
        dimension = b.send(linear(0, 0, -30, 40, -30, 0, -10));
    }
};

TEST(Hit, TheNearestObjectWithinTheTolerance) {
    Fixture f;
    DisplayList list = displayList(f.b.companion.drawing());
    // The line across the hatched area is the object made just before the dimension.
    int across = f.dimension - 1;
    struct Case {
        Point at;
        int expected;
        const char* what;
    } cases[] = {
        {{10, 0}, f.outline, "on a segment"},
        {{10, 0.4}, f.outline, "near a segment"},
        {{10, 0.6}, 0, "beyond the tolerance"},
        {{41, 0}, 0, "past the segment's end"},
        {{20, 25.3}, f.hole, "near a circle"},
        {{20, 20}, 0, "the centre of a circle is not on it"},
        {{60 + 10 * std::cos(0.7), 10 * std::sin(0.7)}, f.notch, "on the arc"},
        {{50, 0}, 0, "on the arc's circle, outside its sweep"},
        {{3, 51}, f.label, "inside a text's box"},
        {{110, 30}, f.hatch, "inside a hatched area"},
        {{110, 20.2}, across, "a line inside a hatched area goes first"},
        {{100.2, 30}, f.hatch, "the hatch's own edge"},
        {{20, -40}, f.dimension, "the dimension line"},
    };
    // Tolerance 0.5: points 0.4 off the segment hit it and 0.6 off miss; (20, 25.3) lies 0.3 from
    // the circle of radius 5, while its centre lies 5 from every point of it.
    for (const Case& c : cases)
        EXPECT_EQ(objectAt(list, c.at, 0.5), c.expected) << c.what;
}

TEST(Hit, OfTwoEquallyNearTheOneOnTop) {
    Bench b;
    b.send(seg(0, 0, 10, 0));
    // A second segment in the same place, made later; at (5, 0) both are at distance 0, and this
    // later one is expected.
    int top = b.send(seg(0, 0, 10, 0, 2));
    int other = b.send(seg(0, 1, 10, 1));
    DisplayList list = displayList(b.companion.drawing());
    EXPECT_EQ(objectAt(list, {5, 0}, 0.5), top);
    // (5, 0.7) is 0.7 from the pair at y = 0 and 0.3 from the line at y = 1, so distance decides
    // before order.
    EXPECT_EQ(objectAt(list, {5, 0.7}, 0.5), other) << "nearer wins over on top";
    EXPECT_EQ(objectAt(DisplayList{}, {0, 0}, 100), 0) << "an empty drawing";
}

} // namespace
} // namespace qm::testing
