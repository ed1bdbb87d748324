/*
 * Shows the project database in three panes: a table list that picks what the upper grid shows, an
 * SQL editor with a run button, and a lower grid holding the one query result, whose chosen row is
 * written back to the database as its current row. Every command that can take long goes through
 * runDatabaseWork, which freezes both models, runs the work on another thread, and after
 * stopOfferDelayMs shows a modal window whose button sets cancel_, which the database reads
 * through its stopRequested callback. refresh reads everything again from the database, but does
 * nothing while working_ or running_ says another thread owns the database. The menu chooses,
 * creates, detaches or describes the project database.
 */
#include "ui/tf_mdata.h"

#include "ui/code_editor.h"
#include "ui/dialogs.h"
#include "ui/error_text.h"
#include "ui/qtext.h"
#include "ui/query_result_model.h"
#include "ui/session.h"

#include "db/database_error.h"
#include "db/new_database.h"
#include "text/cp1251.h"

#include <QAction>
#include <QComboBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <future>

namespace qm {

namespace {

// Qt filter syntax: entries are separated by ";;", each with its patterns in brackets.
const QString kOpenFilter = QStringLiteral("Базы данных SQLite (*.db *.sqlite *.sqlite3);;"
                                           "Файлы Access (*.mdb);;Все файлы (*.*)");

// Read-only views with single whole-row selection; the row height is the font height plus 6 px,
// and the object name also serves as the accessible name.
QTableView* grid(const char* name, QAbstractItemModel* model) {
    auto* g = new QTableView;
    g->setObjectName(QString::fromLatin1(name));
    g->setAccessibleName(g->objectName());
    g->setModel(model);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->horizontalHeader()->setDefaultSectionSize(120);
    return g;
}

QAction* item(QMenu* menu, const char* name, const QString& caption) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

// The small window that offers to stop database work which takes long; application-modal, so
// nothing else touches the database meanwhile.
QWidget* stopOffer(QWidget* parent, std::atomic<bool>& cancel) {
    // Parented to the form, so it shows over it; runDatabaseWork deletes it itself once the work
    // ends.
    auto* w = new QWidget(parent, Qt::Dialog);
    w->setObjectName(QStringLiteral("StopPanel"));
    w->setWindowTitle(QStringLiteral("База данных"));
    w->setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(w);
    layout->addWidget(new QLabel(QStringLiteral("Выполняется запрос к базе данных…")));
    auto* stop = new QPushButton(QStringLiteral("Прервать"));
    stop->setObjectName(QStringLiteral("ButtonStop"));
    stop->setAccessibleName(stop->text());
    layout->addWidget(stop, 0, Qt::AlignHCenter);
    // The lambda holds a reference to the flag, so the flag must outlive this window;
    // runDatabaseWork deletes the window before it returns. Disabling the button makes later
    // clicks do nothing.
    QObject::connect(stop, &QPushButton::clicked, w, [&cancel, stop] {
        cancel = true;
        stop->setEnabled(false);
    });
    return w;
}

} // namespace

TFMData::TFMData(Session& session, QWidget* parent) : QMainWindow(parent), session_(session) {
    setObjectName(QStringLiteral("FMData"));
    // Both models must exist before buildCentre, because grid() hands them to the views there.
    tableModel_ = new QueryResultModel(session_.db.tableView(), this);
    resultModel_ = new QueryResultModel(session_.db.result(), this);
    buildMenu();
    setCentralWidget(buildCentre());
    // The database calls this while it works; since it only loads the atomic flag, it may be
    // called from the worker thread.
    session_.db.stopRequested = [this] { return cancel_.load(); };
    resize(900, 680);
    refresh();
}

TFMData::~TFMData() {
    // Without this, the database could call into a form that no longer exists.
    session_.db.stopRequested = nullptr;
}

void TFMData::buildMenu() {
    QMenu* settings = menuBar()->addMenu(QStringLiteral("Настройки"));
    settings->setObjectName(QStringLiteral("N1"));
    connect(item(settings, "N2", QStringLiteral("Выбор базы проекта")), &QAction::triggered, this,
            &TFMData::n2Click);
    connect(item(settings, "NNewBase", QStringLiteral("Новая база проекта…")), &QAction::triggered,
            this, &TFMData::newDatabaseClick);
    connect(item(settings, "N3", QStringLiteral("Отсоединение базы")), &QAction::triggered, this,
            &TFMData::n3Click);
    connect(item(settings, "N4", QStringLiteral("Текущая база")), &QAction::triggered, this,
            &TFMData::n4Click);
}

// Upper pane (table list and grid), middle pane (editor and button) and result grid in a vertical
// splitter, sized 3:1:3.
QWidget* TFMData::buildCentre() {
    auto* upper = new QWidget;
    auto* ul = new QVBoxLayout(upper);
    ul->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Таблица"));
    tables_ = new QComboBox;
    tables_->setObjectName(QStringLiteral("ComboBox1"));
    tables_->setAccessibleName(caption->text());
    tables_->setMinimumContentsLength(30);
    caption->setBuddy(tables_);
    row->addWidget(caption);
    row->addWidget(tables_);
    row->addStretch();
    ul->addLayout(row);
    ul->addWidget(grid1_ = grid("DBGrid1", tableModel_));
    // activated comes only from the user's choice, not from fillTableList's setCurrentIndex.
    connect(tables_, qOverload<int>(&QComboBox::activated), this, &TFMData::comboBox1Change);

    auto* middle = new QWidget;
    auto* ml = new QVBoxLayout(middle);
    ml->setContentsMargins(0, 0, 0, 0);
    sql_ = new CodeEditor(CodeEditor::Mode::Sql);
    sql_->setObjectName(QStringLiteral("SynEdit1"));
    sql_->setAccessibleName(QStringLiteral("SynEdit1"));
    ml->addWidget(sql_);
    execute_ = new QPushButton(QStringLiteral("Выполнить запрос"));
    execute_->setObjectName(QStringLiteral("BitBtn1"));
    execute_->setAccessibleName(execute_->text());
    connect(execute_, &QPushButton::clicked, this, &TFMData::bitBtn1Click);
    ml->addWidget(execute_, 0, Qt::AlignLeft);

    grid2_ = grid("DBGrid2", resultModel_);
    // This also fires when refresh selects a row; resultRowChosen drops such calls while work goes
    // on or the model is frozen.
    connect(grid2_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { resultRowChosen(current.row()); });

    auto* split = new QSplitter(Qt::Vertical);
    split->setObjectName(QStringLiteral("Splitter1"));
    split->setContentsMargins(4, 4, 4, 4);
    split->addWidget(upper);
    split->addWidget(middle);
    split->addWidget(grid2_);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    split->setStretchFactor(2, 3);
    return split;
}

// Reading again on show brings in what scripts changed while the form was hidden.
void TFMData::showEvent(QShowEvent* event) {
    refresh();
    QMainWindow::showEvent(event);
}

// Freezing keeps the grids showing copies of their rows while the run's thread changes the
// database; leaving the run calls refresh to show what it left.
void TFMData::setRunning(bool running) {
    running_ = running;
    centralWidget()->setEnabled(!running);
    menuBar()->setEnabled(!running);
    if (running) {
        tableModel_->freeze();
        resultModel_->freeze();
    } else {
        refresh();
    }
}

void TFMData::refresh() {
    // While either flag is set, the database belongs to another thread, so nothing may be read
    // from it here.
    if (running_ || working_) return;
    const ProjectDatabase& db = session_.db;
    setWindowTitle(toQ(db.caption()));
    fillTableList();
    // The editor is replaced only when the database's query text differs from what it last took,
    // so the user's unsaved edits survive a refresh unless something else changed the query.
    if (db.queryText() != shownQuery_) {
        shownQuery_ = db.queryText();
        sql_->setLines(toQ(shownQuery_));
    }
    tableModel_->reload();
    resultModel_->reload();
    const int current = db.result().currentRow;
    // A negative row means no current row, so no selection is made.
    if (current < 0) return;
    // The model may hold only part of the rows; it fetches more until the current row is loaded or
    // nothing is left.
    while (current >= resultModel_->rowCount() && resultModel_->canFetchMore({}))
        resultModel_->fetchMore({});
    grid2_->selectRow(current);
}

void TFMData::fillTableList() {
    const ProjectDatabase& db = session_.db;
    // The blocker keeps clear() and addItem() from emitting the combo's signals during the
    // rebuild.
    QSignalBlocker quiet(tables_);
    tables_->clear();
    for (const std::string& name : db.tableNames())
        tables_->addItem(QString::fromStdString(name));
    // findText gives -1 when the database's table text is not in the list, which leaves the combo
    // with no current item.
    tables_->setCurrentIndex(tables_->findText(QString::fromStdString(db.tableListText())));
}

void TFMData::resultRowChosen(int row) {
    // Only a user's choice in a live grid becomes the current row; changes while a run or work
    // goes on, or while the grid shows a frozen copy, are dropped.
    if (row < 0 || running_ || working_ || resultModel_->frozen()) return;
    session_.db.setCurrentRow(row);
}

void TFMData::runDatabaseWork(const std::function<void()>& work) {
    // working_ comes first so refresh and resultRowChosen stay away while the worker thread owns
    // the database; cancel_ is reset so an earlier stop does not stop this work.
    working_ = true;
    cancel_ = false;
    tableModel_->freeze();
    resultModel_->freeze();
    // std::launch::async runs the work on a new thread; the future's get() later rethrows whatever
    // it threw.
    std::future<void> done = std::async(std::launch::async, work);
    // Work done within the delay shows no window: with the default 300 ms, the form just waits up
    // to 300 ms.
    if (done.wait_for(std::chrono::milliseconds(stopOfferDelayMs)) != std::future_status::ready) {
        QWidget* offer = stopOffer(this, cancel_);
        offer->show();
        QEventLoop loop;
        QTimer poll;
        // The local loop keeps the stop window responsive; every 20 ms the future is checked with
        // a zero wait, and the loop quits once it is ready.
        connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done.wait_for(std::chrono::seconds(0)) == std::future_status::ready) loop.quit();
        });
        poll.start(20);
        loop.exec();
        delete offer;
    }
    // Cleared before get(), so a rethrown error still leaves the form usable.
    working_ = false;
    try {
        done.get();
    } catch (const DatabaseError&) {
        // Only a DatabaseError that follows a stop request becomes "Запрос прерван"; any other
        // error passes through unchanged.
        if (cancel_) throw DatabaseError(ru(u8"Запрос прерван"));
        throw;
    }
}

void TFMData::showError(const std::exception& e) {
    dialogs().error(this, errorText(e));
}

// The table list's choice: the upper grid shows that table.
void TFMData::comboBox1Change(int index) {
    // No chosen item (-1) asks for the table with an empty name.
    const std::string name = index < 0 ? std::string() : tables_->itemText(index).toStdString();
    try {
        runDatabaseWork([this, name] { session_.db.showTable(name); });
    } catch (const std::exception& e) {
        showError(e);
    }
    refresh();
}

// "Выполнить запрос": the editor's text runs once; rows fill the lower grid.
void TFMData::bitBtn1Click() {
    try {
        StringList lines = fromQ(sql_->lines());
        session_.db.setQueryText(lines);
        // The database's text now equals the editor's, so the following refresh leaves the editor
        // alone.
        shownQuery_ = lines;
        runDatabaseWork([this] { session_.db.executeQuery(); });
    } catch (const std::exception& e) {
        // Refreshing before the error box lets the form show what the failed query left behind the
        // dialog.
        refresh();
        showError(e);
        return;
    }
    refresh();
}

void TFMData::connectChosen(const QString& path) {
    ProjectDatabase& db = session_.db;
    const std::string before = db.dbPath();
    // The work runs off the window thread: the project document hears of the new path only
    // back on this thread, where the other windows read it.
    auto tellProject = db.onPathChanged;
    db.onPathChanged = nullptr;
    try {
        const std::string dbPath = fromQ(path);
        runDatabaseWork([&db, dbPath] { db.connectDatabase(dbPath); });
    } catch (const std::exception& e) {
        showError(e);
    }
    // Restored even when the connection failed, because the catch above takes every
    // std::exception.
    db.onPathChanged = tellProject;
    // The project names the chosen database even when it did not open.
    if (db.dbPath() != before) {
        if (tellProject) tellProject(db.dbPath());
        session_.modified = true;
    }
    refresh();
}

// "Выбор базы проекта".
void TFMData::n2Click() {
    // The folder is used only when a path exists; an empty path gives no start folder.
    const QString dir = QFileInfo(toQ(session_.db.dbPath())).absolutePath();
    const QString path =
        dialogs().openFile(this, QStringLiteral("Выбор базы проекта"),
                           session_.db.dbPath().empty() ? QString() : dir, kOpenFilter);
    // An empty path means the dialog was cancelled.
    if (!path.isEmpty()) connectChosen(path);
}

// "Новая база проекта…": an empty SQLite file where the user says, then connected.
void TFMData::newDatabaseClick() {
    const QString path = dialogs().saveFile(
        this, QStringLiteral("Новая база проекта"), QString(),
        QStringLiteral("Базы данных SQLite (*.db *.sqlite *.sqlite3)"), QStringLiteral("db"));
    if (path.isEmpty()) return;
    try {
        const std::string dbPath = fromQ(path);
        // The new file gets the path both as converted by cp1251ToUtf8 and as fromQ gave it; if
        // creation fails, no connection is attempted.
        createEmptyDatabase(cp1251ToUtf8(dbPath), dbPath);
    } catch (const std::exception& e) {
        showError(e);
        return;
    }
    connectChosen(path);
}

// "Отсоединение базы".
void TFMData::n3Click() {
    // The project counts as modified only if there was a path to drop. The detach runs here on the
    // window thread, not through runDatabaseWork.
    const bool hadPath = !session_.db.dbPath().empty();
    session_.db.disconnectDatabase();
    if (hadPath) session_.modified = true;
    refresh();
}

// "Текущая база".
void TFMData::n4Click() {
    dialogs().message(this, toQ(session_.db.currentDatabaseMessage()));
}

} // namespace qm
