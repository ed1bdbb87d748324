// The shaft builder: steps read from the table, the outline with its corners, and the records
// that reach the drawing companion.
#include "tools/shaft_build.h"

#include "drawing/companion.h"
#include "kompas/protocol.h"
#include "kompas/transport.h"
#include "text/cp1251.h"
#include "text/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

using namespace qm::tools;
using qm::formatGeneral;
using qm::ru;
namespace kompas = qm::kompas;

namespace {

// The records of a message trace, put back together from count, chunk and command lines, each
// described as "seg x1 y1 x2 y2 style" or "arc xc yc radius a1 a2 direction style".
std::vector<std::string> recordsOf(const std::string& trace) {
    // Each trace line holds three integers: the message id and two words. A count message starts a
    // new record, keeping its second word as the byte count. Chunk messages append the bytes
    // decoded from their two words. Any other id is treated as the command that closes the record.
    // It is unpacked as a segment or an arc according to that id, and is formatted like the
    // strings the tests expect.
    std::vector<std::string> out;
    std::istringstream in(trace);
    // count starts at 0, so a command that arrives before any count message unpacks from zero
    // bytes.
    std::uint32_t id, w, l, count = 0;
    kompas::Bytes bytes;
    // Every number gets a leading space and formatGeneral's form, so 18.5 appears as "18.5" and
    // 100 as "100" in the expected strings.
    auto num = [](double v) { return " " + formatGeneral(v); };
    while (in >> id >> w >> l) {
        if (id == kompas::countMessage) {
            count = l;
            bytes.clear();
        } else if (id == kompas::chunkMessage) {
            auto b = kompas::chunkBytes(w, l);
            bytes.insert(bytes.end(), b.begin(), b.end());
        } else {
            // The collected chunks are cut or padded to the announced count before unpacking, so
            // unpack sees exactly the record's length.
            bytes.resize(count);
            kompas::SegmentRecord s;
            kompas::ArcRecord a;
            // An unknown id, or a record that fails to unpack, becomes an "unexpected" entry, and
            // a test comparing whole lists then shows the id.
            if (id == kompas::cmdLineSeg && kompas::unpack(bytes.data(), count, s))
                out.push_back("seg" + num(s.x1) + num(s.y1) + num(s.x2) + num(s.y2) + " " +
                              std::to_string(s.style));
            else if (id == kompas::cmdArc && kompas::unpack(bytes.data(), count, a))
                out.push_back("arc" + num(a.xc) + num(a.yc) + num(a.radius) + num(a.angle1) +
                              num(a.angle2) + " " + std::to_string(a.direction) + " " +
                              std::to_string(a.style));
            else
                out.push_back("unexpected " + std::to_string(id));
        }
    }
    return out;
}

// trace must be declared before recorder, because recorder is built from it and members are
// initialised in declaration order. run decodes the whole trace so far, so a second run on the
// same Build would return the records of both builds.
struct Build {
    std::ostringstream trace;
    kompas::TraceRecorder recorder{trace};
    kompas::KompasLink link;
    CVal shaft;
    Build() { link.setTransport(&recorder); }
    std::vector<std::string> run(const ShaftTable& table) {
        buildShaft(table, shaft, link);
        return recordsOf(trace.str());
    }
};

// A table of the given rows (L, D1, D2 and any further cells by column).
struct Step {
    const char *l, *d1, *d2;
    std::vector<std::pair<int, const char*>> more;
};
// Only L, D1, D2 and the cells listed in `more` are set; every other cell keeps the Row's default.
ShaftTable tableOf(const std::vector<Step>& steps) {
    std::vector<ShaftTable::Row> rows(steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        rows[i][colL] = steps[i].l;
        rows[i][colD1] = steps[i].d1;
        rows[i][colD2] = steps[i].d2;
        for (auto [column, text] : steps[i].more)
            rows[i][static_cast<size_t>(column)] = text;
    }
    return ShaftTable(rows);
}

} // namespace

// The default table gives lengths 100, 60 and 50, so x0 is 0, 100 and 160. The first cone rises
// from radius 15 to 25 over 100: atan(10/100) = 5.7106°. The last falls from 25 to 15 over 50:
// atan(-10/50) = -11.3099°. Each step sends its left, top and right lines. The axis comes last, 5
// beyond either end (-5 to 215), in style 3.
TEST(ShaftBuild, InitialTableMakesTwoConesAroundACylinder) {
    Build b;
    std::vector<std::string> sent = b.run(ShaftTable());
    ASSERT_EQ(b.shaft.steps.size(), 3u);
    const CSheyka &s1 = b.shaft.steps[0], &s2 = b.shaft.steps[1], &s3 = b.shaft.steps[2];
    EXPECT_EQ(s1.shape, conicalShape());
    EXPECT_NEAR(s1.angle, 5.7106, 1e-4);
    EXPECT_EQ(s2.shape, cylindricalShape());
    EXPECT_EQ(s2.angle, 0);
    EXPECT_EQ(s3.shape, conicalShape());
    EXPECT_NEAR(s3.angle, -11.3099, 1e-4);
    EXPECT_EQ(std::vector<int>({s1.number, s2.number, s3.number}), std::vector<int>({1, 2, 3}));
    EXPECT_EQ(std::vector<double>({s1.x0, s2.x0, s3.x0}), std::vector<double>({0, 100, 160}));
    EXPECT_EQ(sent, std::vector<std::string>({
                        "seg 0 0 0 15 1", "seg 0 15 100 25 1", "seg 100 25 100 0 1",
                        "seg 100 0 100 40 1", "seg 100 40 160 40 1", "seg 160 40 160 0 1",
                        "seg 160 0 160 25 1", "seg 160 25 210 15 1", "seg 210 15 210 0 1",
                        "seg -5 0 215 0 3", // the axis
                    }));
}

// A lone diameter fills the other one only for a cylinder. With the cone cell set, d2 stays -1. A
// row with neither diameter keeps -1 for both and is still built as a cylinder.
TEST(ShaftBuild, OneDiameterMakesACylinder) {
    struct Case {
        Step step;
        const char* shape;
        double d1, d2;
    } cases[] = {
        {{"20", "40", "", {}}, u8"цилиндрическая", 40, 40},
        {{"20", "", "40", {}}, u8"цилиндрическая", 40, 40},
        {{"20", "40", "", {{colCone, "1"}}}, u8"коническая", 40, -1}, // a cone keeps it
        {{"20", "", "", {{colNote, u8"пусто"}}}, u8"цилиндрическая", -1, -1},
    };
    for (const Case& c : cases) {
        Build b;
        b.run(tableOf({c.step}));
        ASSERT_EQ(b.shaft.steps.size(), 1u);
        EXPECT_EQ(b.shaft.steps[0].shape, ru(c.shape));
        EXPECT_EQ(b.shaft.steps[0].d1, c.d1);
        EXPECT_EQ(b.shaft.steps[0].d2, c.d2);
    }
}

// A step given a radius R keeps the shape of the step before and the angle typed for it.
TEST(ShaftBuild, RadiusColumnKeepsThePreviousShape) {
    Build b;
    // The second row's diameters are equal, yet with R set it stays conical like the 20→30 step
    // before it, and takes 3 from the angle cell rather than 0.
    b.run(tableOf({{"10", "20", "30", {}}, {"10", "40", "40", {{colR, "5"}, {colAngle, "3"}}}}));
    ASSERT_EQ(b.shaft.steps.size(), 2u);
    EXPECT_EQ(b.shaft.steps[1].shape, conicalShape());
    EXPECT_EQ(b.shaft.steps[1].angle, 3);
}

TEST(ShaftBuild, EmptyRowsAreSkippedAndStepsNumberedInOrder) {
    // Both the blank middle row and the row added afterwards are skipped. The 5-long step becomes
    // number 2 at x0 = 10, and the axis runs to 10 + 5 + 5 = 20.
    ShaftTable t = tableOf({{"10", "20", "", {}}, {"", "", "", {}}, {"5", "30", "", {}}});
    t.addRow();
    Build b;
    std::vector<std::string> sent = b.run(t);
    ASSERT_EQ(b.shaft.steps.size(), 2u);
    EXPECT_EQ(b.shaft.steps[1].number, 2);
    EXPECT_EQ(b.shaft.steps[1].x0, 10);
    EXPECT_EQ(sent.back(), "seg -5 0 20 0 3");
}

// A comma decimal, letters and a lone space are all rejected with the cell's row and column. The
// empty trace shows that the table is read in full before any record goes out.
TEST(ShaftBuild, CellThatIsNoNumberStopsBeforeAnythingIsSent) {
    for (const char* bad : {"1,5", "abc", " "}) {
        ShaftTable t;
        t.setCell(1, colR1, bad);
        Build b;
        try {
            b.run(t);
            ADD_FAILURE() << bad;
        } catch (const ShaftCellError& e) {
            EXPECT_EQ(e.what(), "'" + std::string(bad) + ru(u8"' не является правильным числом"));
            EXPECT_EQ(e.row, 1);
            EXPECT_EQ(e.column, colR1);
        }
        EXPECT_EQ(b.trace.str(), "");
    }
}

TEST(ShaftBuild, ChamferC1OnACylinder) {
    Build b;
    // Radius 20 and chamfer 1.5: the left line stops at 20 - 1.5 = 18.5 and the top starts at x =
    // 1.5. After the three outline lines come the bevel from (0, 18.5) to (1.5, 20) and the
    // chamfer's edge down to the axis.
    std::vector<std::string> sent = b.run(tableOf({{"30", "40", "", {{colC1, "1.5"}}}}));
    EXPECT_EQ(sent, std::vector<std::string>({
                        "seg 0 0 0 18.5 1",   // left, down to the chamfer
                        "seg 1.5 20 30 20 1", // top, from the chamfer
                        "seg 30 20 30 0 1",
                        "seg 0 18.5 1.5 20 1",
                        "seg 1.5 20 1.5 0 1", // the chamfer's edge
                        "seg -5 0 35 0 3",
                    }));
}

// Radii go from 10 to 20 over a length of 10, so the slope t is 1. With C2 = 2 the chamfer runs
// from (10, 20 - 2 - 2) = (10, 16) to (8, 18), and 18 = 10 + 1·8 lies on the cone. The top line
// and the right line are cut to these ends.
TEST(ShaftBuild, ChamferC2OnACone) {
    Build b;
    b.run(tableOf({{"10", "20", "40", {{colC2, "2"}}}}));
    const CSheyka& s = b.shaft.steps[0];
    const double t = 1; // (40 - 20) / 2 / 10
    EXPECT_NEAR(s.chamferRight.x1, 10, 1e-12);
    EXPECT_NEAR(s.chamferRight.y1, 20 - 2 - t * 2, 1e-12);
    EXPECT_NEAR(s.chamferRight.x2, 8, 1e-12);
    EXPECT_NEAR(s.chamferRight.y2, 18, 1e-12); // on the cone's surface
    EXPECT_EQ(s.top.x2, s.chamferRight.x2);
    EXPECT_EQ(s.right.y1, s.chamferRight.y1);
}

// The left fillet depends on the step before, its diameter truncated.
TEST(ShaftBuild, LeftFilletAfterThickerThinnerAndEqualSteps) {
    // Three records per step plus the axis make 7, or 8 with the arc. sent[3] and sent[4] are the
    // second step's left and top lines, and sent[6] follows its right line at sent[5].
    struct Case {
        const char *before, *d1;
        const char* arc; // "" for none
        const char *left, *top;
    } cases[] = {
        {"60", "40", "arc 12 22 2 180 270 1 1", "seg 10 0 10 22 1", "seg 12 20 30 20 1"},
        {"30", "40", "arc 12 18 2 90 180 1 1", "seg 10 0 10 18 1", "seg 12 20 30 20 1"},
        {"40", "40", "", "seg 10 0 10 20 1", "seg 10 20 30 20 1"},
        {"40.6", "40.3", "arc 12 18.15 2 90 180 1 1", "seg 10 0 10 18.15 1",
         "seg 12 20.15 30 20.15 1"},
    };
    for (const Case& c : cases) {
        Build b;
        std::vector<std::string> sent =
            b.run(tableOf({{"10", c.before, "", {}}, {"20", c.d1, "", {{colR1, "2"}}}}));
        SCOPED_TRACE(std::string(c.before) + " " + c.d1);
        ASSERT_EQ(sent.size(), std::string(c.arc).empty() ? 7u : 8u);
        EXPECT_EQ(sent[3], c.left);
        EXPECT_EQ(sent[4], c.top);
        if (*c.arc) {
            EXPECT_EQ(sent[6], c.arc);
        }
    }
}

TEST(ShaftBuild, RightFilletBeforeThickerAndThinnerSteps) {
    struct Case {
        const char* after;
        const char *arc, *top, *right;
    } cases[] = {
        {"60", "arc 17 23 3 270 0 1 1", "seg 0 20 17 20 1", "seg 20 23 20 0 1"},
        {"30", "arc 17 17 3 0 90 1 1", "seg 0 20 17 20 1", "seg 20 17 20 0 1"},
        {"", "arc 17 17 3 0 90 1 1", "seg 0 20 17 20 1", "seg 20 17 20 0 1"}, // the last step
    };
    for (const Case& c : cases) {
        Build b;
        std::vector<Step> steps = {{"20", "40", "", {{colR2, "3"}}}};
        if (*c.after) steps.push_back({"10", c.after, "", {}});
        std::vector<std::string> sent = b.run(tableOf(steps));
        SCOPED_TRACE(c.after);
        EXPECT_EQ(sent[1], c.top);
        EXPECT_EQ(sent[2], c.right);
        EXPECT_EQ(sent[3], c.arc);
    }
}

// On a cone the fillet touches both the end face and the slanted surface, and the outline
// lines end where it touches them.
TEST(ShaftBuild, FilletsOnAConeAreTangent) {
    Build b;
    b.run(tableOf({{"5", "60", "", {}}, {"40", "40", "56", {{colR1, "4"}, {colR2, "5"}}}}));
    const CSheyka& s = b.shaft.steps[1];
    // Radii 20 to 28 over a length of 40 give slope 8/40 = 0.2. The lambda is the perpendicular
    // distance from a point to the line y = 20 + 0.2x, so a centre at distance R from it means the
    // arc is tangent to the surface.
    const double t = 8.0 / 40;
    auto distanceToSurface = [&](double x, double y) {
        return std::fabs(y - (20 + t * x)) / std::sqrt(1 + t * t);
    };
    for (const CArc* arc : {&s.filletLeft, &s.filletRight}) {
        ASSERT_TRUE(arc->on);
        EXPECT_NEAR(distanceToSurface(arc->xc, arc->yc), arc->radius, 1e-9);
    }
    // R1 = 4, so a centre at x = 4 touches the end face at x = 0.
    EXPECT_NEAR(s.filletLeft.xc, 4, 1e-12); // touches x = 0
    EXPECT_GT(s.filletLeft.yc, 20);         // concave: the step before is thicker
    EXPECT_LT(s.filletRight.yc, 28);        // convex: the last step
    EXPECT_NEAR(s.left.x2, 0, 1e-12);
    EXPECT_NEAR(s.right.x1, 40, 1e-12);
    EXPECT_NEAR(distanceToSurface(s.top.x1, s.top.y1), 0, 1e-9);
    EXPECT_NEAR(distanceToSurface(s.top.x2, s.top.y2), 0, 1e-9);
}

// Chamfer and fillet at one corner: the fillet, applied later, sets the line ends.
TEST(ShaftBuild, FilletWinsOverChamferAtTheSameCorner) {
    Build b;
    std::vector<std::string> sent =
        b.run(tableOf({{"30", "40", "", {{colC1, "1"}, {colR1, "2"}}}}));
    EXPECT_EQ(sent, std::vector<std::string>({
                        "seg 0 0 0 18 1",
                        "seg 2 20 30 20 1",
                        "seg 30 20 30 0 1",
                        "seg 0 19 1 20 1",
                        "arc 2 18 2 90 180 1 1",
                        "seg 1 20 1 0 1",
                        "seg -5 0 35 0 3",
                    }));
}

TEST(ShaftBuild, NothingToDrawSendsNothing) {
    Build b;
    // Three blank rows give no steps, and not even the axis is sent.
    EXPECT_EQ(b.run(ShaftTable(std::vector<ShaftTable::Row>(3))), std::vector<std::string>());
    EXPECT_TRUE(b.shaft.steps.empty());
}

// Each build draws again on top of what the companion shows.
TEST(ShaftBuild, ReachesTheDrawingCompanion) {
    qm::Companion companion;
    kompas::KompasLink link;
    link.setTransport(&companion);
    CVal shaft;
    ShaftTable t = tableOf({{"30", "40", "", {{colC1, "1"}, {colR2, "2"}}}});
    buildShaft(t, shaft, link);
    EXPECT_EQ(companion.drawing().objects().size(), 7u);
    EXPECT_GT(link.lastResult, 0);
    buildShaft(t, shaft, link);
    EXPECT_EQ(companion.drawing().objects().size(), 14u);
}

// The names compare exactly: "пунктир2" and "пунктир 2" both give 8, while an empty name or
// "Осевая" with a capital letter falls back to 1.
TEST(ShaftModel, LineStyleCodes) {
    struct Case {
        const char* name;
        std::uint32_t code;
    } cases[] = {{u8"основная", 1},   {u8"тонкая", 2},   {u8"осевая", 3},    {u8"штриховая", 4},
                 {u8"утолщенная", 7}, {u8"пунктир2", 8}, {u8"пунктир 2", 8}, {"", 1},
                 {u8"Осевая", 1}};
    for (const Case& c : cases)
        EXPECT_EQ(lineStyleCode(ru(c.name)), c.code) << c.name;
}
