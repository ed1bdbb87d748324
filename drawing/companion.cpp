/*
 * Turns the message stream into drawing changes. Count and chunk messages feed the record
 * assembler, and any other message closes the pending record, checks its shape against the command
 * table, and dispatches it by id to the geometry, structure or annotation handlers. The parameter
 * and bit-flag texts are kept here for the dimensions and marks that follow. clear resets
 * everything but carries the drawing object across, so its revision keeps counting.
 */
#include "drawing/companion.h"

#include "drawing/dxf_writer.h"
#include "drawing/svg_writer.h"
#include "kompas/protocol.h"
#include "text/cp1251.h"
#include "text/lines.h"

#include <exception>
#include <sstream>

namespace qm {

std::int32_t Companion::send(std::uint32_t msgId, std::uint32_t wParam, std::uint32_t lParam,
                             const kompas::Origin& origin) {
    // Count and chunk messages only build up the pending record; they never reach the drawing.
    if (msgId == kompas::countMessage) {
        assembler_.count(lParam);
        return 0;
    }
    if (msgId == kompas::chunkMessage) {
        assembler_.chunk(wParam, lParam);
        return 0;
    }
    // finish runs before the id is looked up, so every other message closes the pending record,
    // even one whose id is unknown or whose record is refused.
    Record record;
    bool whole = assembler_.finish(record);
    const kompas::CommandInfo* info = kompas::commandInfo(msgId);
    if (!whole || !info) return 0;
    // None commands must carry no bytes, Fixed ones exactly info->size bytes, and Text ones at
    // least one byte ending in a zero terminator.
    switch (info->kind) {
    case kompas::RecordKind::None:
        if (!record.empty()) return 0;
        break;
    case kompas::RecordKind::Fixed:
        if (record.size() != info->size) return 0;
        break;
    case kompas::RecordKind::Text:
        if (record.empty() || record.back() != 0) return 0;
        break;
    }
    SourceLocation where;
    where.section = origin.section;
    where.line = origin.line;
    try {
        return execute(msgId, record, where);
    } catch (const std::exception&) {
        return 0; // a command we cannot carry out changes nothing and answers 0
    }
}

std::int32_t Companion::execute(std::uint32_t id, const Record& record,
                                const SourceLocation& where) {
    switch (id) {
    case kompas::cmdParamText:
        paramText_ = kompas::unpackText(record.data(), record.size());
        return 1;
    case kompas::cmdBitFlagText:
        bitFlags_ = kompas::unpackText(record.data(), record.size());
        return 1;
    case kompas::cmdLine:
    case kompas::cmdLineSeg:
    case kompas::cmdCircle:
    case kompas::cmdArc:
    case kompas::cmdHatch:
    case kompas::cmdHatchP:
    case kompas::cmdEndObj:
    case kompas::cmdText:
        return geometry(id, record, where);
    case kompas::cmdSheetView:
    case kompas::cmdOpenView:
    case kompas::cmdNewGroup:
    case kompas::cmdEndGroup:
    case kompas::cmdMove:
    case kompas::cmdRotate:
    case kompas::cmdCopy:
    case kompas::cmdSymmetry:
        return structure(id, record, where);
    // Unknown ids were already refused above, so the default branch receives only known ids not
    // listed here.
    default:
        return annotation(id, record, where);
    }
}

double Companion::unitsPerMm() const {
    // View::toSheet scales first, so one view unit is `scale` sheet millimetres; with scale 0.5,
    // one millimetre is 2 units.
    return 1.0 / drawing_.currentView().scale;
}

std::vector<std::string> Companion::paramLines() const {
    std::vector<std::string> lines;
    std::string utf8 = cp1251ToUtf8(paramText_);
    std::size_t start = 0;
    while (true) {
        std::size_t lf = utf8.find('\n', start);
        std::string line = utf8.substr(start, lf == std::string::npos ? lf : lf - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        if (lf == std::string::npos) break;
        start = lf + 1;
    }
    // An empty text gives no lines rather than one empty line; "a\n" still gives "a" and "".
    if (lines.size() == 1 && lines[0].empty()) lines.clear();
    return lines;
}

void Companion::clear() {
    // The drawing is moved out before the reset and moved back afterwards, so Drawing::clear can
    // decide whether the revision advances; a fresh Drawing would start again from 0.
    drawing::Drawing drawing = std::move(drawing_);
    drawing.clear();
    *this = Companion{};
    drawing_ = std::move(drawing);
}

void Companion::writeSvg(std::ostream& out) const {
    drawing::writeSvg(drawing_, out);
}

void Companion::writeDxf(std::ostream& out) const {
    drawing::writeDxf(drawing_, out);
}

void Companion::saveSvg(const std::string& path) const {
    // The whole output is rendered into memory first, so writeFileAtomically receives complete
    // content.
    std::ostringstream s;
    writeSvg(s);
    writeFileAtomically(path, s.str());
}

void Companion::saveDxf(const std::string& path) const {
    std::ostringstream s;
    writeDxf(s);
    writeFileAtomically(path, s.str());
}

} // namespace qm
