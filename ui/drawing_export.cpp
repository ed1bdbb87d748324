// The drawing window's exports: SVG and DXF by the companion's writers, PDF by the painter that
// paints the screen, all from the window's own copy of the drawing.
#include "ui/drawing_export.h"

#include "drawing/dxf_writer.h"
#include "drawing/svg_writer.h"
#include "text/lines.h"
#include "ui/dialogs.h"
#include "ui/drawing_painter.h"
#include "ui/drawing_view.h"
#include "ui/drawing_window.h"
#include "ui/qtext.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <exception>
#include <sstream>

namespace qm {

// Paints into an in-memory buffer, so nothing reaches the disk until save writes the bytes. The
// inner block ends the writer's life before the buffer's data is taken.
QByteArray drawingPdf(const drawing::DisplayList& list, const QString& title) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("Quillmark " QM_VERSION));
        const drawing::Extents& sheet = list.sheet;
        // The page is exactly the sheet's extents in millimetres, and ExactMatch stops Qt from
        // snapping it to a standard size. With zero margins the drawing lands 1:1 on the page.
        QPageSize size(QSizeF(sheet.width(), sheet.height()), QPageSize::Millimeter, QString(),
                       QPageSize::ExactMatch);
        pdf.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                      QPageLayout::Millimeter));
        QPainter painter;
        // If the painter cannot start, the empty array tells exportPdf to report the failure.
        if (!painter.begin(&pdf)) return {};
        // For example, at 1200 dpi the scale is about 47.24 device units per millimetre.
        double scale = pdf.resolution() / 25.4; // device units per millimetre
        // Places the sheet's top-left corner at device (0, 0). toDevice flips y, so the point
        // (minX, maxY) maps to x = -minX·s + minX·s = 0 and y = maxY·s - maxY·s = 0.
        SheetMapping mapping{scale, QPointF(-sheet.minX * scale, sheet.maxY * scale)};
        painter.setRenderHint(QPainter::Antialiasing);
        DrawingPainter drawingPainter(painter, mapping);
        // Hatch lines are made for the whole sheet, because every part of the page can be seen.
        drawingPainter.setVisible(sheet);
        drawingPainter.paint(list);
        painter.end();
    }
    return buffer.data();
}

QString DrawingWindow::askFile(const QString& caption, const QString& filter,
                               const QString& suffix) {
    // Suggests the window's export base name with the format's suffix, for example base.svg.
    return dialogs().saveFile(this, caption, exportBase_ + QLatin1Char('.') + suffix, filter,
                              suffix);
}

void DrawingWindow::save(const QString& path, const std::string& bytes) {
    try {
        // A FileError from the write becomes an error box showing its message. Other exceptions
        // pass to the caller.
        writeFileAtomically(pathFromQ(path), bytes);
    } catch (const FileError& e) {
        dialogs().error(this, pathToQ(e.what()));
    }
}

void DrawingWindow::exportSvg() {
    QString path = askFile(QStringLiteral("Экспорт чертежа в SVG"),
                           QStringLiteral("Рисунок SVG (*.svg)"), QStringLiteral("svg"));
    if (path.isEmpty()) return;
    std::ostringstream out;
    // SVG and PDF are written from the display list the view shows; DXF below is written from the
    // window's drawing itself.
    drawing::writeSvg(view_->list(), out);
    save(path, out.str());
}

void DrawingWindow::exportDxf() {
    QString path = askFile(QStringLiteral("Экспорт чертежа в DXF"),
                           QStringLiteral("Чертёж DXF (*.dxf)"), QStringLiteral("dxf"));
    if (path.isEmpty()) return;
    std::ostringstream out;
    drawing::writeDxf(drawing_, out);
    save(path, out.str());
}

void DrawingWindow::exportPdf() {
    QString path = askFile(QStringLiteral("Экспорт чертежа в PDF"),
                           QStringLiteral("Документ PDF (*.pdf)"), QStringLiteral("pdf"));
    if (path.isEmpty()) return;
    // The window title becomes the PDF's document title.
    QByteArray pdf = drawingPdf(view_->list(), windowTitle());
    // An empty result means the painter could not start. The error box names the chosen path.
    if (pdf.isEmpty())
        return dialogs().error(this, QStringLiteral("Не удалось построить PDF: ") + path);
    save(path, pdf.toStdString());
}

} // namespace qm
