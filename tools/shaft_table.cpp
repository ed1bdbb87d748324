/*
 * Keeps the steps table as a vector of fixed-width rows. Any constructor or method that changes
 * the row count or order calls renumber, which rewrites the number column as " 1 ", " 2 ", ... in
 * row order. Cells are read and written by index with range checks. setCell refuses the number
 * column, so only renumber writes it.
 */
#include "tools/shaft_table.h"

#include "text/cp1251.h"

namespace qm::tools {

namespace {

ShaftTable::Row stepRow(const char* l, const char* d1, const char* d2) {
    // Only the L, D1 and D2 cells are filled; every other cell stays an empty string.
    ShaftTable::Row row;
    row[colL] = l;
    row[colD1] = d1;
    row[colD2] = d2;
    return row;
}

} // namespace

// rows_(10) makes ten empty rows, and only the first three get values. renumber then numbers all
// ten.
ShaftTable::ShaftTable() : rows_(10) {
    rows_[0] = stepRow(" 100 ", " 30 ", " 50 ");
    rows_[1] = stepRow(" 60 ", " 80 ", " 80 ");
    rows_[2] = stepRow(" 50 ", " 50 ", " 30 ");
    renumber();
}

ShaftTable::ShaftTable(std::vector<Row> rows) : rows_(std::move(rows)) {
    // An empty vector becomes one empty row, so rowCount is at least 1 after construction.
    if (rows_.empty()) rows_.resize(1);
    renumber();
}

const ShaftTable::Row& ShaftTable::headers() {
    // Built once by an immediately invoked lambda. Each UTF-8 name passes through ru before it is
    // stored.
    static const Row h = [] {
        const char* names[shaftColumnCount] = {
            u8" № ",    u8" L ",  u8" D1 ",         u8" D2 ",        u8" R ",  u8" Конус ",
            u8" Угол ", u8" R1 ", u8" R2 ",         u8" C1 ",        u8" C2 ", u8"Ra1_L",
            u8"Ra2_L ", u8"Ra_D", u8"Лин. размеры", u8" Примечание "};
        Row row;
        for (int c = 0; c < shaftColumnCount; ++c)
            row[c] = ru(names[c]);
        return row;
    }();
    return h;
}

const std::array<int, shaftColumnCount>& ShaftTable::columnWidths() {
    static const std::array<int, shaftColumnCount> w = {30, 47, 45, 51, 47, 49, 52, 51,
                                                        57, 59, 57, 60, 59, 52, 90, 248};
    return w;
}

const std::string& ShaftTable::cell(int row, int column) const {
    // A function-local static, so the reference returned for an out-of-range cell stays valid.
    static const std::string empty;
    if (row < 0 || row >= rowCount() || column < 0 || column >= shaftColumnCount) return empty;
    return rows_[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

bool ShaftTable::setCell(int row, int column, const std::string& text) {
    // column <= colNumber rejects column 0 as well as negative columns, which leaves the number
    // column to renumber.
    if (row < 0 || row >= rowCount() || column <= colNumber || column >= shaftColumnCount)
        return false;
    rows_[static_cast<size_t>(row)][static_cast<size_t>(column)] = text;
    return true;
}

void ShaftTable::addRow() {
    rows_.emplace_back();
    renumber();
}

bool ShaftTable::deleteLastRow() {
    // Renumbering before the pop still leaves rows 1..n-1 correctly numbered, because removing the
    // last row shifts no other row.
    renumber();
    if (rows_.size() <= 1) return false;
    rows_.pop_back();
    return true;
}

bool ShaftTable::moveRow(int from, int to) {
    if (from < 0 || from >= rowCount() || to < 0 || to >= rowCount()) return false;
    // The row is taken out first and then inserted at to in the shortened vector. With rows A, B,
    // C, D, moving from 0 to 2 gives B, C, A, D.
    Row moved = std::move(rows_[static_cast<size_t>(from)]);
    rows_.erase(rows_.begin() + from);
    rows_.insert(rows_.begin() + to, std::move(moved));
    renumber();
    return true;
}

void ShaftTable::renumber() {
    // Row i gets i+1 with one space on each side, so the third row reads " 3 ".
    for (size_t i = 0; i < rows_.size(); ++i)
        rows_[i][colNumber] = " " + std::to_string(i + 1) + " ";
}

} // namespace qm::tools
