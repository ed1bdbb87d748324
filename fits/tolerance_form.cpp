/*
 * Turns the texts of the tolerance window's boxes into result texts and field lists without
 * touching any widget. The size is parsed first and the grade is checked against the known grade
 * texts. runTolerance copies the inputs into the shared CDopuski only after both checks pass.
 * computeField runs the core's steps on that object in a fixed order, and toleranceView formats
 * its results in µm and mm.
 */
#include "fits/tolerance_form.h"

#include "fits/field_lists.h"
#include "fits/grades.h"
#include "text/cp1251.h"
#include "text/numbers.h"

namespace qm {

const std::vector<std::string>& toleranceGradeItems() {
    // Built once, on the first call, from every grade code from lowest to highest.
    static const std::vector<std::string> items = [] {
        std::vector<std::string> list;
        for (int code = kLowestGradeCode; code <= kHighestGradeCode; ++code)
            list.push_back(gradeTextOf(code));
        return list;
    }();
    return items;
}

std::string toleranceAboutText() {
    return ru(u8"Допуски V0.0\n"
              u8"Предельные отклонения валов и отверстий по ISO 286 для размеров от 1 до 3150 мм:"
              u8" квалитеты 01, 0, 1 … 17, основные отклонения a … zc и A … ZC.");
}

bool readSizeText(const std::string& text, double& size, std::string& error) {
    if (readNumber(text, '.', size)) return true;
    // The message quotes the rejected text: an input of 1,5 gives '1,5' followed by the rest of
    // the message.
    error = "'" + text + ru(u8"' не является правильным числом");
    return false;
}

void computeField(CDopuski& d, const MessageFn& say) {
    // The four steps run in this order on the same object, and each step's messages reach `say` in
    // that order.
    d.lookupStandardTolerance(say);
    d.computeDeviations(say);
    d.checkFieldExists(say);
    d.formatDesignation();
}

ToleranceView toleranceView(const CDopuski& d) {
    ToleranceView v;
    v.designation = d.designation;
    v.it = formatGeneral(d.standardTolerance);
    v.upperUm = formatGeneral(d.upperDeviation);
    v.lowerUm = formatGeneral(d.lowerDeviation);
    // The deviations are held in µm and divided by 1000 for mm: 25 µm gives 0.025.
    v.upperMm = formatGeneral(d.upperDeviation * 0.001);
    v.lowerMm = formatGeneral(d.lowerDeviation * 0.001);
    return v;
}

ToleranceRun runTolerance(CDopuski& d, const ToleranceInput& in) {
    ToleranceRun run;
    double size = 0;
    // On a bad size or grade, `computed` stays false and `view` stays empty.
    if (!readSizeText(in.size, size, run.error)) return run;
    // The grade box is a fixed list; a grade from elsewhere is refused before d changes.
    if (!isGradeText(in.grade)) {
        run.error = ru(u8"Квалитет ") + in.grade + ru(u8" не определен");
        return run;
    }
    d.nominal = size;
    d.fieldText = in.field;
    d.isShaft = in.shaft;
    d.gradeText = in.grade;
    computeField(d, [&run](const std::string& m) { run.messages.push_back(m); });
    // Set even when the core reported messages, so the window still fills its result boxes.
    run.computed = true;
    run.view = toleranceView(d);
    return run;
}

FieldBoxList fieldsForBox(CDopuski& d, const ToleranceInput& in) {
    FieldBoxList list;
    // isShaft is set before the checks, so it changes even when the size or grade is refused.
    d.isShaft = in.shaft;
    double size = 0;
    if (!readSizeText(in.size, size, list.error)) return list;
    if (!isGradeText(in.grade)) {
        list.error = ru(u8"Квалитет ") + in.grade + ru(u8" не определен");
        return list;
    }
    d.nominal = size;
    d.gradeText = in.grade;
    // Needs nominal and gradeText set first; d.fieldText is left as it was.
    listAvailableFields(d);
    list.ok = true;
    list.fields = d.fieldList;
    return list;
}

} // namespace qm
