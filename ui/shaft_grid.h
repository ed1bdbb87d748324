// The steps table of the shaft builder as a widget: the header row, the number column drawn like
// a fixed column, 20-pixel rows, and rows dragged by their number cell to another place.
#pragma once

#include "tools/shaft_table.h"

#include <QTableWidget>

namespace qm {

class ShaftGrid : public QTableWidget {
    Q_OBJECT
  public:
    explicit ShaftGrid(QWidget* parent = nullptr);

    // Shows `table` whole; cellEdited is not emitted for it.
    void showTable(const tools::ShaftTable& table);

  signals:
    // The user typed `text` into a data cell (row 0 is the first row under the header).
    void cellEdited(int row, int column, const QString& text);
    // The user dragged the row `from` by its number cell and dropped it on the row `to`.
    void rowDragged(int from, int to);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    // The row under `y` in viewport coordinates; above the first row 0, below the last the last.
    int rowAtY(int y) const;

    bool filling_ = false;
    int dragFrom_ = -1;
};

} // namespace qm
