// The display list that the SVG file and the desktop's painter are both drawn from, the hatch
// lines of the painter, and a new drawing (clear, revisions).
#include "drawing/display_list.h"
#include "drawing/svg_writer.h"
#include "sample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace qm::testing {
namespace {

using namespace qm::drawing;

// The SVG element each primitive is written as.
const char* elementOf(const Primitive& p) {
    if (std::holds_alternative<Segment>(p.shape)) return "line";
    if (std::holds_alternative<Circle>(p.shape)) return "circle";
    if (std::holds_alternative<Text>(p.shape)) return "text";
    // Segments, circles and texts have elements of their own; every other shape is written as a
    // path.
    return "path"; // arcs, fills, hatches
}

// Per data-ref, the drawing elements of the object's group in the file (pattern definitions
// left out: they are how a hatch is filled, not what is drawn).
std::map<int, std::vector<std::string>> svgElements(const std::string& svg) {
    std::map<int, std::vector<std::string>> out;
    // The pattern is greedy and must match the whole line, so a group is found only when it opens
    // and closes on one line; capture 1 is the data-ref and capture 2 the body.
    std::regex group("<g data-ref=\"(\\d+)\"[^>]*>(.*)</g>");
    std::regex defs("<defs>.*?</defs>");
    // An element name must be followed by a space or '>', so e.g. "<textPath" or "<linearGradient"
    // is not counted as text or line.
    std::regex element("<(line|circle|path|text)[ >]");
    std::istringstream in(svg);
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
        if (!std::regex_match(line, m, group)) continue;
        std::vector<std::string>& list = out[std::stoi(m[1])];
        std::string body = std::regex_replace(m[2].str(), defs, "");
        for (std::sregex_iterator i(body.begin(), body.end(), element), end; i != end; ++i)
            list.push_back((*i)[1]);
    }
    return out;
}

TEST(DisplayList, TheSvgFileHoldsExactlyTheListsPrimitives) {
    Bench b;
    drawSample(b);
    DisplayList list = displayList(b.companion.drawing());
    std::map<int, std::vector<std::string>> inFile = svgElements(b.svg());
    // Each object must have exactly one group in the file, and its elements must come in the order
    // of its primitives.
    ASSERT_EQ(inFile.size(), list.objects.size());
    std::set<std::string> seen;
    for (const DisplayObject& o : list.objects) {
        std::vector<std::string> expected;
        for (const Primitive& p : o.primitives)
            expected.push_back(elementOf(p)), seen.insert(expected.back());
        EXPECT_EQ(inFile[o.ref], expected) << "object " << o.ref;
    }
    EXPECT_EQ(seen.size(), 4u) << "the sample draws every kind of element";
}

TEST(DisplayList, KeepsWhereEachObjectCameFromAndTheSheet) {
    Bench b;
    b.at(7, "Unit3");
    b.send(seg(0, 0, 40, 20));
    DisplayList list = displayList(b.companion.drawing());
    ASSERT_EQ(list.objects.size(), 1u);
    EXPECT_EQ(list.objects[0].ref, 1);
    EXPECT_EQ(list.objects[0].where.section, "Unit3");
    EXPECT_EQ(list.objects[0].where.line, 7);
    EXPECT_EQ(list.revision, b.companion.revision());
    // The segment spans 0..40 by 0..20, and the sheet must be that area widened by sheetMargin, so
    // minX is -sheetMargin and maxY is 20 + sheetMargin.
    EXPECT_DOUBLE_EQ(list.sheet.minX, -sheetMargin);
    EXPECT_DOUBLE_EQ(list.sheet.maxY, 20 + sheetMargin);
}

TEST(DisplayList, AuxiliaryLinesEndAtTheSheetsEdge) {
    Bench b;
    b.send(seg(0, 0, 100, 50));
    kompas::LineRecord aux;
    aux.x = 20, aux.y = 10, aux.angle = 30;
    b.send(aux);
    DisplayList list = displayList(b.companion.drawing());
    // The auxiliary line is the second object (ref 2) and comes out as one segment clipped to the
    // sheet.
    const Segment& s = std::get<Segment>(list.find(2)->primitives.at(0).shape);
    const Extents& e = list.sheet;
    for (Point p : {s.a, s.b}) {
        // Each end must lie on one of the four edges and on the line itself: its offset from (20,
        // 10), crossed with the 30-degree direction, gives zero.
        bool onEdge = std::fabs(p.x - e.minX) < 1e-9 || std::fabs(p.x - e.maxX) < 1e-9 ||
                      std::fabs(p.y - e.minY) < 1e-9 || std::fabs(p.y - e.maxY) < 1e-9;
        EXPECT_TRUE(onEdge) << p.x << " " << p.y;
        EXPECT_NEAR(cross(p - Point{20, 10}, direction(30)), 0, 1e-9) << "on the line";
    }
    EXPECT_EQ(list.objects[1].primitives.at(0).line, LineKind::Auxiliary);
}

TEST(DisplayList, FullArcsAreCirclesAndEmptyTextLinesDrawNothing) {
    Bench b;
    // Start and end angles are both 30, and the arc must come out as a circle.
    b.send(arc(0, 0, 5, 30, 30, 1));
    // The text has an empty middle line, so of three lines only two primitives are expected, the
    // second "Б".
    b.param("Вал\n\nБ");
    int lines = b.send(text(0, 0));
    DisplayList list = displayList(b.companion.drawing());
    EXPECT_TRUE(std::holds_alternative<Circle>(list.find(1)->primitives.at(0).shape));
    const std::vector<Primitive>& texts = list.find(lines)->primitives;
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(std::get<Text>(texts[1].shape).utf8, "Б");
}

// The offsets of the lines along the normal of the hatch direction, rounded to 1e-6.
std::vector<double> offsets(const std::vector<Segment>& lines, Point normal) {
    std::vector<double> r;
    for (const Segment& s : lines)
        r.push_back(std::round(dot(s.a, normal) * 1e6) / 1e6);
    std::sort(r.begin(), r.end());
    return r;
}

Hatch square(double size, double angle, double step, bool cross = false) {
    Hatch h;
    // One closed loop of four edges around the square from (0, 0) to (size, size).
    h.loops = {{Segment{{0, 0}, {size, 0}}, Segment{{size, 0}, {size, size}},
                Segment{{size, size}, {0, size}}, Segment{{0, size}, {0, 0}}}};
    h.angle = angle, h.step = step, h.cross = cross;
    return h;
}

Extents everywhere() {
    Extents e;
    // Extents far wider than any tested hatch, so no line is dropped as invisible.
    e.add({-1e6, -1e6});
    e.add({1e6, 1e6});
    return e;
}

TEST(HatchLines, LieHalfAStepOffTheOriginAsTheSvgPatternDoes) {
    // The SVG pattern draws its line through the middle of each step-sized tile.
    struct Case {
        double angle, step;
        Point normal;
        std::vector<double> expected;
    } cases[] = {
        {0, 2, {0, 1}, {1, 3, 5, 7, 9}},
        {90, 4, {-1, 0}, {-10, -6, -2}},
        {45, 5, {-std::sqrt(0.5), std::sqrt(0.5)}, {-2.5, 2.5}},
    };
    // At 0 degrees with step 2 the lines sit at y = 1, 3, 5, 7, 9; at 90 degrees with step 4 they
    // sit at x = 2, 6, 10, and the normal (-1, 0) turns these into -2, -6, -10.
    for (const Case& c : cases) {
        std::vector<Segment> lines = hatchLines(square(10, c.angle, c.step), everywhere(), 1000);
        EXPECT_EQ(offsets(lines, c.normal), c.expected) << c.angle;
        for (const Segment& s : lines)
            EXPECT_NEAR(std::fabs(cross(s.b - s.a, direction(c.angle))), 0, 1e-9);
    }
}

TEST(HatchLines, CrossedWithinTheVisiblePartAndNotBeyondTheLimit) {
    // Crossed hatching adds a second set at right angles: 5 lines each way for step 2.
    EXPECT_EQ(hatchLines(square(10, 0, 2, true), everywhere(), 1000).size(), 10u);
    Extents left;
    left.add({-5, -5});
    left.add({4, 20});
    // The visible part reaches only x = 4, so of the lines at x = 1, 3, 5, 7, 9 only the first two
    // remain.
    std::vector<Segment> part = hatchLines(square(10, 90, 2), left, 1000);
    EXPECT_EQ(offsets(part, {-1, 0}), (std::vector<double>{-3, -1})) << "only x = 1 and 3";
    // At step 0.001 the square would need 10000 lines, more than the limit of 1000, and none are
    // made; at step 0.01 it needs exactly 1000, and all are made.
    EXPECT_TRUE(hatchLines(square(10, 0, 0.001), everywhere(), 1000).empty());
    EXPECT_EQ(hatchLines(square(10, 0, 0.01), everywhere(), 1000).size(), 1000u);
}

TEST(NewDrawing, IsTheDrawingOfAFreshCompanion) {
    Bench used;
    drawSample(used);
    used.flags("_AUTONOMINAL_PREFIX");
    used.param("M");
    // The used bench has a drawing, a flag and a parameter text before clear, and the test expects
    // clear to leave none of them behind.
    used.companion.clear();
    used.at(1);
    EXPECT_TRUE(used.companion.drawing().objects().empty());
    Bench fresh;
    // The same commands give the same answers (references from 1 again) and the same drawing.
    for (Bench* b : {&used, &fresh}) {
        EXPECT_EQ(b->send(seg(0, 0, 10, 0)), 1);
        EXPECT_EQ(b->send(text(0, 5)), 2) << "no parameter text left over";
        EXPECT_EQ(b->send(linear(0, 0, 0, 10, 0, 0, -5)), 3);
    }
    // Same commands on both benches must give byte-identical SVG files.
    EXPECT_EQ(used.svg(), fresh.svg());
}

TEST(NewDrawing, RevisionsCountWhatChangesTheDrawing) {
    Bench b;
    std::uint64_t r0 = b.companion.revision();
    b.companion.clear();
    EXPECT_EQ(b.companion.revision(), r0) << "a fresh drawing cleared is no change";
    b.param("Вал");
    kompas::ViewNumberRecord open;
    b.send(open);
    EXPECT_EQ(b.companion.revision(), r0) << "texts and view changes draw nothing";
    int ref = b.send(seg(0, 0, 10, 0));
    std::uint64_t r1 = b.companion.revision();
    EXPECT_GT(r1, r0);
    kompas::MoveRecord move;
    // A reference that no object of this drawing has.
    move.ref = 999, move.dx = 5;
    b.send(move);
    EXPECT_EQ(b.companion.revision(), r1) << "an unknown reference changes nothing";
    move.ref = ref;
    b.send(move);
    std::uint64_t r2 = b.companion.revision();
    EXPECT_GT(r2, r1);
    b.companion.clear();
    EXPECT_GT(b.companion.revision(), r2) << "clearing counts on, never back";
}

} // namespace
} // namespace qm::testing
