// The project data group of the main window: its small tool bar, the input-data table
// `StringGrid1` bound to the project's table, the context menu and the table editor group.
#pragma once

#include "project/table.h"
#include "project/table_edit.h"

#include <QGroupBox>
#include <QTableWidget>
#include <functional>

class QAction;
class QMenu;

namespace qm {

// The table widget: header, widths and row height as users know them; typing allowed only
// where the editing rule says.
class InputGrid : public QTableWidget {
    Q_OBJECT
  public:
    explicit InputGrid(QWidget* parent = nullptr);
    std::function<bool(int column)> editable;

  protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
};

class MainTable : public QGroupBox {
    Q_OBJECT
  public:
    MainTable(InputTable& table, QWidget* parent = nullptr);

    QTableWidget* grid() const { return grid_; }
    // Refills the widget from the table (after an open or a row button).
    void reload();
    // The toggle "Режим конструктора": every column takes typing, a double click edits a row.
    void setConstructorMode(bool on) { constructorMode_ = on; }
    // The group "Редактор таблицы".
    void setEditorVisible(bool visible);
    // While a run owns the project nothing in the table changes.
    void setLocked(bool locked);

    // A double click in constructor mode, with the selected data row (0-based): the parameter
    // editor plugs in here.
    std::function<void(int row)> onParameterEditor;

  signals:
    void modified();
    void additionalInfoRequested();

  private:
    QWidget* buildToolBar();
    QWidget* buildEditor();
    void rowCommand(RowCommand command);
    void cellEdited(QTableWidgetItem* item);
    void showContextMenu(const QPoint& pos);

    InputTable& table_;
    InputGrid* grid_ = nullptr;
    QGroupBox* editor_ = nullptr;
    QMenu* contextMenu_ = nullptr;
    QAction* contextItem_ = nullptr;
    bool constructorMode_ = false;
    bool locked_ = false;
    bool reloading_ = false;
};

} // namespace qm
