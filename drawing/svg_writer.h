// The drawing as SVG: sheet millimetres, y upwards, ISO 128 line widths and dash patterns,
// texts as UTF-8 text, and every object's element carrying its reference, kind, section and
// line (data-ref, data-kind, data-section, data-line) so the desktop can lead back to the code.
#pragma once

#include "drawing/display_list.h"

#include <ostream>

namespace qm::drawing {

// Writes the display list; the desktop paints the same list, so the file shows what the screen
// does.
void writeSvg(const DisplayList& list, std::ostream& out);
void writeSvg(const Drawing& drawing, std::ostream& out);

} // namespace qm::drawing
