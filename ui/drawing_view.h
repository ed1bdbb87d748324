// The sheet on the screen: paints a display list on white paper, zooms with the wheel around the
// cursor, pans by dragging, and tells which object a click or a double click fell on.
#pragma once

#include "drawing/display_list.h"
#include "ui/drawing_painter.h"

#include <QPoint>
#include <QWidget>

namespace qm {

class DrawingView : public QWidget {
    Q_OBJECT

  public:
    explicit DrawingView(QWidget* parent = nullptr);

    // The list to paint (the view keeps its own copy); fitted when the user has not zoomed or
    // panned since the last fit.
    void setList(drawing::DisplayList list);
    const drawing::DisplayList& list() const { return list_; }

    void setHighlight(int ref);
    // The whole sheet in the window.
    void fit();
    // Zooms by `factor`, the sheet point under `pos` staying there.
    void zoomAt(QPointF pos, double factor);

    const SheetMapping& mapping() const { return mapping_; }
    // The object under a widget point, 0 for none (a few pixels of tolerance).
    int objectAt(QPointF pos) const;

  signals:
    // A click that was not a drag: the object under it, or 0.
    void clicked(int ref);
    void doubleClicked(int ref);
    // The sheet point under the mouse, in millimetres.
    void pointerMoved(double x, double y);

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

  private:
    drawing::Extents visibleSheet() const;

    drawing::DisplayList list_;
    SheetMapping mapping_;
    int highlight_ = 0;
    bool autoFit_ = true; // the user has not moved the view since the last fit
    bool pressed_ = false;
    bool dragging_ = false;
    QPointF pressPos_, lastPos_;
};

} // namespace qm
