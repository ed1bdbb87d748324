#include "project/slide_show.h"

#include "text/cp1251.h"

namespace qm {

std::string slideCounter(int currentSlide, int slideCount) {
    return std::to_string(currentSlide + 1) + ru(u8" из ") + std::to_string(slideCount);
}

std::string initialSlideCounter() {
    return ru(u8"слайд 0 из 0");
}

bool previousSlide(CSVizor& vizor) {
    if (vizor.currentSlide <= 0) return false;
    --vizor.currentSlide;
    // After the last slide was deleted the position can stand past the end for one step more.
    return vizor.currentSlide < vizor.slideCount();
}

bool nextSlide(CSVizor& vizor) {
    if (vizor.currentSlide + 1 >= vizor.slideCount()) return false;
    ++vizor.currentSlide;
    return true;
}

bool chooseSlide(CSVizor& vizor, int index) {
    if (index < 0 || index >= vizor.slideCount()) return false;
    vizor.currentSlide = index;
    return true;
}

bool deleteCurrentSlide(CSVizor& vizor) {
    if (vizor.currentSlide < 0 || vizor.currentSlide >= vizor.slideCount()) return false;
    vizor.eraseSlide(vizor.currentSlide);
    return true;
}

} // namespace qm
