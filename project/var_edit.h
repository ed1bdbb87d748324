// The rules of the parameter editor ("Переменная") without its widgets: which panel a type text
// gets, how the panels are filled from a table row, the roughness series, the dimension text
// composed from its five rows, and what "OK" writes back into the row.
#pragma once

#include "project/table.h"

#include <array>
#include <string>
#include <vector>

namespace qm {

// The panels of the dialog; at most one is visible.
enum class VarPanel { None, Number, String, Roughness, Dimension };

// The type chooser's items in their order: "число", "строка", "размер", "шероховатость",
// "тип не определен".
const std::vector<std::string>& varTypeItems();
// "тип не определен": shown for every type text that is not an item.
const std::string& undefinedVarType();
// The panel that belongs to a type text (None for "тип не определен" and unknown texts).
VarPanel panelForType(const std::string& typeText);

// The standard values offered for "Ra" and for "Rz" (empty for anything else).
const std::vector<std::string>& roughnessSeries(const std::string& letters);

// The texts the roughness value drop-down shows when it has no standard entry selected.
const std::string& roughnessValuePrompt();    // "Значение"
const std::string& roughnessNonStandardRa();  // "Не стандартная"
const std::string& roughnessUndefinedValue(); // "Не определена"

// What the roughness panel shows. When `chooserSet` is false only the result field changes:
// the designation and the drop-down keep what they showed before.
struct RoughnessFill {
    std::string result;
    bool chooserSet = false;
    std::string letters;   // "Ra" or "Rz"
    int valueIndex = -1;   // the selected entry of the letters' series, or -1
    std::string valueText; // the drop-down's text when no entry is selected
};

// The five rows of the dimension breakdown, in their order.
enum DimensionRow { DimNominal = 0, DimGrade, DimField, DimUpper, DimLower };
using DimensionRows = std::array<std::string, 5>;

// The row labels: "номинал", "квалитет", "поле", "откл. верхн", "откл. нижн".
const DimensionRows& dimensionRowLabels();

// What the dimension panel shows. When the value does not read, `rowsSet` is false (the rows
// keep what they showed) and `error` holds the conversion error.
struct DimensionFill {
    std::string result;
    bool rowsSet = false;
    DimensionRows rows;
    std::string error;
};

// The whole dialog after a filling: the chooser's text, the visible panel and its contents
// (only the member of the visible panel counts).
struct VarEditFill {
    std::string typeText;
    VarPanel panel = VarPanel::None;
    std::string field; // number or string panel
    RoughnessFill roughness;
    DimensionFill dimension;
};

// Filling from a table row as the dialog opens (type text in column 0, value in column 2).
VarEditFill fillFromRow(const TableRow& row);
// A new type chosen in the chooser: the panel of that type with its empty contents.
VarEditFill fillForType(const std::string& typeText);

RoughnessFill fillRoughness(const std::string& value);
DimensionFill fillDimension(const std::string& value);

// The designation "Ra" or "Rz" chosen: the result field is the designation alone and the
// drop-down gets its series with the text "Не определена".
RoughnessFill chooseRoughnessLetters(const std::string& letters);

// The dimension text of the five rows as typed: N F G when grade and field are given, else the
// nominal with the deviations that are not zero in parentheses (a row counts as zero when it
// is empty or exactly "0").
std::string composeDimension(const DimensionRows& rows);

// "OK": writes the visible panel's result into the row. `chooserText` is the type chooser's
// text, `panelText` the number or string field or the roughness or dimension result field.
// Returns whether a cell changed.
bool applyToRow(TableRow& row, VarPanel visible, const std::string& chooserText,
                const std::string& panelText);

} // namespace qm
