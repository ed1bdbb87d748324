// The allowance distribution window's texts, from the boxes as the user types them.
#include "tools/allowance.h"

#include "text/cp1251.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qm::tools;
using qm::ru;

namespace {

// The conversion error's text, or "" when the call succeeds.
template <class F> std::string failure(F&& f) {
    // Other exception types are not caught and pass through to the test.
    try {
        f();
    } catch (const InputError& e) {
        return e.what();
    }
    return "";
}

// Fills only the allowance box and the stock left, then runs start in the window's initial mode,
// which these tests show reads hText.
AllowanceWindow started(const std::string& h, const std::string& leave = "0") {
    AllowanceWindow w;
    w.hText = h;
    w.leaveText = leave;
    w.start();
    return w;
}

} // namespace

// Rounding follows the decimal text rather than the stored binary value, so 2.675 gives 2.68 and
// -1.005 gives -1.01. Negatives that round to zero lose their sign. Values too large for fixed
// notation fall back to the general form, as 1E20 shows.
TEST(Fixed2, TwoDecimalsRoundedAsTheGeneralFormatRoundsThem) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {{1.5, "1.50"},     {10.0 / 3, "3.33"}, {3.125, "3.13"}, {2.675, "2.68"},
                 {-1.005, "-1.01"}, {99.995, "100.00"}, {0.005, "0.01"}, {0.0049, "0.00"},
                 {-0.001, "0.00"},  {0, "0.00"},        {1e20, "1E20"},  {123456.5, "123456.50"}};
    for (const Case& c : cases)
        EXPECT_EQ(fixed2(c.value), c.text) << c.value;
}

// Only the point marks decimals, and blanks around are trimmed. Errors quote the rejected text.
// readInteger also refuses decimals, empty text and values beyond 32 bits.
TEST(InputNumbers, PointIsTheOnlyDecimalMark) {
    EXPECT_DOUBLE_EQ(readDecimal(" 2.5 "), 2.5);
    EXPECT_EQ(failure([] { readDecimal("1,5"); }), ru(u8"'1,5' не является правильным числом"));
    EXPECT_EQ(failure([] { readDecimal(""); }), ru(u8"'' не является правильным числом"));
    EXPECT_EQ(readInteger(" -3 "), -3);
    for (const char* bad : {"1.5", "", "2147483648", "3a"})
        EXPECT_EQ(failure([&] { readInteger(bad); }),
                  "'" + std::string(bad) + ru(u8"' не является правильным целым числом"));
}

// The shown allowance depends on the mode: h less the stock left (10-0.5 gives 9.5), half of the
// halfH box, l1 less l2, or half of d1 less d2 ((50-40)/2 gives 5). 0.3-0.1 still shows 0.2 after
// general formatting. Each mode enables only its own boxes.
TEST(Allowance, ModesEnableTheirBoxesAndGiveTheAllowanceToRemove) {
    struct Case {
        AllowanceMode mode;
        const char *a, *b, *leave, *shown;
        AllowanceBoxes boxes;
    } cases[] = {
        {AllowanceMode::h, "10", "", "0", "10", {true, false, false, false, false, false}},
        {AllowanceMode::h, "10", "", "0.5", "9.5", {true, false, false, false, false, false}},
        {AllowanceMode::halfH, "7", "", "0", "3.5", {false, true, false, false, false, false}},
        {AllowanceMode::lengths,
         "25.5",
         "20",
         "0",
         "5.5",
         {false, false, true, true, false, false}},
        {AllowanceMode::lengths,
         "0.3",
         "0.1",
         "0",
         "0.2",
         {false, false, true, true, false, false}},
        {AllowanceMode::diameters, "50", "40", "0", "5", {false, false, false, false, true, true}},
    };
    for (const Case& c : cases) {
        AllowanceWindow w;
        w.mode = c.mode;
        // Every mode's boxes hold the same texts, so only the mode decides which boxes are read.
        w.hText = w.halfHText = w.l1Text = w.d1Text = c.a;
        w.l2Text = w.d2Text = c.b;
        w.leaveText = c.leave;
        w.start();
        EXPECT_EQ(w.computedAllowance, c.shown) << c.a << " " << c.b;
        AllowanceBoxes e = w.enabledBoxes();
        EXPECT_EQ(std::vector<bool>({e.h, e.halfH, e.l1, e.l2, e.d1, e.d2}),
                  std::vector<bool>(
                      {c.boxes.h, c.boxes.halfH, c.boxes.l1, c.boxes.l2, c.boxes.d1, c.boxes.d2}));
    }
}

TEST(Allowance, StartFillsBothGrids) {
    AllowanceWindow w = started("10");
    // byCount divides the allowance over 2 to 9 passes: 10/3 gives t=3.33 with i=3.
    const char* byCount[] = {"t=5.00  i=2", "t=3.33  i=3", "t=2.50  i=4", "t=2.00  i=5",
                             "t=1.67  i=6", "t=1.43  i=7", "t=1.25  i=8", "t=1.11  i=9"};
    // Row 2 is labelled t_m=4, and ceil(10/4)=3 passes of 3.33 is exactly that row. In these rows
    // the count never falls below 2.
    const char* byDepth[] = {"t=2.00  i=5", "t=2.50  i=4", "t=3.33  i=3", "t=5.00  i=2",
                             "t=5.00  i=2", "t=5.00  i=2", "t=5.00  i=2", "t=5.00  i=2"};
    for (int row = 0; row < 8; ++row) {
        EXPECT_EQ(w.byCount[row], byCount[row]) << row;
        EXPECT_EQ(w.byDepth[row], byDepth[row]) << row;
    }
    EXPECT_EQ(byCountLabel(1), ru(u8" 3х "));
    EXPECT_EQ(byDepthLabel(2), "t_m=4");
}

// Nothing to rough: the largest-depth rows explain instead of dividing by a count of zero.
TEST(Allowance, StartWithNoAllowanceLeft) {
    for (const char* leave : {"10", "12"}) {
        AllowanceWindow w = started("10", leave);
        for (const std::string& row : w.byDepth)
            EXPECT_EQ(row, noRoughingText());
    }
    // When the stock left equals the allowance, the count rows still divide: 0 over 2 passes.
    EXPECT_EQ(started("10", "10").byCount[0], "t=0.00  i=2");
    EXPECT_EQ(started("10", "12").computedAllowance, "-2");
}

TEST(Allowance, FailedBoxKeepsEarlierResults) {
    // start reads every box before writing anything. So the failing d2 box, with a letter O in
    // place of a zero, leaves the earlier allowance and grid rows in place.
    AllowanceWindow w = started("10");
    w.mode = AllowanceMode::diameters;
    w.d1Text = "50";
    w.d2Text = "4O";
    EXPECT_EQ(failure([&] { w.start(); }), ru(u8"'4O' не является правильным числом"));
    EXPECT_EQ(w.computedAllowance, "10");
    EXPECT_EQ(w.byCount[1], "t=3.33  i=3");
}

TEST(Allowance, ByPassCount) {
    AllowanceWindow w = started("10");
    // The box's initial count gives i=12, and 10/12 gives t=0.83.
    w.calcByPassCount();
    EXPECT_EQ(w.passCountResult, "i=12  t=0.83");
    w.passCountText = " 4"; // shown as typed
    w.calcByPassCount();
    EXPECT_EQ(w.passCountResult, "i= 4  t=2.50");
    // A decimal or a zero count throws, and the previous result stays.
    for (const char* bad : {"2.5", "0"}) {
        w.passCountText = bad;
        EXPECT_NE(failure([&] { w.calcByPassCount(); }), "");
        EXPECT_EQ(w.passCountResult, "i= 4  t=2.50");
    }
}

TEST(Allowance, ByMaxDepth) {
    struct Case {
        const char *allowance, *depth, *result;
    } cases[] = {{"10", "12", "i=1  t=10"},
                 {"10", "10", "i=1  t=10"},
                 {"10", "4", "i=3  t=3.33"},
                 {"10", "2.5", "i=4  t=2.50"},
                 {"0.3", "12", "i=1  t=0.3"}};
    for (const Case& c : cases) {
        AllowanceWindow w = started(c.allowance);
        w.maxDepthText = c.depth;
        w.calcByMaxDepth();
        EXPECT_EQ(w.maxDepthResult, c.result) << c.allowance << " " << c.depth;
    }
    AllowanceWindow w = started("10");
    w.maxDepthText = "0";
    // A zero depth throws before anything is written, so the result stays empty.
    EXPECT_NE(failure([&] { w.calcByMaxDepth(); }), "");
    EXPECT_EQ(w.maxDepthResult, "");
}

TEST(Allowance, SchemesWithTheDefaultDepths) {
    AllowanceWindow w = started("10");
    w.calcSchemes();
    EXPECT_EQ(w.schemeResults[0], "t=3.33  i=3");
    EXPECT_EQ(w.schemeResults[1], "t=4.00  i=2  t=2.00  i=1"); // the maximal variant
    EXPECT_EQ(w.schemeResults[2], "t=3.50  i=2  t=1.50  i=2");
    // Later rows take fixed finishing passes off the allowance and spread the rest over roughing
    // passes. Here 10-1.5-0.75 leaves 7.75, which gives two passes of 3.88.
    EXPECT_EQ(w.schemeResults[3], "t=3.88  i=2  t=1.50  i=1  t=0.75  i=1");
    EXPECT_EQ(w.schemeResults[8], "t=3.13  i=2  t=1.50  i=1  t=0.75  i=2  t=0.25  i=3");
    // With shkurka set, a note is appended to the row text.
    w.shkurka = true;
    w.calcSchemes();
    EXPECT_EQ(w.schemeResults[0], "t=3.33  i=3" + ru(u8"  зачистить шлиф шкуркой"));
}

// More finishing stock than allowance: those rows explain, the others are computed.
TEST(Allowance, SchemeRowsWithoutRoughingStock) {
    AllowanceWindow w = started("2");
    // With an allowance of 2, row 0 takes a single pass, while rows whose finishing stock leaves
    // no roughing stock show noRoughingText.
    w.calcSchemes();
    EXPECT_EQ(w.schemeResults[0], "t=2.00  i=1");
    EXPECT_EQ(w.schemeResults[1], noRoughingText()); // maximal rest 0, chosen with 0 passes
    EXPECT_EQ(w.schemeResults[8], noRoughingText());
}

TEST(Allowance, SchemeCellThatIsNoCountStopsAtItsRow) {
    AllowanceWindow w = started("10");
    // Rows are computed in order, and a failing box stops the loop: rows before it are rewritten,
    // and row 4 keeps "old".
    w.schemeResults.fill("old");
    w.schemes[4].fin = "x";
    EXPECT_EQ(failure([&] { w.calcSchemes(); }), ru(u8"'x' не является правильным целым числом"));
    EXPECT_EQ(w.schemeResults[3], "t=3.88  i=2  t=1.50  i=1  t=0.75  i=1");
    EXPECT_EQ(w.schemeResults[4], "old");
    w.schemes[4].fin = "2";
    // A zero tmax also fails, and row 4 is still not written.
    w.depths.tmax = "0";
    EXPECT_NE(failure([&] { w.calcSchemes(); }), "");
    EXPECT_EQ(w.schemeResults[4], "old");
}

TEST(AllowancePair, EvenAndUnevenSplits) {
    struct Case {
        const char* total;
        int row1, row2;
        // even gives both surfaces the same roughing depth. For 10 that is four passes of 2.50,
        // two on each surface. The uneven line uses one pass fewer, with the smaller share on
        // surface 1: 10 gives three passes of 3.33, and 20 gives five passes of 4.00.
        const char *even1, *even2, *uneven1, *uneven2;
    } cases[] = {
        {"10", 1, 1, "t=2.50  i=2", "t=2.50  i=2", "t=3.33  i=1", "t=3.33  i=2"},
        {"20", 1, 1, "t=3.33  i=3", "t=3.33  i=3", "t=4.00  i=2", "t=4.00  i=3"},
        {"14", 1, 1, "t=3.50  i=2", "t=3.50  i=2", "", ""}, // four passes: no uneven split
        {"3", 1, 1, "t=1.50  i=1", "t=1.50  i=1", "", ""},  // one pass
        // one semi-finishing pass on surface 1: the maximal variant needs fewer passes
        {"10", 2, 1, "t=4.00  i=1  t=2.00  i=1", "t=4.00  i=1", "", ""},
        {"15", 1, 5, "t=3.00  i=2", "t=3.00  i=2  t=1.50  i=1  t=0.75  i=2", "t=4.00  i=1",
         "t=4.00  i=2  t=1.50  i=1  t=0.75  i=2"},
        // uneven in the maximal variant (3 passes against 4), even in the preferred one
        {"14", 2, 1, "t=3.13  i=2  t=1.50  i=1", "t=3.13  i=2", "t=4.00  i=1  t=2.00  i=1",
         "t=4.00  i=2"},
    };
    for (const Case& c : cases) {
        AllowanceWindow w;
        w.totalText = c.total;
        w.selectScheme(1, c.row1);
        w.selectScheme(2, c.row2);
        // The "old" preset shows that calcPair empties the uneven lines when there is no uneven
        // split.
        w.uneven1 = w.uneven2 = "old";
        w.calcPair();
        SCOPED_TRACE(std::string(c.total) + " " + std::to_string(c.row1) + "/" +
                     std::to_string(c.row2));
        EXPECT_EQ(w.even1, c.even1);
        EXPECT_EQ(w.even2, c.even2);
        EXPECT_EQ(w.uneven1, c.uneven1);
        EXPECT_EQ(w.uneven2, c.uneven2);
        // copyText returns exactly the text of the chosen line.
        EXPECT_EQ(w.copyText(PairLine::even1), w.even1);
        EXPECT_EQ(w.copyText(PairLine::uneven2), w.uneven2);
    }
}

TEST(AllowancePair, RadioButtonsShowTheirRow) {
    AllowanceWindow w;
    // Both pickers start on row 1, and selecting row 0 is ignored.
    EXPECT_EQ(w.selectedRowText(1), "1");
    EXPECT_EQ(w.selectedRowText(2), "1");
    w.selectScheme(2, 7);
    w.selectScheme(1, 0); // no such button
    EXPECT_EQ(w.selectedRowText(1), "1");
    EXPECT_EQ(w.selectedRowText(2), "7");
}

TEST(AllowancePair, NoRoughingStockAndBadBoxes) {
    AllowanceWindow w;
    w.totalText = "2";
    w.selectScheme(1, 2);
    w.selectScheme(2, 2);
    // Total 2 with row 2 on both surfaces leaves no roughing stock, so both even lines explain and
    // the uneven line is empty.
    w.calcPair();
    EXPECT_EQ(w.even1, noRoughingText());
    EXPECT_EQ(w.even2, noRoughingText());
    EXPECT_EQ(w.uneven1, "");

    w.totalText = "10";
    w.selectScheme(1, 1);
    w.selectScheme(2, 1);
    w.calcPair();
    w.schemes2[0].semi = "1,0";
    // A semi count written with a comma throws, and the lines from the previous successful
    // calcPair remain.
    EXPECT_EQ(failure([&] { w.calcPair(); }), ru(u8"'1,0' не является правильным целым числом"));
    EXPECT_EQ(w.even1, "t=2.50  i=2");
    EXPECT_EQ(w.uneven2, "t=3.33  i=2");
}
