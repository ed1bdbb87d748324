/*
 * Keeps the editing rules of the input table apart from the widgets: which columns take typing,
 * how the row buttons change the InputTable and which row is selected afterwards, and the context
 * menu caption of a row. Selected rows use window numbering, so helpers subtract 1 to reach the
 * vector index.
 */
#include "project/table_edit.h"

#include <utility>

namespace qm {

bool cellEditable(int column, bool constructorMode) {
    if (constructorMode) return true;
    return column != ColType && column != ColName && column != ColNote;
}

namespace {

// The number of rows the window shows: the header and the data rows.
int shownRows(const InputTable& table) {
    return static_cast<int>(table.rows.size()) + 1;
}

void swapRows(InputTable& table, int a, int b) {
    std::swap(table.rows[static_cast<size_t>(a - 1)], table.rows[static_cast<size_t>(b - 1)]);
}

} // namespace

int applyRowCommand(InputTable& table, RowCommand command, int selectedRow) {
    const int count = shownRows(table);
    // Row 0 is the header and rows at or past count do not exist, so moves and deletion act only
    // on rows 1 to count - 1.
    const bool onData = selectedRow >= 1 && selectedRow < count;
    switch (command) {
    case RowCommand::MoveUp:
        if (onData && selectedRow > 1) {
            swapRows(table, selectedRow, selectedRow - 1);
            return selectedRow - 1;
        }
        break;
    case RowCommand::MoveDown:
        if (onData && selectedRow < count - 1) {
            swapRows(table, selectedRow, selectedRow + 1);
            return selectedRow + 1;
        }
        break;
    case RowCommand::Append:
        // Append ignores the selection and returns it unchanged, even when it is the header or out
        // of range.
        table.rows.emplace_back();
        break;
    case RowCommand::DeleteLast:
        if (onData && selectedRow > 1) {
            table.rows.pop_back();
            // Example: with three data rows count is 4; row 3 selected gives 4 - 2 = 2, the new
            // last row, while row 2 selected stays 2.
            return selectedRow < count - 1 ? selectedRow : count - 2;
        }
        break;
    }
    return selectedRow;
}

std::string contextCaption(const TableRow& row) {
    return row[ColNote] + "   " + row[ColName] + "=" + row[ColValue];
}

} // namespace qm
