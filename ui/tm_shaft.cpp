/*
 * Keeps the shaft steps table in `table_`, shows it in the grid, and saves it to the state file
 * after each change. Most changes go through tableChanged, which redraws the grid and then saves.
 * A cell edit only saves, because the grid already shows the typed text. The constructor must
 * build the grid before loadState and showTable, since both use `grid_`; buildBottomPanel creates
 * `build_`, which setRunning and buildClick rely on. A state file that cannot be read is set aside
 * and reported on the first show. A successful build ends by calling afterBuild.
 */
#include "ui/tm_shaft.h"

#include "ui/dialogs.h"
#include "ui/error_text.h"
#include "ui/qtext.h"
#include "ui/shaft_grid.h"

#include "kompas/link.h"
#include "text/lines.h"
#include "tools/shaft_build.h"
#include "tools/shaft_csv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qm {

namespace {

// Used by both the open and the save dialog.
const QString shaftFilter = QStringLiteral("Таблица вала (*.csv);;Все файлы (*)");

} // namespace

TMShaft::TMShaft(const QString& stateFile, QWidget* parent)
    : QWidget(parent), stateFile_(stateFile) {
    setObjectName(QStringLiteral("MShaft"));
    setWindowTitle(QStringLiteral("MShaft  -  пока не все работает"));
    setAccessibleName(windowTitle());
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("ToolBar1"));
    buildToolBar(bar);
    auto* pages = new QTabWidget;
    pages->setObjectName(QStringLiteral("PageControl1"));
    pages->addTab(buildShaftPage(), QStringLiteral("  Вал  "));
    // The table for heat treatment is laid out like the shaft's but has no function yet.
    auto* heat = new ShaftGrid;
    heat->setObjectName(QStringLiteral("StringGrid2"));
    heat->setAccessibleName(QStringLiteral("StringGrid2"));
    // Ten default-constructed rows, so the inactive page still shows a table of the right shape.
    heat->showTable(tools::ShaftTable(std::vector<tools::ShaftTable::Row>(10)));
    // addTab returns the new tab's index, which goes straight to setTabEnabled, so the tab is
    // visible but cannot be selected.
    pages->setTabEnabled(pages->addTab(heat, QStringLiteral("  Под Т.О. ")), false);
    auto* blank = new QWidget;
    blank->setObjectName(QStringLiteral("TabSheet3"));
    pages->setTabEnabled(pages->addTab(blank, QStringLiteral("  Заготовка ")), false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(bar);
    layout->addWidget(pages, 1);
    layout->addWidget(buildBottomPanel());
    // Runs before showTable, so the grid shows either the loaded table or, when there is no file
    // or the read fails, the starting table.
    loadState();
    grid_->showTable(table_);
    resize(1110, 520);
}

QWidget* TMShaft::buildShaftPage() {
    grid_ = new ShaftGrid;
    grid_->setObjectName(QStringLiteral("StringGrid1"));
    grid_->setAccessibleName(QStringLiteral("StringGrid1"));
    connect(grid_, &ShaftGrid::cellEdited, this, &TMShaft::cellEdited);
    connect(grid_, &ShaftGrid::rowDragged, this, &TMShaft::rowDragged);
    return grid_;
}

QString TMShaft::defaultStateFile() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/shaft.csv");
}

void TMShaft::setRunning(bool running) {
    build_->setEnabled(!running);
}

void TMShaft::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The report waits for the first show so the error has a visible parent.
    if (stateProblem_.isEmpty()) return;
    const QString text = stateProblem_;
    // Cleared before the dialog opens, so any later show event finds nothing and the problem is
    // reported only once.
    stateProblem_.clear();
    dialogs().error(this, text);
}

void TMShaft::addRowClick() {
    table_.addRow();
    tableChanged();
}

void TMShaft::deleteRowClick() {
    // When there is no row to delete, nothing changed, so there is no redraw and no save.
    if (table_.deleteLastRow()) tableChanged();
}

void TMShaft::rowDragged(int from, int to) {
    if (table_.moveRow(from, to)) tableChanged();
    // The cursor moves to `to` even when moveRow refuses the move.
    grid_->setCurrentCell(to, tools::colL);
}

void TMShaft::cellEdited(int row, int column, const QString& text) {
    try {
        table_.setCell(row, column, fromQ(text));
        saveState();
    } catch (const std::exception& e) { // a character without a Windows-1251 form
        dialogs().error(this, errorText(e));
        // Redrawn only on failure, to replace the rejected text with the stored value.
        grid_->showTable(table_);
    }
}

void TMShaft::buildClick() {
    // Checked again so that a call made while a run holds the link does nothing.
    if (!build_->isEnabled()) return;
    try {
        tools::buildShaft(table_, tools::theShaft(), kompas::kompasLink());
    } catch (const tools::ShaftCellError& e) {
        // This narrower handler comes first so the offending cell is selected before the message
        // is shown.
        grid_->setCurrentCell(e.row, e.column);
        dialogs().error(this, errorText(e));
        return;
    } catch (const std::exception& e) {
        dialogs().error(this, errorText(e));
        return;
    }
    // Reached only after a build without exceptions; afterBuild may be empty.
    if (afterBuild) afterBuild();
}

void TMShaft::openClick() {
    const QString path =
        dialogs().openFile(this, QStringLiteral("Открыть вал"), folder_, shaftFilter);
    if (path.isEmpty()) return;
    // The folder is remembered even when the file then fails to load, and `table_` stays as it
    // was.
    folder_ = QFileInfo(path).absolutePath();
    try {
        table_ = tools::loadShaftFile(pathFromQ(path));
    } catch (const std::exception& e) {
        dialogs().error(this, errorText(e));
        return;
    }
    tableChanged();
}

void TMShaft::saveClick() {
    const QString path = dialogs().saveFile(this, QStringLiteral("Сохранить вал"), folder_,
                                            shaftFilter, QStringLiteral("csv"));
    if (path.isEmpty()) return;
    // As with opening, the folder is kept whether or not the save succeeds.
    folder_ = QFileInfo(path).absolutePath();
    try {
        tools::saveShaftFile(table_, pathFromQ(path));
    } catch (const std::exception& e) {
        dialogs().error(this, errorText(e));
    }
}

void TMShaft::tableChanged() {
    grid_->showTable(table_);
    saveState();
}

void TMShaft::loadState() {
    // With no state file or a missing one, the table stays as constructed.
    if (stateFile_.isEmpty() || !QFileInfo::exists(stateFile_)) return;
    try {
        table_ = tools::loadShaftFile(pathFromQ(stateFile_));
    } catch (const std::exception& e) {
        // Kept aside rather than overwritten by the next change: the user may want it back.
        const QString aside = stateFile_ + QStringLiteral(".bad");
        // An older `.bad` copy is removed first, because QFile::rename does not overwrite an
        // existing file.
        QFile::remove(aside);
        const bool moved = QFile::rename(stateFile_, aside);
        // The saved-aside path is named only when the rename worked.
        stateProblem_ = QStringLiteral("Таблица вала прошлого сеанса не прочитана:\n") +
                        errorText(e) +
                        (moved ? QStringLiteral("\nФайл сохранен как ") + aside : QString());
    }
}

void TMShaft::saveState() {
    if (stateFile_.isEmpty()) return;
    try {
        // On the first start the configuration folder may not exist yet.
        QDir().mkpath(QFileInfo(stateFile_).absolutePath());
        tools::saveShaftFile(table_, pathFromQ(stateFile_));
        // Reset so that a failure after a successful save is reported again.
        stateSaveFailed_ = false;
    } catch (const std::exception& e) {
        // Told once: every later edit would fail the same way.
        if (stateSaveFailed_) return;
        stateSaveFailed_ = true;
        dialogs().error(this,
                        QStringLiteral("Таблица вала не сохранится до следующего запуска:\n") +
                            errorText(e));
    }
}

} // namespace qm
