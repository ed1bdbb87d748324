// The fields the tolerance window offers: by grade from the availability tables of shafts and
// holes up to 500 mm, and fixed lists above 500 mm, where the tables have fewer fields.
#pragma once

#include "fits/dopuski.h"

#include <string>
#include <vector>

namespace qm {

// The mark of a field in a grade: "0" when the field is not offered, otherwise its category
// in the standard's selection ("п", "р", "д", "н"; Windows-1251). Throws FitsError for a
// grade that is not a grade; fieldColumn is the column in kShaftFields / kHoleFields.
std::string fieldMark(bool shaft, const std::string& gradeText, int fieldColumn);

// The fields offered above 500 mm.
const std::vector<std::string>& largeShaftFieldList();
const std::vector<std::string>& largeHoleFieldList();

// Fills d.fieldList (cleared first) from d.nominal, d.gradeText and d.isShaft: above 500 mm the
// fixed list, otherwise every field not marked "0" in the grade's row, in column order.
void listAvailableFields(CDopuski& d);

} // namespace qm
