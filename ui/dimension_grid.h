// The five-row breakdown of a dimension in the parameter editor: labels in the first column,
// the typed values in the second. Enter and the up and down arrows ask for the dimension text
// to be composed again, also while a cell is being typed into (the typing counts).
#pragma once

#include "project/var_edit.h"

#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace qm {

class DimensionGrid : public QTableWidget {
    Q_OBJECT
  public:
    explicit DimensionGrid(QWidget* parent = nullptr);

    // The five values as shown (an open cell editor not included).
    QStringList values() const;
    void setValues(const DimensionRows& rows);

  signals:
    // Enter, up or down was pressed: the rows are to be read again.
    void composeRequested();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Gives the grid the keys that compose the text before the cell editor can swallow them, with
// the typed text committed first.
class DimensionDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    explicit DimensionDelegate(DimensionGrid* grid);

  protected:
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    DimensionGrid* grid_;
};

} // namespace qm
