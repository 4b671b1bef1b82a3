// Flood fill: the 4-connected area around the seed up to pixels of the
// border colour, within the clipping rectangle, painted with the fill
// style.  Border pixels are found a row at a time by colour compare; the
// area is found first and painted afterwards, so a fill pattern's own
// pixels never stop it.
//
// The area is found by runs: each row read keeps, a bit per pixel as on
// the screen, the pixels still open and those found.  An open pixel next
// to a found one belongs to the area, so a row waiting to be looked at
// needs only the columns where that may be; a row has at most one such
// span waiting, and a new one for the same row widens it.  The waiting
// spans are kept in the graphics buffer (setgraphbufsize), three 16-bit
// words each; when it is full the fill stops with grNoFloodMem and paints
// what it has found.
#include <bit>
#include <cstring>
#include <vector>

#include "bgi/graphics.h"
#include "bgi/kernel_state.h"
#include "bgi/spans.h"
#include "bgi/vga_pen.h"
#include "machine/vga_runs.h"

using namespace bgi;

namespace {

// Rows waiting to be looked at, each with the columns lo..hi, as a stack
// in the graphics buffer.  `slot` finds a row's entry to widen it.
class WaitingSpans {
public:
    WaitingSpans(int top, int rows)
        : buffer_(static_cast<uint8_t*>(kernel().graphBuffer)), capacity_(kernel().graphBufferSize / kEntry),
          top_(top), slot_(static_cast<size_t>(rows), -1) {}
    bool empty() const { return count_ == 0; }
    bool overflowed() const { return overflowed_; }
    void add(int y, int lo, int hi) {
        int16_t entry[3];
        int& slot = slot_[static_cast<size_t>(y - top_)];
        if (slot >= 0) {
            std::memcpy(entry, at(slot), sizeof entry);
            if (lo < entry[1]) entry[1] = static_cast<int16_t>(lo);
            if (hi > entry[2]) entry[2] = static_cast<int16_t>(hi);
            std::memcpy(at(slot), entry, sizeof entry);
            return;
        }
        if (count_ == capacity_) {
            overflowed_ = true;
            return;
        }
        entry[0] = static_cast<int16_t>(y), entry[1] = static_cast<int16_t>(lo), entry[2] = static_cast<int16_t>(hi);
        slot = static_cast<int>(count_);
        std::memcpy(at(count_++), entry, sizeof entry);
    }
    void take(int& y, int& lo, int& hi) {
        int16_t entry[3];
        std::memcpy(entry, at(--count_), sizeof entry);
        y = entry[0], lo = entry[1], hi = entry[2];
        slot_[static_cast<size_t>(y - top_)] = -1;
    }

private:
    static constexpr size_t kEntry = 6;
    uint8_t* at(size_t i) { return buffer_ + kEntry * i; }

    uint8_t* buffer_;
    size_t capacity_;
    size_t count_ = 0;
    bool overflowed_ = false;
    int top_;
    std::vector<int> slot_;
};

// Per row read: the open pixels (in the clip, not the border colour, not
// found yet) and the found ones, bytes of the screen row from the clip's
// first byte column.  Bit 7 - (x & 7) of a byte is pixel x, as on the
// screen.
class FloodArea {
public:
    FloodArea(const Rect& clip, int border)
        : clip_(clip), firstByte_(clip.left >> 3), bytes_((clip.right >> 3) - firstByte_ + 1),
          stride_((bytes_ + 7) & ~7), rowOf_(static_cast<size_t>(clip.bottom - clip.top + 1), -1), matcher_(border) {
        pool_.reserve(static_cast<size_t>(stride_) * 2 * 64);
    }

    // False when the waiting spans did not fit the graphics buffer.
    bool fill(int x, int y) {
        WaitingSpans waiting(clip_.top, clip_.bottom - clip_.top + 1);
        waiting.add(y, x, x);
        bool seed = true;  // the seed itself needs no found neighbour
        while (!waiting.empty() && !waiting.overflowed()) {
            int row, lo, hi;
            waiting.take(row, lo, hi);
            lookAt(row, lo, hi, seed, waiting);
            seed = false;
        }
        return !waiting.overflowed();
    }

    // The found pixels, row by row from the top, as spans.
    void addTo(SpanList& area) const {
        for (int y = clip_.top; y <= clip_.bottom; ++y) {
            const int index = rowOf_[static_cast<size_t>(y - clip_.top)];
            if (index < 0) continue;
            const uint8_t* found = foundBits(index);
            int x = clip_.left;
            while (x <= clip_.right) {
                x = nextWith(found, x, true);
                if (x > clip_.right) break;
                const int end = nextWith(found, x, false);
                area.add(y, x, end - 1);
                x = end;
            }
        }
    }

private:
    // Each row's bytes are padded with clear bytes to whole 64-bit words,
    // which the searches below go by.
    uint8_t* openBits(int index) { return pool_.data() + static_cast<size_t>(index) * 2 * stride_; }
    uint8_t* foundBits(int index) { return openBits(index) + stride_; }
    const uint8_t* foundBits(int index) const {
        return pool_.data() + static_cast<size_t>(index) * 2 * stride_ + stride_;
    }
    static uint64_t word(const uint8_t* bytes) {
        uint64_t w;
        std::memcpy(&w, bytes, 8);
        return w;
    }
    // The byte of a nonzero word that comes first, or last, in memory.
    static int firstByteIn(uint64_t w) {
        return std::endian::native == std::endian::little ? std::countr_zero(w) / 8 : std::countl_zero(w) / 8;
    }
    static int lastByteIn(uint64_t w) {
        return std::endian::native == std::endian::little ? 7 - std::countl_zero(w) / 8 : 7 - std::countr_zero(w) / 8;
    }

    // The row's index in the pool, read from the screen the first time.
    int row(int y) {
        int& index = rowOf_[static_cast<size_t>(y - clip_.top)];
        if (index >= 0) return index;
        index = static_cast<int>(pool_.size() / (2 * static_cast<size_t>(stride_)));
        pool_.resize(pool_.size() + 2 * static_cast<size_t>(stride_));
        const uint32_t start = static_cast<uint32_t>(y * kBytesPerRow + firstByte_);
        uint8_t* open = openBits(index);
        if (registerPathOnly)
            for (int b = 0; b < bytes_; ++b) open[b] = matcher_.matches(start + static_cast<uint32_t>(b));
        else
            machine::vgaReadRun(drawingPage() + start, bytes_, open);
        for (int b = 0; b < stride_; b += 8) {
            const uint64_t w = ~word(open + b);
            std::memcpy(open + b, &w, 8);
        }
        open[0] &= static_cast<uint8_t>(0xFF >> (clip_.left & 7));
        open[bytes_ - 1] &= static_cast<uint8_t>(0xFF << (7 - (clip_.right & 7)));
        std::memset(open + bytes_, 0, static_cast<size_t>(stride_ - bytes_));
        std::memset(foundBits(index), 0, static_cast<size_t>(stride_));
        return index;
    }

    // The byte of pixel x in a row's bytes.
    int byteOf(int x) const { return (x >> 3) - firstByte_; }
    // The first pixel from x on (up to clip right + 1) whose bit is `set`.
    int nextWith(const uint8_t* bits, int x, bool set) const {
        const uint64_t flip = set ? 0 : ~uint64_t{0};
        int b = byteOf(x);
        uint8_t v = static_cast<uint8_t>((bits[b] ^ flip) & (0xFF >> (x & 7)));
        for (++b; v == 0 && b < stride_ && (b & 7); ++b) v = static_cast<uint8_t>(bits[b] ^ flip);
        if (v == 0) {
            for (; b < stride_; b += 8)
                if (const uint64_t w = word(bits + b) ^ flip) break;
            if (b >= stride_) return clip_.right + 1;
            b += firstByteIn(word(bits + b) ^ flip);
            v = static_cast<uint8_t>(bits[b] ^ flip);
            ++b;
        }
        const int at = (b - 1 + firstByte_) * 8 + std::countl_zero(v);
        return at > clip_.right + 1 ? clip_.right + 1 : at;
    }
    // The last pixel from x back (down to clip left - 1) whose bit is `set`.
    int previousWith(const uint8_t* bits, int x, bool set) const {
        const uint64_t flip = set ? 0 : ~uint64_t{0};
        int b = byteOf(x);
        uint8_t v = static_cast<uint8_t>((bits[b] ^ flip) & (0xFF << (7 - (x & 7))));
        while (v == 0 && b > 0 && (b & 7)) v = static_cast<uint8_t>(bits[--b] ^ flip);
        if (v == 0) {
            // b is a multiple of 8 here: the words before it.
            for (b -= 8; b >= 0; b -= 8)
                if (word(bits + b) ^ flip) break;
            if (b < 0) return clip_.left - 1;
            b += lastByteIn(word(bits + b) ^ flip);
            v = static_cast<uint8_t>(bits[b] ^ flip);
        }
        const int at = (b + firstByte_) * 8 + 7 - std::countr_zero(v);
        return at < clip_.left - 1 ? clip_.left - 1 : at;
    }

    // Open pixels of row y in lo..hi next to a found pixel above or below
    // (or the seed) start runs, found whole; the rows above and below then
    // wait where they have open pixels along a run.
    void lookAt(int y, int lo, int hi, bool seed, WaitingSpans& waiting) {
        const int index = row(y);
        const uint8_t* above = y > clip_.top && rowOf_[static_cast<size_t>(y - 1 - clip_.top)] >= 0
                                   ? foundBits(rowOf_[static_cast<size_t>(y - 1 - clip_.top)])
                                   : nullptr;
        const uint8_t* below = y < clip_.bottom && rowOf_[static_cast<size_t>(y + 1 - clip_.top)] >= 0
                                   ? foundBits(rowOf_[static_cast<size_t>(y + 1 - clip_.top)])
                                   : nullptr;
        const int bLo = byteOf(lo), bHi = byteOf(hi);
        for (int b = bLo & ~7; b <= bHi;) {
            uint8_t* open = openBits(index);
            uint64_t starts = word(open + b);
            if (!seed) starts &= (above ? word(above + b) : 0) | (below ? word(below + b) : 0);
            if (b < bLo || b + 7 > bHi) {
                uint8_t range[8];
                for (int k = 0; k < 8; ++k) {
                    const int at = b + k;
                    range[k] = at < bLo || at > bHi ? 0 : 0xFF;
                    if (at == bLo) range[k] &= static_cast<uint8_t>(0xFF >> (lo & 7));
                    if (at == bHi) range[k] &= static_cast<uint8_t>(0xFF << (7 - (hi & 7)));
                }
                starts &= word(range);
            }
            if (starts == 0) {
                b += 8;
                continue;
            }
            uint8_t startBytes[8];
            std::memcpy(startBytes, &starts, 8);
            const int k = firstByteIn(starts);
            const int x = (b + k + firstByte_) * 8 + std::countl_zero(startBytes[k]);
            const int l = previousWith(open, x, false) + 1, r = nextWith(open, x, false) - 1;
            take(index, l, r);
            for (int ny : {y - 1, y + 1}) {
                if (ny < clip_.top || ny > clip_.bottom) continue;
                const uint8_t* near = openBits(row(ny));
                // The open pixels along the run, if any.
                const int first = nextWith(near, l, true);
                if (first > r) continue;
                waiting.add(ny, first, previousWith(near, r, true));
            }
            // row() may have grown the pool: the neighbours' bits again.
            if (above) above = foundBits(rowOf_[static_cast<size_t>(y - 1 - clip_.top)]);
            if (below) below = foundBits(rowOf_[static_cast<size_t>(y + 1 - clip_.top)]);
        }
    }

    // Pixels l..r of the row are found: no longer open.
    void take(int index, int l, int r) {
        uint8_t* open = openBits(index);
        uint8_t* found = foundBits(index);
        const int first = byteOf(l), last = byteOf(r);
        const uint8_t left = static_cast<uint8_t>(0xFF >> (l & 7)), right = static_cast<uint8_t>(0xFF << (7 - (r & 7)));
        if (first == last) {
            open[first] &= static_cast<uint8_t>(~(left & right));
            found[first] |= left & right;
            return;
        }
        open[first] &= static_cast<uint8_t>(~left), found[first] |= left;
        if (last - first > 1) {
            std::memset(open + first + 1, 0, static_cast<size_t>(last - first - 1));
            std::memset(found + first + 1, 0xFF, static_cast<size_t>(last - first - 1));
        }
        open[last] &= static_cast<uint8_t>(~right), found[last] |= right;
    }

    Rect clip_;
    int firstByte_, bytes_, stride_;
    std::vector<int> rowOf_;     // -1: not read yet
    std::vector<uint8_t> pool_;  // per row read: open bytes, then found bytes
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
        if (!flood.fill(x, y)) setResult(grNoFloodMem);
        flood.addTo(area);
    }
    paintFill(area);
}
