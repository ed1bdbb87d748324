#include "fits/fit.h"

#include "fits/grades.h"
#include "fits/tables.h"
#include "text/cp1251.h"
#include "text/numbers.h"

namespace qm {
namespace {

// One side of the fit on an object of its own, so the tolerance page's results stay as they are.
// False when the side gives no usable limits. A letter that is no field of this side gets no
// limits at all: the core would take a shaft letter in the hole box for a shaft.
bool computeSide(const std::string& field, const std::string& grade, bool hole, double size,
                 ToleranceView& view, double& upper, double& lower,
                 std::vector<std::string>& messages) {
    const MessageFn say = [&messages](const std::string& m) { messages.push_back(m); };
    view = ToleranceView{undefinedFieldText(), "", "", "", "", ""};
    const auto& own = hole ? kHoleFields : kShaftFields;
    const auto& other = hole ? kShaftFields : kHoleFields;
    if (columnOf(other, field) >= 0) {
        say(ru(u8"Поле ") + field +
            ru(hole ? u8" - поле вала, а не отверстия" : u8" - поле отверстия, а не вала"));
        return false;
    }
    CDopuski d;
    d.nominal = size;
    d.fieldText = field;
    d.gradeText = grade;
    d.isShaft = !hole;
    computeField(d, say);
    if (columnOf(own, field) < 0) return false;
    view = toleranceView(d);
    upper = d.upperDeviation;
    lower = d.lowerDeviation;
    return !d.fieldMissing && d.standardTolerance > 0;
}

FitLine line(const char* caption, double um) {
    return {ru(caption), um, formatGeneral(um), formatGeneral(um * 0.001)};
}

// The kind from the two extreme clearances; a smallest clearance of 0 (H/h) is still a clearance
// fit, a smallest interference of 0 still an interference fit.
void classify(FitRun& r) {
    if (r.minClearance >= 0) {
        r.kind = FitKind::Clearance;
        r.kindText = ru(u8"с зазором");
        r.first = line(u8"Наибольший зазор", r.maxClearance);
        r.second = line(u8"Наименьший зазор", r.minClearance);
    } else if (r.maxClearance <= 0) {
        r.kind = FitKind::Interference;
        r.kindText = ru(u8"с натягом");
        r.first = line(u8"Наибольший натяг", -r.minClearance);
        r.second = line(u8"Наименьший натяг", -r.maxClearance);
    } else {
        r.kind = FitKind::Transition;
        r.kindText = ru(u8"переходная");
        r.first = line(u8"Наибольший зазор", r.maxClearance);
        r.second = line(u8"Наибольший натяг", -r.minClearance);
    }
}

} // namespace

FitRun runFit(const FitInput& in) {
    FitRun r;
    double size = 0;
    if (!readSizeText(in.size, size, r.error)) return r;
    for (const std::string* grade : {&in.holeGrade, &in.shaftGrade}) {
        if (!isGradeText(*grade)) {
            r.error = ru(u8"Квалитет ") + *grade + ru(u8" не определен");
            return r;
        }
    }
    r.computed = true;
    r.fitDesignation =
        formatGeneral(size) + in.holeField + in.holeGrade + "/" + in.shaftField + in.shaftGrade;
    double holeUpper = 0, holeLower = 0, shaftUpper = 0, shaftLower = 0; // ES, EI, es, ei
    const bool holeOk = computeSide(in.holeField, in.holeGrade, true, size, r.hole, holeUpper,
                                    holeLower, r.messages);
    const bool shaftOk = computeSide(in.shaftField, in.shaftGrade, false, size, r.shaft, shaftUpper,
                                     shaftLower, r.messages);
    r.kindText = undefinedFieldText();
    if (!holeOk || !shaftOk) return r;
    r.maxClearance = holeUpper - shaftLower;
    r.minClearance = holeLower - shaftUpper;
    classify(r);
    return r;
}

} // namespace qm
