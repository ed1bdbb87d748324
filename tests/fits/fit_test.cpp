// Fits of a hole and a shaft: the limits of both, the extreme clearances or interferences, the
// kind of fit and the designation.
#include "fits/fit.h"
#include "text/cp1251.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

// Builds the five boxes of the fit window; only the two field texts go through ru(), as only they
// may hold Cyrillic text such as "не определено".
FitInput fit(const char* size, const char* hole, const char* holeGrade, const char* shaft,
             const char* shaftGrade) {
    return {size, ru(hole), holeGrade, ru(shaft), shaftGrade};
}

TEST(Fit, KindsAndExtremes) {
    // Captions depend on the kind: clearance gives largest and smallest clearance, interference
    // gives largest and smallest interference, and transition gives largest clearance and largest
    // interference. mmText is umText in millimetres without trailing zeros, so 50 becomes "0.05".
    struct Case {
        FitInput in;
        FitKind kind;
        const char* kindText;
        const char* firstCaption;
        const char* firstUm;
        const char* firstMm;
        const char* secondCaption;
        const char* secondUm;
        const char* secondMm;
        const char* designation;
    };
    // Worked example for 50H7/g6: the hole is +25/0 µm and the shaft -9/-25, so the largest
    // clearance is 25 - (-25) = 50 and the smallest is 0 - (-9) = 9. For 600H7/f7 above 500 mm,
    // +70/0 against -76/-146 gives 216 and 76.
    const Case cases[] = {
        {fit("50", "H", "7", "g", "6"), FitKind::Clearance, u8"с зазором", u8"Наибольший зазор",
         "50", "0.05", u8"Наименьший зазор", "9", "0.009", "50H7/g6"},
        {fit("50", "H", "7", "h", "6"), FitKind::Clearance, u8"с зазором", u8"Наибольший зазор",
         "41", "0.041", u8"Наименьший зазор", "0", "0", "50H7/h6"},
        {fit("50", "H", "7", "k", "6"), FitKind::Transition, u8"переходная", u8"Наибольший зазор",
         "23", "0.023", u8"Наибольший натяг", "18", "0.018", "50H7/k6"},
        {fit("50", "H", "7", "s", "6"), FitKind::Interference, u8"с натягом", u8"Наибольший натяг",
         "59", "0.059", u8"Наименьший натяг", "18", "0.018", "50H7/s6"},
        {fit("600", "H", "7", "f", "7"), FitKind::Clearance, u8"с зазором", u8"Наибольший зазор",
         "216", "0.216", u8"Наименьший зазор", "76", "0.076", "600H7/f7"},
        {fit("50", "F", "8", "h", "7"), FitKind::Clearance, u8"с зазором", u8"Наибольший зазор",
         "89", "0.089", u8"Наименьший зазор", "25", "0.025", "50F8/h7"},
        {fit("25.5", "Js", "7", "h", "6"), FitKind::Transition, u8"переходная",
         u8"Наибольший зазор", "23.5", "0.0235", u8"Наибольший натяг", "10.5", "0.0105",
         "25.5Js7/h6"},
    };
    for (const Case& c : cases) {
        const FitRun r = runFit(c.in);
        // ASSERT, not EXPECT: a run that was not computed has no results, and the test ends at the
        // first such case.
        ASSERT_TRUE(r.computed) << c.designation;
        EXPECT_TRUE(r.messages.empty()) << c.designation;
        EXPECT_EQ(r.fitDesignation, c.designation);
        EXPECT_EQ(r.kind, c.kind) << c.designation;
        // Kind text and captions come back in Windows-1251 and are converted before comparing; the
        // designation and numbers are plain ASCII.
        EXPECT_EQ(cp1251ToUtf8(r.kindText), c.kindText) << c.designation;
        EXPECT_EQ(cp1251ToUtf8(r.first.caption), c.firstCaption) << c.designation;
        EXPECT_EQ(r.first.umText, c.firstUm) << c.designation;
        EXPECT_EQ(r.first.mmText, c.firstMm) << c.designation;
        EXPECT_EQ(cp1251ToUtf8(r.second.caption), c.secondCaption) << c.designation;
        EXPECT_EQ(r.second.umText, c.secondUm) << c.designation;
        EXPECT_EQ(r.second.mmText, c.secondMm) << c.designation;
    }
}

// A zero lower deviation is left out of the designation, as in "50H7(+0.025)". it is the width of
// the field, -9 - (-25) = 16 µm for g6.
TEST(Fit, BothLimitPairs) {
    const FitRun r = runFit(fit("50", "H", "7", "g", "6"));
    EXPECT_EQ(r.hole.designation, "50H7(+0.025)");
    EXPECT_EQ(r.hole.upperUm, "25");
    EXPECT_EQ(r.hole.lowerMm, "0");
    EXPECT_EQ(r.shaft.designation, "50g6(-0.009/-0.025)");
    EXPECT_EQ(r.shaft.upperUm, "-9");
    EXPECT_EQ(r.shaft.lowerUm, "-25");
    EXPECT_EQ(r.shaft.upperMm, "-0.009");
    EXPECT_EQ(r.shaft.it, "16");
    EXPECT_EQ(r.maxClearance, 50);
    EXPECT_EQ(r.minClearance, 9);
}

// A side without limits leaves the fit undefined and says why; the other side is still shown.
TEST(Fit, NoFitWithoutBothLimits) {
    struct Case {
        FitInput in;
        std::vector<std::string> messages;
        const char* hole;
        const char* shaft;
    };
    // The cases are a wrong kind, an unset field, an unknown letter, a field with no values at
    // this size (t at 10 mm, shown as "(+/-0)") and a size below range. Each side reports that
    // last one, so its message appears twice.
    const Case cases[] = {
        {fit("50", "g", "7", "g", "6"),
         {u8"Поле g - поле вала, а не отверстия"},
         u8"не определено",
         "50g6(-0.009/-0.025)"},
        {fit("50", "H", "7", "H", "6"),
         {u8"Поле H - поле отверстия, а не вала"},
         "50H7(+0.025)",
         u8"не определено"},
        {fit("50", "H", "7", u8"не определено", "6"),
         {u8"Поле не определено"},
         "50H7(+0.025)",
         u8"не определено"},
        {fit("50", "Q", "7", "g", "6"),
         {u8"Поле Q не определено"},
         u8"не определено",
         "50g6(-0.009/-0.025)"},
        {fit("10", "H", "7", "t", "6"),
         {u8"Для номинала  10 поле допуска t не существует\nПроверте исходные данные"},
         "10H7(+0.015)",
         "10t6(+/-0)"},
        {fit("0.5", "H", "7", "g", "6"),
         {u8"Значение 0.5 меньше допустимого, допуск не определен",
          u8"Значение 0.5 меньше допустимого, допуск не определен"},
         "0.5H7(+/-0)",
         "0.5g6(-0.002/-0.002)"},
    };
    for (const Case& c : cases) {
        const FitRun r = runFit(c.in);
        // A fit that cannot be formed is not a failed run: computed stays true, and the reason is
        // only among the messages.
        ASSERT_TRUE(r.computed) << c.hole;
        std::vector<std::string> messages;
        for (const std::string& m : r.messages)
            messages.push_back(cp1251ToUtf8(m));
        EXPECT_EQ(messages, c.messages) << c.hole;
        EXPECT_EQ(r.kind, FitKind::Undefined) << c.hole;
        EXPECT_EQ(cp1251ToUtf8(r.kindText), u8"не определено");
        EXPECT_EQ(cp1251ToUtf8(r.hole.designation), c.hole);
        EXPECT_EQ(cp1251ToUtf8(r.shaft.designation), c.shaft);
        EXPECT_EQ(r.first.umText, "");
    }
}

// A size that does not parse ("5O" with a letter O) or grade 18 stops the run before computing:
// computed is false and the text is in error, not in messages.
TEST(Fit, BoxesThatDoNotConvert) {
    FitRun r = runFit(fit("5O", "H", "7", "g", "6"));
    EXPECT_FALSE(r.computed);
    EXPECT_EQ(cp1251ToUtf8(r.error), u8"'5O' не является правильным числом");
    r = runFit(fit("50", "H", "7", "g", "18"));
    EXPECT_FALSE(r.computed);
    EXPECT_EQ(cp1251ToUtf8(r.error), u8"Квалитет 18 не определен");
}

} // namespace
} // namespace qm
