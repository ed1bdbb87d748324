/*
 * Shows a display list with fit-to-window, wheel zoom, drag to pan and click to pick an object.
 * Each of these changes only mapping_, whose scale and origin are shared by the DrawingPainter
 * built in each paintEvent and by the hit test, so what is drawn and what a click finds agree.
 * autoFit_ is set by fit() and keeps the sheet fitted on resize and on new lists until a zoom or
 * drag clears it. Every pointer move is reported in sheet millimetres.
 */
#include "ui/drawing_view.h"

#include "drawing/hit.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

constexpr double fitPadding = 12; // pixels around the fitted sheet
// Divided by the scale before the hit test, so the pick tolerance stays 4 pixels at any zoom.
constexpr double hitPixels = 4;   // how near a click must fall to an object
constexpr double minScale = 1e-4; // pixels per millimetre
constexpr double maxScale = 1e4;
constexpr double wheelStep = 1.2; // zoom factor of one wheel notch

} // namespace

DrawingView::DrawingView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DrawingView"));
    setAccessibleName(QStringLiteral("Чертёж"));
    // Tracking delivers move events with no button pressed, so pointerMoved follows the pointer
    // all the time.
    setMouseTracking(true);
    setFocusPolicy(Qt::WheelFocus);
    setMinimumSize(200, 150);
    setCursor(Qt::CrossCursor);
}

void DrawingView::setList(drawing::DisplayList list) {
    list_ = std::move(list);
    // Drops a highlight whose object is missing from the new list.
    if (list_.find(highlight_) == nullptr) highlight_ = 0;
    if (autoFit_) fit();
    update();
}

void DrawingView::setHighlight(int ref) {
    highlight_ = ref;
    update();
}

void DrawingView::fit() {
    const drawing::Extents& s = list_.sheet;
    double w = std::max(1.0, width() - 2 * fitPadding);
    double h = std::max(1.0, height() - 2 * fitPadding);
    // A sheet of zero size is treated as 1e-9 mm, which gives a huge scale that maxScale then
    // caps.
    double sw = std::max(s.width(), 1e-9), sh = std::max(s.height(), 1e-9);
    // For example, a 420 by 297 mm sheet in an 800 by 600 widget leaves 776 by 576 pixels.
    // min(1.848, 1.939) gives about 1.85 px per mm.
    mapping_.scale = std::clamp(std::min(w / sw, h / sh), minScale, maxScale);
    // The sheet's centre at the widget's centre.
    double cx = (s.minX + s.maxX) / 2, cy = (s.minY + s.maxY) / 2;
    // Chosen so that toDevice(cx, cy) equals (width / 2, height / 2).
    mapping_.origin =
        QPointF(width() / 2.0 - cx * mapping_.scale, height() / 2.0 + cy * mapping_.scale);
    autoFit_ = true;
    update();
}

void DrawingView::zoomAt(QPointF pos, double factor) {
    // The sheet point under the cursor stays under it: after rescaling, the origin is solved so
    // that toDevice(under) equals pos again.
    drawing::Point under = mapping_.toSheet(pos);
    mapping_.scale = std::clamp(mapping_.scale * factor, minScale, maxScale);
    mapping_.origin =
        QPointF(pos.x() - under.x * mapping_.scale, pos.y() + under.y * mapping_.scale);
    autoFit_ = false;
    update();
}

int DrawingView::objectAt(QPointF pos) const {
    return drawing::objectAt(list_, mapping_.toSheet(pos), hitPixels / mapping_.scale);
}

drawing::Extents DrawingView::visibleSheet() const {
    drawing::Extents e;
    // Adding the two corners makes the extents span the sheet area under the whole widget.
    e.add(mapping_.toSheet(QPointF(0, 0)));
    e.add(mapping_.toSheet(QPointF(width(), height())));
    return e;
}

void DrawingView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Grey around the sheet, then white over the sheet rectangle from device top-left (minX, maxY)
    // to bottom-right (maxX, minY).
    painter.fillRect(rect(), QColor(128, 128, 128));
    const drawing::Extents& s = list_.sheet;
    painter.fillRect(
        QRectF(mapping_.toDevice({s.minX, s.maxY}), mapping_.toDevice({s.maxX, s.minY})),
        Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    DrawingPainter drawingPainter(painter, mapping_);
    // At least one pixel, so thin lines do not vanish on screen.
    drawingPainter.setMinimumWidth(1);
    // Hatch lines are made only where they can be seen.
    drawingPainter.setVisible(visibleSheet());
    drawingPainter.setHighlight(highlight_);
    drawingPainter.paint(list_);
}

void DrawingView::resizeEvent(QResizeEvent*) {
    if (autoFit_) fit();
}

void DrawingView::wheelEvent(QWheelEvent* event) {
    // angleDelta counts eighths of a degree, 120 per standard notch. One notch forward zooms by
    // 1.2, one back by 1/1.2, and a half notch by the square root of 1.2.
    double notches = event->angleDelta().y() / 120.0;
    if (notches != 0) zoomAt(event->position(), std::pow(wheelStep, notches));
    event->accept();
}

void DrawingView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    pressed_ = true;
    dragging_ = false;
    // pressPos_ decides when a drag begins; lastPos_ gives the step of each move.
    pressPos_ = lastPos_ = event->position();
}

void DrawingView::mouseMoveEvent(QMouseEvent* event) {
    QPointF pos = event->position();
    drawing::Point at = mapping_.toSheet(pos);
    emit pointerMoved(at.x, at.y);
    if (!pressed_) return;
    // Movement shorter than the system drag distance still counts as a click, not a pan.
    if (!dragging_ && (pos - pressPos_).manhattanLength() < QApplication::startDragDistance())
        return;
    if (!dragging_) setCursor(Qt::ClosedHandCursor);
    dragging_ = true;
    // Panning shifts the origin by the pointer's step and leaves the scale unchanged.
    mapping_.origin += pos - lastPos_;
    lastPos_ = pos;
    autoFit_ = false;
    update();
}

void DrawingView::mouseReleaseEvent(QMouseEvent* event) {
    // Only a left release that follows a left press handled here is processed.
    if (event->button() != Qt::LeftButton || !pressed_) return QWidget::mouseReleaseEvent(event);
    pressed_ = false;
    if (dragging_) {
        dragging_ = false;
        setCursor(Qt::CrossCursor);
        return;
    }
    // A release with no drag is a click, which reports what objectAt finds at the release point.
    emit clicked(objectAt(event->position()));
}

void DrawingView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(event);
    // The second press of a double click: no drag follows it.
    pressed_ = false;
    emit doubleClicked(objectAt(event->position()));
}

} // namespace qm
