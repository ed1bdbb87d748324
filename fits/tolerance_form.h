// What the tolerance window shows, computed without widgets: the texts of its boxes go in, every
// result text and message comes out, so the window only reads its controls and fills them.
#pragma once

#include "fits/dopuski.h"

#include <string>
#include <vector>

namespace qm {

// The window's state at creation.
const std::vector<std::string>& toleranceGradeItems(); // "01", "0", "1" ... "17"
constexpr int kInitialGradeIndex = 15;                 // "14"
constexpr const char* kInitialSizeText = "100";
// The text of "О программе".
std::string toleranceAboutText();

// The size box: a number with "." as decimal separator. False (and the conversion error's text,
// Windows-1251, naming the rejected text) when it is none.
bool readSizeText(const std::string& text, double& size, std::string& error);

// The controls that "Run" and the field box read.
struct ToleranceInput {
    std::string size;  // Edit1
    std::string grade; // ComboBox1
    bool shaft = true; // RadioButton1
    std::string field; // ComboBox2 ("не определено" at first)
};

// The result group: every number by the general number format, no sign for positive values.
struct ToleranceView {
    std::string designation; // Edit2
    std::string it;          // Edit5, µm
    std::string upperUm;     // Edit3
    std::string lowerUm;     // Edit4
    std::string upperMm;     // Edit6
    std::string lowerMm;     // Edit7
};

// The result texts of d's last computation.
ToleranceView toleranceView(const CDopuski& d);

struct ToleranceRun {
    bool computed = false;             // false: nothing was computed and `error` says why
    std::string error;                 // the conversion error (a message box of its own)
    std::vector<std::string> messages; // the core's messages in order, one box each
    ToleranceView view;                // filled when computed, messages or not
};

// "Run": reads the inputs into d (the shared object), looks up the IT value, computes and checks
// the deviations and formats the designation.
ToleranceRun runTolerance(CDopuski& d, const ToleranceInput& in);

struct FieldBoxList {
    bool ok = false;
    std::string error; // the conversion error of the size; the box keeps its items
    std::vector<std::string> fields;
};

// The field box getting the focus: d.isShaft from the kind, then listAvailableFields on the
// size and grade; d.fieldList is what the box offers.
FieldBoxList fieldsForBox(CDopuski& d, const ToleranceInput& in);

// The shared steps of "Run" and of the fit page: lookup, deviations, check, designation, with
// d.nominal, d.gradeText and d.fieldText already set.
void computeField(CDopuski& d, const MessageFn& say);

} // namespace qm
