// The primitive code generator: the lines of every page from the fields as typed, the flags and
// parameter texts that follow the check boxes, the codes of the choice boxes, and lines that run.
#include "tools/primitive_code.h"

#include "drawing/companion.h"
#include "interp/state.h"
#include "kompas/commands.h"
#include "kompas/link.h"
#include "text/cp1251.h"
#include "tools/input_numbers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qm::tools {
namespace {

// The lines "Создать код" appends for the form, as UTF-8.
std::vector<std::string> generate(const PrimitiveForm& form) {
    // Starts from an empty list, so the result holds only what appendPrimitiveCode appends for
    // this form. The generated lines are CP1251 and are turned into UTF-8 here, so the cases can
    // be written as u8 literals.
    StringList code;
    appendPrimitiveCode(form, code);
    std::vector<std::string> out;
    for (const std::string& line : code)
        out.push_back(cp1251ToUtf8(line));
    return out;
}

// The page name is written in UTF-8 and stored through ru. Every other field keeps the
// PrimitiveForm defaults, which the tests take as the initial values of each page.
PrimitiveForm formOn(const char* mode) {
    PrimitiveForm f;
    f.mode = ru(mode);
    return f;
}

// The two dimension pages give five lines each: bit flags, the parameter strings,
// ksSetStructDimText, ksSetStructDimDrawing, then the dimension call. Roughness gives its
// parameter line before ksRough. An empty or unlisted page name ("эллипс") appends nothing and
// raises no error.
TEST(PrimitiveCode, InitialValuesGiveTheKnownLines) {
    struct Case {
        const char* mode;
        std::vector<std::string> lines;
    };
    // In the angular line the start and end angles are empty by default, which leaves ",,,"
    // between the third and the direction argument.
    const Case cases[] = {
        {u8"отрезок", {"ksLineSeg(0, 0, 0, 0, 1);"}},
        {u8"окружность", {"ksCircle(0, 0, 0, 1);"}},
        {u8"дуга", {"ksArcByAngle(0, 0, 0, 0, 0, 1, 1);"}},
        {u8"простой текст", {"ksSText(0, 0, 0, 5, 1, 0, '');"}},
        {u8"шероховатость",
         {"ksSetKompasParamString('');", "ksRough(0, 0, 0, 0, 90, 0, 0, 0, 0, 0, 0, 0);"}},
        {u8"линейный размер",
         {"ksSetStructDimText_BitFlag('_AUTONOMINAL_PREFIX_TOLERANCE_DEVIATION_SUFFIX');",
          u8"ksSetKompasParamString('текст до', 'h14', 'текст после', 'Последующий текст', "
          u8"'вторая строка последующего текста');",
          "ksSetStructDimText(0,0);", "ksSetStructDimDrawing(0,0,1,1,0,0,0,0,0);",
          "ksLinDimension(0,0,0,100,100,10,10,1);"}},
        {u8"угловой размер",
         {"ksSetStructDimText_BitFlag('_AUTONOMINAL_RECTTEXT_PREFIX_SUFFIX');",
          u8"ksSetKompasParamString('текст до', 'текст после', 'Последующий текст', "
          u8"'вторая строка последующего текста');",
          "ksSetStructDimText(0,0);", "ksSetStructDimDrawing(0,0,1,1,0,0,0,0,0);",
          "ksAngDimension(10,10,10,,,-1,0,0,0,0);"}},
        {u8"", {}},
        {u8"эллипс", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(generate(formOn(c.mode)), c.lines) << c.mode;
}

// The generator copies each field's text into its argument without checking it. A word, an empty
// field or a minus sign all reach the line unchanged.
TEST(PrimitiveCode, FieldsAreCopiedAsTypedAndTheLineStyleFollows) {
    PrimitiveForm f = formOn(u8"дуга");
    // The five texts fill the first five arguments as they stand. The bool turns the sixth
    // argument from its initial 1 into 0.
    f.arc = {"10", "2.5", "abc", "", "-90", false};
    // The line style is the last argument of every page's call: 1 initially, 0 here.
    f.lineStyle = 0; // the frame of "Тип линии" was clicked
    EXPECT_EQ(generate(f), std::vector<std::string>{"ksArcByAngle(10, 2.5, abc, , -90, 0, 0);"});
    // The same form moved to the text page: the arc fields stay set but are not read. The bit flag
    // "64" replaces the initial 0 in the sixth argument, and the text is quoted.
    f.mode = ru(u8"простой текст");
    f.text.text = ru(u8"Вал");
    f.text.bitFlag = "64";
    EXPECT_EQ(generate(f), std::vector<std::string>{u8"ksSText(0, 0, 0, 5, 1, 64, 'Вал');"});
}

// Each change from the initial linear page and the bit-flag and parameter lines it gives.
TEST(PrimitiveCode, LinearFlagsAndParameters) {
    // Each case changes the initial linear fields and states the bit-flag line and the parameter
    // list it expects. Flags and parameters move together: _PREFIX with 'текст до', _TOLERANCE
    // with the grade, _SUFFIX with 'текст после'.
    struct Case {
        const char* what;
        std::function<void(LinearDimFields&)> change;
        const char* flags;
        const char* params;
    };
    const Case cases[] = {
        {"explicit nominal, frame, unit",
         [](LinearDimFields& f) {
             // An explicit nominal drops _AUTONOMINAL without a flag of its own but adds its text
             // '50' after the prefix. The frame gives _RECTTEXT, and the unit gives _UNIT with
             // 'мм'.
             f.nominalAuto = false;
             f.frame = true;
             f.unit = ru(u8"мм");
             // The "following" texts have no flag. Clearing them only removes the two trailing
             // parameters.
             f.following.clear();
         },
         "_RECTTEXT_PREFIX_TOLERANCE_DEVIATION_UNIT_SUFFIX",
         u8"'текст до', '50', 'h14', 'мм', 'текст после'"},
        {"nominal off, no grade, typed deviations",
         [](LinearDimFields& f) {
             // A cleared, non-automatic nominal gives _NOMINALOFF. The cleared grade removes
             // _TOLERANCE and 'h14', and the typed deviations give _DEVIATION with '+0.1', '-0.2'.
             // The single following text "A" ends the list.
             f.nominal.clear();
             f.nominalAuto = false;
             f.grade.clear();
             f.deviationsAuto = false;
             f.upper = "+0.1";
             f.lower = "-0.2";
             f.textBefore.clear();
             f.textAfter.clear();
             f.following = {"A"};
         },
         "_NOMINALOFF_DEVIATION", "'+0.1', '-0.2', 'A'"},
        {"deviations switched off keep their texts out",
         [](LinearDimFields& f) {
             // With deviations off, the typed upper value is not written even though automatic
             // deviations are off too. The grade stays, with _TOLERANCE and 'h14'.
             f.deviations = false;
             f.deviationsAuto = false;
             f.upper = "+0.1";
             f.textBefore.clear();
             f.textAfter.clear();
             f.following.clear();
         },
         "_AUTONOMINAL_TOLERANCE", "'h14'"},
        {"nothing at all",
         [](LinearDimFields& f) {
             // Only _NOMINALOFF is left, and the parameter call gets empty parentheses.
             f.nominal.clear();
             f.nominalAuto = false;
             f.grade.clear();
             f.deviations = false;
             f.textBefore.clear();
             f.textAfter.clear();
             f.following.clear();
         },
         "_NOMINALOFF", ""},
    };
    // ASSERT leaves the whole test on failure, so lines[0] and lines[1] are only read when five
    // lines exist. Later cases are then skipped.
    for (const Case& c : cases) {
        PrimitiveForm form = formOn(u8"линейный размер");
        c.change(form.linear);
        auto lines = generate(form);
        ASSERT_EQ(lines.size(), 5u) << c.what;
        EXPECT_EQ(lines[0], std::string("ksSetStructDimText_BitFlag('") + c.flags + "');")
            << c.what;
        EXPECT_EQ(lines[1], std::string("ksSetKompasParamString(") + c.params + ");") << c.what;
    }
}

// The choice boxes as typed: listed texts give their codes, other texts leave the code out.
TEST(PrimitiveCode, LinearCodesOfTheChoiceBoxes) {
    // Each listed text of a choice box is replaced by its code. For example, "обозначение
    // изменения" gives 14 and sign choice 4 gives 77 in ksSetStructDimText(14,77).
    PrimitiveForm f = formOn(u8"линейный размер");
    LinearDimFields& l = f.linear;
    l.textStyle = ru(u8"обозначение изменения");
    l.signChoice = 4;
    // Against the initial ksSetStructDimDrawing(0,0,1,1,0,0,0,0,0), the switched-off extension
    // gives 1 first, "точка" gives 4 and "размер с обрывом" gives 0xff. "общая линия" gives 3 and
    // "влево" gives -1; the typed position, angle and length are copied.
    l.drawing.extension1 = false;
    l.drawing.arrow1 = ru(u8"точка");
    l.drawing.arrow2 = ru(u8"размер с обрывом");
    l.drawing.position = "2";
    l.drawing.textBase = ru(u8"общая линия");
    l.drawing.shelf = ru(u8"влево");
    l.drawing.shelfAngle = "45";
    l.drawing.shelfLength = "12";
    // The orientation becomes the first argument (4) and "от второй точки" the last (2) of
    // ksLinDimension.
    l.orientation = ru(u8"параллельно отрезку с dx, dy");
    l.basePoint = ru(u8"от второй точки");
    auto lines = generate(f);
    EXPECT_EQ(lines[2], "ksSetStructDimText(14,77);");
    EXPECT_EQ(lines[3], "ksSetStructDimDrawing(1,0,4,0xff,2,3,-1,45,12);");
    EXPECT_EQ(lines[4], "ksLinDimension(4,0,0,100,100,10,10,2);");

    // An unlisted style name leaves its code out entirely, so the line keeps a single argument, 5.
    l.textStyle = ru(u8"жирный"); // none of the 15 names
    l.signCode = "5";
    EXPECT_EQ(generate(f)[2], "ksSetStructDimText(5);");
    // Each unlisted arrow, base or shelf text removes its argument. Of nine arguments six remain:
    // 4, 3 and -1 are gone.
    l.drawing.arrow1 = l.drawing.textBase = l.drawing.shelf = "?";
    // The unlisted orientation is dropped from the front, while the unlisted base point leaves an
    // empty last argument after the final comma.
    l.orientation = l.basePoint = "?";
    EXPECT_EQ(generate(f)[3], "ksSetStructDimDrawing(1,0,0xff,2,45,12);");
    EXPECT_EQ(generate(f)[4], "ksLinDimension(0,0,100,100,10,10,);");
}

// A typed angle is joined by angleText. Degrees, minutes and an empty seconds field give
// "30гр15'", and the minute mark stands right before the closing quote.
TEST(PrimitiveCode, AngularValueDeviationsAndDirection) {
    PrimitiveForm f = formOn(u8"угловой размер");
    AngularDimFields& a = f.angular;
    a.valueAuto = false;
    a.value = {"30", "15", ""};
    a.lower = {"", "5", ""};
    // With the frame off and no prefix, the flags keep only _DEVIATION for the typed lower value
    // and _SUFFIX for 'текст после'. Neither a nominal flag nor the upper deviation is written.
    a.frame = false;
    a.textBefore.clear();
    a.following.clear();
    a.textStyle = ru(u8"размерная надпись");
    a.startAngle = "0";
    a.endAngle = "90";
    // "размерная надпись" gives 3 in ksSetStructDimText, and this direction gives 1 where the
    // initial line has -1. The two angles fill the empty arguments.
    a.direction = ru(u8"против часовой стрелки");
    auto lines = generate(f);
    EXPECT_EQ(lines[0], "ksSetStructDimText_BitFlag('_DEVIATION_SUFFIX');");
    EXPECT_EQ(lines[1], u8"ksSetKompasParamString('30гр15'', '5'', 'текст после');");
    EXPECT_EQ(lines[2], "ksSetStructDimText(3,0);");
    EXPECT_EQ(lines[4], "ksAngDimension(10,10,10,0,90,1,0,0,0,0);");

    // Empty value and lower fields turn the flags into _NOMINALOFF and drop _DEVIATION.
    a.value = {};
    a.lower = {};
    EXPECT_EQ(generate(f)[0], "ksSetStructDimText_BitFlag('_NOMINALOFF_SUFFIX');");
    EXPECT_EQ(cp1251ToUtf8(angleText({"1", "2", "3"})), u8"1гр2'3");
    EXPECT_EQ(cp1251ToUtf8(angleText({"", "", "7"})), "7");
}

// ksRough takes the type, the contour, then a count of texts for each of the four places, the
// leader direction, angle and length. The texts of all places join one parameter line in place
// order.
TEST(PrimitiveCode, RoughnessTextsCountsAndLeader) {
    struct Case {
        const char* what;
        std::function<void(RoughnessFields&)> change;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"only place 4",
         [](RoughnessFields& r) { r.place4 = "Ra 3.2"; },
         {"ksSetKompasParamString('Ra 3.2');", "ksRough(0, 0, 0, 0, 90, 0, 0, 0, 1, 0, 0, 0);"}},
        {"places 1 and 3 with a leader to the right",
         [](RoughnessFields& r) {
             // Two texts in place 1 and one in place 3 give the counts 2, 0, 1, 0 and the
             // parameters 'A', 'B', 'C'.
             r.place1 = {"A", "B"};
             r.place3 = {"C"};
             r.type = 2;
             r.contour = true;
             r.leader = ru(u8"вправо");
             // The angle is read as a number: " 45.50 " with spaces and a trailing zero is written
             // 45.5.
             r.leaderAngle = " 45.50 ";
             r.leaderLength = "20";
         },
         {"ksSetKompasParamString('A', 'B', 'C');",
          "ksRough(2, 1, 0, 0, 90, 2, 0, 1, 0, 1, 45.5, 20);"}},
        {"leader left and down",
         [](RoughnessFields& r) {
             r.leader = ru(u8"влево");
             // "влево" gives -1, and "1e2" is read as 100. The untouched length shows its default
             // 10, which case one leaves out because it has no leader.
             r.leaderAngle = "1e2";
         },
         {"ksSetKompasParamString('');", "ksRough(0, 0, 0, 0, 90, 0, 0, 0, 0, -1, 100, 10);"}},
        {"unknown leader text is no leader, its fields are not read",
         [](RoughnessFields& r) {
             // Without a listed leader direction the angle and length are never parsed, so "x"
             // raises no error and all three stay 0.
             r.leader = "?";
             r.leaderAngle = "x";
         },
         {"ksSetKompasParamString('');", "ksRough(0, 0, 0, 0, 90, 0, 0, 0, 0, 0, 0, 0);"}},
    };
    for (const Case& c : cases) {
        PrimitiveForm f = formOn(u8"шероховатость");
        c.change(f.roughness);
        EXPECT_EQ(generate(f), c.lines) << c.what;
    }
}

// Reading the leader fields throws InputError for the angle "abc" and also for the length "1.5".
// By then the parameter line has already been appended after the existing "X = 1;", and the
// ksRough line has not.
TEST(PrimitiveCode, LeaderFieldThatIsNoNumberKeepsOnlyTheParameterLine) {
    for (auto [angle, length] : {std::pair{"abc", "10"}, {"90", "1.5"}}) {
        PrimitiveForm f = formOn(u8"шероховатость");
        f.roughness.leader = ru(u8"вверх");
        f.roughness.leaderAngle = angle;
        f.roughness.leaderLength = length;
        StringList code{"X = 1;"};
        EXPECT_THROW(appendPrimitiveCode(f, code), InputError) << angle << " " << length;
        EXPECT_EQ(code, (StringList{"X = 1;", "ksSetKompasParamString('');"}));
    }
}

// ---- The lines run: the interpreter with the KS commands sends them to our companion.

class Host : public qm::Host {
  public:
    // The Text panel goes to text and every other id to tech, so PRINTF output can be checked on
    // its own.
    StringList& panel(PanelId id) override { return id == PanelId::Text ? text : tech; }
    void showMessage(const std::string&) override {}
    // Each error is kept as "message / cause" in UTF-8, and messages shown by the interpreter are
    // dropped.
    void statementError(const std::string& message, const SourceLocation&,
                        const std::string& cause) override {
        errors.push_back(cp1251ToUtf8(message + " / " + cause));
    }
    StringList text, tech;
    std::vector<std::string> errors;
};

struct Drawn {
    std::vector<std::string> errors;
    std::vector<drawing::ObjectKind> kinds;
};

// Runs the lines through an interpreter with the KS commands installed over a KompasLink, whose
// transport is the in-process Companion. Each line is located in "main" at k+1.
Drawn runLines(const StringList& lines) {
    Host host;
    CCompil st(host);
    // The point as separator lets "2.5" and "45.5" in generated lines read as numbers.
    st.decimalSeparator = '.';
    Companion companion;
    kompas::KompasLink link;
    link.setTransport(&companion);
    kompas::installKompasCommands(st, link);
    ProgramText program;
    for (size_t k = 0; k < lines.size(); ++k)
        program.add(lines[k], {"main", int(k + 1)});
    // A final PRINTF marks a complete run: if any statement stops the program, the text panel
    // lacks "end".
    program.add("PRINTF('end');", {"main", int(lines.size() + 1)});
    st.runProgram(program);
    Drawn d{host.errors, {}};
    for (const auto& o : companion.drawing().objects())
        d.kinds.push_back(o.kind);
    // The whole panel is compared, so extra output also counts as a stop.
    if (host.text != StringList{"end"}) d.errors.push_back("the run stopped early");
    return d;
}

// Each page must run cleanly twice. The first run uses its initial values, which may draw nothing.
// The second uses the sizes of the case, and must then draw exactly one object of the stated kind.
TEST(PrimitiveCode, EveryPageRunsAndDraws) {
    using K = drawing::ObjectKind;
    struct Case {
        const char* mode;
        std::function<void(PrimitiveForm&)> sizes; // a drawable size where 0 would draw nothing
        K kind;
    };
    const Case cases[] = {
        {u8"отрезок", [](PrimitiveForm& f) { f.segment.x2 = "40"; }, K::Segment},
        {u8"окружность", [](PrimitiveForm& f) { f.circle.r = "20"; }, K::Circle},
        {u8"дуга",
         [](PrimitiveForm& f) {
             f.arc.r = "20";
             f.arc.u2 = "90";
         },
         K::Arc},
        {u8"простой текст", [](PrimitiveForm& f) { f.text.text = ru(u8"Вал"); }, K::Text},
        {u8"шероховатость", [](PrimitiveForm&) {}, K::Roughness},
        {u8"линейный размер", [](PrimitiveForm&) {}, K::LinearDimension},
        {u8"угловой размер",
         [](PrimitiveForm& f) {
             f.angular.startAngle = "0";
             f.angular.endAngle = "60";
         },
         K::AngularDimension},
    };
    for (const Case& c : cases) {
        PrimitiveForm f = formOn(c.mode);
        StringList code;
        appendPrimitiveCode(f, code);
        Drawn d = runLines(code);
        EXPECT_TRUE(d.errors.empty())
            << c.mode << " as created: " << (d.errors.empty() ? "" : d.errors[0]);
        // The sizes change the same form that was already generated once, so every other field
        // keeps its initial value.
        c.sizes(f);
        code.clear();
        appendPrimitiveCode(f, code);
        d = runLines(code);
        EXPECT_TRUE(d.errors.empty()) << c.mode << ": " << (d.errors.empty() ? "" : d.errors[0]);
        EXPECT_EQ(d.kinds, std::vector<K>{c.kind}) << c.mode;
    }
}

// The arrow that can only be typed is written in hex, which the evaluator does not read.
TEST(PrimitiveCode, BrokenDimensionArrowFailsWhenRun) {
    PrimitiveForm f = formOn(u8"линейный размер");
    // The typed arrow is written as 0xff in the fourth argument of ksSetStructDimDrawing, and the
    // run reports an error.
    f.linear.drawing.arrow2 = brokenDimensionArrow();
    StringList code;
    appendPrimitiveCode(f, code);
    Drawn d = runLines(code);
    ASSERT_FALSE(d.errors.empty());
    // The interpreter reports the statement upper-cased, so the search is for "0XFF" in upper
    // case.
    EXPECT_NE(d.errors[0].find("KSSETSTRUCTDIMDRAWING(0,0,1,0XFF,"), std::string::npos)
        << d.errors[0];
}

} // namespace
} // namespace qm::tools
