// Turning what the monitor shows into pixels: text memory through the ROM
// font of the mode with the hardware cursor, or the four planes.  Colours
// come from a table built from paletteColour, renewed whenever every line
// is marked changed; the planar conversion looks up two pixels at a time.
#include <cstring>
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

#include "machine/bios.h"
#include "machine/detail.h"
#include "machine/palette_internal.h"
#include "machine/shown_text.h"
#include "machine/video_state.h"

namespace machine {

namespace {

// Nibble i (pixel i from the left) of entry v of plane p's table is bit
// 7 - i of v shifted to bit p, so that the four planes' entries ORed give
// in byte k the colours of pixels 2k (low nibble) and 2k + 1.
constexpr struct NibbleSpread {
    uint32_t word[4][256];
    constexpr NibbleSpread() : word{} {
        for (int p = 0; p < 4; ++p)
            for (int v = 0; v < 256; ++v)
                for (int i = 0; i < 8; ++i)
                    if (v & (0x80 >> i)) word[p][v] |= uint32_t{1} << (4 * i + p);
    }
} kNibbles;

// Colours now shown, one by one and as pixel pairs (first pixel in the low
// half, which is the lower address).
struct ColourTable {
    uint32_t colour[16];
    uint64_t pair[256];
    void build() {
        for (int i = 0; i < 16; ++i) colour[i] = paletteColour(i);
        for (int v = 0; v < 256; ++v) pair[v] = colour[v & 15] | uint64_t{colour[v >> 4]} << 32;
    }
};
ColourTable colours;

// The text screen as the monitor last showed it, to notice direct writes.
uint16_t shownText[detail::kTextCells];

// What the last changed-lines conversion put into its frame.
struct Converted {
    const uint32_t* pixels = nullptr;
    int height = 0;
    uint16_t text[detail::kTextCells];
    int cursorCell = -1;
    uint32_t cursorLines = 0;
};
Converted converted;

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Byte i (pixel i from the left) of entry v is bit 7 - i of v.
constexpr struct ByteSpread {
    uint64_t bytes[256];
    constexpr ByteSpread() : bytes{} {
        for (int v = 0; v < 256; ++v)
            for (int i = 0; i < 8; ++i)
                if (v & (0x80 >> i)) bytes[v] |= uint64_t{1} << (8 * i);
    }
} kBytes;

// Eight pixels a time where the processor has AVX2: their colour numbers
// widened to eight words pick from the table's two halves, and bit 3
// chooses between them.  For the bytes where the planes wrap round.
__attribute__((target("avx2"))) inline void eightPixelsWide(uint32_t o, uint32_t* out, __m256i low, __m256i high) {
    const auto& v = detail::vga;
    const uint64_t index = kBytes.bytes[v.planes[0][o]] | kBytes.bytes[v.planes[1][o]] << 1 |
                           kBytes.bytes[v.planes[2][o]] << 2 | kBytes.bytes[v.planes[3][o]] << 3;
    const __m256i i = _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(static_cast<long long>(index)));
    const __m256 a = _mm256_castsi256_ps(_mm256_permutevar8x32_epi32(low, i));
    const __m256 b = _mm256_castsi256_ps(_mm256_permutevar8x32_epi32(high, i));
    const __m256 pick = _mm256_castsi256_ps(_mm256_slli_epi32(i, 28));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_castps_si256(_mm256_blendv_ps(a, b, pick)));
}

// Thirty-two pixels a time: four bytes of each plane spread to a byte per
// pixel and ORed into colour numbers; each byte of the colours then comes
// from a 16-entry byte table, and the four byte vectors are interleaved
// into pixels.  The colour numbers lie in the order the interleave within
// each 128-bit half puts out as stores: byte b of half h is pixel
// 8 x (b / 4) + 4h + b % 4, so that each group of four bytes of the four
// tables makes eight pixels in order, no lane crossing needed.
__attribute__((target("avx2"))) void renderPlaneLinesWide(Frame& frame, int first, int last) {
    const auto& v = detail::vga;
    const uint32_t start = static_cast<uint32_t>(detail::displayStart());
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(colours.colour));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(colours.colour + 8));
    alignas(16) uint8_t tables[4][16];
    for (int c = 0; c < 16; ++c)
        for (int k = 0; k < 4; ++k) tables[k][c] = static_cast<uint8_t>(colours.colour[c] >> (8 * k));
    __m256i table[4];
    for (int k = 0; k < 4; ++k)
        table[k] = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(tables[k])));
    // Pixel 8 x (b / 4) + 4h + b % 4 takes plane byte b / 4 and its bit
    // 7 - (4h + b % 4).
    const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2,
                                            2, 2, 3, 3, 3, 3);
    const __m256i bits = _mm256_setr_epi32(0x10204080, 0x10204080, 0x10204080, 0x10204080, 0x01020408, 0x01020408,
                                           0x01020408, 0x01020408);
    for (int y = first; y <= last; ++y) {
        uint32_t offset = start + static_cast<uint32_t>(y) * detail::kColumns;
        uint32_t* out = frame.pixels.data() + static_cast<size_t>(y) * frame.width;
        for (int xb = 0; xb < detail::kColumns; xb += 4, offset += 4, out += 32) {
            const uint32_t o = offset & (detail::kPlaneSize - 1);
            if (o + 4 > detail::kPlaneSize) {
                for (int k = 0; k < 4; ++k)
                    eightPixelsWide((o + static_cast<uint32_t>(k)) & (detail::kPlaneSize - 1), out + 8 * k, low, high);
                continue;
            }
            __m256i index = _mm256_setzero_si256();
            for (int p = 0; p < 4; ++p) {
                uint32_t four;
                std::memcpy(&four, v.planes[p] + o, 4);
                const __m256i bytes = _mm256_shuffle_epi8(_mm256_set1_epi32(static_cast<int>(four)), spread);
                const __m256i set = _mm256_cmpeq_epi8(_mm256_and_si256(bytes, bits), bits);
                index = _mm256_or_si256(index, _mm256_and_si256(set, _mm256_set1_epi8(static_cast<char>(1 << p))));
            }
            const __m256i b0 = _mm256_shuffle_epi8(table[0], index), b1 = _mm256_shuffle_epi8(table[1], index);
            const __m256i b2 = _mm256_shuffle_epi8(table[2], index), b3 = _mm256_shuffle_epi8(table[3], index);
            const __m256i lo01 = _mm256_unpacklo_epi8(b0, b1), hi01 = _mm256_unpackhi_epi8(b0, b1);
            const __m256i lo23 = _mm256_unpacklo_epi8(b2, b3), hi23 = _mm256_unpackhi_epi8(b2, b3);
            auto* dst = reinterpret_cast<__m256i*>(out);
            _mm256_storeu_si256(dst, _mm256_unpacklo_epi16(lo01, lo23));
            _mm256_storeu_si256(dst + 1, _mm256_unpackhi_epi16(lo01, lo23));
            _mm256_storeu_si256(dst + 2, _mm256_unpacklo_epi16(hi01, hi23));
            _mm256_storeu_si256(dst + 3, _mm256_unpackhi_epi16(hi01, hi23));
        }
    }
}

#else
void renderPlaneLinesWide(Frame&, int, int) {}
#endif

void renderPlaneLines(Frame& frame, int first, int last) {
    if (detail::wideFrameConversion) {
        renderPlaneLinesWide(frame, first, last);
        return;
    }
    const auto& v = detail::vga;
    const uint32_t start = static_cast<uint32_t>(detail::displayStart());
    for (int y = first; y <= last; ++y) {
        uint32_t offset = start + static_cast<uint32_t>(y) * detail::kColumns;
        uint32_t* out = frame.pixels.data() + static_cast<size_t>(y) * frame.width;
        for (int xb = 0; xb < detail::kColumns; ++xb, ++offset, out += 8) {
            const uint32_t o = offset & (detail::kPlaneSize - 1);
            const uint32_t index = kNibbles.word[0][v.planes[0][o]] | kNibbles.word[1][v.planes[1][o]] |
                                   kNibbles.word[2][v.planes[2][o]] | kNibbles.word[3][v.planes[3][o]];
            const uint64_t pairs[4] = {colours.pair[index & 0xFF], colours.pair[(index >> 8) & 0xFF],
                                       colours.pair[(index >> 16) & 0xFF], colours.pair[index >> 24]};
            std::memcpy(out, pairs, sizeof pairs);
        }
    }
}

struct CellColours {
    uint32_t fg, bg;
    bool underline;
};

// Monochrome attributes: reverse (x111 0000 pattern 70h), invisible (no
// foreground and background bits), otherwise normal or bright, underlined
// when the foreground is 1.  Bit 7 is a bright background, as in colour.
CellColours monochromeColours(uint8_t a) {
    const uint32_t black = colours.colour[0], normal = colours.colour[7], bright = colours.colour[15];
    if ((a & 0x77) == 0x70) return {black, (a & 0x80) ? bright : normal, false};
    if ((a & 0x77) == 0x00) return {black, black, false};
    return {(a & 0x08) ? bright : normal, black, (a & 0x07) == 0x01};
}

// Scan lines of its cell that show the cursor (bit y for line y), 0 when
// it is off: bit 5 of the start line turns it off, as does start > end on
// a VGA (other cards wrap round).
uint32_t cursorLines() {
    const uint8_t startLine = detail::vga.crtc[0x0A], endLine = detail::vga.crtc[0x0B] & 0x1F;
    if (startLine & 0x20) return 0;
    uint32_t lines = 0;
    const int s = startLine & 0x1F, e = endLine;
    for (int y = 0; y < detail::bios.cellHeight; ++y) {
        const bool in = s <= e ? (y >= s && y <= e) : detail::bios.adapter != Adapter::VGA && (y >= s || y <= e);
        if (in) lines |= 1u << y;
    }
    return lines;
}

int cursorCell() { return detail::cursorOffset() - detail::displayStart(); }

// Text rows first..last (cell rows, not scan lines).
void renderTextRows(Frame& frame, int first, int last) {
    const int h = detail::bios.cellHeight;
    const bool mono = detail::bios.mode == 7;
    const uint8_t* font = romFont(h);
    const int start = detail::displayStart();
    const uint32_t lines = cursorLines();
    const int cursor = cursorCell();
    // With blinking on, attribute bit 7 blinks instead of brightening.
    const uint8_t background = detail::blinkEnabled() ? 0x07 : 0x0F;

    for (int row = first; row <= last; ++row) {
        for (int col = 0; col < detail::kColumns; ++col) {
            const int cellIndex = row * detail::kColumns + col;
            const uint16_t cell = detail::vga.text[(start + cellIndex) & (detail::kTextCells - 1)];
            const uint8_t ch = cell & 0xFF, attr = cell >> 8;
            const CellColours c = mono ? monochromeColours(attr)
                                       : CellColours{colours.colour[attr & 0x0F], colours.colour[(attr >> 4) & background],
                                                     false};
            const uint8_t* glyph = font + ch * h;
            const bool cursorHere = cellIndex == cursor;
            uint32_t* out = frame.pixels.data() + static_cast<size_t>(row) * h * 640 + col * 8;
            for (int y = 0; y < h; ++y, out += 640) {
                uint8_t bits = glyph[y];
                if (c.underline && y == h - 1) bits = 0xFF;
                if (cursorHere && (lines >> y & 1)) bits = 0xFF;
                for (int i = 0; i < 8; ++i) out[i] = (bits & (0x80 >> i)) ? c.fg : c.bg;
            }
        }
    }
}

void sizeFrame(Frame& frame) {
    frame.width = 640;
    frame.height = detail::frameHeight();
    frame.pixels.resize(static_cast<size_t>(frame.width) * frame.height);
}

void forgetPlaneChanges() {
    detail::vga.dirtyLo = detail::kPlaneSize;
    detail::vga.dirtyHi = 0;
}

// Shown scan lines holding plane bytes dirtyLo..dirtyHi - 1.
LineSpan changedPlaneLines(int height) {
    const auto& v = detail::vga;
    if (v.dirtyLo >= v.dirtyHi) return {};
    const uint32_t start = static_cast<uint32_t>(detail::displayStart());
    const uint32_t lo = (v.dirtyLo - start) & (detail::kPlaneSize - 1);
    const uint32_t hi = (v.dirtyHi - 1 - start) & (detail::kPlaneSize - 1);
    if (lo > hi) return {0, height - 1};  // the range wraps past the display start
    const int first = static_cast<int>(lo / detail::kColumns), last = static_cast<int>(hi / detail::kColumns);
    if (first >= height) return {};
    return {first, last < height ? last : height - 1};
}

// Cell rows whose cells differ from the converted copy, and the rows the
// cursor left and entered.
LineSpan changedTextRows() {
    const int rows = detail::bios.rows;
    const int start = detail::displayStart();
    int first = rows, last = -1;
    auto take = [&](int row) {
        if (row < 0 || row >= rows) return;
        if (row < first) first = row;
        if (row > last) last = row;
    };
    for (int row = 0; row < rows; ++row) {
        const int index = (start + row * detail::kColumns) & (detail::kTextCells - 1);
        const uint16_t* now = detail::vga.text + index;
        uint16_t* was = converted.text + index;
        if (index + detail::kColumns <= detail::kTextCells) {
            if (std::memcmp(now, was, detail::kColumns * sizeof *now) == 0) continue;
            std::memcpy(was, now, detail::kColumns * sizeof *now);
        } else {
            bool same = true;
            for (int col = 0; col < detail::kColumns; ++col) {
                const int i = (index + col) & (detail::kTextCells - 1);
                same &= detail::vga.text[i] == converted.text[i];
                converted.text[i] = detail::vga.text[i];
            }
            if (same) continue;
        }
        take(row);
    }
    const int cell = cursorCell();
    const uint32_t lines = cursorLines();
    if (cell != converted.cursorCell || lines != converted.cursorLines) {
        if (converted.cursorLines) take(converted.cursorCell / detail::kColumns);
        if (lines && cell >= 0) take(cell / detail::kColumns);
        converted.cursorCell = cell;
        converted.cursorLines = lines;
    }
    return {first, last};
}

void rememberText() {
    std::memcpy(converted.text, detail::vga.text, sizeof converted.text);
    converted.cursorCell = cursorCell();
    converted.cursorLines = cursorLines();
}

}  // namespace

// The cursor as the renderer draws it, for hosts that show text cells.
ShownTextState shownTextState() {
    ShownTextState s;
    s.graphics = detail::bios.graphics;
    s.monochrome = detail::bios.mode == 7;
    s.blinking = detail::blinkEnabled();
    s.cellHeight = detail::bios.cellHeight;
    const uint32_t lines = cursorLines();
    const int cell = cursorCell();
    if (!s.graphics && lines != 0 && cell >= 0 && cell < detail::bios.rows * detail::kColumns) {
        s.cursorVisible = true;
        s.cursorRow = cell / detail::kColumns;
        s.cursorColumn = cell % detail::kColumns;
        int first = 0;
        while (!(lines >> first & 1)) ++first;
        int last = 31;
        while (!(lines >> last & 1)) --last;
        s.cursorFirstLine = first;
        s.cursorLastLine = last;
    }
    return s;
}

void renderFrame(Frame& frame) {
    colours.build();
    sizeFrame(frame);
    if (detail::bios.graphics) renderPlaneLines(frame, 0, frame.height - 1);
    else renderTextRows(frame, 0, detail::bios.rows - 1);
}

LineSpan renderChangedLines(Frame& frame) {
    auto& v = detail::vga;
    const bool whole = v.allLinesDirty || converted.pixels == nullptr || converted.pixels != frame.pixels.data() ||
                       frame.width != 640 || converted.height != detail::frameHeight() ||
                       frame.height != detail::frameHeight();
    if (whole) {
        colours.build();
        sizeFrame(frame);
        v.allLinesDirty = false;
        forgetPlaneChanges();
        converted.pixels = frame.pixels.data();
        converted.height = frame.height;
        if (detail::bios.graphics) renderPlaneLines(frame, 0, frame.height - 1);
        else {
            rememberText();
            renderTextRows(frame, 0, detail::bios.rows - 1);
        }
        return {0, frame.height - 1};
    }
    if (detail::bios.graphics) {
        const LineSpan lines = changedPlaneLines(frame.height);
        forgetPlaneChanges();
        if (!lines.empty()) renderPlaneLines(frame, lines.first, lines.last);
        return lines;
    }
    forgetPlaneChanges();
    const LineSpan rows = changedTextRows();
    if (rows.empty()) return {};
    renderTextRows(frame, rows.first, rows.last);
    const int h = detail::bios.cellHeight;
    return {rows.first * h, rows.last * h + h - 1};
}

void markAllLinesChanged() {
    detail::vga.allLinesDirty = true;
    detail::vga.frameChanged = true;
}

bool takeFrameChanged() {
    bool changed = detail::vga.frameChanged;
    detail::vga.frameChanged = false;
    if (!detail::bios.graphics) {
        // Text memory is written directly, so compare what is on the screen.
        const int start = detail::displayStart();
        const int cells = detail::bios.rows * detail::kColumns;
        for (int i = 0; i < cells; ++i) {
            int index = (start + i) & (detail::kTextCells - 1);
            if (shownText[index] != detail::vga.text[index]) {
                shownText[index] = detail::vga.text[index];
                changed = true;
            }
        }
    }
    return changed;
}

namespace detail {

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
bool wideFrameConversion = __builtin_cpu_supports("avx2");
#else
bool wideFrameConversion = false;
#endif

// Graphics pictures come from the planes; a change of unknown place counts
// for every line.  Text pictures are compared cell by cell anyway.
void markFrameChanged() {
    vga.frameChanged = true;
    if (bios.graphics) vga.allLinesDirty = true;
}

void markPlaneBytesChanged(uint32_t first, uint32_t last) {
    vga.frameChanged = true;
    first &= kPlaneSize - 1;
    last &= kPlaneSize - 1;
    if (first > last) first = 0, last = kPlaneSize - 1;
    markPlaneByteChanged(first);
    markPlaneByteChanged(last);
}

}  // namespace detail

}  // namespace machine
