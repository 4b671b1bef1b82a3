// Flood fill: the 4-connected area around the seed up to pixels of the
// border colour, within the clipping rectangle, painted with the fill
// style.  Border pixels are found a byte at a time by colour compare; the
// area is found first and painted afterwards, so a fill pattern's own
// pixels never stop it.  The seeds waiting to be looked at are kept in the
// graphics buffer (setgraphbufsize), two 16-bit words each; when it is full
// the fill stops with grNoFloodMem and paints what it has found.
#include <cstring>
#include <utility>
#include <vector>

#include "bgi/graphics.h"
#include "bgi/kernel_state.h"
#include "bgi/spans.h"
#include "bgi/vga_pen.h"

using namespace bgi;

namespace {

class SeedStack {
public:
    SeedStack() : buffer_(static_cast<uint8_t*>(kernel().graphBuffer)), capacity_(kernel().graphBufferSize / 4) {}
    bool empty() const { return count_ == 0; }
    bool overflowed() const { return overflowed_; }
    void push(int x, int y) {
        if (count_ == capacity_) {
            overflowed_ = true;
            return;
        }
        const int16_t entry[2] = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
        std::memcpy(buffer_ + 4 * count_++, entry, 4);
    }
    std::pair<int, int> pop() {
        int16_t entry[2];
        std::memcpy(entry, buffer_ + 4 * --count_, 4);
        return {entry[0], entry[1]};
    }

private:
    uint8_t* buffer_;
    size_t capacity_;
    size_t count_ = 0;
    bool overflowed_ = false;
};

class FloodArea {
public:
    FloodArea(const Rect& clip, int border)
        : clip_(clip), width_(clip.right - clip.left + 1), height_(clip.bottom - clip.top + 1),
          state_(static_cast<size_t>(width_) * height_, kUnread), matcher_(border) {}

    // False when the seeds did not fit the graphics buffer.
    bool fill(int x, int y, SpanList& area) {
        SeedStack seeds;
        seeds.push(x, y);
        while (!seeds.empty() && !seeds.overflowed()) {
            auto [sx, sy] = seeds.pop();
            if (!open(sx, sy)) continue;
            int l = sx, r = sx;
            while (l > clip_.left && open(l - 1, sy)) --l;
            while (r < clip_.right && open(r + 1, sy)) ++r;
            for (int i = l; i <= r; ++i) at(i, sy) = kFilled;
            area.add(sy, l, r);
            for (int ny : {sy - 1, sy + 1}) {
                if (ny < clip_.top || ny > clip_.bottom) continue;
                for (int i = l; i <= r; ++i)
                    if (open(i, ny) && (i == l || !open(i - 1, ny))) seeds.push(i, ny);
            }
        }
        return !seeds.overflowed();
    }

private:
    enum : uint8_t { kUnread, kOpen, kBorder, kFilled };

    uint8_t& at(int x, int y) { return state_[static_cast<size_t>(y - clip_.top) * width_ + (x - clip_.left)]; }

    bool open(int x, int y) {
        if (at(x, y) == kUnread) readRow(y);
        return at(x, y) == kOpen;
    }

    void readRow(int y) {
        for (int b = clip_.left >> 3; b <= clip_.right >> 3; ++b) {
            const uint8_t border = matcher_.matches(static_cast<uint32_t>(y * kBytesPerRow + b));
            for (int bit = 0; bit < 8; ++bit) {
                const int x = b * 8 + bit;
                if (x >= clip_.left && x <= clip_.right) at(x, y) = (border & (0x80 >> bit)) ? kBorder : kOpen;
            }
        }
    }

    Rect clip_;
    int width_, height_;
    std::vector<uint8_t> state_;
    ColourMatcher matcher_;
};

}  // namespace

void floodfill(int x, int y, int border) {
    if (!ready()) return;
    const Rect clip = clipRect();
    x = toScreenX(x), y = toScreenY(y);
    if (clip.empty() || !clip.contains(x, y)) return;
    SpanList area(clip);
    {
        FloodArea flood(clip, border & kernel().maxColour);
        if (!flood.fill(x, y, area)) setResult(grNoFloodMem);
    }
    paintFill(area);
}
