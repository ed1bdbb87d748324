/*
 * Turns a drawing display list into QPainter calls, both on the screen and into a PDF. paint walks
 * every object, and paintObject decides whether the object is highlighted. primitive picks the pen
 * for the line kind and dispatches by shape type to a line, ellipse, arc path, text, fill or
 * hatch. All coordinates go through the SheetMapping, whose y flip keeps counter-clockwise angles.
 * The minimum width, visible part and highlight must be set before paint.
 */
#include "ui/drawing_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QVector>

#include <algorithm>

namespace qm {

using namespace qm::drawing;

namespace {

// Texts are set in a font of this pixel size and scaled to their height, so that sizes far below
// or above a pixel keep their proportions.
constexpr int fontBase = 100;
// More hatch lines than this in one area are no longer told apart: the area is toned instead.
constexpr std::size_t maxHatchLines = 20000;

QColor colourOf(std::uint32_t rgb) {
    // Reads 0xRRGGBB from the low 24 bits and ignores the top byte. For example, 0x2F5F9F gives
    // red 0x2F, green 0x5F and blue 0x9F.
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The textFonts() families are tried in order, with a sans-serif hint for when none is installed.
// Only the style flags come from the text; the size is the fixed base that text() scales.
QFont fontFor(const Text& t) {
    QFont font;
    QStringList families;
    for (const std::string& f : textFonts())
        families << QString::fromStdString(f);
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(fontBase);
    font.setItalic(t.flags & textItalic);
    font.setBold(t.flags & textBold);
    font.setUnderline(t.flags & textUnderlined);
    return font;
}

} // namespace

DrawingPainter::DrawingPainter(QPainter& painter, const SheetMapping& mapping)
    : p_(painter), m_(mapping) {
    // Two far-off corners make the visible extents effectively unbounded, so hatch lines are
    // generated everywhere until setVisible narrows them.
    visible_.add({-1e300, -1e300});
    visible_.add({1e300, 1e300});
}

void DrawingPainter::paint(const DisplayList& list) {
    for (const DisplayObject& o : list.objects)
        paintObject(o);
}

void DrawingPainter::paintObject(const DisplayObject& object) {
    // ref 0 means no highlight, so an object with ref 0 is never lit even while highlight_ is 0.
    bool lit = object.ref == highlight_ && highlight_ != 0;
    for (const Primitive& p : object.primitives)
        primitive(p, lit);
}

// ISO 128 widths in device units; the dash pattern is given in pen widths, as Qt wants it.
QPen DrawingPainter::penFor(LineKind kind, bool lit) const {
    const Pen& pen = penOf(kind);
    // The pen width in millimetres becomes device units, is raised to minWidth_, and is one unit
    // wider when lit. For example, at 4 px per mm a 0.5 mm pen is 2 units, and a 0.18 mm pen gives
    // 0.72, which a minimum of 1 raises to 1.
    double width = std::max(minWidth_, pen.width * m_.scale) + (lit ? 1 : 0);
    QPen q(lit ? highlightColour() : colourOf(pen.colour), width, Qt::SolidLine, Qt::RoundCap,
           Qt::RoundJoin);
    // Skipped for a zero width, which would divide by zero, so such a pen stays solid.
    if (!pen.dashes.empty() && width > 0) {
        QVector<qreal> dashes;
        // Dash lengths in millimetres are scaled to device units and then divided by the width.
        // For example, at 4 px per mm a 3 mm dash with a 2-unit pen becomes 6.
        for (double d : pen.dashes)
            dashes << d * m_.scale / width;
        q.setDashPattern(dashes);
    }
    return q;
}

void DrawingPainter::primitive(const Primitive& prim, bool lit) {
    // Texts, fills and hatch tones use black, or the highlight colour, instead of the pen's
    // colour.
    QColor solid = lit ? highlightColour() : QColor(Qt::black);
    QPen pen = penFor(prim.line, lit);
    p_.setPen(pen);
    // With no brush, circles and arc paths are drawn as outlines only.
    p_.setBrush(Qt::NoBrush);
    if (auto s = std::get_if<Segment>(&prim.shape)) {
        p_.drawLine(m_.toDevice(s->a), m_.toDevice(s->b));
    } else if (auto c = std::get_if<Circle>(&prim.shape)) {
        double r = c->radius * m_.scale;
        p_.drawEllipse(m_.toDevice(c->centre), r, r);
    } else if (auto a = std::get_if<Arc>(&prim.shape)) {
        double r = a->radius * m_.scale;
        QRectF box(m_.toDevice(a->centre) - QPointF(r, r), QSizeF(2 * r, 2 * r));
        QPainterPath path;
        // Moving to the arc's start first keeps arcTo from drawing a line from the path's origin
        // to the arc.
        path.arcMoveTo(box, a->start);
        path.arcTo(box, a->start, a->sweep);
        p_.drawPath(path);
    } else if (auto t = std::get_if<Text>(&prim.shape)) {
        text(*t, solid);
    } else if (auto f = std::get_if<Fill>(&prim.shape)) {
        p_.fillPath(loopsPath(f->loops), solid);
    } else if (auto h = std::get_if<Hatch>(&prim.shape)) {
        hatch(*h, pen, solid);
    }
}

// A text on its baseline at its anchor, turned to its angle and narrowed, capitals at its height.
void DrawingPainter::text(const Text& t, const QColor& colour) {
    QFont font = fontFor(t);
    QString s = QString::fromStdString(t.utf8);
    // k scales the 100-pixel font to the text's size in device units. For example, a fontSize of 5
    // at 4 px per mm gives k = 0.2.
    double k = fontSize(t) * m_.scale / fontBase;
    // Written as !(k > 0) so that it also rejects NaN, which fails every comparison.
    if (!(k > 0)) return;
    p_.save();
    p_.translate(m_.toDevice(t.at));
    // Negated because device y points down: the text's counter-clockwise angle becomes Qt's
    // clockwise-positive rotation.
    p_.rotate(-t.angle);
    // widthFactor narrows the text on x only. From here on, coordinates are in font pixels.
    p_.scale(t.widthFactor * k, k);
    p_.setFont(font);
    p_.setPen(colour);
    // Measured in the unscaled font on the painter's device, so width is in the same font pixels
    // as x.
    double width = QFontMetricsF(font, p_.device()).horizontalAdvance(s);
    // For example, a text 200 units wide starts at x -100 when centred and at -200 when
    // right-aligned. The baseline is at y 0.
    double x = t.align == HAlign::Center ? -width / 2 : t.align == HAlign::Right ? -width : 0;
    p_.drawText(QPointF(x, 0), s);
    p_.restore();
}

// Hatch lines clipped to the area, where the SVG pattern has them.
void DrawingPainter::hatch(const Hatch& h, const QPen& pen, const QColor& colour) {
    QPainterPath area = loopsPath(h.loops);
    // Lines are made only within the visible part, and maxHatchLines is passed on. When no lines
    // come back, the area is toned at alpha 60 of 255 instead.
    std::vector<Segment> lines = hatchLines(h, visible_, maxHatchLines);
    if (lines.empty()) {
        QColor tone = colour;
        tone.setAlpha(60);
        p_.fillPath(area, tone);
        return;
    }
    QVector<QLineF> device;
    device.reserve(static_cast<int>(lines.size()));
    for (const Segment& s : lines)
        device << QLineF(m_.toDevice(s.a), m_.toDevice(s.b));
    p_.save();
    // The clip keeps the lines inside the loops under the odd-even rule, so holes stay empty. save
    // and restore keep the clip away from later primitives.
    p_.setClipPath(area, Qt::IntersectClip);
    p_.setPen(pen);
    p_.drawLines(device);
    p_.restore();
}

QPainterPath DrawingPainter::loopsPath(const std::vector<Loop>& loops) const {
    QPainterPath path;
    // Odd-even filling makes an inner loop a hole in the outer one, whatever its direction.
    path.setFillRule(Qt::OddEvenFill);
    for (const Loop& loop : loops) {
        if (loop.empty()) continue;
        // Each loop starts at its first edge's start point; each following edge continues from
        // where the previous one ended.
        path.moveTo(m_.toDevice(edgeStart(loop.front())));
        for (const Edge& e : loop) {
            if (auto s = std::get_if<Segment>(&e)) {
                path.lineTo(m_.toDevice(s->b));
                continue;
            }
            const ArcEdge& ae = std::get<ArcEdge>(e);
            double r = ae.arc.radius * m_.scale;
            QRectF box(m_.toDevice(ae.arc.centre) - QPointF(r, r), QSizeF(2 * r, 2 * r));
            // A reversed arc edge runs from its end back to its start. For example, start 0 with
            // sweep 90 is traced as start 90 with sweep -90.
            if (ae.reversed)
                path.arcTo(box, ae.arc.start + ae.arc.sweep, -ae.arc.sweep);
            else
                path.arcTo(box, ae.arc.start, ae.arc.sweep);
        }
        // Joins the last point back to the loop's start.
        path.closeSubpath();
    }
    return path;
}

} // namespace qm
