// Paints the drawing's display list with QPainter, on the screen and into a PDF: the same
// primitives the SVG file is written from, with the same pens, fonts and hatches.
#pragma once

#include "drawing/display_list.h"

#include <QColor>
#include <QPointF>

class QPainter;
class QPainterPath;
class QPen;

namespace qm {

// Sheet millimetres (y upwards) to device coordinates (y downwards): a scale and the device
// point where the sheet's origin falls. No rotation, so angles keep their counter-clockwise sense.
struct SheetMapping {
    double scale = 1; // device units per millimetre
    QPointF origin;

    QPointF toDevice(drawing::Point p) const {
        return {origin.x() + scale * p.x, origin.y() - scale * p.y};
    }
    drawing::Point toSheet(QPointF d) const {
        return {(d.x() - origin.x()) / scale, (origin.y() - d.y()) / scale};
    }
};

class DrawingPainter {
  public:
    DrawingPainter(QPainter& painter, const SheetMapping& mapping);

    // Lines never thinner than this in device units (1 on the screen; 0, the default, draws the
    // true widths, as a PDF should).
    void setMinimumWidth(double width) { minWidth_ = width; }
    // The part of the sheet that will be seen: hatch lines are made only there.
    void setVisible(const drawing::Extents& sheetPart) { visible_ = sheetPart; }
    // The object painted in the highlight colour (0: none).
    void setHighlight(int ref) { highlight_ = ref; }

    void paint(const drawing::DisplayList& list);
    // One object: each primitive is one drawing call of the painter (a text may be several).
    void paintObject(const drawing::DisplayObject& object);

    static QColor highlightColour() { return {0, 102, 204}; }

  private:
    void primitive(const drawing::Primitive& p, bool lit);
    void text(const drawing::Text& t, const QColor& colour);
    void hatch(const drawing::Hatch& h, const QPen& pen, const QColor& colour);
    QPen penFor(drawing::LineKind kind, bool lit) const;
    QPainterPath loopsPath(const std::vector<drawing::Loop>& loops) const;

    QPainter& p_;
    SheetMapping m_;
    double minWidth_ = 0;
    drawing::Extents visible_;
    int highlight_ = 0;
};

} // namespace qm
