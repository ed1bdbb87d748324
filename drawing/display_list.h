// The drawing as whatever shows it sees it: every drawn object with the primitives it is painted
// of, on the sheet (millimetres, y upwards), each with its pen. The SVG writer and the desktop's
// painter both draw from this list and from nothing else, so the file and the screen agree.
#pragma once

#include "drawing/drawing.h"
#include "drawing/sheet.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace qm::drawing {

// How a line kind is drawn: ISO 128 widths of line group 0.5, dash patterns (dash, gap, ...) in
// millimetres, and the colour as 0xRRGGBB.
struct Pen {
    double width = 0.5;
    std::vector<double> dashes; // empty: continuous
    std::uint32_t colour = 0x000000;
};

const Pen& penOf(LineKind kind);

// KSSTEXT's font bits.
constexpr std::uint32_t textItalic = 0x40;
constexpr std::uint32_t textBold = 0x100;
constexpr std::uint32_t textUnderlined = 0x400;

// The font size that gives a text its capital height: capitals stand about 0.73 of the font size
// (DejaVu Sans, osifont).
inline double fontSize(const Text& t) {
    return t.height / 0.73;
}

// The fonts texts are set in, most wanted first (drafting fonts, then a sans fallback).
const std::vector<std::string>& textFonts();

// What a primitive is: auxiliary lines come clipped to the sheet as segments, full arcs as
// circles; texts are never empty.
using PrimitiveShape = std::variant<Segment, Circle, Arc, Text, Fill, Hatch>;

struct Primitive {
    LineKind line = LineKind::Main; // its pen (fills and texts are solid black)
    PrimitiveShape shape;
};

struct DisplayObject {
    int ref = 0;
    ObjectKind kind = ObjectKind::Segment;
    int view = 0;
    SourceLocation where; // the statement that made it
    std::vector<Primitive> primitives;
};

struct DisplayList {
    Extents extents;                    // what is drawn (auxiliary lines by their anchor only)
    Extents sheet;                      // the extents and a margin: the paper
    std::vector<DisplayObject> objects; // drawn objects in the order they were made
    std::uint64_t revision = 0;         // of the drawing it was made from

    // The object with this reference, or null.
    const DisplayObject* find(int ref) const;
};

// The margin of paper around what is drawn, in millimetres.
constexpr double sheetMargin = 10;

DisplayList displayList(const Drawing& drawing);

// The lines that hatch `h`, across the part of its bounding box inside `within`, to be clipped to
// the hatch's loops. The lines lie where the SVG pattern puts them: half a step off the origin.
// Empty when more than `maxLines` would be needed (the caller fills the area instead).
std::vector<Segment> hatchLines(const Hatch& h, const Extents& within, std::size_t maxLines);

} // namespace qm::drawing
