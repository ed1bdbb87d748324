/*
 * Draws the start picture into a new 500×350 pixmap: a filled stepped-shaft outline, a thin line
 * at each step, a dash-dot axis through it, and two centred lines of text under it. shaftOutline
 * traces only the upper half from kSteps and mirrors it about axisY, so the shaft is always
 * symmetric about the axis that is drawn.
 */
#include "ui/start_picture.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace qm {

namespace {

// The half-outline of the shaft above the axis: (x, radius) where each step begins, left to
// right, and the x of the right end face.
const QPointF kSteps[] = {{60, 34}, {130, 48}, {210, 62}, {300, 52}, {370, 40}};
const double kEnd = 440;

// The path starts on the left end face one chamfer below the top corner and cuts the corner. With
// axisY 160 it goes (60,131), then (65,126).
QPainterPath shaftOutline(double axisY) {
    QPainterPath path;
    const double chamfer = 5;
    path.moveTo(kSteps[0].x(), axisY - kSteps[0].y() + chamfer);
    path.lineTo(kSteps[0].x() + chamfer, axisY - kSteps[0].y());
    for (size_t i = 1; i < std::size(kSteps); ++i) {
        // Each step is a vertical edge at the step's x, from the previous radius to the new one.
        // For i = 1 it goes (130,126) to (130,112).
        path.lineTo(kSteps[i].x(), axisY - kSteps[i - 1].y());
        path.lineTo(kSteps[i].x(), axisY - kSteps[i].y());
    }
    const double lastRadius = kSteps[std::size(kSteps) - 1].y();
    path.lineTo(kEnd - chamfer, axisY - lastRadius);
    path.lineTo(kEnd, axisY - lastRadius + chamfer);
    // Mirror the top edge below the axis, right to left.
    QPainterPath bottom = path.toReversed();
    // The matrix maps y to 2·axisY − y, so with axisY 160 a top point at y 125 lands at 195.
    // Reversing first makes the bottom run right to left, so connectPath draws the right end face
    // and closeSubpath draws the left one.
    QTransform mirror(1, 0, 0, -1, 0, 2 * axisY);
    path.connectPath(mirror.map(bottom));
    path.closeSubpath();
    return path;
}

} // namespace

QPixmap startPicture() {
    QPixmap pix(500, 350);
    pix.fill(QColor(0xf3, 0xf5, 0xf8));
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const double axisY = 160;

    p.setPen(QPen(QColor(0x1d, 0x3d, 0x6b), 2));
    p.setBrush(QColor(0xdc, 0xe6, 0xf2));
    p.drawPath(shaftOutline(axisY));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x1d, 0x3d, 0x6b), 1));
    for (size_t i = 1; i < std::size(kSteps); ++i) {
        // The smaller of the two radii keeps each step line inside the outline. At x 300,
        // min(52,62) = 52 gives a line from y 108 to y 212.
        double r = std::min(kSteps[i].y(), kSteps[i - 1].y());
        p.drawLine(QPointF(kSteps[i].x(), axisY - r), QPointF(kSteps[i].x(), axisY + r));
    }

    p.setPen(QPen(QColor(0xb0, 0x30, 0x30), 1, Qt::DashDotLine));
    p.drawLine(QPointF(35, axisY), QPointF(465, axisY));

    p.setPen(QColor(0x1d, 0x3d, 0x6b));
    QFont f = p.font();
    f.setPointSize(22);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(0, 250, 500, 40), Qt::AlignCenter, QStringLiteral("Quillmark"));
    f.setPointSize(10);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRectF(0, 290, 500, 24), Qt::AlignCenter,
               QStringLiteral("Откройте проект, чтобы увидеть его слайды"));
    return pix;
}

} // namespace qm
