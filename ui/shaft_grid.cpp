/*
 * Shows a shaft table in a QTableWidget with fixed row heights, reports typed edits through
 * cellEdited and lets rows be reordered by dragging their number cell, reported as rowDragged.
 * showTable sets filling_ so that its own writes do not come back as edits. The mouse handlers
 * track a drag through dragFrom_, which is -1 when no drag is under way.
 */
#include "ui/shaft_grid.h"

#include "ui/qtext.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace qm {

ShaftGrid::ShaftGrid(QWidget* parent) : QTableWidget(parent) {
    setColumnCount(tools::shaftColumnCount);
    QStringList headers;
    for (const std::string& h : tools::ShaftTable::headers())
        headers << toQ(h);
    setHorizontalHeaderLabels(headers);
    for (int c = 0; c < tools::shaftColumnCount; ++c)
        setColumnWidth(c, tools::ShaftTable::columnWidths()[static_cast<size_t>(c)]);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(tools::ShaftTable::rowHeight);
    verticalHeader()->setDefaultSectionSize(tools::ShaftTable::rowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Edits made by showTable and any change to the number column are not reported.
        if (!filling_ && item->column() != tools::colNumber)
            emit cellEdited(item->row(), item->column(), item->text());
    });
}

void ShaftGrid::showTable(const tools::ShaftTable& table) {
    filling_ = true;
    setRowCount(table.rowCount());
    for (int r = 0; r < table.rowCount(); ++r) {
        for (int c = 0; c < tools::shaftColumnCount; ++c) {
            QTableWidgetItem* cell = item(r, c);
            // Existing items are reused, so repeated calls do not recreate every cell.
            if (!cell) setItem(r, c, cell = new QTableWidgetItem);
            cell->setText(toQ(table.cell(r, c)));
            if (c == tools::colNumber) {
                // Drawn like the header: it cannot be typed into, only dragged.
                cell->setFlags(Qt::ItemIsEnabled);
                cell->setBackground(palette().button());
                cell->setTextAlignment(Qt::AlignCenter);
            }
        }
    }
    filling_ = false;
}

int ShaftGrid::rowAtY(int y) const {
    // An empty grid gives -1, which the release handler treats as no drop.
    if (rowCount() == 0) return -1;
    int row = rowAt(y);
    if (row >= 0) return row;
    // A point above the rows lands on row 0 and a point below them on the last row, so a drag past
    // either end still picks a row.
    return y < 0 ? 0 : rowCount() - 1;
}

void ShaftGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex at = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && at.isValid() && at.column() == tools::colNumber) {
        dragFrom_ = at.row();
        viewport()->setCursor(Qt::SizeVerCursor);
        // The current cell moves to column colL of the pressed row while the drag lasts.
        setCurrentCell(dragFrom_, tools::colL);
        event->accept();
        return;
    }
    QTableWidget::mousePressEvent(event);
}

void ShaftGrid::mouseMoveEvent(QMouseEvent* event) {
    if (dragFrom_ < 0) {
        QTableWidget::mouseMoveEvent(event);
        return;
    }
    // The row it would land on is shown as the current one.
    setCurrentCell(rowAtY(event->position().toPoint().y()), tools::colL);
    event->accept();
}

void ShaftGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (dragFrom_ < 0) {
        QTableWidget::mouseReleaseEvent(event);
        return;
    }
    const int from = dragFrom_, to = rowAtY(event->position().toPoint().y());
    dragFrom_ = -1;
    viewport()->unsetCursor();
    event->accept();
    // A release on the starting row emits nothing.
    if (to >= 0 && to != from) emit rowDragged(from, to);
}

} // namespace qm
