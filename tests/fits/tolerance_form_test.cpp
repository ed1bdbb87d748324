// The tolerance window's "Run" and field box without widgets: the result texts, the messages in
// order, and a size that is not a number.
#include "fits/tolerance_form.h"
#include "text/cp1251.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

// Converts the core's Windows-1251 texts to UTF-8 so they compare with the literals.
std::vector<std::string> utf8(const std::vector<std::string>& texts) {
    std::vector<std::string> out;
    for (const std::string& t : texts)
        out.push_back(cp1251ToUtf8(t));
    return out;
}

// The window's boxes: size text, grade text, the shaft radio button and the field, converted by
// ru() since it may be Cyrillic.
ToleranceInput input(const char* size, const char* grade, bool shaft, const char* fieldUtf8) {
    return {size, grade, shaft, ru(fieldUtf8)};
}

// The grade box holds 01, 0 and 1 to 17, nineteen items. Index 0 is "01" and 1 is "0", so "14"
// sits at index 15. The about text is checked only for its first line, since rfind at 0 is a
// prefix test.
TEST(ToleranceForm, InitialState) {
    const auto& items = toleranceGradeItems();
    ASSERT_EQ(items.size(), 19u);
    EXPECT_EQ(items.front(), "01");
    EXPECT_EQ(items[1], "0");
    EXPECT_EQ(items.back(), "17");
    EXPECT_EQ(items[kInitialGradeIndex], "14");
    EXPECT_EQ(cp1251ToUtf8(toleranceAboutText()).rfind(u8"Допуски V0.0\n", 0), 0u);
}

// Opening the window and pressing "Run" at once.
TEST(ToleranceForm, RunAtOnce) {
    CDopuski d;
    // Pressing Run with the initial size, grade 14 and no field: the field is reported, yet the
    // grade 14 tolerance of 870 µm is still computed, while the deviations stay zero.
    const ToleranceRun r = runTolerance(d, input(kInitialSizeText, "14", true, u8"не определено"));
    ASSERT_TRUE(r.computed);
    EXPECT_EQ(utf8(r.messages), std::vector<std::string>{u8"Поле не определено"});
    EXPECT_EQ(cp1251ToUtf8(r.view.designation), u8"не определено");
    EXPECT_EQ(r.view.it, "870");
    EXPECT_EQ(r.view.upperUm, "0");
    EXPECT_EQ(r.view.lowerMm, "0");
}

TEST(ToleranceForm, ResultTexts) {
    struct Case {
        const char* size;
        const char* grade;
        bool shaft; // the radio button: the field letters decide all the same
        const char* field;
        ToleranceView view;
    };
    // "M" with the shaft button gives the hole field M6, and "f" with the hole button gives the
    // shaft field f7. js splits IT evenly, so 25 µm becomes ±12.5; 21000 µm shows as 21 mm; spaces
    // round the size are dropped.
    const Case cases[] = {
        {"50", "7", true, "h", {"50h7(-0.025)", "25", "0", "-25", "0", "-0.025"}},
        {"50", "7", false, "H", {"50H7(+0.025)", "25", "25", "0", "0.025", "0"}},
        {"50", "7", true, "js", {"50js7(+/-0.0125)", "25", "12.5", "-12.5", "0.0125", "-0.0125"}},
        {"50", "6", true, "k", {"50k6(+0.018/+0.002)", "16", "18", "2", "0.018", "0.002"}},
        {"300", "6", true, "M", {"300M6(-0.009/-0.041)", "32", "-9", "-41", "-0.009", "-0.041"}},
        {"600", "7", false, "f", {"600f7(-0.076/-0.146)", "70", "-76", "-146", "-0.076", "-0.146"}},
        {"3000", "17", true, "H", {"3000H17(+21)", "21000", "21000", "0", "21", "0"}},
        {"12.5", "01", true, "h", {"12.5h01(-0.0005)", "0.5", "0", "-0.5", "0", "-0.0005"}},
        {" 50 ", "7", true, "h", {"50h7(-0.025)", "25", "0", "-25", "0", "-0.025"}},
    };
    // A new CDopuski for each case, so no deviations carry over from the case before.
    for (const Case& c : cases) {
        CDopuski d;
        const ToleranceRun r = runTolerance(d, input(c.size, c.grade, c.shaft, c.field));
        ASSERT_TRUE(r.computed) << c.size << c.field;
        EXPECT_TRUE(r.messages.empty()) << c.size << c.field;
        EXPECT_EQ(r.view.designation, c.view.designation);
        EXPECT_EQ(r.view.it, c.view.it) << c.view.designation;
        EXPECT_EQ(r.view.upperUm, c.view.upperUm) << c.view.designation;
        EXPECT_EQ(r.view.lowerUm, c.view.lowerUm) << c.view.designation;
        EXPECT_EQ(r.view.upperMm, c.view.upperMm) << c.view.designation;
        EXPECT_EQ(r.view.lowerMm, c.view.lowerMm) << c.view.designation;
    }
}

// The core's messages come in the order of the steps, and the results are filled all the same.
TEST(ToleranceForm, MessagesInOrder) {
    struct Case {
        const char* size;
        const char* grade;
        const char* field;
        std::vector<std::string> messages;
        const char* designation;
    };
    // Messages follow the steps, size before field, as the 0.5 q case shows. A size above range
    // still builds its designation with zero deviations, while a negative size leaves it "не
    // определено".
    const Case cases[] = {
        {"10",
         "7",
         "t",
         {u8"Для номинала  10 поле допуска t не существует\nПроверте исходные данные"},
         "10t7(+/-0)"},
        {"0.5",
         "7",
         u8"q",
         {u8"Значение 0.5 меньше допустимого, допуск не определен", u8"Поле q не определено"},
         "0.5q7(+/-0)"},
        {"4000",
         "7",
         "h",
         {u8"Значение 4000 больше допустимого, допуск не определен"},
         "4000h7(+/-0)"},
        {"-3",
         "7",
         "h",
         {u8"Значение -3 меньше допустимого, допуск не определен"},
         u8"не определено"},
    };
    for (const Case& c : cases) {
        CDopuski d;
        const ToleranceRun r = runTolerance(d, input(c.size, c.grade, true, c.field));
        ASSERT_TRUE(r.computed);
        EXPECT_EQ(utf8(r.messages), c.messages) << c.size;
        EXPECT_EQ(cp1251ToUtf8(r.view.designation), c.designation);
    }
}

// A field typed by hand that is no field: the deviations of the run before stay, as the core
// keeps them, and the designation is built from them.
TEST(ToleranceForm, UnknownFieldKeepsTheDeviationsBefore) {
    // Worked example: f7 at 50 mm gives -25/-50 µm. "x1" is reported and those deviations stay in
    // d, so size, field and grade join into "50x17(-0.025/-0.05)".
    CDopuski d;
    runTolerance(d, input("50", "7", true, "f"));
    const ToleranceRun r = runTolerance(d, input("50", "7", true, "x1"));
    EXPECT_EQ(utf8(r.messages), std::vector<std::string>{u8"Поле x1 не определено"});
    EXPECT_EQ(r.view.designation, "50x17(-0.025/-0.05)");
    EXPECT_EQ(r.view.upperUm, "-25");
}

TEST(ToleranceForm, ASizeThatIsNoNumberComputesNothing) {
    // Empty text, letters, a decimal comma, a unit suffix, a lone sign, a cut exponent and an
    // out-of-range exponent all fail. Each follows a good run so that d's earlier state can be
    // checked.
    for (const char* size : {"", "abc", "1,5", "50mm", "-", "1e", "1e999"}) {
        CDopuski d;
        runTolerance(d, input("50", "7", true, "h"));
        const ToleranceRun r = runTolerance(d, input(size, "7", true, "f"));
        EXPECT_FALSE(r.computed) << size;
        EXPECT_EQ(cp1251ToUtf8(r.error),
                  "'" + std::string(size) + u8"' не является правильным числом");
        EXPECT_TRUE(r.messages.empty());
        EXPECT_EQ(d.designation, "50h7(-0.025)") << size; // the shared object is left alone
        EXPECT_EQ(d.fieldText, "h") << size;
    }
}

// fieldsForBox fills d.fieldList and returns the same list. Above 500 mm every grade offers the
// same 17 fields, and a size that fails to parse leaves the list offered before, here the one for
// 600 mm.
TEST(ToleranceForm, FieldBox) {
    CDopuski d;
    FieldBoxList l = fieldsForBox(d, input("100", "7", true, ""));
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.fields,
              (std::vector<std::string>{"d", "e", "ef", "f", "g", "h", "js", "j", "k", "m", "n",
                                        "p", "r", "s", "t", "u", "v", "x", "z"}));
    EXPECT_EQ(d.fieldList, l.fields);
    l = fieldsForBox(d, input("600", "3", false, ""));
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.fields.size(), 17u);
    EXPECT_EQ(l.fields.front(), "C");
    l = fieldsForBox(d, input("1,5", "3", true, ""));
    EXPECT_FALSE(l.ok);
    EXPECT_EQ(cp1251ToUtf8(l.error), u8"'1,5' не является правильным числом");
    EXPECT_EQ(d.fieldList.front(), "C"); // the box keeps what it offered
}

} // namespace
} // namespace qm
