// The .CHR reader.  Every offset and count in the file is checked against
// its size before it is followed, so a damaged file is rejected, never read
// past its end.
#include "bgi/stroked_font.h"

#include <fstream>
#include <iterator>

#include "bgi/graphics.h"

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

// Reads the strokes starting at `offset` up to the end code.
bool readGlyph(const Reader& in, size_t offset, StrokedGlyph& glyph) {
    for (;;) {
        if (!in.has(offset, 2)) return false;
        const uint8_t a = in.byte(offset), b = in.byte(offset + 1);
        offset += 2;
        const bool opA = a & 0x80, opB = b & 0x80;
        if (!opA && !opB) return true;  // end of character
        if (!opA) continue;             // (0, 1): scan marker, nothing to draw
        glyph.strokes.push_back({coordinate(a), coordinate(b), opB});
    }
}

}  // namespace

std::unique_ptr<StrokedFont> parseStrokedFont(const uint8_t* data, size_t size) {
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

    font->glyphs.resize(count);
    for (size_t i = 0; i < count; ++i) {
        StrokedGlyph& glyph = font->glyphs[i];
        glyph.width = in.byte(widths + i);
        if (!readGlyph(in, strokeData + in.word(offsets + 2 * i), glyph)) return nullptr;
    }
    return font;
}

std::unique_ptr<StrokedFont> loadStrokedFont(const std::string& path, int* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        *error = grFontNotFound;
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        *error = grFontNotFound;
        return nullptr;
    }
    auto font = parseStrokedFont(bytes.data(), bytes.size());
    *error = font ? grOk : grInvalidFont;
    return font;
}

}  // namespace bgi
