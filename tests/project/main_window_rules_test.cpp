// The main window's Qt-free rules: table editing, row buttons, slide show, constructor mode and
// the caption.
#include "project/constructor_mode.h"
#include "project/document.h"
#include "project/main_texts.h"
#include "project/slide_show.h"
#include "project/table_edit.h"

#include "text/cp1251.h"

#include <gtest/gtest.h>

using namespace qm;

namespace {

// A table whose data rows are named by the letters of `names`, each cell marked with its name.
InputTable tableOf(const std::string& names) {
    // Rows are pushed in the order of the letters. For "ab" the rows are {ta, a, va, notea} and
    // {tb, b, vb, noteb}. An empty string leaves a table with no data rows at all.
    InputTable t;
    for (char c : names) {
        std::string n(1, c);
        t.rows.push_back({"t" + n, n, "v" + n, "note" + n});
    }
    return t;
}

// Reads the table back as one character per row: the name cell, or "_" for a row whose name is
// empty. An appended row is empty, so "abc" after Append reads as "abc_".
std::string namesOf(const InputTable& t) {
    std::string s;
    for (const auto& row : t.rows) {
        s += row[ColName].empty() ? "_" : row[ColName];
        // A moved row keeps all four cells together.
        if (!row[ColName].empty()) {
            EXPECT_EQ(row[ColType], "t" + row[ColName]);
            EXPECT_EQ(row[ColValue], "v" + row[ColName]);
            EXPECT_EQ(row[ColNote], "note" + row[ColName]);
        }
    }
    return s;
}

// Names and image files count from 1 (s1, p1.jpg), while slide indexes count from 0. So slide(0)
// is s1, and index 4 is named s5 in the tests below.
CSVizor slidesNamed(int count) {
    CSVizor v;
    for (int i = 1; i <= count; ++i)
        v.appendSlide({"s" + std::to_string(i), "p" + std::to_string(i) + ".jpg", {"c"}});
    return v;
}

} // namespace

// The column order follows tableOf's cells: type, name, value, note. Column 2 is therefore the
// value column, and it is the only one editable outside constructor mode. In constructor mode all
// four columns are editable.
TEST(TableEdit, OnlyTheValueColumnTakesTypingOutsideConstructorMode) {
    struct Case {
        int column;
        bool constructorMode;
        bool editable;
    } cases[] = {{0, false, false}, {1, false, false}, {2, false, true}, {3, false, false},
                 {0, true, true},   {1, true, true},   {2, true, true},  {3, true, true}};
    for (const auto& c : cases)
        EXPECT_EQ(cellEditable(c.column, c.constructorMode), c.editable)
            << "column " << c.column << " constructor " << c.constructorMode;
}

// selected counts the data rows from 1: in "abc", 3 is c, so MoveUp on it gives "acb" and moves
// the selection to 2. DeleteLast keeps at least one data row, does nothing while the first row is
// selected, and pulls a selection that pointed at the removed row back onto the new last row. A
// selection outside the rows (1 in an empty table, 5 in "ab") changes nothing and comes back
// unchanged.
TEST(TableEdit, RowButtonsKeepTheirRules) {
    struct Case {
        const char* rows;
        RowCommand command;
        int selected;
        const char* after;
        int selectedAfter;
    } cases[] = {
        {"abc", RowCommand::MoveUp, 1, "abc", 1},     // first data row: nothing
        {"abc", RowCommand::MoveUp, 3, "acb", 2},     // swapped, selection follows
        {"abc", RowCommand::MoveDown, 3, "abc", 3},   // last row: nothing
        {"abc", RowCommand::MoveDown, 1, "bac", 2},   // swapped, selection follows
        {"abc", RowCommand::Append, 2, "abc_", 2},    // an empty row at the end
        {"", RowCommand::Append, 0, "_", 0},          // also on a table cut to its header
        {"a", RowCommand::DeleteLast, 1, "a", 1},     // a single data row stays
        {"abc", RowCommand::DeleteLast, 1, "abc", 1}, // first data row selected: nothing
        {"abc", RowCommand::DeleteLast, 2, "ab", 2},  // the LAST row goes, not the selected
        {"abc", RowCommand::DeleteLast, 3, "ab", 2},  // selection moves onto what is left
        {"", RowCommand::MoveUp, 1, "", 1},           // a selection outside the rows
        {"", RowCommand::MoveDown, 1, "", 1},         {"ab", RowCommand::DeleteLast, 5, "ab", 5},
    };
    // Each case starts from a fresh table, so commands do not pile up from case to case.
    for (const auto& c : cases) {
        InputTable t = tableOf(c.rows);
        // applyRowCommand edits the table in place and returns the selection the buttons should
        // leave behind.
        int sel = applyRowCommand(t, c.command, c.selected);
        EXPECT_EQ(namesOf(t), c.after) << c.rows << " command " << int(c.command);
        EXPECT_EQ(sel, c.selectedAfter) << c.rows << " command " << int(c.command);
    }
}

// The note comes first, then three blanks, then name=value. With {} every part is empty, so only
// the blanks and the equals sign remain.
TEST(TableEdit, ContextCaptionIsNoteThreeBlanksNameEqualsValue) {
    EXPECT_EQ(contextCaption({ru(u8"размер"), "d1", "40h6", ru(u8"диаметр вала")}),
              ru(u8"диаметр вала   d1=40h6"));
    EXPECT_EQ(contextCaption({}), "   =");
}

// slideCounter takes a 0-based index and a count, so index 2 of 7 is shown as 3.
TEST(SlideShow, CounterTexts) {
    EXPECT_EQ(initialSlideCounter(), ru(u8"слайд 0 из 0"));
    EXPECT_EQ(slideCounter(2, 7), ru(u8"3 из 7"));
}

// chooseSlide takes a 0-based index. Choosing 3 and stepping forward lands on index 4, which is
// shown as 5 of 7 and is the slide named s5.
TEST(SlideShow, ChooserThenNextShowsTheFollowingSlide) {
    CSVizor v = slidesNamed(7);
    ASSERT_TRUE(chooseSlide(v, 3));
    ASSERT_TRUE(nextSlide(v));
    EXPECT_EQ(v.currentSlide, 4);
    EXPECT_EQ(slideCounter(v.currentSlide, v.slideCount()), ru(u8"5 из 7"));
    EXPECT_EQ(v.slide(v.currentSlide).name, "s5");
}

// Each move returns whether it happened. A new show sits at index 0, so previousSlide fails there.
// In three slides index 2 is the last one, and choosing 3 is out of range; failed moves keep the
// position.
TEST(SlideShow, NavigationStopsAtBothEnds) {
    CSVizor v = slidesNamed(3);
    EXPECT_FALSE(previousSlide(v));
    EXPECT_EQ(v.currentSlide, 0);
    chooseSlide(v, 2);
    EXPECT_FALSE(nextSlide(v));
    EXPECT_EQ(v.currentSlide, 2);
    EXPECT_TRUE(previousSlide(v));
    EXPECT_EQ(v.currentSlide, 1);
    EXPECT_FALSE(chooseSlide(v, 3));
    EXPECT_EQ(v.currentSlide, 1);

    // A show with no slides refuses every move and every deletion.
    CSVizor none;
    EXPECT_FALSE(nextSlide(none));
    EXPECT_FALSE(previousSlide(none));
    EXPECT_FALSE(deleteCurrentSlide(none));
}

TEST(SlideShow, DeleteRemovesTheSlideShownAndKeepsThePosition) {
    CSVizor v = slidesNamed(3);
    // Deleting index 1 from s1, s2, s3 leaves s1 and s3. The position stays 1 and now shows s3.
    chooseSlide(v, 1);
    ASSERT_TRUE(deleteCurrentSlide(v));
    ASSERT_EQ(v.slideCount(), 2);
    EXPECT_EQ(v.slide(0).name, "s1");
    EXPECT_EQ(v.slide(1).name, "s3");
    EXPECT_EQ(v.currentSlide, 1);

    // Deleting the last slide leaves the position past the end: nothing more to delete there,
    // and "Предыдущий" brings up the new last slide.
    ASSERT_TRUE(deleteCurrentSlide(v));
    EXPECT_EQ(v.currentSlide, 1);
    // After the second deletion one slide is left, so index 1 is past the end. Deleting or moving
    // forward fails there, while moving back reaches index 0.
    EXPECT_FALSE(deleteCurrentSlide(v));
    EXPECT_FALSE(nextSlide(v));
    ASSERT_TRUE(previousSlide(v));
    EXPECT_EQ(v.slide(v.currentSlide).name, "s1");
}

TEST(ConstructorMode, WrongCodeThenRightThenNoMoreQuestions) {
    ConstructorMode mode;
    int asked = 0;
    std::string typed;
    // Stands in for the code dialog: it counts how often it is called and returns whatever typed
    // holds at that moment.
    auto ask = [&] {
        ++asked;
        return typed;
    };
    typed = "123";
    // A wrong answer leaves the mode off, the editors hidden and the mode locked.
    mode.press(ask, "947");
    EXPECT_FALSE(mode.on());
    EXPECT_FALSE(mode.editorsVisible());
    EXPECT_FALSE(mode.unlocked());

    typed = "947";
    // The right answer turns the mode on, shows the editors and unlocks the mode.
    mode.press(ask, "947");
    EXPECT_TRUE(mode.on());
    EXPECT_TRUE(mode.editorsVisible());
    EXPECT_TRUE(mode.unlocked());

    // Once the mode is unlocked, press only toggles without asking, so after two more presses
    // asked is still 2.
    mode.press(ask, "947");
    EXPECT_FALSE(mode.on());
    EXPECT_FALSE(mode.editorsVisible());
    mode.press(ask, "947");
    EXPECT_TRUE(mode.on());
    EXPECT_TRUE(mode.editorsVisible());
    EXPECT_EQ(asked, 2);
}

TEST(ConstructorMode, NoDialogCountsAsAWrongCode) {
    ConstructorMode mode;
    // A null dialog is passed in place of ask, and press treats it like a wrong answer.
    mode.press(nullptr, "947");
    EXPECT_FALSE(mode.on());
    EXPECT_FALSE(mode.unlocked());
}

TEST(MainTexts, CaptionNamesTheFileWithoutItsFolder) {
    ProjectDocument doc;
    // A new document has no file name, so the caption ends with the unnamed-project text.
    EXPECT_EQ(mainCaption("0.1.0", doc.projectTitle), "FQuillmark 0.1.0 " + unnamedProject());
    // Only the last path component reaches the caption; the folders are dropped.
    setProjectFileName(doc, "/home/user/projects/shaft.qmp");
    EXPECT_EQ(mainCaption("0.1.0", doc.projectTitle), "FQuillmark 0.1.0 shaft.qmp");
}

TEST(MainTexts, AboutEndsWithThreeEmptyLinesAndTheAuthorship) {
    StringList about = aboutText("Quillmark 0.1.0");
    // At least five lines are needed: the title, three empty lines and a non-empty line before
    // them. The non-empty line proves the empty block is exactly three lines long.
    ASSERT_GE(about.size(), 5u);
    EXPECT_EQ(about.back(), "Quillmark 0.1.0");
    // The range from end()-4 to end()-1 covers the three lines just before the last one.
    EXPECT_EQ((StringList{about.end() - 4, about.end() - 1}), (StringList{"", "", ""}));
    EXPECT_NE(about[about.size() - 5], "");
}
