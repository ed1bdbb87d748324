/*
 * Builds the five-row dimension grid and routes Enter and the up and down arrows to a compose
 * request. When no cell is open, the grid's own keyPressEvent sees these keys. While a cell editor
 * is open, DimensionDelegate's event filter sees the key first: it commits the typed text into the
 * item, closes the editor and resends a copy of the key to the grid. Both paths therefore end in
 * composeRequested with the item text current. Column 0 holds read-only labels; column 1 holds the
 * values that values() reads and setValues() writes.
 */
#include "ui/dimension_grid.h"

#include "ui/qtext.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>

namespace qm {

namespace {

// Lists the keys that ask for the text to be composed again. Escape is not among them; the
// delegate handles it separately.
bool composesText(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Up ||
           key == Qt::Key_Down;
}

} // namespace

DimensionGrid::DimensionGrid(QWidget* parent) : QTableWidget(5, 2, parent) {
    setObjectName(QStringLiteral("StringGridDimension"));
    setHorizontalHeaderLabels({QStringLiteral("Тип данных"), QStringLiteral("Значение")});
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing start editing the current value cell at once. Label cells cannot
    // be edited because their flags lack ItemIsEditable.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setItemDelegate(new DimensionDelegate(this));
    // The labels are indexed 0 to 4 here, so dimensionRowLabels() must hold at least five of them.
    const DimensionRows& labels = dimensionRowLabels();
    for (int r = 0; r < 5; ++r) {
        auto* label = new QTableWidgetItem(toQ(labels[size_t(r)]));
        label->setFlags(Qt::ItemIsEnabled); // the labels are not typed over
        setItem(r, 0, label);
        setItem(r, 1, new QTableWidgetItem);
    }
    // Column 0 fits its longest label plus 12 pixels. Column 1 takes the rest because the last
    // section stretches.
    resizeColumnToContents(0);
    setColumnWidth(0, columnWidth(0) + 12);
    // Starts on the first value cell so that typing goes into a value, not a label.
    setCurrentCell(0, 1);
    // Five rows and the header, no scrolling.
    setFixedHeight(horizontalHeader()->sizeHint().height() + 5 * 20 + 2 * frameWidth());
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QStringList DimensionGrid::values() const {
    QStringList out;
    // Relies on the value cells created in the constructor.
    for (int r = 0; r < 5; ++r)
        out << item(r, 1)->text();
    return out;
}

void DimensionGrid::setValues(const DimensionRows& rows) {
    // rows must hold five entries. Each one replaces a cell's text, which is what values() reads
    // back.
    for (int r = 0; r < 5; ++r)
        item(r, 1)->setText(toQ(rows[size_t(r)]));
}

void DimensionGrid::keyPressEvent(QKeyEvent* event) {
    if (!composesText(event->key())) {
        QTableWidget::keyPressEvent(event);
        return;
    }
    // Up and down still move the current row before the request, so composing happens after the
    // selection has moved. Enter does nothing besides the request.
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
        QTableWidget::keyPressEvent(event);
    // Enter stays here: the dialog's default button would take it otherwise.
    event->accept();
    emit composeRequested();
}

DimensionDelegate::DimensionDelegate(DimensionGrid* grid)
    : QStyledItemDelegate(grid), grid_(grid) {}

bool DimensionDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only these keys are taken from the editor; every other key reaches it through the base
        // filter.
        if (composesText(key->key()) || key->key() == Qt::Key_Escape) {
            // Escape closes the dialog as well: the grid passes it on to the dialog.
            if (key->key() != Qt::Key_Escape) emit commitData(editor);
            emit closeEditor(editor, key->key() == Qt::Key_Escape
                                         ? QAbstractItemDelegate::RevertModelCache
                                         : QAbstractItemDelegate::NoHint);
            // The key is resent to the grid as a new event, so keyPressEvent handles it as if no
            // editor had been open. Enter, up and down lead to composeRequested; Escape goes to
            // the base table.
            QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text());
            QApplication::sendEvent(grid_, &copy);
            // Returning true stops the editor from also handling the key.
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace qm
