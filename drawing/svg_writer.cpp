/*
 * Writes a display list as an SVG document in sheet millimetres. One outer group sets the default
 * stroke, caps, joins and font family. Each display object becomes a <g> carrying its reference,
 * kind, view and source place, with one element per primitive inside it. Model y points upwards
 * and is negated on output. A single Writer serves the whole list, so its counter gives every
 * hatch pattern an id of its own in the file.
 */
#include "drawing/svg_writer.h"

#include "drawing/numtext.h"
#include "text/cp1251.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace qm::drawing {

namespace {

std::string xmlEscape(const std::string& s) {
    std::string r;
    for (unsigned char c : s) {
        switch (c) {
        case '&':
            r += "&amp;";
            break;
        case '<':
            r += "&lt;";
            break;
        case '>':
            r += "&gt;";
            break;
        case '"':
            r += "&quot;";
            break;
        default:
            // Control bytes below 0x20 become spaces. Bytes of 0x80 and above pass unchanged, so
            // UTF-8 sequences stay whole. Apostrophes are left alone because every attribute is
            // written in double quotes.
            r += c < 0x20 ? ' ' : static_cast<char>(c);
        }
    }
    return r;
}

// y grows downwards in SVG: every y is written negated.
std::string xy(Point p) {
    return num(p.x) + " " + num(-p.y);
}

// The pen's width, dash pattern and colour as SVG attributes (the group's stroke is black).
std::string penStyle(const Pen& pen) {
    // With no dashes and colour 0, only the width is written and the group's black stroke applies.
    std::string s = "stroke-width=\"" + num(pen.width) + "\"";
    if (!pen.dashes.empty()) {
        s += " stroke-dasharray=\"";
        for (std::size_t i = 0; i < pen.dashes.size(); ++i)
            s += (i ? " " : "") + num(pen.dashes[i]);
        s += "\"";
    }
    if (pen.colour != 0) {
        char hex[8];
        // Only the low 24 bits are printed, as six hex digits: 0x00FF0000 gives "#FF0000". The
        // 8-byte buffer holds '#', the six digits and the terminator.
        std::snprintf(hex, sizeof hex, "#%06X", static_cast<unsigned>(pen.colour & 0xFFFFFF));
        s += std::string(" stroke=\"") + hex + "\"";
    }
    return s;
}

// The font list as a CSS font-family value, a generic family last.
std::string fontFamily() {
    std::string s;
    for (const std::string& f : textFonts())
        s += (f.find(' ') == std::string::npos ? f : "'" + f + "'") + ", ";
    return s + "sans-serif";
}

// One arc step of a path: to `end` along the circle, counter-clockwise unless `cw`.
std::string arcTo(const Arc& a, double sweep, Point end, bool cw) {
    // A counter-clockwise arc (y up) turns clockwise on the y-down canvas: sweep flag 0.
    return "A " + num(a.radius) + " " + num(a.radius) + " 0 " + (sweep > 180 ? "1" : "0") + " " +
           (cw ? "1" : "0") + " " + xy(end) + " ";
}

std::string loopPath(const Loop& loop) {
    // front() needs a non-empty loop; loopsPath skips empty loops before calling this.
    std::string d = "M " + xy(edgeStart(loop.front())) + " ";
    for (const Edge& e : loop) {
        if (auto s = std::get_if<Segment>(&e)) {
            d += "L " + xy(s->b) + " ";
            continue;
        }
        const ArcEdge& ae = std::get<ArcEdge>(e);
        const Arc& a = ae.arc;
        // The arc is split at its middle angle. Each half sweeps at most 180 degrees, so a full
        // 360-degree edge becomes two 180-degree steps, both with large-arc flag 0. The direction
        // flag follows `reversed`.
        double mid = a.start + a.sweep / 2;
        Point m = a.centre + a.radius * direction(mid);
        // Two halves: a single SVG arc cannot run a full circle.
        d += arcTo(a, a.sweep / 2, m, ae.reversed);
        d += arcTo(a, a.sweep / 2, edgeEnd(e), ae.reversed);
    }
    // Each loop is its own closed subpath. Under evenodd, an inner loop in the same path leaves a
    // hole.
    return d + "Z ";
}

std::string loopsPath(const std::vector<Loop>& loops) {
    std::string d;
    for (const Loop& l : loops)
        if (!l.empty()) d += loopPath(l);
    // Drops the trailing space after the last "Z".
    if (!d.empty()) d.pop_back();
    return d;
}

const char* anchorOf(HAlign a) {
    switch (a) {
    case HAlign::Center:
        return "middle";
    case HAlign::Right:
        return "end";
    default:
        return "start";
    }
}

struct Writer {
    std::ostream& out;
    int hatches = 0;

    void primitive(const Primitive& p) {
        std::string style = penStyle(penOf(p.line));
        if (auto s = std::get_if<Segment>(&p.shape)) {
            out << "<line x1=\"" << num(s->a.x) << "\" y1=\"" << num(-s->a.y) << "\" x2=\""
                << num(s->b.x) << "\" y2=\"" << num(-s->b.y) << "\" " << style << "/>";
        } else if (auto c = std::get_if<Circle>(&p.shape)) {
            circle(c->centre, c->radius, style);
        } else if (auto a = std::get_if<Arc>(&p.shape)) {
            // A lone arc is always drawn counter-clockwise from its start point to its end point
            // in one step. The large-arc flag is taken from the full sweep.
            out << "<path d=\"M " << xy(a->startPoint()) << " "
                << arcTo(*a, a->sweep, a->endPoint(), false) << "\" " << style << "/>";
        } else if (auto t = std::get_if<Text>(&p.shape)) {
            text(*t);
        } else if (auto f = std::get_if<Fill>(&p.shape)) {
            // Fills are always solid black with no outline.
            out << "<path d=\"" << loopsPath(f->loops)
                << "\" fill=\"black\" fill-rule=\"evenodd\" stroke=\"none\"/>";
        } else if (auto h = std::get_if<Hatch>(&p.shape)) {
            hatch(*h, penOf(p.line));
        }
    }

    void circle(Point c, double r, const std::string& style) {
        out << "<circle cx=\"" << num(c.x) << "\" cy=\"" << num(-c.y) << "\" r=\"" << num(r)
            << "\" " << style << "/>";
    }

    void text(const Text& t) {
        // The transforms apply right to left. The glyphs are first stretched along their own x by
        // widthFactor, then rotated by the negated angle because y is flipped, and then moved to
        // the anchor point.
        out << "<text transform=\"translate(" << xy(t.at) << ") rotate(" << num(-t.angle)
            << ") scale(" << num(t.widthFactor) << " 1)\" font-size=\"" << num(fontSize(t))
            << "\" text-anchor=\"" << anchorOf(t.align) << "\"";
        if (t.flags & textItalic) out << " font-style=\"italic\"";
        if (t.flags & textBold) out << " font-weight=\"bold\"";
        if (t.flags & textUnderlined) out << " text-decoration=\"underline\"";
        // xml:space="preserve" keeps runs of spaces as typed.
        out << " fill=\"black\" stroke=\"none\" xml:space=\"preserve\">" << xmlEscape(t.utf8)
            << "</text>";
    }

    void hatch(const Hatch& h, const Pen& pen) {
        // The counter is raised before use, so ids run hatch1, hatch2, and so on. With step 4 the
        // tile is 4 by 4 with a line at y 2 across it; a cross hatch adds a vertical line at x 2.
        // The rotation is negated for the flipped y.
        std::string id = "hatch" + num(++hatches);
        std::string s = num(h.step), half = num(h.step / 2);
        out << "<defs><pattern id=\"" << id << "\" patternUnits=\"userSpaceOnUse\" width=\"" << s
            << "\" height=\"" << s << "\" patternTransform=\"rotate(" << num(-h.angle)
            << ")\"><path d=\"M 0 " << half << " H " << s;
        if (h.cross) out << " M " << half << " 0 V " << s;
        out << "\" " << penStyle(pen) << "/></pattern></defs>";
        // The pattern is defined inline just before the path that fills the boundary loops with
        // it; the boundary itself is not stroked.
        out << "<path d=\"" << loopsPath(h.loops) << "\" fill=\"url(#" << id
            << ")\" fill-rule=\"evenodd\" stroke=\"none\"/>";
    }
};

void openObject(std::ostream& out, const DisplayObject& o) {
    out << "<g data-ref=\"" << num(o.ref) << "\" data-kind=\"" << kindName(o.kind) << "\"";
    // data-view is written only for views other than the sheet. The section is converted from
    // Windows-1251 because the file declares UTF-8, and it is escaped afterwards.
    if (o.view != 0) out << " data-view=\"" << num(o.view) << "\"";
    if (o.where.known())
        out << " data-section=\"" << xmlEscape(cp1251ToUtf8(o.where.section)) << "\" data-line=\""
            << num(o.where.line) << "\"";
    out << ">";
}

} // namespace

void writeSvg(const DisplayList& list, std::ostream& out) {
    const Extents& canvas = list.sheet;
    // Width and height in mm match the viewBox size, so one user unit is one millimetre. The
    // viewBox starts at -maxY because every y is negated.
    std::string w = num(canvas.width()), h = num(canvas.height());
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << w
        << "mm\" height=\"" << h << "mm\" viewBox=\"" << num(canvas.minX) << " "
        << num(-canvas.maxY) << " " << w << " " << h << "\">\n"
        << "<g fill=\"none\" stroke=\"black\" stroke-linecap=\"round\" stroke-linejoin=\"round\" "
           "font-family=\""
        << fontFamily() << "\">\n";
    // One Writer for all objects keeps the hatch pattern ids from repeating.
    Writer writer{out};
    for (const DisplayObject& o : list.objects) {
        openObject(out, o);
        for (const Primitive& p : o.primitives)
            writer.primitive(p);
        out << "</g>\n";
    }
    out << "</g>\n</svg>\n";
}

void writeSvg(const Drawing& drawing, std::ostream& out) {
    // Builds the display list from the drawing, then writes it with the overload above.
    writeSvg(displayList(drawing), out);
}

} // namespace qm::drawing
