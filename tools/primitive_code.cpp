/*
 * Builds the script lines of the primitive generator from the window's field texts. Choice-box
 * texts become codes by their position in fixed name lists, which are built once on first use. A
 * typed text that no list holds adds nothing, not even its comma. Number fields are pasted as
 * typed, except the roughness leader's angle and length, which are converted. appendPrimitiveCode
 * picks a page by the index of form.mode in primitiveModes and calls the matching append function,
 * which pushes its lines onto the caller's list; each dimension page pushes five lines in a fixed
 * order: bit flags, parameter strings, text structure, drawing structure, dimension call.
 */
#include "tools/primitive_code.h"

#include "text/cp1251.h"
#include "text/numbers.h"
#include "tools/input_numbers.h"

namespace qm::tools {
namespace {

// Converts each UTF-8 literal with ru and keeps their order, since a name's position is its code.
std::vector<std::string> ruList(std::initializer_list<const char*> utf8) {
    std::vector<std::string> out;
    for (const char* s : utf8)
        out.push_back(ru(s));
    return out;
}

// The index of `text` in `names`, or -1 for a text that is none of them.
int indexOf(const std::vector<std::string>& names, const std::string& text) {
    // A linear scan; with duplicate names the first one's index would win.
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == text) return int(i);
    return -1;
}

// A choice box's code followed by a comma; nothing for a typed text the box does not list.
std::string listedCode(const std::vector<std::string>& names, const std::string& text) {
    int k = indexOf(names, text);
    // For example "вправо" in shelfNames gives "2,". Because the comma travels with the code, an
    // unknown text drops out of the argument list as a whole.
    return k < 0 ? std::string() : std::to_string(k) + ",";
}

std::string arrowCode(const std::string& text) {
    // This arrow is not in arrowNames, so it is checked first and gets its own code 0xff.
    if (text == brokenDimensionArrow()) return "0xff,";
    return listedCode(arrowNames(), text);
}

std::string shelfCode(const std::string& text) {
    // Shelf codes do not follow the list position: "нет" gives "0,", "влево" "-1,", "вправо" "1,",
    // and so on up to "вниз" with "3,".
    static const char* const codes[] = {"0,", "-1,", "1,", "2,", "3,"};
    int k = indexOf(shelfNames(), text);
    return k < 0 ? std::string() : codes[k];
}

// "ksSetKompasParamString('a', 'b');" for the items in order.
std::string paramLine(const StringList& items) {
    // Texts go inside single quotes as they are; an empty list gives "ksSetKompasParamString();".
    std::string line = "ksSetKompasParamString(";
    for (size_t i = 0; i < items.size(); ++i)
        line += (i ? ", '" : "'") + items[i] + "'";
    return line + ");";
}

void addIfNotEmpty(StringList& items, const std::string& text) {
    if (!text.empty()) items.push_back(text);
}

// An extension line that is drawn writes 0, a hidden one 1. The window's defaults are both
// extensions, both arrows "стрелка изнутри", position 0, text base "в центре", shelf "нет", and
// shelf angle and length 0. They give "ksSetStructDimDrawing(0,0,1,1,0,0,0,0,0);".
std::string drawingLine(const DimDrawingFields& d) {
    return "ksSetStructDimDrawing(" + std::string(d.extension1 ? "0," : "1,") +
           (d.extension2 ? "0," : "1,") + arrowCode(d.arrow1) + arrowCode(d.arrow2) + d.position +
           "," + listedCode(textBaseNames(), d.textBase) + shelfCode(d.shelf) + d.shelfAngle + "," +
           d.shelfLength + ");";
}

// Flags are joined with no separator, in the order below. _DEVIATION lands in one of two places:
// before _UNIT when deviations are automatic, after _SUFFIX when they are typed. The window's
// defaults give "_AUTONOMINAL_PREFIX_TOLERANCE_DEVIATION_SUFFIX".
std::string linearBitFlags(const LinearDimFields& f) {
    std::string flags;
    if (f.nominalAuto) flags += "_AUTONOMINAL";
    if (f.frame) flags += "_RECTTEXT";
    if (!f.textBefore.empty()) flags += "_PREFIX";
    // _NOMINALOFF is set only when the nominal is neither typed nor automatic.
    if (f.nominal.empty() && !f.nominalAuto) flags += "_NOMINALOFF";
    if (!f.grade.empty()) flags += "_TOLERANCE";
    if (f.deviations && f.deviationsAuto) flags += "_DEVIATION";
    if (!f.unit.empty()) flags += "_UNIT";
    if (!f.textAfter.empty()) flags += "_SUFFIX";
    if (f.deviations && !f.deviationsAuto) flags += "_DEVIATION";
    return flags;
}

// Texts follow the order of their flags, and an automatic nominal adds no item. The following-text
// lines are added last and unfiltered, so an empty line among them still becomes an empty item.
StringList linearItems(const LinearDimFields& f) {
    StringList items;
    addIfNotEmpty(items, f.textBefore);
    if (!f.nominalAuto) addIfNotEmpty(items, f.nominal);
    addIfNotEmpty(items, f.grade);
    // The limits count only for typed deviations; an empty limit is skipped rather than written as
    // an empty item.
    if (f.deviations && !f.deviationsAuto) {
        addIfNotEmpty(items, f.upper);
        addIfNotEmpty(items, f.lower);
    }
    addIfNotEmpty(items, f.unit);
    addIfNotEmpty(items, f.textAfter);
    items.insert(items.end(), f.following.begin(), f.following.end());
    return items;
}

// A typed code wins over the buttons. Button 4 writes 77; a choice outside 0..4 falls back to 0.
std::string linearSign(const LinearDimFields& f) {
    static const char* const codes[] = {"0", "1", "2", "3", "77"};
    if (!f.signCode.empty()) return f.signCode;
    return f.signChoice >= 0 && f.signChoice < 5 ? codes[f.signChoice] : "0";
}

bool isEmpty(const AngleText& a) {
    return a.degrees.empty() && a.minutes.empty() && a.seconds.empty();
}

// Unlike the linear flags there is no _TOLERANCE or _UNIT, and a single _DEVIATION is set when any
// field of either limit is filled. The window's defaults give
// "_AUTONOMINAL_RECTTEXT_PREFIX_SUFFIX".
std::string angularBitFlags(const AngularDimFields& f) {
    std::string flags;
    if (f.valueAuto) flags += "_AUTONOMINAL";
    if (f.frame) flags += "_RECTTEXT";
    if (!f.textBefore.empty()) flags += "_PREFIX";
    if (isEmpty(f.value) && !f.valueAuto) flags += "_NOMINALOFF";
    if (!isEmpty(f.upper) || !isEmpty(f.lower)) flags += "_DEVIATION";
    if (!f.textAfter.empty()) flags += "_SUFFIX";
    return flags;
}

StringList angularItems(const AngularDimFields& f) {
    StringList items;
    addIfNotEmpty(items, f.textBefore);
    // An angle with all three fields empty turns into an empty text and so adds no item.
    if (!f.valueAuto) addIfNotEmpty(items, angleText(f.value));
    addIfNotEmpty(items, angleText(f.upper));
    addIfNotEmpty(items, angleText(f.lower));
    addIfNotEmpty(items, f.textAfter);
    items.insert(items.end(), f.following.begin(), f.following.end());
    return items;
}

// The leader part of the mark line, from ", " code on; converts angle and length only when
// a leader is chosen.
std::string leaderPart(const RoughnessFields& f) {
    // These are shelfCode's codes without the commas.
    static const char* const codes[] = {"0", "-1", "1", "2", "3"};
    int k = indexOf(shelfNames(), f.leader);
    // "нет" (k = 0) and a text the list does not hold (k = -1) write zeros without reading angle
    // and length, so the conversions below can only throw when a leader is chosen.
    if (k <= 0) return ", 0, 0, 0);";
    // For "влево" the line gets code -1, then the converted angle, then the length as an integer.
    const double angle = readDecimal(f.leaderAngle);
    const int length = readInteger(f.leaderLength);
    return std::string(", ") + codes[k] + ", " + formatGeneral(angle) + ", " +
           std::to_string(length) + ");";
}

} // namespace

// Positions here are the cases of the switch in appendPrimitiveCode; reordering the names changes
// which page is built.
const std::vector<std::string>& primitiveModes() {
    static const auto names = ruList({u8"отрезок", u8"окружность", u8"дуга", u8"простой текст",
                                      u8"шероховатость", u8"линейный размер", u8"угловой размер"});
    return names;
}

// The position is the style code written first into ksSetStructDimText.
const std::vector<std::string>& textStyleNames() {
    static const auto names = ruList(
        {u8"по умолчанию", u8"обычный текст", u8"технические требования", u8"размерная надпись",
         u8"обозначение шероховатости", u8"над линиией выноски", u8"под линиией выноски",
         u8"ответвление линии выноски", u8"обозначение допуска формы", u8"заголовок таблицы",
         u8"ячейка таблицы", u8"линия разреза", u8"стрелка направления взгляда",
         u8"неуказанная шероховатость", u8"обозначение изменения"});
    return names;
}

const std::vector<std::string>& arrowNames() {
    static const auto names =
        ruList({u8"стрелки нет", u8"стрелка изнутри", u8"стрелка снаружи", u8"засечка", u8"точка"});
    return names;
}

const std::vector<std::string>& textBaseNames() {
    static const auto names =
        ruList({u8"в центре", u8"от 1 точки", u8"от 2 точки", u8"общая линия"});
    return names;
}

const std::vector<std::string>& shelfNames() {
    static const auto names = ruList({u8"нет", u8"влево", u8"вправо", u8"вверх", u8"вниз"});
    return names;
}

const std::vector<std::string>& orientationNames() {
    static const auto names =
        ruList({u8"горизонтально", u8"вертикально", u8"параллельно отрезку точек привязки",
                u8"по dx,dy", u8"параллельно отрезку с dx, dy"});
    return names;
}

const std::vector<std::string>& basePointNames() {
    static const auto names = ruList({u8"от первой точки", u8"от второй точки"});
    return names;
}

const std::vector<std::string>& angleDirectionNames() {
    static const auto names = ruList({u8"по часовой стрелке", u8"против часовой стрелки"});
    return names;
}

std::string brokenDimensionArrow() {
    return ru(u8"размер с обрывом");
}

// Every box starts at its list's first entry except the arrows, which start at "стрелка изнутри".
// mode stays empty, so appendPrimitiveCode writes nothing until a page is chosen.
PrimitiveForm::PrimitiveForm() {
    roughness.leader = shelfNames()[0];
    const StringList following{ru(u8"Последующий текст"),
                               ru(u8"вторая строка последующего текста")};
    for (DimDrawingFields* d : {&linear.drawing, &angular.drawing}) {
        d->arrow1 = d->arrow2 = arrowNames()[1];
        d->textBase = textBaseNames()[0];
        d->shelf = shelfNames()[0];
    }
    linear.textBefore = angular.textBefore = ru(u8"текст до");
    linear.textAfter = angular.textAfter = ru(u8"текст после");
    // Both dimension pages start with the same two following-text lines.
    linear.following = angular.following = following;
    linear.textStyle = angular.textStyle = textStyleNames()[0];
    linear.orientation = orientationNames()[0];
    linear.basePoint = basePointNames()[0];
    angular.direction = angleDirectionNames()[0];
}

// With the default fields and line style 1 this writes "ksLineSeg(0, 0, 0, 0, 1);".
void appendSegment(const SegmentFields& f, unsigned lineStyle, StringList& code) {
    code.push_back("ksLineSeg(" + f.x1 + ", " + f.y1 + ", " + f.x2 + ", " + f.y2 + ", " +
                   std::to_string(lineStyle) + ");");
}

void appendCircle(const CircleFields& f, unsigned lineStyle, StringList& code) {
    code.push_back("ksCircle(" + f.x + ", " + f.y + ", " + f.r + ", " + std::to_string(lineStyle) +
                   ");");
}

// The direction flag is 1 for clockwise and 0 otherwise, placed before the line style.
void appendArc(const ArcFields& f, unsigned lineStyle, StringList& code) {
    code.push_back("ksArcByAngle(" + f.x + ", " + f.y + ", " + f.r + ", " + f.u1 + ", " + f.u2 +
                   ", " + (f.clockwise ? "1" : "0") + ", " + std::to_string(lineStyle) + ");");
}

// The text goes between single quotes as typed.
void appendSimpleText(const SimpleTextFields& f, StringList& code) {
    code.push_back("ksSText(" + f.x + ", " + f.y + ", " + f.u + ", " + f.size + ", " + f.narrowing +
                   ", " + f.bitFlag + ", '" + f.text + "');");
}

// Each line of the three boxes is followed by the separator, then place4 is added; when place4 is
// empty, the dangling separator is cut. Take place1 {"a"}, place2 {"b"}, and place3 and place4
// empty: joined is "a', 'b', '" and is trimmed to "a', 'b". That gives
// "ksSetKompasParamString('a', 'b');". With every box empty, joined stays "".
void appendRoughness(const RoughnessFields& f, StringList& code) {
    static const std::string separator = "', '";
    std::string joined;
    for (const StringList* box : {&f.place1, &f.place2, &f.place3})
        for (const std::string& line : *box)
            joined += line + separator;
    joined += f.place4;
    if (joined.size() >= separator.size() &&
        joined.compare(joined.size() - separator.size(), separator.size(), separator) == 0)
        joined.erase(joined.size() - separator.size());
    code.push_back("ksSetKompasParamString('" + joined + "');");
    const std::string leader = leaderPart(f); // may throw: the mark line stays out
    // The counts are the lines taken from each box for the parameter line above, and the last flag
    // tells whether place4 was added.
    code.push_back("ksRough(" + std::to_string(f.type) + ", " + (f.contour ? "1" : "0") + ", " +
                   f.x + ", " + f.y + ", " + f.u + ", " + std::to_string(f.place1.size()) + ", " +
                   std::to_string(f.place2.size()) + ", " + std::to_string(f.place3.size()) +
                   (f.place4.empty() ? ", 0" : ", 1") + leader);
}

void appendLinearDimension(const LinearDimFields& f, StringList& code) {
    code.push_back("ksSetStructDimText_BitFlag('" + linearBitFlags(f) + "');");
    code.push_back(paramLine(linearItems(f)));
    // The style code carries its comma and the sign does not; the defaults give
    // "ksSetStructDimText(0,0);".
    code.push_back("ksSetStructDimText(" + listedCode(textStyleNames(), f.textStyle) +
                   linearSign(f) + ");");
    code.push_back(drawingLine(f.drawing));
    // The closing parenthesis stays even for a typed base point that is none of the two: a line
    // left open would swallow the statements after it.
    int base = indexOf(basePointNames(), f.basePoint);
    // The base point is written 1-based: "от первой точки" gives 1, "от второй точки" 2.
    code.push_back("ksLinDimension(" + listedCode(orientationNames(), f.orientation) + f.x1 + "," +
                   f.y1 + "," + f.x2 + "," + f.y2 + "," + f.dx + "," + f.dy + "," +
                   (base < 0 ? "" : std::to_string(base + 1)) + ");");
}

void appendAngularDimension(const AngularDimFields& f, StringList& code) {
    code.push_back("ksSetStructDimText_BitFlag('" + angularBitFlags(f) + "');");
    code.push_back(paramLine(angularItems(f)));
    // The angular page has no sign buttons, so its sign is always 0.
    code.push_back("ksSetStructDimText(" + listedCode(textStyleNames(), f.textStyle) + "0);");
    code.push_back(drawingLine(f.drawing));
    // Clockwise writes -1 and counterclockwise 1; a typed text the list does not hold drops the
    // value along with its comma.
    int dir = indexOf(angleDirectionNames(), f.direction);
    code.push_back("ksAngDimension(" + f.xc + "," + f.yc + "," + f.r + "," + f.startAngle + "," +
                   f.endAngle + "," +
                   (dir == 0   ? "-1,"
                    : dir == 1 ? "1,"
                               : "") +
                   f.x1 + "," + f.y1 + "," + f.x2 + "," + f.y2 + ");");
}

// Each case writes only its own page's lines.
void appendPrimitiveCode(const PrimitiveForm& form, StringList& code) {
    switch (indexOf(primitiveModes(), form.mode)) {
    case 0:
        return appendSegment(form.segment, form.lineStyle, code);
    case 1:
        return appendCircle(form.circle, form.lineStyle, code);
    case 2:
        return appendArc(form.arc, form.lineStyle, code);
    case 3:
        return appendSimpleText(form.text, code);
    case 4:
        return appendRoughness(form.roughness, code);
    case 5:
        return appendLinearDimension(form.linear, code);
    case 6:
        return appendAngularDimension(form.angular, code);
    default:
        return; // no page chosen yet
    }
}

// With all three fields empty the result is empty, which angularItems uses to skip the item.
std::string angleText(const AngleText& a) {
    std::string text;
    if (!a.degrees.empty()) text += a.degrees + ru(u8"гр");
    if (!a.minutes.empty()) text += a.minutes + "'";
    return text + a.seconds;
}

} // namespace qm::tools
