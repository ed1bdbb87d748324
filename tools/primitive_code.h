// The primitive code generator without its window: the script lines of a segment, a circle, an
// arc, a simple text, a roughness mark and the linear and angular dimensions, built from the
// texts of the window's fields exactly as typed. Every text is Windows-1251.
#pragma once

#include "text/lines.h"

#include <string>
#include <vector>

namespace qm::tools {

// The names of the generator's pages ("отрезок", ...), in the order the window knows them.
const std::vector<std::string>& primitiveModes();

// The lists of the choice boxes, each in code order.
const std::vector<std::string>& textStyleNames(); // 15 names, "по умолчанию" first
const std::vector<std::string>& arrowNames();     // "стрелки нет" .. "точка"
const std::vector<std::string>& textBaseNames();  // "в центре" .. "общая линия"
const std::vector<std::string>& shelfNames(); // "нет", "влево", "вправо", "вверх", "вниз"
const std::vector<std::string>& orientationNames(); // "горизонтально" .. 5 entries
const std::vector<std::string>& basePointNames(); // "от первой точки", "от второй точки"
const std::vector<std::string>& angleDirectionNames(); // "по часовой стрелке", "против ..."
// The arrow that can only be typed.
std::string brokenDimensionArrow(); // "размер с обрывом"

struct SegmentFields {
    std::string x1 = "0", y1 = "0", x2 = "0", y2 = "0";
};

struct CircleFields {
    std::string x = "0", y = "0", r = "0";
};

struct ArcFields {
    std::string x = "0", y = "0", r = "0", u1 = "0", u2 = "0";
    bool clockwise = true; // "по часовой"; false: "против часовой"
};

struct SimpleTextFields {
    std::string x = "0", y = "0", u = "0", size = "5", narrowing = "1", bitFlag = "0", text;
};

struct RoughnessFields {
    StringList place1, place2, place3; // the lines of the three text boxes
    std::string place4;
    std::string x = "0", y = "0", u = "90";
    int type = 0;         // the type button: 0, 1 or 2
    bool contour = false; // the contour button "1"
    std::string leader;   // the leader box's text: "нет", "влево", ...
    std::string leaderAngle = "90", leaderLength = "10";
};

// The drawing part that both dimension pages share.
struct DimDrawingFields {
    bool extension1 = true, extension2 = true; // the extension lines are drawn
    std::string arrow1, arrow2;                // the arrow boxes' texts
    std::string position = "0";                // "Положение"
    std::string textBase, shelf;               // the boxes' texts
    std::string shelfAngle = "0", shelfLength = "0";
};

struct LinearDimFields {
    std::string nominal = "50";
    bool nominalAuto = true;
    bool frame = false; // "Рамка"
    std::string textBefore, grade = "h14";
    bool deviations = true, deviationsAuto = true; // "Есть" and its "Авто"
    std::string upper, lower, unit, textAfter;
    StringList following; // the following-text box
    std::string textStyle;
    std::string signCode; // "Код"
    int signChoice = 0;   // the sign buttons, 0..4 for the codes 0, 1, 2, 3, 77
    DimDrawingFields drawing;
    std::string orientation;
    std::string x1 = "0", y1 = "0", x2 = "100", y2 = "100", dx = "10", dy = "10";
    std::string basePoint;
};

// An angle as its three fields.
struct AngleText {
    std::string degrees, minutes, seconds;
};

struct AngularDimFields {
    AngleText value;
    bool valueAuto = true;
    bool frame = true; // "Размер в рамке"
    std::string textBefore;
    AngleText upper, lower;
    std::string textAfter;
    StringList following;
    std::string textStyle;
    DimDrawingFields drawing;
    std::string xc = "10", yc = "10", r = "10", startAngle, endAngle;
    std::string direction;
    std::string x1 = "0", y1 = "0", x2 = "0", y2 = "0";
};

// Every field of the window with its value when the window is created.
struct PrimitiveForm {
    PrimitiveForm();
    std::string mode; // the page "Создать код" writes; empty at start
    unsigned lineStyle = 1;
    SegmentFields segment;
    CircleFields circle;
    ArcFields arc;
    SimpleTextFields text;
    RoughnessFields roughness;
    LinearDimFields linear;
    AngularDimFields angular;
};

void appendSegment(const SegmentFields& f, unsigned lineStyle, StringList& code);
void appendCircle(const CircleFields& f, unsigned lineStyle, StringList& code);
void appendArc(const ArcFields& f, unsigned lineStyle, StringList& code);
void appendSimpleText(const SimpleTextFields& f, StringList& code);
// The parameter line, then the mark line. With a leader, an angle or a length that is not a
// number throws InputError after the parameter line has been appended.
void appendRoughness(const RoughnessFields& f, StringList& code);
void appendLinearDimension(const LinearDimFields& f, StringList& code);
void appendAngularDimension(const AngularDimFields& f, StringList& code);

// "Создать код": the lines of the page `form.mode` names; nothing for any other mode.
void appendPrimitiveCode(const PrimitiveForm& form, StringList& code);

// "30гр15'": degrees with "гр", minutes with an apostrophe, seconds as typed; empty fields left
// out.
std::string angleText(const AngleText& a);

} // namespace qm::tools
