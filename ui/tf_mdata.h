// The SQL data form: the project database's tables and the one query result of the program,
// shared with the scripts' SQLQUERY, SQLSETDB and SQLREZULT.
#pragma once

#include "text/lines.h"

#include <QMainWindow>

#include <atomic>
#include <functional>

class QComboBox;
class QPushButton;
class QTableView;

namespace qm {

class CodeEditor;
class QueryResultModel;
struct Session;

class TFMData : public QMainWindow {
    Q_OBJECT
  public:
    explicit TFMData(Session& session, QWidget* parent = nullptr);
    ~TFMData() override;

    // While a run goes on, the database belongs to the run's thread: the form keeps showing what
    // it had and takes no command; afterwards it shows what the run has left.
    void setRunning(bool running);
    // Everything the form shows, read again from the database.
    void refresh();

    QComboBox* tableList() const { return tables_; }
    QTableView* tableGrid() const { return grid1_; }
    QTableView* resultGrid() const { return grid2_; }
    CodeEditor* queryEditor() const { return sql_; }
    // Database work taking longer than this shows a window with a button that stops it.
    int stopOfferDelayMs = 300;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildMenu();
    QWidget* buildCentre();
    // Runs `work` on the database off the window thread; the grids show their copies
    // meanwhile. Rethrows what the work threw; a stopped statement says so.
    void runDatabaseWork(const std::function<void()>& work);
    void showError(const std::exception& e);
    void fillTableList();
    void resultRowChosen(int row);

    // Commands.
    void comboBox1Change(int index);
    void bitBtn1Click();
    void n2Click();
    void n3Click();
    void n4Click();
    void newDatabaseClick();
    void connectChosen(const QString& path);

    Session& session_;
    QComboBox* tables_ = nullptr;
    QTableView* grid1_ = nullptr;
    QTableView* grid2_ = nullptr;
    CodeEditor* sql_ = nullptr;
    QPushButton* execute_ = nullptr;
    QueryResultModel* tableModel_ = nullptr;
    QueryResultModel* resultModel_ = nullptr;
    StringList shownQuery_; // the database's query text as the editor last took it
    std::atomic<bool> cancel_{false};
    bool running_ = false;
    bool working_ = false;
};

} // namespace qm
