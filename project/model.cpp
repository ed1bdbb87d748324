/*
 * Implements the kind texts, parameter clearing, bounds-checked slide access and the slide picture
 * paths.
 */
#include "project/model.h"

#include "text/cp1251.h"

#include <stdexcept>

namespace qm {

const std::string& kindText(ParamKind kind) {
    static const std::string texts[4] = {ru(u8"размер"), ru(u8"строка"), ru(u8"число"),
                                         ru(u8"шероховатость")};
    // The mask keeps any byte inside the four texts, whose order follows the enum values 0..3.
    return texts[kind & 3];
}

void clearParameters(CDataProject& data) {
    data.order.clear();
    data.dims.clear();
    data.strs.clear();
    data.nums.clear();
    data.roughs.clear();
}

void CSVizor::eraseSlide(int index) {
    // With three slides, index 3 or -1 throws out_of_range and the list is untouched.
    if (index < 0 || index >= slideCount())
        throw std::out_of_range("slide index " + std::to_string(index) + " outside the list");
    slides.erase(slides.begin() + index);
}

const CSlide& CSVizor::slide(int index) const {
    if (index < 0 || index >= slideCount())
        throw std::out_of_range("slide index " + std::to_string(index) + " outside the list");
    return slides[static_cast<size_t>(index)];
}

std::string slideImageFolder(const CSVizor& vizor) {
    return vizor.workDir + "Image/";
}

std::string slideImagePath(const CSVizor& vizor, const CSlide& slide) {
    // Only the stored name is converted, since the folder is already in the file system's
    // encoding.
    return slideImageFolder(vizor) + cp1251ToUtf8(slide.image);
}

} // namespace qm
