// The editing rules of the main window's input-data table: which cells take typing, the row
// buttons and the caption of the context menu. Rows are counted as the window shows them: row 0
// is the header, row 1 the first data row.
#pragma once

#include "project/table.h"

#include <string>

namespace qm {

// Outside constructor mode only the "Значение" column takes typing; in it every column does.
bool cellEditable(int column, bool constructorMode);

enum class RowCommand { MoveUp, MoveDown, Append, DeleteLast };

// Applies one row button to the table with `selectedRow` selected and returns the row selected
// afterwards. Each button keeps its old rule:
// - MoveUp swaps the selected row with the one above, unless it is the first data row;
// - MoveDown swaps it with the one below, unless it is the last row;
// - Append adds one empty row at the end;
// - DeleteLast removes the LAST row (not the selected one), and only when the selected row is
//   below the first data row; the selection then stays on its row number as far as it exists.
int applyRowCommand(InputTable& table, RowCommand command, int selectedRow);

// The caption of the table's context menu item for a data row: note, three blanks, name, "="
// and value.
std::string contextCaption(const TableRow& row);

} // namespace qm
