/*
 * Turns a table row's type and value texts into what the parameter dialog shows, and the dialog's
 * result back into the row. panelForType maps a type text to a panel by exact comparison with the
 * kind texts; fillFromRow and fillForType fill that panel through fillRoughness, fillDimension or
 * the plain field; composeDimension and applyToRow carry the edited result back. The chooser
 * items, the roughness series and the row labels are function-local statics built on the first
 * call, so the returned references stay valid.
 */
#include "project/var_edit.h"

#include "project/model.h"
#include "project/notation.h"
#include "text/cp1251.h"
#include "text/numbers.h"

namespace qm {

const std::vector<std::string>& varTypeItems() {
    static const std::vector<std::string> items = {kindText(KindDecimal), kindText(KindStr),
                                                   kindText(KindRazmer), kindText(KindSh),
                                                   undefinedVarType()};
    return items;
}

const std::string& undefinedVarType() {
    static const std::string text = ru(u8"тип не определен");
    return text;
}

// Only an exact kind text matches; any other text, undefinedVarType() included, gets None.
VarPanel panelForType(const std::string& typeText) {
    if (typeText == kindText(KindDecimal)) return VarPanel::Number;
    if (typeText == kindText(KindStr)) return VarPanel::String;
    if (typeText == kindText(KindRazmer)) return VarPanel::Dimension;
    if (typeText == kindText(KindSh)) return VarPanel::Roughness;
    return VarPanel::None;
}

const std::vector<std::string>& roughnessSeries(const std::string& letters) {
    static const std::vector<std::string> ra = {"25",  "12.5", "6.3", "3.2", "1.6",
                                                "0.8", "0.4",  "0.2", "0.1"};
    static const std::vector<std::string> rz = {"160", "80", "40", "20", "10", "5"};
    static const std::vector<std::string> none;
    // Only the exact designations "Ra" and "Rz" match; any other text gets the shared empty
    // vector.
    if (letters == "Ra") return ra;
    if (letters == "Rz") return rz;
    return none;
}

const std::string& roughnessValuePrompt() {
    static const std::string text = ru(u8"Значение");
    return text;
}

const std::string& roughnessNonStandardRa() {
    static const std::string text = ru(u8"Не стандартная");
    return text;
}

const std::string& roughnessUndefinedValue() {
    static const std::string text = ru(u8"Не определена");
    return text;
}

const DimensionRows& dimensionRowLabels() {
    static const DimensionRows labels = {ru(u8"номинал"), ru(u8"квалитет"), ru(u8"поле"),
                                         ru(u8"откл. верхн"), ru(u8"откл. нижн")};
    return labels;
}

namespace {

// Returns the position of the first equal entry, or -1 when there is none.
int indexIn(const std::vector<std::string>& series, const std::string& value) {
    for (size_t i = 0; i < series.size(); ++i)
        if (series[i] == value) return static_cast<int>(i);
    return -1;
}

// The series of `letters` with the entry equal to `value`, else with `missing` as its text.
RoughnessFill seriesFill(const std::string& result, const std::string& letters,
                         const std::string& value, const std::string& missing) {
    RoughnessFill fill;
    fill.result = result;
    fill.chooserSet = true;
    fill.letters = letters;
    // Example: "Ra3.2" gives letters "Ra", value "3.2" and index 3; "Ra7" is not in the series, so
    // the index stays -1 and the drop-down shows `missing`.
    fill.valueIndex = indexIn(roughnessSeries(letters), value);
    if (fill.valueIndex < 0) fill.valueText = missing;
    return fill;
}

// An empty value: "Ra" with its series, the drop-down asking for a value.
RoughnessFill emptyRoughness() {
    RoughnessFill fill;
    fill.result = "Ra";
    fill.chooserSet = true;
    fill.letters = "Ra";
    fill.valueText = roughnessValuePrompt();
    return fill;
}

DimensionFill emptyDimension() {
    DimensionFill fill;
    fill.result = "0";
    fill.rowsSet = true;
    // Grade and field stay empty while the nominal and both deviations read "0", so
    // composeDimension of these rows gives "0" again.
    fill.rows = {"0", "", "", "0", "0"};
    return fill;
}

bool countsAsZero(const std::string& text) {
    return text.empty() || text == "0";
}

} // namespace

RoughnessFill fillRoughness(const std::string& value) {
    if (value.empty()) return emptyRoughness();
    // A one-character value gives a one-character `letters`, which matches neither designation;
    // `rest` is everything after the first two characters.
    const std::string letters = value.substr(0, 2);
    const std::string rest = value.substr(letters.size());
    // The two designations say "not found" differently; users know both texts.
    if (letters == "Ra") return seriesFill(value, letters, rest, roughnessNonStandardRa());
    if (letters == "Rz") return seriesFill(value, letters, rest, roughnessUndefinedValue());
    // Any other designation leaves chooserSet false, so only the result field shows the raw value.
    RoughnessFill fill;
    fill.result = value;
    return fill;
}

DimensionFill fillDimension(const std::string& value) {
    if (value.empty()) return emptyDimension();
    DimensionFill fill;
    fill.result = value;
    CParRazmer dim;
    // Only ConversionError is caught: an unreadable value sets `error`, keeps rowsSet false and so
    // leaves the shown rows as they were; other exceptions pass to the caller.
    try {
        parseDimension(dim, value);
    } catch (const ConversionError& e) {
        fill.error = e.what();
        return fill;
    }
    fill.rowsSet = true;
    // The numbers go through formatGeneral; the field letters are shown as parsed.
    fill.rows = {formatGeneral(dim.nominal), formatGeneral(dim.grade), dim.field,
                 formatGeneral(dim.upper), formatGeneral(dim.lower)};
    return fill;
}

VarEditFill fillFromRow(const TableRow& row) {
    const std::string& type = row[ColType];
    const std::string& value = row[ColValue];
    VarEditFill fill;
    fill.panel = panelForType(type);
    // A type text without a panel is shown as undefinedVarType(), whatever the row held.
    fill.typeText = fill.panel == VarPanel::None ? undefinedVarType() : type;
    switch (fill.panel) {
    case VarPanel::Number:
        // An empty number shows "0"; the string panel shows an empty value as it is.
        fill.field = value.empty() ? "0" : value;
        break;
    case VarPanel::String:
        fill.field = value;
        break;
    case VarPanel::Roughness:
        fill.roughness = fillRoughness(value);
        break;
    case VarPanel::Dimension:
        fill.dimension = fillDimension(value);
        break;
    case VarPanel::None:
        break;
    }
    return fill;
}

VarEditFill fillForType(const std::string& typeText) {
    VarEditFill fill;
    fill.panel = panelForType(typeText);
    // Unlike fillFromRow, the chosen text is kept as it is even when the panel is None; the string
    // panel starts with an empty field.
    fill.typeText = typeText;
    if (fill.panel == VarPanel::Number) fill.field = "0";
    if (fill.panel == VarPanel::Roughness) fill.roughness = emptyRoughness();
    if (fill.panel == VarPanel::Dimension) fill.dimension = emptyDimension();
    return fill;
}

RoughnessFill chooseRoughnessLetters(const std::string& letters) {
    RoughnessFill fill;
    fill.result = letters;
    fill.chooserSet = true;
    fill.letters = letters;
    fill.valueText = roughnessUndefinedValue();
    return fill;
}

std::string composeDimension(const DimensionRows& rows) {
    const std::string& n = rows[DimNominal];
    const std::string& g = rows[DimGrade];
    const std::string& f = rows[DimField];
    const std::string& u = rows[DimUpper];
    const std::string& l = rows[DimLower];
    // Grade and field together give the fit form, e.g. "20", "7", "H" give "20H7"; otherwise the
    // deviations are used: "0.1" and "-0.2" give "20(0.1/-0.2)", only the lower one gives
    // "20(-0.2)".
    if (!countsAsZero(g) && !countsAsZero(f)) return n + f + g;
    if (countsAsZero(u) && countsAsZero(l)) return n;
    if (countsAsZero(u)) return n + "(" + l + ")";
    if (countsAsZero(l)) return n + "(" + u + ")";
    return n + "(" + u + "/" + l + ")";
}

bool applyToRow(TableRow& row, VarPanel visible, const std::string& chooserText,
                const std::string& panelText) {
    // Number and String take the type from the chooser; Dimension and Roughness always write their
    // own kind text, whatever the chooser reads.
    std::string type;
    switch (visible) {
    case VarPanel::None:
        // No visible panel: the row is left as it was.
        return false;
    case VarPanel::Number:
    case VarPanel::String:
        type = chooserText;
        break;
    case VarPanel::Dimension:
        type = kindText(KindRazmer);
        break;
    case VarPanel::Roughness:
        type = kindText(KindSh);
        break;
    }
    // Compared before the cells are assigned, so the result tells whether either cell differed;
    // both are written in any case.
    const bool changed = row[ColType] != type || row[ColValue] != panelText;
    row[ColType] = type;
    row[ColValue] = panelText;
    return changed;
}

} // namespace qm
