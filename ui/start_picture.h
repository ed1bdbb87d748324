// The picture the slide panel shows before a slide is loaded and after one is deleted.
#pragma once

#include <QPixmap>

namespace qm {

// A stepped shaft with its axis on a light background, drawn once per call.
QPixmap startPicture();

} // namespace qm
