/*
 * Builds the whole file in one growing byte vector: a zero-padded 128-byte header, a 16-byte
 * stroke header, the offset and width tables, then the strokes of each glyph. Space for the
 * headers and tables is reserved as zeros first and patched later, so positions are kept as
 * indexes, which stay valid while the vector grows. Each failure sets the error text and returns
 * an empty vector, dropping what was built.
 */
#include "tools/chrfont/chr_file.h"

namespace chrfont {

namespace {

constexpr size_t kHeaderSize = 0x80;
constexpr size_t kStrokeHeaderSize = 16;
constexpr int kBaselineY = 9;  // Hershey y of the baseline

void putWord(std::vector<uint8_t>& out, size_t at, unsigned value) {
    out[at] = static_cast<uint8_t>(value);
    out[at + 1] = static_cast<uint8_t>(value >> 8);
}

// The range of a signed 7-bit number. putStroke masks without checking, so a computed value must
// pass here first or it would wrap, 64 turning into -64.
bool fits(int v) { return v >= -64 && v <= 63; }

// One stroke: op-code bits in bit 7 of each byte, 7-bit coordinates.
void putStroke(std::vector<uint8_t>& out, bool op1, bool op2, int x, int y) {
    out.push_back(static_cast<uint8_t>((op1 ? 0x80 : 0) | (x & 0x7F)));
    out.push_back(static_cast<uint8_t>((op2 ? 0x80 : 0) | (y & 0x7F)));
}

}  // namespace

std::vector<uint8_t> makeChrFile(const std::vector<HersheyGlyph>& glyphs, const FontMetrics& metrics,
                                 const std::string& description, std::string& error) {
    std::vector<uint8_t> out = {'P', 'K', 0x08, 0x08};
    out.insert(out.end(), description.begin(), description.end());
    out.push_back(0x1A);
    // The twelve bytes after the 1Ah must still fit below 80h, which leaves the description at
    // most 111 bytes.
    if (out.size() + 12 > kHeaderSize || metrics.name.size() != 4) {
        error = "description too long or font name not four letters";
        return {};
    }
    const size_t fields = out.size();
    out.resize(kHeaderSize, 0);
    putWord(out, fields, kHeaderSize);
    for (int i = 0; i < 4; ++i) out[fields + 2 + i] = static_cast<uint8_t>(metrics.name[i]);
    out[fields + 8] = 1;   // font version 1.0
    out[fields + 10] = 1;  // needs kernel version 1.0 or later

    const size_t n = glyphs.size();
    const size_t strokeHeader = out.size();
    out.resize(strokeHeader + kStrokeHeaderSize + 3 * n, 0);
    out[strokeHeader] = '+';
    putWord(out, strokeHeader + 1, static_cast<unsigned>(n));
    out[strokeHeader + 4] = static_cast<uint8_t>(metrics.firstChar);
    putWord(out, strokeHeader + 5, static_cast<unsigned>(kStrokeHeaderSize + 3 * n));
    out[strokeHeader + 8] = static_cast<uint8_t>(metrics.capitalTop);
    out[strokeHeader + 10] = static_cast<uint8_t>(metrics.descender);

    // Two bytes an offset, one a width: with 96 glyphs the widths start 192 bytes after the
    // offsets, and the strokes 16 + 288 = 304 bytes after the stroke header.
    const size_t offsets = strokeHeader + kStrokeHeaderSize, widths = offsets + 2 * n;
    const size_t strokeData = out.size();
    for (size_t i = 0; i < n; ++i) {
        const HersheyGlyph& g = glyphs[i];
        const int width = g.right - g.left;
        if (width < 0 || width > 255) {
            error = "glyph " + std::to_string(i) + ": width out of range";
            return {};
        }
        putWord(out, offsets + 2 * i, static_cast<unsigned>(out.size() - strokeData));
        out[widths + i] = static_cast<uint8_t>(width);
        for (const HersheyPoint& p : g.points) {
            // A point at y = 16 becomes -7, stored as 79h, or F9h with the pen down.
            const int x = p.x - g.left, y = kBaselineY - p.y;
            if (!fits(x) || !fits(y)) {
                error = "glyph " + std::to_string(i) + ": coordinate out of the 7-bit range";
                return {};
            }
            putStroke(out, true, p.penDown, x, y);
        }
        if (!fits(width)) {
            error = "glyph " + std::to_string(i) + ": advance out of the 7-bit range";
            return {};
        }
        putStroke(out, true, false, width, 0);  // the pen ends at the next origin
        putStroke(out, false, false, 0, 0);     // end of character
        // Tested after each glyph, so the offset stored for the next one is not cut to 16 bits.
        if (out.size() - strokeData > 0xFFFF) {
            error = "stroke data outgrows 16-bit offsets";
            return {};
        }
    }
    putWord(out, fields + 6, static_cast<unsigned>(out.size() - kHeaderSize));
    return out;
}

}  // namespace chrfont
