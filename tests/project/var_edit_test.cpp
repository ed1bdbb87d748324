// The parameter editor's rules: filling from a row, the roughness and dimension panels, the
// dimension text of the five rows and what "OK" writes.
#include "project/var_edit.h"

#include "project/notation.h"
#include "text/cp1251.h"

#include <gtest/gtest.h>

using namespace qm;

namespace {

// The type goes through ru(), the name and note are fixed, and the value is taken exactly as
// passed in.
TableRow row(const char* type, const std::string& value) {
    return {ru(type), "D", value, ru(u8"примечание")};
}

// Every row ends with "|", so empty rows stay visible: rows 0, "", "", 0, 0 give "0|||0|0|".
std::string joined(const DimensionRows& rows) {
    std::string s;
    for (const auto& r : rows)
        s += r + "|";
    return s;
}

} // namespace

TEST(VarEdit, TypeTextChoosesThePanel) {
    struct Case {
        const char* type;
        VarPanel panel;
        const char* shown; // the chooser's text
    } cases[] = {
        {u8"число", VarPanel::Number, u8"число"},
        {u8"строка", VarPanel::String, u8"строка"},
        {u8"размер", VarPanel::Dimension, u8"размер"},
        {u8"шероховатость", VarPanel::Roughness, u8"шероховатость"},
        {u8"тип не определен", VarPanel::None, u8"тип не определен"},
        // Not an item: compared exactly, so case and blanks matter.
        {u8"Число", VarPanel::None, u8"тип не определен"},
        {u8"число ", VarPanel::None, u8"тип не определен"},
        {u8"", VarPanel::None, u8"тип не определен"},
        {u8"dimension", VarPanel::None, u8"тип не определен"},
    };
    // Every row gets the value "1", so only the type text decides the panel.
    for (const auto& c : cases) {
        const VarEditFill fill = fillFromRow(row(c.type, "1"));
        EXPECT_EQ(fill.panel, c.panel) << c.type;
        EXPECT_EQ(fill.typeText, ru(c.shown)) << c.type;
    }
    // The chooser holds five items, with the dimension type third and the undefined type last.
    ASSERT_EQ(varTypeItems().size(), 5u);
    EXPECT_EQ(varTypeItems()[2], ru(u8"размер"));
    EXPECT_EQ(varTypeItems()[4], undefinedVarType());
}

TEST(VarEdit, NumberAndStringFields) {
    // An empty number becomes "0", while an empty string stays empty. The number text is copied
    // without checking that it reads.
    EXPECT_EQ(fillFromRow(row(u8"число", "")).field, "0");
    EXPECT_EQ(fillFromRow(row(u8"число", "12,5")).field, "12,5");
    EXPECT_EQ(fillFromRow(row(u8"число", "abc")).field, "abc"); // not checked here
    EXPECT_EQ(fillFromRow(row(u8"строка", "")).field, "");
    EXPECT_EQ(fillFromRow(row(u8"строка", ru(u8"сталь 45"))).field, ru(u8"сталь 45"));
}

// valueIndex is the value's position in the series for its letters, or -1 when the value is not in
// it. In that case valueText explains why: one text for an empty value, one for a value outside
// the Ra series, and for Rz the same text that choosing the letters gives. Matching is textual, so
// Ra3,2 is not 3.2.
TEST(VarEdit, RoughnessFromValue) {
    struct Case {
        std::string value;
        std::string result;
        bool chooserSet;
        std::string letters;
        int index;
        std::string text;
    } cases[] = {
        {"", "Ra", true, "Ra", -1, ru(u8"Значение")},
        {"Ra3.2", "Ra3.2", true, "Ra", 3, ""},
        {"Ra25", "Ra25", true, "Ra", 0, ""},
        {"Ra0.1", "Ra0.1", true, "Ra", 8, ""},
        {"Ra3", "Ra3", true, "Ra", -1, ru(u8"Не стандартная")},
        {"Ra3,2", "Ra3,2", true, "Ra", -1, ru(u8"Не стандартная")},
        {"Ra", "Ra", true, "Ra", -1, ru(u8"Не стандартная")},
        {"Rz40", "Rz40", true, "Rz", 2, ""},
        {"Rz25", "Rz25", true, "Rz", -1, ru(u8"Не определена")},
        // Neither designation: only the result field changes.
        {"ra3.2", "ra3.2", false, "", -1, ""},
        {"3.2", "3.2", false, "", -1, ""},
        {"R", "R", false, "", -1, ""},
    };
    for (const auto& c : cases) {
        const RoughnessFill fill = fillFromRow(row(u8"шероховатость", c.value)).roughness;
        EXPECT_EQ(fill.result, c.result) << c.value;
        EXPECT_EQ(fill.chooserSet, c.chooserSet) << c.value;
        // Without an Ra or Rz prefix only the result is filled, so nothing else is compared.
        if (!c.chooserSet) continue;
        EXPECT_EQ(fill.letters, c.letters) << c.value;
        EXPECT_EQ(fill.valueIndex, c.index) << c.value;
        // The index points at the text after the two letters: Ra3.2 gives index 3, and series[3]
        // is "3.2".
        if (c.index >= 0)
            EXPECT_EQ(roughnessSeries(fill.letters)[size_t(c.index)], c.value.substr(2));
        else
            EXPECT_EQ(fill.valueText, c.text) << c.value;
    }
}

TEST(VarEdit, RoughnessSeriesAndDesignationChoice) {
    EXPECT_EQ(roughnessSeries("Ra"), (std::vector<std::string>{"25", "12.5", "6.3", "3.2", "1.6",
                                                               "0.8", "0.4", "0.2", "0.1"}));
    EXPECT_EQ(roughnessSeries("Rz"),
              (std::vector<std::string>{"160", "80", "40", "20", "10", "5"}));
    // The letters are matched case-sensitively, so RA has no series.
    EXPECT_TRUE(roughnessSeries("RA").empty());
    for (const char* letters : {"Ra", "Rz"}) {
        // Choosing letters resets the result to the letters alone and leaves no value chosen.
        const RoughnessFill fill = chooseRoughnessLetters(letters);
        EXPECT_EQ(fill.result, letters);
        EXPECT_EQ(fill.letters, letters);
        EXPECT_EQ(fill.valueIndex, -1);
        EXPECT_EQ(fill.valueText, ru(u8"Не определена"));
    }
}

// The five rows are nominal size, grade, field letters, upper deviation and lower deviation, as
// 40h6 giving 40|6|h|0|0| shows. Blanks are skipped, a comma reads as a point, and a field with a
// grade wins over deviations written after it. A single deviation goes to the row that matches its
// sign. A field without a grade (50H) sets neither. An empty value leaves grade and field empty
// rather than "0".
TEST(VarEdit, DimensionRowsFromValue) {
    struct Case {
        std::string value;
        std::string rows;
    } cases[] = {
        {"", "0|||0|0|"},
        {"40h6", "40|6|h|0|0|"},
        {"50", "50|0|0|0|0|"},
        {"50 H 7", "50|7|H|0|0|"},
        {"12,5js6", "12.5|6|js|0|0|"},
        {"50H7(+0.025/0)", "50|7|H|0|0|"},
        {"50(+0.025/-0.01)", "50|0|0|0.025|-0.01|"},
        {"50(-0.03)", "50|0|0|0|-0.03|"},
        {"50(+0.03)", "50|0|0|0.03|0|"},
        {"50H", "50|0|0|0|0|"},
        {"0.5(+1E-5/-2.5E-5)", "0.5|0|0|1E-5|-2.5E-5|"},
    };
    for (const auto& c : cases) {
        const DimensionFill fill = fillFromRow(row(u8"размер", c.value)).dimension;
        // The result keeps the value as typed, except that an empty value becomes "0".
        EXPECT_EQ(fill.result, c.value.empty() ? "0" : c.value);
        ASSERT_TRUE(fill.rowsSet) << c.value << ": " << fill.error;
        EXPECT_EQ(joined(fill.rows), c.rows) << c.value;
        EXPECT_TRUE(fill.error.empty());
    }
}

TEST(VarEdit, DimensionThatDoesNotReadKeepsTheRows) {
    for (const std::string value : {"H7", "-50", "50JS6", "50(+0.1/x)", "1,5,2"}) {
        // None of these values reads as a dimension, so rowsSet is false and the rows are not
        // written.
        const DimensionFill fill = fillDimension(value);
        EXPECT_EQ(fill.result, value);
        EXPECT_FALSE(fill.rowsSet) << value;
        // The message is the conversion error users know, naming the rejected text.
        CParRazmer dim;
        // The same text given to parseDimension must throw; ADD_FAILURE reports a value it
        // accepts.
        try {
            parseDimension(dim, value);
            ADD_FAILURE() << value << " read";
        } catch (const ConversionError& e) {
            EXPECT_EQ(fill.error, e.what());
        }
    }
}

// The text is the size, then the field, then the grade. Field and grade are only written when both
// are neither empty nor exactly "0", and then the deviations are dropped. Otherwise non-zero
// deviations follow in parentheses: two as (upper/lower), one alone as (value). Because the rows
// are copied as typed, " " as a field gives "50 7".
TEST(VarEdit, ComposeDimensionByTheFiveRules) {
    struct Case {
        DimensionRows rows;
        std::string text;
    } cases[] = {
        {{"40", "7", "h", "0", "0"}, "40h7"},
        {{"50", "0", "0", "+0.1", "-0.2"}, "50(+0.1/-0.2)"},
        {{"50", "", "", "0", "-0.05"}, "50(-0.05)"},
        {{"50", "", "", "0.02", ""}, "50(0.02)"},
        {{"50", "", "", "", ""}, "50"},
        {{"50", "0", "0", "0", "0"}, "50"},
        // Field and grade win over deviations; either missing drops both.
        {{"50", "7", "H", "+0.1", "-0.2"}, "50H7"},
        {{"50", "7", "0", "+0.1", "0"}, "50(+0.1)"},
        {{"50", "", "H", "", ""}, "50"},
        // Only empty and exactly "0" count as zero; rows are taken as typed.
        {{"50", "7", " ", "0.0", "0"}, "50 7"},
        {{"50", "", "", "0.0", "0"}, "50(0.0)"},
        {{"", "", "", "", ""}, ""},
        // A lower deviation alone that is positive: written as typed, read back as upper.
        {{"50", "", "", "0", "0.02"}, "50(0.02)"},
    };
    // The rows are joined in each message, so a failing case names its five rows.
    for (const auto& c : cases)
        EXPECT_EQ(composeDimension(c.rows), c.text) << joined(c.rows);
}

TEST(VarEdit, FilledRowsComposeBackToTheValue) {
    // These values are chosen to come back unchanged. A plus sign or a comma would not survive,
    // since filling turns +0.025 into 0.025 and 12,5 into 12.5.
    for (const std::string value : {"40h6", "50", "12.5js6", "50(0.025/-0.01)", "50(-0.03)"}) {
        const DimensionFill fill = fillDimension(value);
        ASSERT_TRUE(fill.rowsSet) << value;
        EXPECT_EQ(composeDimension(fill.rows), value);
    }
}

TEST(VarEdit, TypeChangeEmptiesThePanel) {
    // Picking a type from the chooser gives that type's empty panel. The dimension panel looks the
    // same as one filled from an empty value.
    const VarEditFill number = fillForType(ru(u8"число"));
    EXPECT_EQ(number.panel, VarPanel::Number);
    EXPECT_EQ(number.field, "0");
    const VarEditFill text = fillForType(ru(u8"строка"));
    EXPECT_EQ(text.panel, VarPanel::String);
    EXPECT_EQ(text.field, "");
    const VarEditFill rough = fillForType(ru(u8"шероховатость"));
    EXPECT_EQ(rough.panel, VarPanel::Roughness);
    EXPECT_EQ(rough.roughness.result, "Ra");
    EXPECT_EQ(rough.roughness.letters, "Ra");
    EXPECT_EQ(rough.roughness.valueText, ru(u8"Значение"));
    const VarEditFill dim = fillForType(ru(u8"размер"));
    EXPECT_EQ(dim.panel, VarPanel::Dimension);
    EXPECT_EQ(dim.dimension.result, "0");
    EXPECT_EQ(joined(dim.dimension.rows), "0|||0|0|");
    EXPECT_EQ(fillForType(undefinedVarType()).panel, VarPanel::None);
}

// applyToRow writes the chooser text as the type and the text as the value, keeps the name and the
// note, and returns whether the row changed. With no panel visible the row is left alone.
TEST(VarEdit, OkWritesTheVisiblePanel) {
    struct Case {
        VarPanel panel;
        const char* chooser;
        std::string text;
        const char* type; // written type text; nullptr: row unchanged
    } cases[] = {
        {VarPanel::Number, u8"число", "0", u8"число"},
        {VarPanel::String, u8"строка", "", u8"строка"},
        {VarPanel::Dimension, u8"размер", "40h7", u8"размер"},
        {VarPanel::Roughness, u8"шероховатость", "Ra3.2", u8"шероховатость"},
        {VarPanel::None, u8"тип не определен", "x", nullptr},
    };
    for (const auto& c : cases) {
        // Every case starts from a string row holding "old", so every write that happens counts as
        // a change.
        TableRow r = row(u8"строка", "old");
        const TableRow before = r;
        const bool changed = applyToRow(r, c.panel, ru(c.chooser), c.text);
        if (!c.type) {
            EXPECT_FALSE(changed);
            EXPECT_EQ(r, before);
            continue;
        }
        EXPECT_TRUE(changed) << c.type;
        EXPECT_EQ(r[ColType], ru(c.type));
        EXPECT_EQ(r[ColValue], c.text);
        EXPECT_EQ(r[ColName], before[ColName]);
        EXPECT_EQ(r[ColNote], before[ColNote]);
    }
    // Writing back the same type and value reports no change.
    TableRow same = row(u8"размер", "40h6");
    EXPECT_FALSE(applyToRow(same, VarPanel::Dimension, ru(u8"размер"), "40h6"));
}
