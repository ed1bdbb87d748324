// The drawing as a PDF: Qt's vector writer, one page the size of the sheet, 1:1.
#pragma once

#include "drawing/display_list.h"

#include <QByteArray>
#include <QString>

namespace qm {

// The PDF file's bytes; empty when Qt could not paint it.
QByteArray drawingPdf(const drawing::DisplayList& list, const QString& title);

} // namespace qm
