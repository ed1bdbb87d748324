// The steps table of the shaft builder (page "  Вал  "): the data rows under the fixed header
// row, column 0 being the fixed number column " 1 ", " 2 ", ... Texts are Windows-1251.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace qm::tools {

// Columns of the steps table.
enum ShaftColumn : int {
    colNumber,
    colL,
    colD1,
    colD2,
    colR,
    colCone,
    colAngle,
    colR1,
    colR2,
    colC1,
    colC2,
    colRa1L,
    colRa2L,
    colRaD,
    colDimText,
    colNote,
    shaftColumnCount
};

class ShaftTable {
  public:
    using Row = std::array<std::string, shaftColumnCount>;
    static constexpr int rowHeight = 20; // pixels

    // Ten rows, the first three holding the starting shaft.
    ShaftTable();
    // The given data rows (at least one is kept), numbered.
    explicit ShaftTable(std::vector<Row> rows);

    // Header texts " № ", " L ", ... and column widths in pixels.
    static const Row& headers();
    static const std::array<int, shaftColumnCount>& columnWidths();

    int rowCount() const { return static_cast<int>(rows_.size()); }
    const std::vector<Row>& rows() const { return rows_; }
    // Data row 0 is the first row under the header. Out of range: an empty text.
    const std::string& cell(int row, int column) const;
    // False (and nothing changed) outside the table or in the number column.
    bool setCell(int row, int column, const std::string& text);

    // "Добавить строку": an empty row at the bottom.
    void addRow();
    // "Удалить строку": the last row goes, whatever row is selected. The table keeps one row;
    // false when there is none to spare.
    bool deleteLastRow();
    // A row dragged from one place to another; the rows between shift by one. False when either
    // place is outside the table.
    bool moveRow(int from, int to);

  private:
    void renumber();
    std::vector<Row> rows_;
};

} // namespace qm::tools
