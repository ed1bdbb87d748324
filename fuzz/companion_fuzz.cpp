// The drawing companion's message receiver and the SVG and DXF writers behind it. The input is
// a list of messages, mostly shaped as the protocol sends them (the count, the chunks, the
// command of a table entry) so that records reach the commands, with raw messages between.
#include "drawing/companion.h"
#include "kompas/protocol.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <sstream>

namespace {

class Input {
  public:
    Input(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
    bool empty() const { return p_ >= end_; }
    uint8_t byte() { return empty() ? 0 : *p_++; }
    uint32_t word() {
        uint32_t w = 0;
        for (int k = 0; k < 4; ++k)
            w |= uint32_t(byte()) << (8 * k);
        return w;
    }
    qm::kompas::Bytes bytes(size_t n) {
        qm::kompas::Bytes b(n);
        for (auto& x : b)
            x = byte();
        return b;
    }

  private:
    const uint8_t* p_;
    const uint8_t* end_;
};

// A command with its record sent as the library sends it; now and then a chunk too few or many.
void sendRecord(qm::Companion& c, Input& in, const qm::kompas::Origin& o) {
    const auto& table = qm::kompas::commandTable();
    const qm::kompas::CommandInfo& info = table[in.byte() % table.size()];
    const uint8_t shape = in.byte();
    size_t size = info.kind == qm::kompas::RecordKind::Fixed && shape < 200 ? info.size : in.byte();
    qm::kompas::Bytes record = in.bytes(size);
    c.send(qm::kompas::countMessage, 0, uint32_t(record.size()), o);
    size_t chunks = record.empty() ? 0 : qm::kompas::chunkCount(record.size());
    if (shape >= 250) chunks = size_t(std::max(0L, long(chunks) + shape - 252));
    for (size_t k = 0; k < chunks; ++k) {
        auto [w, l] = qm::kompas::chunkWords(record.data(), record.size(), k);
        c.send(qm::kompas::chunkMessage, w, l, o);
    }
    c.send(info.id, 0, 0, o);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qm::Companion c;
    Input in(data, size);
    const qm::kompas::Origin o{"Unit1", 1};
    while (!in.empty()) {
        if (in.byte() < 224) {
            sendRecord(c, in, o);
        } else {
            uint32_t id = in.word(), w = in.word(), l = in.word();
            c.send(id, w, l, o);
        }
    }
    std::ostringstream svg, dxf;
    c.writeSvg(svg);
    c.writeDxf(dxf);
    return 0;
}
