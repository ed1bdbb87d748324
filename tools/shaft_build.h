// "Построить вал": the steps table read into the shaft, the outline with its chamfers and
// fillets laid out, and everything sent to the drawing companion as segments and arcs.
#pragma once

#include "kompas/link.h"
#include "tools/input_numbers.h"
#include "tools/shaft_model.h"
#include "tools/shaft_table.h"

namespace qm::tools {

// A cell of the steps table that holds no number. The text is the conversion error; row is the
// data row (0 = first under the header) and column a ShaftColumn, so the window can show it.
class ShaftCellError : public InputError {
  public:
    ShaftCellError(const std::string& what, int row, int column)
        : InputError(what), row(row), column(column) {}
    int row, column;
};

// The steps of every row with some text in columns L .. " Примечание ", top down: numbers,
// the one-diameter rule, shape and cone angle. Throws ShaftCellError at the first cell that does
// not convert ('.' is the decimal mark here, a comma is refused).
void readSteps(const ShaftTable& table, CVal& shaft);

// Positions, the outline of every step, then its chamfers and fillets; the outline lines and the
// corners made are switched on.
void layoutShaft(CVal& shaft);

// The chamfers and fillets of one step, between its neighbours (nullptr at either end of the
// shaft). Whether a fillet is convex or concave depends on the neighbour's diameter at the
// corner truncated to a whole number, -1 without a neighbour.
void applyCorners(CSheyka& step, const CSheyka* before, const CSheyka* after);

// Every step's switched-on lines, arcs and chamfer edges, then the axis.
void drawShaft(const CVal& shaft, kompas::KompasLink& link);

// The whole build: the companion is looked up, the steps read (nothing is sent when a cell does
// not convert), laid out and drawn on top of whatever the companion shows.
void buildShaft(const ShaftTable& table, CVal& shaft, kompas::KompasLink& link);

// The shaft each build of the window fills.
CVal& theShaft();

} // namespace qm::tools
