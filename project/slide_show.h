// The slide show of the main window: which slide the buttons and the chooser bring up, what the
// counter reads, and the deletion of the slide shown. The window only paints what these say.
#pragma once

#include "project/model.h"

#include <string>

namespace qm {

// The counter label: "3 из 7" for the third of seven slides (currentSlide counts from 0).
std::string slideCounter(int currentSlide, int slideCount);
// What the counter reads before any slide was shown: "слайд 0 из 0".
std::string initialSlideCounter();

// "Предыдущий", "Следующий" and the chooser. Each returns true when currentSlide now names a
// slide to show; false means nothing happens.
bool previousSlide(CSVizor& vizor);
bool nextSlide(CSVizor& vizor);
bool chooseSlide(CSVizor& vizor, int index);

// "Удалить": removes the slide at currentSlide (currentSlide itself is kept). False when there
// is no slide at that position: no slides at all, or the last one was deleted just before.
bool deleteCurrentSlide(CSVizor& vizor);

} // namespace qm
