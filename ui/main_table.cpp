/*
 * Binds the project's InputTable to a table widget in a group with a small tool bar, a one-item
 * context menu and a hidden row editor. reload copies every table cell into the widget with
 * reloading_ set, so cellEdited ignores the itemChanged signals that filling causes. Typing goes
 * back cell by cell through cellEdited, and row buttons go through applyRowCommand followed by a
 * full reload. Whether a cell can be typed in is decided per column through InputGrid::editable,
 * which combines locked_ and constructorMode_. Both modified() and additionalInfoRequested are
 * left for the owner to act on.
 */
#include "ui/main_table.h"

#include "ui/dialogs.h"
#include "ui/error_text.h"
#include "ui/qtext.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace qm {

InputGrid::InputGrid(QWidget* parent) : QTableWidget(parent) {
    setObjectName(QStringLiteral("StringGrid1"));
    setColumnCount(4);
    // The widths users know, widened where this desktop's header font would cut a title off.
    const int widths[] = {61, 54, 45, 240};
    const TableRow titles = InputTable::defaultHeader();
    const QFontMetrics metrics(horizontalHeader()->font());
    for (int c = 0; c < 4; ++c)
        setColumnWidth(c, std::max(widths[c], metrics.horizontalAdvance(toQ(titles[c])) + 14));
    verticalHeader()->hide(); // no fixed column
    // The minimum is lowered so that the 18-pixel default row height is not raised to the style's
    // minimum section size.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(18);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // "Примечание" always takes the rest of the width, whatever the user does to the others.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing on a selected cell start the editor at once.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
}

// The gate applies only when the callback is set. Without it, or for an invalid index, Qt's usual
// editing rules decide.
bool InputGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (index.isValid() && editable && !editable(index.column())) return false;
    return QTableWidget::edit(index, trigger, event);
}

MainTable::MainTable(InputTable& table, QWidget* parent)
    : QGroupBox(QStringLiteral("Данные проекта"), parent), table_(table) {
    setObjectName(QStringLiteral("GroupProjectData"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildToolBar());

    auto* data = new QGroupBox(QStringLiteral("Исходные данные"), this);
    data->setObjectName(QStringLiteral("GroupInputData"));
    auto* dataLayout = new QVBoxLayout(data);
    grid_ = new InputGrid(data);
    grid_->setToolTip(QStringLiteral("Таблица исходных данных"));
    grid_->setStatusTip(grid_->toolTip());
    grid_->setAccessibleName(data->title());
    // Reads locked_ and constructorMode_ at each edit attempt, so toggling either takes effect
    // without rebuilding the grid.
    grid_->editable = [this](int column) {
        return !locked_ && cellEditable(column, constructorMode_);
    };
    dataLayout->addWidget(grid_);
    layout->addWidget(data, 1);
    layout->addWidget(buildEditor());

    contextMenu_ = new QMenu(grid_);
    contextMenu_->setObjectName(QStringLiteral("PopupMenu1"));
    // Its text is replaced on every popup by showContextMenu.
    contextItem_ = contextMenu_->addAction(QString()); // choosing it does nothing
    contextItem_->setObjectName(QStringLiteral("PopupItem1"));
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QWidget::customContextMenuRequested, this, &MainTable::showContextMenu);
    connect(grid_, &QTableWidget::itemChanged, this, &MainTable::cellEdited);
    // The row passed on is the grid row, 0-based, and nothing happens unless a handler is set.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (constructorMode_ && !locked_ && onParameterEditor) onParameterEditor(row);
    });
    reload();
}

QWidget* MainTable::buildToolBar() {
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBarTable"));
    bar->setIconSize(QSize(20, 20));
    // The object name goes on both the action and its tool button, and the hint goes on the
    // button's accessible name and the action's status tip.
    auto add = [bar](const char* name, const QString& hint, QStyle::StandardPixmap icon) {
        QAction* a = bar->addAction(QApplication::style()->standardIcon(icon), hint);
        a->setObjectName(QString::fromLatin1(name));
        a->setStatusTip(hint);
        bar->widgetForAction(a)->setObjectName(QString::fromLatin1(name));
        bar->widgetForAction(a)->setAccessibleName(hint);
        return a;
    };
    QAction* open =
        add("TB_OpenTable", QStringLiteral("Открыть таблицу"), QStyle::SP_DialogOpenButton);
    QAction* save =
        add("TB_SaveTable", QStringLiteral("Сохранить таблицу"), QStyle::SP_DialogSaveButton);
    // Both actions start disabled, so this message is reachable only if something enables them.
    for (QAction* a : {open, save}) {
        a->setEnabled(false);
        connect(a, &QAction::triggered, this, [this] {
            dialogs().message(
                this, QStringLiteral("Команды Открыть и Сохранить таблицу пока не работают"));
        });
    }
    QAction* info = add("TB_DopInfo", QStringLiteral("Дополнительная информация о проекте"),
                        QStyle::SP_FileDialogInfoView);
    connect(info, &QAction::triggered, this, &MainTable::additionalInfoRequested);
    return bar;
}

QWidget* MainTable::buildEditor() {
    editor_ = new QGroupBox(QStringLiteral("Редактор таблицы"), this);
    editor_->setObjectName(QStringLiteral("GroupTableEditor"));
    auto* grid = new QGridLayout(editor_);
    struct Button {
        const char* name;
        const char* caption;
        // Stored as int so that -1 can mark the cancel button, which gets no connection at all.
        int command; // -1: no action
    } buttons[] = {
        {"BtnRowUp", "Переместить строку вверх", int(RowCommand::MoveUp)},
        {"BtnRowDown", "Переместить строку вниз", int(RowCommand::MoveDown)},
        {"BtnRowAdd", "Добавить строку", int(RowCommand::Append)},
        {"BtnRowDelete", "Удалить строку", int(RowCommand::DeleteLast)},
        {"BtnCancelEdit", "Отменить редактирование", -1},
    };
    int i = 0;
    for (const Button& b : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), editor_);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setAccessibleName(button->text());
        if (b.command >= 0) {
            const auto command = static_cast<RowCommand>(b.command);
            connect(button, &QPushButton::clicked, this, [this, command] { rowCommand(command); });
        }
        // Two buttons per row. The fifth button, i = 4, lands in row 2, column 0.
        grid->addWidget(button, i / 2, i % 2);
        ++i;
    }
    editor_->setVisible(false);
    return editor_;
}

void MainTable::reload() {
    reloading_ = true;
    // A missing column selection (-1) becomes column 0. A missing row (-1) is clamped to 0 below.
    const int row = grid_->currentRow(), column = std::max(grid_->currentColumn(), 0);
    QStringList header;
    for (const auto& h : table_.header)
        header << toQ(h);
    grid_->setHorizontalHeaderLabels(header);
    grid_->setRowCount(static_cast<int>(table_.rows.size()));
    for (int r = 0; r < grid_->rowCount(); ++r)
        for (int c = 0; c < 4; ++c)
            grid_->setItem(r, c, new QTableWidgetItem(toQ(table_.rows[size_t(r)][size_t(c)])));
    // The grid always has a selected row while it has data rows.
    if (grid_->rowCount() > 0)
        grid_->setCurrentCell(std::clamp(row, 0, grid_->rowCount() - 1), column);
    reloading_ = false;
}

void MainTable::setEditorVisible(bool visible) {
    editor_->setVisible(visible);
}

void MainTable::setLocked(bool locked) {
    locked_ = locked;
    editor_->setEnabled(!locked);
}

void MainTable::rowCommand(RowCommand command) {
    // The rows are copied first so that modified() fires only when the command really changed
    // them. applyRowCommand takes and returns 1-based rows: a selected grid row 2 is passed as 3,
    // and a returned 2 selects grid row 1. With nothing selected it receives 0.
    if (locked_) return;
    const std::vector<TableRow> before = table_.rows;
    const int column = std::max(grid_->currentColumn(), 0);
    const int selected = applyRowCommand(table_, command, grid_->currentRow() + 1);
    reload();
    if (selected >= 1 && selected <= grid_->rowCount()) grid_->setCurrentCell(selected - 1, column);
    if (table_.rows != before) emit modified();
}

void MainTable::cellEdited(QTableWidgetItem* item) {
    // Items recreated by reload, and text restored below, fire itemChanged too and must not write
    // back.
    if (reloading_) return;
    auto& cell = table_.rows.at(size_t(item->row())).at(size_t(item->column()));
    // An editor still open when a run began: the run owns the table, the typing is dropped.
    if (!locked_) {
        try {
            cell = fromQ(item->text());
            emit modified();
            return;
        } catch (const EncodingError& e) {
            dialogs().error(this, errorText(e));
        }
    }
    // A locked table or text that fails encoding puts the stored cell value back. The guard stops
    // that setText from re-entering this handler.
    reloading_ = true;
    item->setText(toQ(cell));
    reloading_ = false;
}

void MainTable::showContextMenu(const QPoint& pos) {
    const int row = grid_->currentRow();
    // Without a valid current row, the caption is built from an empty row.
    const TableRow shown =
        row >= 0 && row < int(table_.rows.size()) ? table_.rows[size_t(row)] : TableRow{};
    QString caption = toQ(contextCaption(shown));
    // Ampersands are doubled so they show literally instead of marking a menu shortcut, so "A&B"
    // becomes "A&&B".
    contextItem_->setText(caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
    contextMenu_->popup(grid_->viewport()->mapToGlobal(pos));
}

} // namespace qm
