// Text: the 8x8 ROM font scaled by whole pixels, and stroked fonts loaded
// when first selected (font_table.h says from where).
//
// Justification refers to the screen's axes in both directions.  Bitmap
// text is a box (8n high, 8n per character long) placed by it: LEFT, CENTER
// and RIGHT put the box's left edge, middle or right edge at x, TOP, CENTER
// and BOTTOM its top edge, middle or bottom edge (exclusive) at y.  Stroked
// text places its pen and baseline: horizontally LEFT/CENTER/RIGHT start at
// x, x - width / 2, x - width and BOTTOM/CENTER/TOP put the baseline at y,
// y + height / 2, y + height; vertical text is the same turned a quarter
// turn counter-clockwise (it reads upward, the glyph tops face left).
// Text is clipped pixel by pixel like any other drawing, and stroked glyphs
// are drawn with solid lines one pixel wide.  A stroked text's width is the
// sum of its advances times the size factor, truncated once; glyph points
// are placed from the running sum of advances, so the pieces add up to it.
#include <cstring>
#include <vector>

#include "bgi/font_table.h"
#include "bgi/int_math.h"
#include "bgi/graphics.h"
#include "bgi/kernel_state.h"
#include "bgi/line_drawer.h"
#include "bgi/spans.h"

using namespace bgi;

namespace {

// Stroked character sizes 1..10 as multiplier / divisor.
constexpr int kSizeFactors[11][2] = {{1, 1}, {3, 5}, {2, 3}, {3, 4}, {1, 1}, {4, 3},
                                     {5, 3}, {2, 1}, {5, 2}, {3, 1}, {4, 1}};

struct Scale {
    int multX, divX, multY, divY;
};


// u x mult / div, rounded half up, in the 16-bit coordinate range however
// large setusercharsize's factors are.
int scaled(int64_t u, int mult, int div) { return clamp16(floorDiv(2 * u * mult + div, 2 * int64_t{div})); }

const StrokedFont* strokedFont() {
    const KernelState& k = kernel();
    return k.text.font == DEFAULT_FONT ? nullptr : k.fonts[k.text.font].get();
}

Scale strokedScale() {
    const TextSettings& t = kernel().text;
    if (t.charSize == USER_CHAR_SIZE) return {t.multX, t.divX, t.multY, t.divY};
    const int* f = kSizeFactors[t.charSize];
    return {f[0], f[1], f[0], f[1]};
}

// Glyph coordinates scaled once per size: a stroke point (x, y) lies at
// u = advance + x font units along the text and y across it, placed at
// floor((2u x mult + div) / 2div), which is summed from the pen's place
// (q, r) and x's share, tabled for the coordinates a .CHR file can hold.
struct ScaleTables {
    static constexpr int kLow = -64, kHigh = 63;  // 7-bit signed coordinates
    Scale scale{0, 0, 0, 0};
    int across[kHigh - kLow + 1];
    int64_t alongQ[kHigh - kLow + 1], alongR[kHigh - kLow + 1];

    void build(const Scale& s) {
        scale = s;
        const int64_t twoDiv = 2 * int64_t{s.divX};
        for (int v = kLow; v <= kHigh; ++v) {
            across[v - kLow] = scaled(v, s.multY, s.divY);
            const int64_t n = 2 * int64_t{v} * s.multX + s.divX;
            alongQ[v - kLow] = floorDiv(n, twoDiv);
            alongR[v - kLow] = n - alongQ[v - kLow] * twoDiv;
        }
    }
    int acrossAt(int y) const {
        return y >= kLow && y <= kHigh ? across[y - kLow] : scaled(y, scale.multY, scale.divY);
    }
    int64_t alongAt(int x, int64_t q, int64_t r) const {
        const int64_t twoDiv = 2 * int64_t{scale.divX};
        if (x < kLow || x > kHigh) return floorDiv(q * twoDiv + r + 2 * int64_t{x} * scale.multX + scale.divX, twoDiv);
        return q + alongQ[x - kLow] + (r + alongR[x - kLow] >= twoDiv ? 1 : 0);
    }
};

const ScaleTables& scaleTables(const Scale& s) {
    static ScaleTables tables;
    const Scale& t = tables.scale;
    if (t.multX != s.multX || t.divX != s.divX || t.multY != s.multY || t.divY != s.divY) tables.build(s);
    return tables;
}

int bitmapSize() {
    const int size = kernel().text.charSize;
    return size < 1 ? 1 : size;
}

// Font units along a text are counted up to this, where any factor has
// already taken the text past the 16-bit range, so scaling cannot overflow.
constexpr int64_t kUnitsCap = int64_t{1} << 31;

int64_t strokedUnits(const StrokedFont& font, const char* s) {
    int64_t units = 0;
    for (; *s && units < kUnitsCap; ++s)
        if (const StrokedGlyph* g = font.glyph(static_cast<unsigned char>(*s))) units += g->width;
    return units;
}

int justified(int option, int centreOption, int farOption, int extent) {
    return option == centreOption ? extent / 2 : option == farOption ? extent : 0;
}

void drawBitmap(const char* s, int x, int y) {
    const KernelState& k = kernel();
    if (k.bitmapFont == nullptr) return;
    const int n = bitmapSize(), cell = 8 * n;
    const int len = static_cast<int>(std::strlen(s));
    const int length = cell * len;
    const bool vertical = k.text.direction == VERT_DIR;
    const int boxWidth = vertical ? cell : length, boxHeight = vertical ? length : cell;
    const int left = x - justified(k.text.horiz, CENTER_TEXT, RIGHT_TEXT, boxWidth);
    const int top = y - justified(k.text.vert, CENTER_TEXT, BOTTOM_TEXT, boxHeight);
    SpanList area(clipRect());
    for (int i = 0; i < len; ++i) {
        const uint8_t* glyph = k.bitmapFont + 8 * static_cast<unsigned char>(s[i]);
        // Rows of the glyph as they lie on the screen: glyph rows across
        // horizontal text, glyph columns (last first) across vertical text.
        for (int line = 0; line < 8; ++line) {
            uint8_t bits = 0;
            if (!vertical) bits = glyph[line];
            else
                for (int gy = 0; gy < 8; ++gy) bits |= ((glyph[gy] >> (line)) & 1) << (7 - gy);
            const int rowTop = vertical ? top + (len - 1 - i) * cell + line * n : top + line * n;
            const int cellLeft = vertical ? left : left + i * cell;
            for (int b = 0; b < 8;) {
                if (!(bits & (0x80 >> b))) {
                    ++b;
                    continue;
                }
                int e = b;
                while (e + 1 < 8 && (bits & (0x80 >> (e + 1)))) ++e;
                for (int r = 0; r < n; ++r) area.add(rowTop + r, cellLeft + b * n, cellLeft + (e + 1) * n - 1);
                b = e + 1;
            }
        }
    }
    paintSolid(area, k.colour);
}

void drawStroked(const StrokedFont& font, const char* s, int x, int y) {
    const KernelState& k = kernel();
    const Scale sc = strokedScale();
    const int width = textwidth(s), height = textheight(s);
    const bool vertical = k.text.direction == VERT_DIR;
    // Pen start along the text and baseline across it.
    int along, base;
    if (!vertical) {
        along = x - justified(k.text.horiz, CENTER_TEXT, RIGHT_TEXT, width);
        base = y + justified(k.text.vert, CENTER_TEXT, TOP_TEXT, height);
    } else {
        along = y + justified(k.text.vert, CENTER_TEXT, TOP_TEXT, width);
        base = x + justified(k.text.horiz, CENTER_TEXT, LEFT_TEXT, height);
    }
    const ScaleTables& t = scaleTables(sc);
    // The pen's place along the text: 2 x advance x multX = q x 2divX + r.
    int64_t q = 0, r = 0;
    const int64_t twoDiv = 2 * int64_t{sc.divX};
    auto point = [&](int gx, int gy) {
        const int a = clamp16(t.alongAt(gx, q, r)), b = t.acrossAt(gy);
        return vertical ? std::pair{base - b, along - a} : std::pair{along + a, base - b};
    };
    LineDrawer pen({k.colour, 0xFFFF, 1, VgaPen::Op::Replace}, clipRect());
    // Strokes wholly inside the clip wait to go to the pen together; one
    // that is not sends those before it first.
    static std::vector<machine::PenWalk> inside;
    inside.clear();
    auto send = [&] {
        if (!inside.empty()) pen.drawInside(inside.data(), static_cast<int>(inside.size()));
        inside.clear();
    };
    int64_t advance = 0;
    for (; *s && advance < kUnitsCap; ++s) {
        const StrokedGlyph* g = font.glyph(static_cast<unsigned char>(*s));
        if (g == nullptr) continue;
        auto at = point(0, 0);
        bool atInside = pen.inside(at.first, at.second);
        for (const Stroke& st : g->strokes) {
            const auto next = point(st.x, st.y);
            const bool nextInside = pen.inside(next.first, next.second);
            if (st.draw) {
                if (atInside && nextInside) {
                    inside.push_back(LineDrawer::walkBetween(at.first, at.second, next.first, next.second));
                } else {
                    send();
                    pen.draw(at.first, at.second, next.first, next.second);
                }
            }
            at = next;
            atInside = nextInside;
        }
        advance += g->width;
        r += 2 * int64_t{g->width} * sc.multX;
        q += floorDiv(r, twoDiv);
        r -= floorDiv(r, twoDiv) * twoDiv;
    }
    send();
}

void drawText(const char* s, int x, int y) {
    if (const StrokedFont* font = strokedFont()) drawStroked(*font, s, toScreenX(x), toScreenY(y));
    else drawBitmap(s, toScreenX(x), toScreenY(y));
}

}  // namespace

void settextstyle(int font, int direction, int charsize) {
    if (!fontNumberKnown(font)) {
        setResult(grInvalidFontNum);
        return;
    }
    if ((direction != HORIZ_DIR && direction != VERT_DIR) || charsize < 0) {
        setResult(grError);
        return;
    }
    KernelState& k = kernel();
    k.text.direction = direction;
    k.text.charSize = charsize > 10 ? 10 : charsize;
    k.text.font = font;
    if (font == DEFAULT_FONT || k.fonts[font]) return;
    int error = grOk;
    k.fonts[font] = loadFont(font, &error);
    if (!k.fonts[font]) {
        setResult(error);
        k.text.font = DEFAULT_FONT;
    }
}

void settextjustify(int horiz, int vert) {
    if (horiz < LEFT_TEXT || horiz > RIGHT_TEXT || vert < BOTTOM_TEXT || vert > TOP_TEXT) {
        setResult(grError);
        return;
    }
    kernel().text.horiz = horiz;
    kernel().text.vert = vert;
}

void setusercharsize(int multx, int divx, int multy, int divy) {
    if (multx <= 0 || divx <= 0 || multy <= 0 || divy <= 0) {
        setResult(grError);
        return;
    }
    TextSettings& t = kernel().text;
    t.multX = multx, t.divX = divx, t.multY = multy, t.divY = divy;
}

void gettextsettings(textsettingstype* texttypeinfo) {
    if (texttypeinfo == nullptr) return;
    const TextSettings& t = kernel().text;
    *texttypeinfo = {t.font, t.direction, t.charSize, t.horiz, t.vert};
}

int textwidth(const char* textstring) {
    if (textstring == nullptr) return 0;
    if (const StrokedFont* font = strokedFont()) {
        const Scale sc = strokedScale();
        return clamp16(strokedUnits(*font, textstring) * sc.multX / sc.divX);
    }
    return clamp16(int64_t{8} * bitmapSize() * static_cast<int64_t>(std::strlen(textstring)));
}

int textheight(const char* textstring) {
    if (textstring == nullptr) return 0;
    if (const StrokedFont* font = strokedFont()) {
        const Scale sc = strokedScale();
        return clamp16(int64_t{font->capitalTop - font->descender} * sc.multY / sc.divY);
    }
    return 8 * bitmapSize();
}

void outtextxy(int x, int y, const char* textstring) {
    if (!ready() || textstring == nullptr) return;
    drawText(textstring, x, y);
}

void outtext(const char* textstring) {
    if (!ready() || textstring == nullptr) return;
    KernelState& k = kernel();
    drawText(textstring, k.cpX, k.cpY);
    if (k.text.direction == HORIZ_DIR && k.text.horiz == LEFT_TEXT) moveto(k.cpX + textwidth(textstring), k.cpY);
}
