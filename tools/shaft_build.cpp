/*
 * Turns the rows of the steps table into the shaft's steps and draws them through the companion
 * link. readSteps converts each row with text into a step and settles its shape. layoutShaft then
 * places the steps end to end and builds each outline in the step's own coordinates before
 * applyCorners cuts chamfers and fillets into it. drawShaft shifts everything by the step's x0
 * when sending. buildShaft calls them in this order; readSteps clears the shaft first, and a cell
 * that does not convert stops the build before anything is sent.
 */
#include "tools/shaft_build.h"

#include <cmath>

namespace qm::tools {

namespace {

// Only columns from L on count; a row with text only before them is skipped.
bool rowEmpty(const ShaftTable::Row& row) {
    for (int c = colL; c < shaftColumnCount; ++c)
        if (!row[static_cast<size_t>(c)].empty()) return false;
    return true;
}

// An empty cell gives ifEmpty without parsing. A conversion error is rethrown with the row and
// column so the window can point at the cell.
double cellValue(const ShaftTable::Row& row, int index, int column, double ifEmpty) {
    const std::string& text = row[static_cast<size_t>(column)];
    if (text.empty()) return ifEmpty;
    try {
        return readDecimal(text);
    } catch (const InputError& e) {
        throw ShaftCellError(e.what(), index, column);
    }
}

// Numbers and texts of one row, as typed.
CSheyka readRow(const ShaftTable::Row& row, int index) {
    // Diameters default to -1, which settleShape reads as not typed; the other numbers default to
    // 0.
    CSheyka s;
    s.length = cellValue(row, index, colL, 0);
    s.d1 = cellValue(row, index, colD1, -1);
    s.d2 = cellValue(row, index, colD2, -1);
    s.r = cellValue(row, index, colR, 0);
    s.cone = cellValue(row, index, colCone, 0);
    s.angle = cellValue(row, index, colAngle, 0);
    s.r1 = cellValue(row, index, colR1, 0);
    s.r2 = cellValue(row, index, colR2, 0);
    s.c1 = cellValue(row, index, colC1, 0);
    s.c2 = cellValue(row, index, colC2, 0);
    s.ra1L = cellValue(row, index, colRa1L, 0);
    s.ra2L = cellValue(row, index, colRa2L, 0);
    s.raD = cellValue(row, index, colRaD, 0);
    s.dimText = row[colDimText];
    s.note = row[colNote];
    return s;
}

// A diameter in one column only makes a cylinder; then the shape and the cone's half-angle.
void settleShape(CSheyka& s, const std::string& previousShape) {
    // For d1 = 40 and d2 empty (-1), both become 40 and the step is a cylinder with angle 0. A
    // cone with d1 = 40, d2 = 50 and length 20 gets atan(5 / 20), about 14.04 degrees. A step with
    // r keeps its typed angle and takes the shape of the step before it.
    if (s.cone == 0 && s.r == 0) {
        if (s.d1 > 0 && s.d2 == -1) s.d2 = s.d1;
        if (s.d2 > 0 && s.d1 == -1) s.d1 = s.d2;
    }
    if (s.r != 0) {
        s.shape = previousShape;
    } else if (s.d1 == s.d2) {
        s.shape = cylindricalShape();
        s.angle = 0;
    } else {
        s.shape = conicalShape();
        s.angle = std::atan((s.d2 - s.d1) * 0.5 / s.length) * 180 / M_PI;
    }
}

CLine lineOf(double x1, double y1, double x2, double y2) {
    CLine l;
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
    return l;
}

} // namespace

void readSteps(const ShaftTable& table, CVal& shaft) {
    shaft.steps.clear();
    std::string shape = cylindricalShape();
    for (int i = 0; i < table.rowCount(); ++i) {
        const ShaftTable::Row& row = table.rows()[static_cast<size_t>(i)];
        if (rowEmpty(row)) continue;
        CSheyka s = readRow(row, i);
        // Numbers count the kept steps from 1, while errors name the table row i, so the two
        // differ after a skipped row.
        s.number = static_cast<std::int32_t>(shaft.steps.size()) + 1;
        settleShape(s, shape);
        shape = s.shape;
        shaft.steps.push_back(std::move(s));
    }
}

void layoutShaft(CVal& shaft) {
    double x0 = 0;
    for (CSheyka& s : shaft.steps) {
        s.x0 = x0;
        x0 += s.length;
        // The outline is in step coordinates: x runs from 0 to length, y is the radius d / 2, and
        // the axis lies at y = 0.
        s.left = lineOf(0, 0, 0, s.d1 / 2);
        s.top = lineOf(0, s.d1 / 2, s.length, s.d2 / 2);
        s.right = lineOf(s.length, s.d2 / 2, s.length, 0);
    }
    const size_t n = shaft.steps.size();
    // This is a second pass because applyCorners reads the diameters of both neighbours; the first
    // and last steps get nullptr for the missing side.
    for (size_t i = 0; i < n; ++i) {
        const CSheyka* before = i > 0 ? &shaft.steps[i - 1] : nullptr;
        const CSheyka* after = i + 1 < n ? &shaft.steps[i + 1] : nullptr;
        applyCorners(shaft.steps[i], before, after);
    }
    for (CSheyka& s : shaft.steps)
        s.left.on = s.top.on = s.right.on = 1;
}

namespace {

void sendLine(kompas::KompasLink& link, const CLine& l, double x0) {
    if (!l.on) return;
    kompas::SegmentRecord r;
    // The shift by x0 happens only here, so the stored lines stay in step coordinates.
    r.x1 = l.x1 + x0, r.y1 = l.y1, r.x2 = l.x2 + x0, r.y2 = l.y2;
    r.style = lineStyleCode(l.style);
    link.send(r);
}

void sendArc(kompas::KompasLink& link, const CArc& a, double x0) {
    if (!a.on) return;
    kompas::ArcRecord r;
    r.xc = a.xc + x0, r.yc = a.yc, r.radius = a.radius;
    r.angle1 = a.a1, r.angle2 = a.a2;
    // Arcs are always sent with direction 1.
    r.direction = 1;
    r.style = lineStyleCode(a.style);
    link.send(r);
}

} // namespace

void drawShaft(const CVal& shaft, kompas::KompasLink& link) {
    double total = 0;
    for (const CSheyka& s : shaft.steps) {
        for (const CLine* l : {&s.left, &s.top, &s.right, &s.chamferLeft, &s.chamferRight})
            sendLine(link, *l, s.x0);
        sendArc(link, s.filletLeft, s.x0);
        sendArc(link, s.filletRight, s.x0);
        for (const CLine& l : s.extra)
            sendLine(link, l, s.x0);
        total += s.length;
    }
    // The axis runs 5 units past both ends in line style 3 and is sent only when the steps have
    // some length.
    if (total > 0) {
        kompas::SegmentRecord axis;
        axis.x1 = -5, axis.x2 = total + 5;
        axis.style = 3;
        link.send(axis);
    }
}

void buildShaft(const ShaftTable& table, CVal& shaft, kompas::KompasLink& link) {
    link.findCompanion();
    link.current = kompas::Origin{}; // a tool window, not a statement of a run
    readSteps(table, shaft);
    layoutShaft(shaft);
    drawShaft(shaft, link);
}

// One shaft lives for the whole program and is refilled by every build.
CVal& theShaft() {
    static CVal shaft;
    return shaft;
}

} // namespace qm::tools
