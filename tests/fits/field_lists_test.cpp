// The fields the tolerance window offers: the availability tables by grade and the fixed lists
// above 500 mm.
#include "fits/field_lists.h"
#include "fits/grades.h"
#include "fits/tables.h"
#include "text/cp1251.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace qm {
namespace {

using Fields = std::vector<std::string>;

Fields listFor(double size, const std::string& grade, bool shaft) {
    CDopuski d;
    d.nominal = size;
    d.gradeText = grade;
    d.isShaft = shaft;
    listAvailableFields(d);
    return d.fieldList;
}

// A mistyped row would shift every field after it: each row has one known mark per field.
TEST(FieldLists, EveryRowHasAMarkForEachField) {
    const std::vector<std::string> known = {"0", ru(u8"п"), ru(u8"р"), ru(u8"д"), ru(u8"н")};
    for (bool shaft : {true, false}) {
        for (const char* grade : {"01", "0", "1", "4", "7", "12", "17"}) {
            for (int column = 0; column < 28; ++column) {
                const std::string mark = fieldMark(shaft, grade, column);
                EXPECT_NE(std::find(known.begin(), known.end(), mark), known.end())
                    << shaft << " " << grade << " " << column << ": " << cp1251ToUtf8(mark);
            }
        }
    }
}

TEST(FieldLists, MarksOfSomeCells) {
    struct Case {
        bool shaft;
        const char* grade;
        const char* field;
        const char* mark; // UTF-8
    };
    const Case cases[] = {
        {true, "8", "c", u8"р"},  {true, "6", "h", u8"п"},   {true, "7", "y", u8"0"},
        {true, "9", "a", u8"д"},  {true, "01", "js", u8"н"}, {true, "8", "zc", u8"д"},
        {false, "9", "N", u8"д"}, {false, "8", "Js", u8"р"}, {false, "5", "J", u8"0"},
        {false, "8", "Z", u8"д"}, {false, "4", "H", u8"н"},  {false, "17", "Js", u8"н"},
    };
    for (const Case& c : cases) {
        const int column =
            c.shaft ? columnOf(kShaftFields, c.field) : columnOf(kHoleFields, c.field);
        EXPECT_EQ(cp1251ToUtf8(fieldMark(c.shaft, c.grade, column)), c.mark)
            << c.grade << " " << c.field;
    }
}

TEST(FieldLists, ByGradeUpTo500) {
    struct Case {
        double size;
        const char* grade;
        bool shaft;
        Fields fields;
    };
    const Case cases[] = {
        {100,
         "7",
         true,
         {"d", "e", "ef", "f", "g", "h", "js", "j", "k", "m", "n", "p", "r", "s", "t", "u", "v",
          "x", "z"}},
        {100,
         "7",
         false,
         {"D", "E", "EF", "F", "G", "H", "Js", "J", "K", "M", "N", "P", "R", "S", "T", "U"}},
        {2, "01", true, {"h", "js"}},
        {2, "4", false, {"H", "Js"}},
        {10, "5", false, {"E", "EF", "F", "FG", "G", "H", "Js", "K", "M", "N", "P"}},
        {250, "11", true, {"a", "b", "c", "d", "h", "js"}},
        {500, "12", false, {"B", "H", "Js"}}, // 500 mm is still the tables' last interval
        {0.5, "17", true, {"h", "js"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listFor(c.size, c.grade, c.shaft), c.fields) << c.size << " " << c.grade;
}

TEST(FieldLists, Above500TheSameListInEveryGrade) {
    const Fields shafts = {"c", "cd", "d", "e", "f", "g", "h", "js", "k",
                           "m", "n",  "p", "r", "s", "t", "u", "v"};
    const Fields holes = {"C", "CD", "D", "E", "F", "G", "H", "Js", "K",
                          "M", "N",  "P", "R", "S", "T", "U", "V"};
    for (int code = kLowestGradeCode; code <= kHighestGradeCode; ++code) {
        EXPECT_EQ(listFor(600, gradeTextOf(code), true), shafts) << code;
        EXPECT_EQ(listFor(500.001, gradeTextOf(code), false), holes) << code;
    }
}

// Whatever the box offers up to 500 mm has a value in the core's tables in that grade (j only in
// grades 5 to 8, J in 6 to 8, the increment of K to ZC from grade 3): 100 mm, or 10 mm for cd, ef
// and fg, which the standard gives only up to 10 mm.
TEST(FieldLists, OfferedFieldsHaveValues) {
    for (bool shaft : {true, false}) {
        for (int code = kLowestGradeCode; code <= kHighestGradeCode; ++code) {
            for (const std::string& field : listFor(100, gradeTextOf(code), shaft)) {
                const std::string lower = lowerCase(field);
                const double size = lower == "cd" || lower == "ef" || lower == "fg" ? 10 : 100;
                CDopuski d;
                std::vector<std::string> messages;
                d.designationFor(size, field, code,
                                 [&](const std::string& m) { messages.push_back(m); });
                EXPECT_TRUE(messages.empty()) << field << gradeTextOf(code);
                EXPECT_EQ(d.isShaft, shaft) << field;
            }
        }
    }
}

TEST(FieldLists, AGradeThatIsNoGradeKeepsTheList) {
    CDopuski d;
    d.nominal = 100;
    d.fieldList = {"h"};
    d.gradeText = "18";
    EXPECT_THROW(listAvailableFields(d), FitsError);
    EXPECT_EQ(d.fieldList, Fields{"h"});
}

} // namespace
} // namespace qm
