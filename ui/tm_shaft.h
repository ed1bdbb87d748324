// The shaft builder: the steps table, "Построить вал" sending the shaft's outline to the drawing
// companion, and the table kept between program starts and in CSV files of the user's choice.
// The table rules and the build are tools::ShaftTable and tools::buildShaft.
#pragma once

#include "tools/shaft_table.h"

#include <QWidget>
#include <functional>

class QAction;
class QPushButton;

namespace qm {

class ShaftGrid;

class TMShaft : public QWidget {
    Q_OBJECT
  public:
    // `stateFile` keeps the steps table from one program start to the next; it is read here
    // (a missing file leaves the starting table) and written after every change. Empty: the
    // table is kept nowhere.
    explicit TMShaft(const QString& stateFile, QWidget* parent = nullptr);

    // The state file in the user's configuration folder.
    static QString defaultStateFile();

    const tools::ShaftTable& table() const { return table_; }
    ShaftGrid* grid() const { return grid_; }

    // While a run is going the companion link belongs to it: no build then.
    void setRunning(bool running);
    // Called on the window thread after a build has sent its records (the drawing window
    // refreshes and shows itself).
    std::function<void()> afterBuild;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* buildShaftPage();
    QWidget* buildBottomPanel();
    void buildToolBar(QWidget* bar);

    void addRowClick();
    void deleteRowClick();
    void cellEdited(int row, int column, const QString& text);
    void rowDragged(int from, int to);
    void buildClick();
    void openClick();
    void saveClick();

    // Shows the table and keeps it in the state file.
    void tableChanged();
    void loadState();
    void saveState();

    tools::ShaftTable table_;
    ShaftGrid* grid_ = nullptr;
    QPushButton* build_ = nullptr;
    QString stateFile_;
    QString stateProblem_; // a state file that could not be read, told when first shown
    bool stateSaveFailed_ = false;
    QString folder_; // where the last shaft file was opened or saved
};

} // namespace qm
