// The .CHR reader.  Every offset and count in the file is checked against
// its size before it is followed, so a damaged file is rejected, never read
// past its end.
#include "bgi/stroked_font.h"

#include <new>
#include <utility>

#include "bgi/graphics.h"
#include "machine/host_file.h"

namespace bgi {

namespace {

constexpr size_t kDescriptionLimit = 256;  // the 1Ah ends the text within this
constexpr size_t kStrokeHeaderSize = 16;
constexpr size_t kHeaderFieldsSize = 12;   // header size .. minimum kernel version

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool has(size_t offset, size_t count) const { return offset <= size_ && count <= size_ - offset; }
    uint8_t byte(size_t offset) const { return data_[offset]; }
    int signedByte(size_t offset) const { return static_cast<int8_t>(data_[offset]); }
    unsigned word(size_t offset) const { return data_[offset] | data_[offset + 1] << 8; }

private:
    const uint8_t* data_;
    size_t size_;
};

// Seven-bit two's complement coordinate of a stroke byte.
int coordinate(uint8_t b) { return (b & 0x40) ? static_cast<int>(b & 0x7F) - 128 : b & 0x7F; }

// The stroke area decoded once.  A glyph is read two bytes at a time from
// its offset up to the next end code, so glyphs whose offsets have the same
// parity share one decoding of the bytes; the area is decoded at most twice
// (once for even, once for odd offsets), however many glyphs point into it.
class StrokeArea {
public:
    StrokeArea(const Reader& in, size_t begin, size_t end) : in_(in), begin_(begin), end_(end) {}

    // The glyph's strokes from `offset`, false when no end code follows.
    bool glyph(size_t offset, std::vector<Stroke>& pool, size_t& first, size_t& count) {
        if (offset < begin_ || offset >= end_) return false;
        const size_t parity = (offset - begin_) & 1;
        if (!decoded_[parity]) decode(parity, pool);
        const size_t i = offset - begin_;
        const uint32_t stop = endAt_[i];
        if (stop == kNone) return false;
        first = strokesBefore_[i];
        count = strokesBefore_[stop] - first;
        return true;
    }

private:
    static constexpr uint32_t kNone = UINT32_MAX;

    void decode(size_t parity, std::vector<Stroke>& pool) {
        decoded_[parity] = true;
        const size_t n = end_ - begin_;
        if (strokesBefore_.empty()) {
            strokesBefore_.assign(n, 0);
            endAt_.assign(n, kNone);
        }
        size_t i = parity;
        for (; i + 2 <= n; i += 2) {
            strokesBefore_[i] = static_cast<uint32_t>(pool.size());
            const uint8_t a = in_.byte(begin_ + i), b = in_.byte(begin_ + i + 1);
            const bool opA = a & 0x80, opB = b & 0x80;
            if (!opA && !opB) endAt_[i] = static_cast<uint32_t>(i);  // end of character
            else if (opA) pool.push_back({coordinate(a), coordinate(b), opB});
            // (0, 1): scan marker, nothing to draw
        }
        // Each position's end code is the first one at or after it.
        uint32_t next = kNone;
        for (size_t k = (i - parity) / 2; k-- > 0;) {
            const size_t j = parity + 2 * k;
            if (endAt_[j] != kNone) next = endAt_[j];
            else endAt_[j] = next;
        }
    }

    const Reader& in_;
    size_t begin_, end_;
    bool decoded_[2] = {false, false};
    std::vector<uint32_t> strokesBefore_, endAt_;
};

}  // namespace

std::unique_ptr<StrokedFont> parseStrokedFont(const uint8_t* data, size_t size) try {
    if (data == nullptr) return nullptr;
    const Reader in(data, size);
    if (!in.has(0, 4) || in.byte(0) != 'P' || in.byte(1) != 'K' || in.byte(2) != 0x08 || in.byte(3) != 0x08)
        return nullptr;

    size_t fields = 0;
    for (size_t i = 4; i < kDescriptionLimit && i < size; ++i) {
        if (in.byte(i) == 0x1A) {
            fields = i + 1;
            break;
        }
    }
    if (fields == 0 || !in.has(fields, kHeaderFieldsSize)) return nullptr;
    const size_t headerSize = in.word(fields);
    if (headerSize < fields + kHeaderFieldsSize || !in.has(headerSize, kStrokeHeaderSize)) return nullptr;

    auto font = std::make_unique<StrokedFont>();
    font->name.assign(reinterpret_cast<const char*>(data + fields + 2), 4);

    const size_t h = headerSize;
    if (in.byte(h) != '+') return nullptr;
    const size_t count = in.word(h + 1);
    font->firstChar = in.byte(h + 4);
    const size_t strokeData = h + in.word(h + 5);
    font->capitalTop = in.signedByte(h + 8);
    font->descender = in.signedByte(h + 10);
    if (count == 0 || font->firstChar + count > 256) return nullptr;

    const size_t offsets = h + kStrokeHeaderSize;
    const size_t widths = offsets + 2 * count;
    if (!in.has(offsets, 3 * count) || strokeData < widths + count || !in.has(strokeData, 0)) return nullptr;

    // Spans are made once the stroke list has stopped growing.
    StrokeArea area(in, strokeData, size);
    std::vector<std::pair<size_t, size_t>> spans(count);
    for (size_t i = 0; i < count; ++i)
        if (!area.glyph(strokeData + in.word(offsets + 2 * i), font->strokes, spans[i].first, spans[i].second))
            return nullptr;
    font->glyphs.resize(count);
    const std::span<const Stroke> all(font->strokes);
    for (size_t i = 0; i < count; ++i) {
        font->glyphs[i].strokes = all.subspan(spans[i].first, spans[i].second);
        font->glyphs[i].width = in.byte(widths + i);
    }
    return font;
} catch (const std::bad_alloc&) {
    return nullptr;
}

std::unique_ptr<StrokedFont> loadStrokedFont(const std::string& path, int* error) {
    std::vector<uint8_t> bytes;
    // A font ends where its header says; a longer file's tail is not read.
    if (machine::readHostFile(path, kStrokedFontFileLimit, true, bytes) != machine::FileRead::ok) {
        *error = grFontNotFound;
        return nullptr;
    }
    auto font = parseStrokedFont(bytes.data(), bytes.size());
    *error = font ? grOk : grInvalidFont;
    return font;
}

}  // namespace bgi
