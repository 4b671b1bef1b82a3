// Runs of graphics memory accesses.  A run whose bytes are all different
// and do not wrap at 64 KiB is worked out plane by plane: what a write
// makes of a plane byte depends only on that byte (when read first) or on
// nothing (when not), so each plane gets one loop or one memset, and the
// latches end as the last read left them.  Anything else takes the loop of
// single accesses.
#include "machine/vga_runs.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

#include "machine/ports.h"
#include "machine/vga.h"
#include "machine/vga_access.h"

namespace machine {

using detail::vga;

namespace {

constexpr uint32_t kPlaneSize = detail::kPlaneSize;

// What a write of `value` does to each plane byte: new = ((old & a) | b) ^ c,
// where old is the byte itself when the latches were just loaded from it.
struct ByteRule {
    uint32_t a, b, c;
};

ByteRule writeRule(uint8_t value, bool read) {
    if (!read) return {0, detail::writtenWord(value, vga.latch), 0};  // the latches are fixed
    if (vga.writeMode == 1) return {~0u, 0, 0};
    uint32_t mask = vga.bitMask, data;
    if (vga.writeMode == 0) {
        const uint32_t rotated = detail::rotateRight(value, vga.rotate) * detail::kSpread;
        data = (rotated & ~vga.enableSetReset) | (vga.setReset & vga.enableSetReset);
    } else if (vga.writeMode == 2) {
        data = detail::kNibble.word[value & 0x0F];
    } else {
        mask &= detail::rotateRight(value, vga.rotate) * detail::kSpread;
        data = vga.setReset;
    }
    switch (vga.function) {
    case 1: return {data | ~mask, 0, 0};
    case 2: return {~0u, data & mask, 0};
    case 3: return {~0u, 0, data & mask};
    default: return {~mask, data & mask, 0};
    }
}

// Short rows are filled a word at a time (the last word overlapping),
// which beats a library call per row.
inline void fillShort(uint8_t* bytes, int width, uint8_t v) {
    if (width >= 8) {
        const uint64_t word = v * 0x0101010101010101ull;
        for (int i = 0; i + 8 <= width; i += 8) std::memcpy(bytes + i, &word, 8);
        std::memcpy(bytes + width - 8, &word, 8);
        return;
    }
    for (int i = 0; i < width; ++i) bytes[i] = v;
}

void applyToPlane(uint8_t* bytes, int width, int rows, int stride, uint8_t a, uint8_t b, uint8_t c) {
    if (a == 0) {
        const uint8_t v = b ^ c;
        if (stride == width) std::memset(bytes, v, static_cast<size_t>(width) * rows);
        else if (width <= 64)
            for (int r = 0; r < rows; ++r) fillShort(bytes + r * stride, width, v);
        else
            for (int r = 0; r < rows; ++r) std::memset(bytes + r * stride, v, static_cast<size_t>(width));
        return;
    }
    if (a == 0xFF && b == 0 && c == 0) return;
    if (stride == width) width *= rows, rows = 1;
    if (width == 1) {
        // A column: four bytes loaded before any is stored, so that the
        // loads do not wait for the stores before them.
        int r = 0;
        for (; r + 4 <= rows; r += 4, bytes += 4 * stride) {
            const uint8_t v0 = bytes[0], v1 = bytes[stride], v2 = bytes[2 * stride], v3 = bytes[3 * stride];
            bytes[0] = static_cast<uint8_t>(((v0 & a) | b) ^ c);
            bytes[stride] = static_cast<uint8_t>(((v1 & a) | b) ^ c);
            bytes[2 * stride] = static_cast<uint8_t>(((v2 & a) | b) ^ c);
            bytes[3 * stride] = static_cast<uint8_t>(((v3 & a) | b) ^ c);
        }
        for (; r < rows; ++r, bytes += stride) *bytes = static_cast<uint8_t>(((*bytes & a) | b) ^ c);
        return;
    }
    for (int r = 0; r < rows; ++r, bytes += stride)
        for (int i = 0; i < width; ++i) bytes[i] = static_cast<uint8_t>(((bytes[i] & a) | b) ^ c);
}

void markChanged(uint32_t first, uint32_t last) {
    vga.frameChanged = true;
    detail::markPlaneByteChanged(first);
    detail::markPlaneByteChanged(last);
}

}  // namespace

void vgaWriteBlock(uint32_t offset, int width, int rows, int stride, uint8_t value, bool read) {
    if (width <= 0 || rows <= 0) return;
    offset &= kPlaneSize - 1;
    const int64_t span = int64_t{rows - 1} * stride + width;
    if (stride < width || offset + span > kPlaneSize) {
        for (int r = 0; r < rows; ++r)
            for (int i = 0; i < width; ++i) {
                const uint32_t o = (offset + static_cast<uint32_t>(r * stride + i)) & (kPlaneSize - 1);
                if (read) detail::loadLatches(o);
                detail::writeThroughRegisters(o, value);
            }
        return;
    }
    const uint32_t last = offset + static_cast<uint32_t>(span - 1);
    const ByteRule rule = writeRule(value, read);
    if (read) detail::loadLatches(last);  // the last byte is read last, before its own write
    for (int p = 0; p < 4; ++p)
        if (vga.mapMask & (1 << p))
            applyToPlane(vga.planes[p] + offset, width, rows, stride, static_cast<uint8_t>(rule.a >> (8 * p)),
                         static_cast<uint8_t>(rule.b >> (8 * p)), static_cast<uint8_t>(rule.c >> (8 * p)));
    markChanged(offset, last);
}

namespace {

// Write mode 3 as the kernel's pen uses it (rotate 0, replace or XOR): each
// byte's bits, and the bit mask, pick the pixels that take the set/reset
// colour or are XORed with it.  The latches are loaded where a later write
// that does not read needs them, and by the last read.
template <bool Xor, bool AllPlanes>
void penList(const VgaByteWrite* writes, int count) {
    const uint8_t bitMask = static_cast<uint8_t>(vga.bitMask);
    const uint8_t c0 = static_cast<uint8_t>(vga.setReset), c1 = static_cast<uint8_t>(vga.setReset >> 8),
                  c2 = static_cast<uint8_t>(vga.setReset >> 16), c3 = static_cast<uint8_t>(vga.setReset >> 24);
    // FFh for a plane the map mask leaves alone.
    const uint8_t k0 = vga.mapMask & 1 ? 0 : 0xFF, k1 = vga.mapMask & 2 ? 0 : 0xFF, k2 = vga.mapMask & 4 ? 0 : 0xFF,
                  k3 = vga.mapMask & 8 ? 0 : 0xFF;
    uint8_t* const p0 = vga.planes[0];
    uint8_t* const p1 = vga.planes[1];
    uint8_t* const p2 = vga.planes[2];
    uint8_t* const p3 = vga.planes[3];
    // The pixels under the mask take the colour's bit, or flip where it is 1.
    auto apply = [](uint8_t b, uint8_t m, uint8_t c, uint8_t keep) {
        const uint8_t v = Xor ? static_cast<uint8_t>(b ^ (m & c)) : static_cast<uint8_t>((b & ~m) | (m & c));
        return AllPlanes ? v : static_cast<uint8_t>((v & ~keep) | (b & keep));
    };
    uint32_t first = kPlaneSize, last = 0;
    for (int i = 0; i < count; ++i) {
        const uint32_t o = writes[i].offset & (kPlaneSize - 1);
        const uint8_t m = writes[i].value & bitMask;
        if (!writes[i].read) {  // the latches, not the byte, fill in around the mask
            const uint32_t mask = m * detail::kSpread, colour = vga.setReset & mask;
            detail::storePlanes(o, Xor ? vga.latch ^ colour : (vga.latch & ~mask) | colour);
        } else {
            const uint8_t b0 = p0[o], b1 = p1[o], b2 = p2[o], b3 = p3[o];
            // The latches matter to a next write that does not read, and at the end.
            if (i + 1 == count || !writes[i + 1].read)
                vga.latch = b0 | b1 << 8 | b2 << 16 | static_cast<uint32_t>(b3) << 24;
            p0[o] = apply(b0, m, c0, k0);
            p1[o] = apply(b1, m, c1, k1);
            p2[o] = apply(b2, m, c2, k2);
            p3[o] = apply(b3, m, c3, k3);
        }
        first = o < first ? o : first;
        last = o > last ? o : last;
    }
    markChanged(first, last);
}

}  // namespace

void vgaWriteBytes(const VgaByteWrite* writes, int count) {
    if (count <= 0) return;
    if (vga.writeMode == 3 && vga.rotate == 0 && (vga.function == 0 || vga.function == 3)) {
        const bool all = vga.mapMask == 0x0F;
        if (vga.function == 0) return all ? penList<false, true>(writes, count) : penList<false, false>(writes, count);
        return all ? penList<true, true>(writes, count) : penList<true, false>(writes, count);
    }
    for (int i = 0; i < count; ++i) {
        const uint32_t o = writes[i].offset & (kPlaneSize - 1);
        if (writes[i].read) detail::loadLatches(o);
        detail::writeThroughRegisters(o, writes[i].value);
    }
}

namespace {

// The walk of vgaPenLineFrom with one write per byte through `write`.
template <class Write>
inline void walkLineFrom(uint32_t offset, unsigned bit, int dx, int dy, int sx, int rowStep, WalkState at,
                         uint32_t& pendingOffset, uint8_t& pendingMask, Write&& write) {
    uint32_t current = pendingOffset;
    unsigned mask = pendingMask;
    int err = at.err, across = at.across, down = at.down;
    for (;;) {
        if (offset != current) {
            if (mask != 0) write(current, static_cast<uint8_t>(mask));
            current = offset;
            mask = 0;
        }
        mask |= bit;
        if (across == 0 && down == 0) break;
        const int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            --across;
            stepAcross(bit, offset, sx);
        }
        if (e2 < dx) {
            err += dx;
            --down;
            offset += static_cast<uint32_t>(rowStep);
        }
    }
    pendingOffset = current;
    pendingMask = static_cast<uint8_t>(mask);
}

// The walk of vgaPenLine, from its start.
template <class Write>
inline void walkLine(uint32_t offset, unsigned bit, int dx, int dy, int sx, int rowStep, uint32_t& pendingOffset,
                     uint8_t& pendingMask, Write&& write) {
    walkLineFrom(offset, bit, dx, dy, sx, rowStep, {dx - dy, dx, dy}, pendingOffset, pendingMask, write);
}

// One byte of all four planes in the pen's write mode 3 with the colour
// known at compile time: each plane's pixels of `mask` are set or cleared
// (replace), or flipped or left (XOR), one operation a plane.  The four
// bytes as they were go to `old`, which a read would have put in the
// latches.
template <unsigned Colour, bool Xor>
inline void penWriteColour(uint8_t* planes, uint32_t offset, uint8_t mask, uint8_t (&old)[4]) {
    uint8_t* const b = planes + offset;
    auto plane = [&](int p) {
        uint8_t& v = b[p * kPlaneSize];
        old[p] = v;
        const bool set = (Colour >> p) & 1;
        if (Xor) {
            if (set) v = static_cast<uint8_t>(v ^ mask);
        } else {
            v = set ? static_cast<uint8_t>(v | mask) : static_cast<uint8_t>(v & ~mask);
        }
    };
    plane(0), plane(1), plane(2), plane(3);
}

// penWriteColour without keeping the old bytes.
template <unsigned Colour, bool Xor>
inline void penSetColour(uint8_t* planes, uint32_t offset, uint8_t mask) {
    uint8_t* const b = planes + offset;
    auto plane = [&](int p) {
        uint8_t& v = b[p * kPlaneSize];
        const bool set = (Colour >> p) & 1;
        if (Xor) {
            if (set) v ^= mask;
        } else if (set) {
            v |= mask;
        } else {
            v &= static_cast<uint8_t>(~mask);
        }
    };
    plane(0), plane(1), plane(2), plane(3);
}

inline uint32_t wordOf(const uint8_t (&bytes)[4]) {
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// Bytes written one by one with the colour fixed: the range they span
// for the change record, and the old bytes of the last one read for the
// latches.
template <unsigned Colour, bool Xor>
struct PenBytes {
    uint8_t* planes = reinterpret_cast<uint8_t*>(vga.planes);
    uint32_t lo = kPlaneSize, hi = 0;
    bool read = false;
    uint8_t old[4] = {};

    void write(uint32_t o, uint8_t m) {
        o &= kPlaneSize - 1;
        lo = o < lo ? o : lo;
        hi = o > hi ? o : hi;
        if (!Xor && m == 0xFF) return penSetColour<Colour, Xor>(planes, o, 0xFF);
        penWriteColour<Colour, Xor>(planes, o, m, old);
        read = true;
    }
    void finish() {
        if (read) vga.latch = wordOf(old);
        if (lo <= hi) markChanged(lo, hi);
    }
};

// A line at least as steep as a diagonal takes a new row every step, so
// each pixel but the first (which may join the pending byte) and the last
// (which stays pending) is a byte of its own: one read-modify-write each,
// with offsets moving one way only, which keeps the change record exact.
template <unsigned Colour, bool Xor, int Sx>
void penSteepLine(PenBytes<Colour, Xor>& bytes, uint32_t offset, unsigned bit, int dx, int dy, int rowStep,
                  uint32_t& pendingOffset, uint8_t& pendingMask) {
    uint8_t first = static_cast<uint8_t>(bit);
    if (pendingMask != 0) {
        if (pendingOffset == offset) first |= pendingMask;
        else bytes.write(pendingOffset, pendingMask);
    }
    bytes.write(offset, first);
    int err = dx - dy;
    auto step = [&] {
        const int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            stepAcross(bit, offset, Sx);
        }
        err += dx;
        offset += static_cast<uint32_t>(rowStep);
    };
    step();
    // Only the last of these bytes leaves its old value in the latches.
    // They go by a pointer into the planes, which moves as the offset.
    if (dy > 2) {
        uint8_t* const planes = bytes.planes;
        uint8_t* b = planes + offset;
        for (int i = dy - 2; i > 0; --i) {
            penSetColour<Colour, Xor>(b, 0, static_cast<uint8_t>(bit));
            const int e2 = 2 * err;
            if (e2 > -dy) {
                err -= dy;
                stepAcross(bit, b, Sx);
            }
            err += dx;
            b += rowStep;
        }
        offset = static_cast<uint32_t>(b - planes);
    }
    if (dy > 1) {
        // The bytes before lie between the first and this one.
        bytes.write(offset, static_cast<uint8_t>(bit));
        step();
    }
    pendingOffset = offset;
    pendingMask = static_cast<uint8_t>(bit);
}

// Any other line wholly within the planes, the colour known as above.
template <unsigned Colour, bool Xor>
void penLineColour(PenBytes<Colour, Xor>& bytes, uint32_t offset, uint8_t bit, int dx, int dy, int sx, int rowStep,
                   uint32_t& pendingOffset, uint8_t& pendingMask) {
    walkLine(offset, bit, dx, dy, sx, rowStep, pendingOffset, pendingMask,
             [&](uint32_t o, uint8_t m) { bytes.write(o, m); });
}

// A line flatter than a diagonal steps across every step (the walk of
// err = dx - dy does), so it is runs along rows, one a row: each run's
// bytes are found at once, in the walk's order, and written when the walk
// leaves them, the last staying pending as the pen keeps it.  Pixels are
// counted along the planes (offset x 8 + bit), rows 8 x rowStep apart.
template <unsigned Colour, bool Xor, int Sx>
void penShallowLine(PenBytes<Colour, Xor>& bytes, uint32_t offset, unsigned bit, int dx, int dy, int rowStep,
                    uint32_t& pendingOffset, uint8_t& pendingMask) {
    uint32_t current = pendingOffset;
    unsigned mask = pendingMask;
    auto pixels = [&](uint32_t o, unsigned m) __attribute__((always_inline)) {
        if (mask != 0 && o != current) {
            bytes.write(current, static_cast<uint8_t>(mask));  // the pending byte may come from anywhere
            mask = 0;
        }
        current = o;
        mask |= m;
    };
    auto run = [&](uint32_t from, uint32_t to) __attribute__((always_inline)) {
        const uint32_t lo = Sx > 0 ? from : to, hi = Sx > 0 ? to : from;
        const uint32_t lb = lo >> 3, hb = hi >> 3;
        const unsigned left = 0xFFu >> (lo & 7), right = (0xFFu << (7 - (hi & 7))) & 0xFF;
        if (lb == hb) return pixels(lb, left & right);
        if (Sx > 0) {
            pixels(lb, left);
            for (uint32_t b = lb + 1; b < hb; ++b) pixels(b, 0xFF);
            pixels(hb, right);
        } else {
            pixels(hb, right);
            for (uint32_t b = hb - 1; b > lb; --b) pixels(b, 0xFF);
            pixels(lb, left);
        }
    };
    uint32_t p = offset * 8 + static_cast<uint32_t>(std::countl_zero(static_cast<uint8_t>(bit)));
    const uint32_t rowPixels = static_cast<uint32_t>(rowStep) * 8;
    uint32_t start = p;
    int err = dx - dy;
    for (int i = 0; i < dx; ++i) {
        const int e2 = 2 * err;
        err -= dy;
        if (e2 < dx) {
            err += dx;
            run(start, p);
            p += static_cast<uint32_t>(Sx) + rowPixels;
            start = p;
        } else {
            p += static_cast<uint32_t>(Sx);
        }
    }
    run(start, p);
    pendingOffset = current;
    pendingMask = static_cast<uint8_t>(mask);
}

using PenLine = void (*)(uint32_t, uint8_t, int, int, int, int, uint32_t&, uint8_t&);

// The walk for a line of `Colour`: steep ones (wholly within the planes)
// by the row, the others byte by byte.  `bytes` gathers the change record
// and the latches over every walk of one machine call.
template <unsigned Colour, bool Xor>
void penWalk(PenBytes<Colour, Xor>& bytes, uint32_t offset, uint8_t bit, int dx, int dy, int sx, int rowStep,
             uint32_t& pendingOffset, uint8_t& pendingMask) {
    const int64_t start = offset, end = start + int64_t{dy} * rowStep + (sx > 0 ? dx / 8 + 1 : -(dx / 8) - 1);
    if (dy >= dx && dy > 0 && start < kPlaneSize && std::min(start, end) >= 0 && std::max(start, end) < kPlaneSize) {
        if (sx > 0) penSteepLine<Colour, Xor, 1>(bytes, offset, bit, dx, dy, rowStep, pendingOffset, pendingMask);
        else penSteepLine<Colour, Xor, -1>(bytes, offset, bit, dx, dy, rowStep, pendingOffset, pendingMask);
        return;
    }
    const int64_t startPixel = start * 8 + std::countl_zero(bit), endPixel = startPixel + int64_t{sx} * dx + int64_t{dy} * rowStep * 8;
    if (dx > dy && start < kPlaneSize && std::min(startPixel, endPixel) >= 0 &&
        std::max(startPixel, endPixel) < int64_t{kPlaneSize} * 8) {
        if (sx > 0) penShallowLine<Colour, Xor, 1>(bytes, offset, bit, dx, dy, rowStep, pendingOffset, pendingMask);
        else penShallowLine<Colour, Xor, -1>(bytes, offset, bit, dx, dy, rowStep, pendingOffset, pendingMask);
        return;
    }
    penLineColour<Colour, Xor>(bytes, offset, bit, dx, dy, sx, rowStep, pendingOffset, pendingMask);
}

template <unsigned Colour, bool Xor>
void penLineOf(uint32_t offset, uint8_t bit, int dx, int dy, int sx, int rowStep, uint32_t& pendingOffset,
               uint8_t& pendingMask) {
    PenBytes<Colour, Xor> bytes;
    penWalk(bytes, offset, bit, dx, dy, sx, rowStep, pendingOffset, pendingMask);
    bytes.finish();
}

using PenWalks = void (*)(const PenWalk*, int, uint32_t&, uint8_t&);

template <unsigned Colour, bool Xor>
void penWalksOf(const PenWalk* walks, int count, uint32_t& pendingOffset, uint8_t& pendingMask) {
    PenBytes<Colour, Xor> bytes;
    for (int i = 0; i < count; ++i) {
        const PenWalk& w = walks[i];
        penWalk(bytes, w.offset, w.bit, w.dx, w.dy, w.sx, w.rowStep, pendingOffset, pendingMask);
    }
    bytes.finish();
}

template <bool Xor, unsigned... C>
constexpr std::array<PenWalks, 16> penWalks(std::integer_sequence<unsigned, C...>) {
    return {&penWalksOf<C, Xor>...};
}
constexpr auto kPenWalks = penWalks<false>(std::make_integer_sequence<unsigned, 16>{});
constexpr auto kPenWalksXor = penWalks<true>(std::make_integer_sequence<unsigned, 16>{});

template <bool Xor, unsigned... C>
constexpr std::array<PenLine, 16> penLines(std::integer_sequence<unsigned, C...>) {
    return {&penLineOf<C, Xor>...};
}
constexpr auto kPenLines = penLines<false>(std::make_integer_sequence<unsigned, 16>{});
constexpr auto kPenLinesXor = penLines<true>(std::make_integer_sequence<unsigned, 16>{});

}  // namespace

void vgaPenLine(uint32_t offset, uint8_t bit, int dx, int dy, int sx, int rowStep, bool xorOp,
                uint32_t& pendingOffset, uint8_t& pendingMask) {
    if (vga.writeMode == 3 && vga.rotate == 0 && vga.mapMask == 0x0F && vga.bitMask == 0xFFFFFFFFu &&
        vga.function == (xorOp ? 3 : 0)) {
        // set/reset holds the colour, a nibble spread over the planes.
        const unsigned colour = (vga.setReset & 1) | (vga.setReset >> 7 & 2) | (vga.setReset >> 14 & 4) |
                                (vga.setReset >> 21 & 8);
        (xorOp ? kPenLinesXor : kPenLines)[colour](offset, bit, dx, dy, sx, rowStep, pendingOffset, pendingMask);
        return;
    }
    walkLine(offset, bit, dx, dy, sx, rowStep, pendingOffset, pendingMask, [&](uint32_t o, uint8_t m) {
        o &= kPlaneSize - 1;
        if (xorOp || m != 0xFF) detail::loadLatches(o);
        detail::writeThroughRegisters(o, m);
    });
}

namespace {

template <unsigned Colour, bool Xor>
void penLineFromColour(uint32_t offset, uint8_t bit, int dx, int dy, int sx, int rowStep, WalkState at,
                       uint32_t& pendingOffset, uint8_t& pendingMask) {
    PenBytes<Colour, Xor> bytes;
    walkLineFrom(offset, bit, dx, dy, sx, rowStep, at, pendingOffset, pendingMask,
                 [&](uint32_t o, uint8_t m) { bytes.write(o, m); });
    bytes.finish();
}

using PenLineFrom = void (*)(uint32_t, uint8_t, int, int, int, int, WalkState, uint32_t&, uint8_t&);

template <bool Xor, unsigned... C>
constexpr std::array<PenLineFrom, 16> penLinesFrom(std::integer_sequence<unsigned, C...>) {
    return {&penLineFromColour<C, Xor>...};
}
constexpr auto kPenLinesFrom = penLinesFrom<false>(std::make_integer_sequence<unsigned, 16>{});
constexpr auto kPenLinesFromXor = penLinesFrom<true>(std::make_integer_sequence<unsigned, 16>{});

}  // namespace

void vgaPenLineFrom(uint32_t offset, uint8_t bit, int dx, int dy, int sx, int rowStep, WalkState at, bool xorOp,
                    uint32_t& pendingOffset, uint8_t& pendingMask) {
    if (vga.writeMode == 3 && vga.rotate == 0 && vga.mapMask == 0x0F && vga.bitMask == 0xFFFFFFFFu &&
        vga.function == (xorOp ? 3 : 0)) {
        const unsigned colour = (vga.setReset & 1) | (vga.setReset >> 7 & 2) | (vga.setReset >> 14 & 4) |
                                (vga.setReset >> 21 & 8);
        (xorOp ? kPenLinesFromXor : kPenLinesFrom)[colour](offset, bit, dx, dy, sx, rowStep, at, pendingOffset,
                                                           pendingMask);
        return;
    }
    walkLineFrom(offset, bit, dx, dy, sx, rowStep, at, pendingOffset, pendingMask, [&](uint32_t o, uint8_t m) {
        o &= kPlaneSize - 1;
        if (xorOp || m != 0xFF) detail::loadLatches(o);
        detail::writeThroughRegisters(o, m);
    });
}

namespace {

// The bytes of vgaPenRing in order, each once with its merged mask, to
// `write(offset, mask)`.
template <class Write>
inline void walkRing(uint32_t pageOffset, int rowBytes, int cx, int cy, const RingRow* bounds, int reach,
                     Write&& write) {
    uint32_t pendingOffset = 0;
    unsigned pendingMask = 0;
    auto pixels = [&](uint32_t o, unsigned m) {
        if (pendingMask != 0 && o != pendingOffset) write(pendingOffset, static_cast<uint8_t>(pendingMask)), pendingMask = 0;
        pendingOffset = o;
        pendingMask |= m;
    };
    auto run = [&](uint32_t row, int x0, int x1) {
        const int first = x0 >> 3, last = x1 >> 3;
        const unsigned left = 0xFFu >> (x0 & 7), right = (0xFFu << (7 - (x1 & 7))) & 0xFF;
        if (first == last) return pixels(row + static_cast<uint32_t>(first), left & right);
        pixels(row + static_cast<uint32_t>(first), left);
        for (int b = first + 1; b < last; ++b) pixels(row + static_cast<uint32_t>(b), 0xFF);
        pixels(row + static_cast<uint32_t>(last), right);
    };
    for (int d = -reach; d <= reach; ++d) {
        const RingRow r = bounds[d < 0 ? -d : d];
        const uint32_t row = pageOffset + static_cast<uint32_t>((cy - d) * rowBytes);
        if (r.inner < 0) {
            run(row, cx - r.outer, cx + r.outer);
        } else {
            run(row, cx - r.outer, cx - r.inner - 1);
            run(row, cx + r.inner + 1, cx + r.outer);
        }
    }
    if (pendingMask != 0) write(pendingOffset, static_cast<uint8_t>(pendingMask));
}

// The bytes of row cy - d of vgaPenRing, left to right, each once with its
// mask: `emit(offset, mask)`.
template <class Emit>
inline void ringRowBytes(uint32_t pageOffset, int rowBytes, int cx, int cy, const RingRow& r, int d, Emit&& emit) {
    const uint32_t row = pageOffset + static_cast<uint32_t>((cy - d) * rowBytes);
    auto leftMask = [](int x) { return 0xFFu >> (x & 7); };
    auto rightMask = [](int x) { return (0xFFu << (7 - (x & 7))) & 0xFF; };
    // Bytes first..last: `left` the first one's mask, `right` the last
    // one's, FFh between.
    auto bytes = [&](int first, int last, unsigned left, unsigned right) {
        if (first == last) return emit(row + static_cast<uint32_t>(first), left & right);
        emit(row + static_cast<uint32_t>(first), left);
        for (int b = first + 1; b < last; ++b) emit(row + static_cast<uint32_t>(b), 0xFFu);
        emit(row + static_cast<uint32_t>(last), right);
    };
    const int x0 = cx - r.outer, x3 = cx + r.outer;
    if (r.inner < 0) return bytes(x0 >> 3, x3 >> 3, leftMask(x0), rightMask(x3));
    const int x1 = cx - r.inner - 1, x2 = cx + r.inner + 1;
    const int lf = x0 >> 3, ll = x1 >> 3, rf = x2 >> 3, rl = x3 >> 3;
    if (ll != rf) {
        bytes(lf, ll, leftMask(x0), rightMask(x1));
        return bytes(rf, rl, leftMask(x2), rightMask(x3));
    }
    // Both runs reach the byte between them: it is written once.
    const unsigned leftPart = (lf == ll ? leftMask(x0) : 0xFF) & rightMask(x1);
    const unsigned rightPart = leftMask(x2) & (rl == rf ? rightMask(x3) : 0xFF);
    if (lf < ll) bytes(lf, ll - 1, leftMask(x0), 0xFF);
    emit(row + static_cast<uint32_t>(ll), leftPart | rightPart);
    if (rl > rf) bytes(rf + 1, rl, 0xFF, rightMask(x3));
}

template <unsigned Colour>
void penRingColour(uint32_t pageOffset, int rowBytes, int cx, int cy, const RingRow* bounds, int reach) {
    uint8_t* const planes = reinterpret_cast<uint8_t*>(vga.planes);
    auto row = [&](int d, auto&& emit) {
        ringRowBytes(pageOffset, rowBytes, cx, cy, bounds[d < 0 ? -d : d], d, emit);
    };
    // Each byte is written once, so the last one read (its mask not FFh)
    // is read as it is now: found from the end, it gives the latches.
    bool read = false;
    uint32_t lastRead = 0;
    for (int d = reach; d >= -reach && !read; --d)
        row(d, [&](uint32_t o, unsigned m) {
            if (m != 0xFF) read = true, lastRead = o;
        });
    const uint32_t latch = read ? detail::planeWord(lastRead) : 0;
    // Replacing pixels with one colour, a byte written twice with two
    // masks ends as written once with both, in any order: so rows cy - d
    // and cy + d, which share their bounds, go together, each run on its
    // own (the byte two runs meet in is just written twice).
    auto run = [&](uint8_t* up, uint8_t* down, int x0, int x1) {
        const int first = x0 >> 3, last = x1 >> 3;
        const uint8_t left = static_cast<uint8_t>(0xFFu >> (x0 & 7)), right = static_cast<uint8_t>(0xFFu << (7 - (x1 & 7)));
        auto both = [&](int b, uint8_t m) {
            penSetColour<Colour, false>(up, static_cast<uint32_t>(b), m);
            if (down != up) penSetColour<Colour, false>(down, static_cast<uint32_t>(b), m);
        };
        if (first == last) return both(first, left & right);
        both(first, left);
        for (int b = first + 1; b < last; ++b) both(b, 0xFF);
        both(last, right);
    };
    uint8_t* const centre = planes + pageOffset + static_cast<uint32_t>(cy * rowBytes);
    for (int d = 0; d <= reach; ++d) {
        const RingRow r = bounds[d];
        uint8_t* const up = centre - d * rowBytes;
        uint8_t* const down = centre + d * rowBytes;
        if (r.inner < 0) {
            run(up, down, cx - r.outer, cx + r.outer);
        } else {
            run(up, down, cx - r.outer, cx - r.inner - 1);
            run(up, down, cx + r.inner + 1, cx + r.outer);
        }
    }
    if (read) vga.latch = latch;
}

using PenRing = void (*)(uint32_t, int, int, int, const RingRow*, int);

template <unsigned... C>
constexpr std::array<PenRing, 16> penRings(std::integer_sequence<unsigned, C...>) {
    return {&penRingColour<C>...};
}
constexpr auto kPenRings = penRings(std::make_integer_sequence<unsigned, 16>{});

}  // namespace

void vgaPenRing(uint32_t pageOffset, int rowBytes, int cx, int cy, const RingRow* bounds, int reach) {
    if (reach < 0) return;
    // Every row's runs lie within the widest, and the first and last
    // bytes written are the top row's left end and the bottom row's right.
    const int widest = bounds[0].outer;
    bool fits = rowBytes > 0 && cx - widest >= 0 && cx + widest < rowBytes * 8;
    for (int d = 0; d <= reach && fits; ++d) fits = bounds[d].outer <= widest && bounds[d].inner < bounds[d].outer;
    const int64_t lowest = int64_t{pageOffset} + int64_t{cy - reach} * rowBytes + ((cx - bounds[reach].outer) >> 3);
    const int64_t highest = int64_t{pageOffset} + int64_t{cy + reach} * rowBytes + ((cx + bounds[reach].outer) >> 3);
    fits = fits && lowest >= 0 && highest < kPlaneSize;
    if (fits && vga.writeMode == 3 && vga.rotate == 0 && vga.mapMask == 0x0F && vga.bitMask == 0xFFFFFFFFu &&
        vga.function == 0) {
        const unsigned colour = (vga.setReset & 1) | (vga.setReset >> 7 & 2) | (vga.setReset >> 14 & 4) |
                                (vga.setReset >> 21 & 8);
        kPenRings[colour](pageOffset, rowBytes, cx, cy, bounds, reach);
        markChanged(static_cast<uint32_t>(lowest), static_cast<uint32_t>(highest));
        return;
    }
    walkRing(pageOffset, rowBytes, cx, cy, bounds, reach, [&](uint32_t o, uint8_t m) {
        o &= kPlaneSize - 1;
        if (m != 0xFF) detail::loadLatches(o);
        detail::writeThroughRegisters(o, m);
    });
}

void vgaPenWalks(const PenWalk* walks, int count, bool xorOp, uint32_t& pendingOffset, uint8_t& pendingMask) {
    if (count <= 0) return;
    if (vga.writeMode == 3 && vga.rotate == 0 && vga.mapMask == 0x0F && vga.bitMask == 0xFFFFFFFFu &&
        vga.function == (xorOp ? 3 : 0)) {
        const unsigned colour = (vga.setReset & 1) | (vga.setReset >> 7 & 2) | (vga.setReset >> 14 & 4) |
                                (vga.setReset >> 21 & 8);
        (xorOp ? kPenWalksXor : kPenWalks)[colour](walks, count, pendingOffset, pendingMask);
        return;
    }
    for (int i = 0; i < count; ++i) {
        const PenWalk& w = walks[i];
        vgaPenLine(w.offset, w.bit, w.dx, w.dy, w.sx, w.rowStep, xorOp, pendingOffset, pendingMask);
    }
}

void vgaPenSpan(uint32_t offset, uint8_t left, int middle, uint8_t pattern, uint8_t right, bool xorOp) {
    if (middle < 0 || pattern == 0) middle = 0;
    offset &= kPlaneSize - 1;
    const uint32_t end = offset + static_cast<uint32_t>(middle) + 1;  // the right byte
    auto reads = [&](uint8_t m) { return m != 0 && (m != 0xFF || xorOp); };
    if (end >= kPlaneSize || !(vga.writeMode == 3 && vga.rotate == 0 && vga.mapMask == 0x0F &&
                               vga.bitMask == 0xFFFFFFFFu && vga.function == (xorOp ? 3 : 0))) {
        auto one = [&](uint32_t o, uint8_t m) {
            if (m == 0) return;
            o &= kPlaneSize - 1;
            if (reads(m)) detail::loadLatches(o);
            detail::writeThroughRegisters(o, m);
        };
        one(offset, left);
        for (int i = 1; i <= middle; ++i) one(offset + static_cast<uint32_t>(i), pattern);
        one(end, right);
        return;
    }
    // Every byte is written once, so the last one read is read as it is now.
    if (reads(right)) vga.latch = detail::planeWord(end);
    else if (middle > 0 && reads(pattern)) vga.latch = detail::planeWord(end - 1);
    else if (reads(left)) vga.latch = detail::planeWord(offset);
    for (int p = 0; p < 4; ++p) {
        uint8_t* const b = vga.planes[p] + offset;
        const uint8_t c = static_cast<uint8_t>(vga.setReset >> (8 * p));
        auto apply = [&](uint8_t& v, uint8_t m) {
            v = static_cast<uint8_t>(xorOp ? v ^ (m & c) : (v & ~m) | (m & c));
        };
        if (left) apply(b[0], left);
        if (middle > 0) {
            if (pattern == 0xFF && !xorOp) fillShort(b + 1, middle, c);
            else
                for (int i = 1; i <= middle; ++i) apply(b[i], pattern);
        }
        if (right) apply(b[middle + 1], right);
    }
    const uint32_t first = left ? offset : middle > 0 ? offset + 1 : end;
    const uint32_t last = right ? end : middle > 0 ? end - 1 : offset;
    if ((left || middle > 0 || right) && first <= last) markChanged(first, last);
}

void vgaPenRegisters(uint8_t colour, uint8_t function) {
    if (vga.seq[2] != 0x0F) {
        vga.seq[2] = 0x0F;
        vga.mapMask = 0x0F;
        vga.seqIndex = 2;
    }
    // Each register as a port write would leave it, its decoded fields
    // set here rather than through the general decoder: this runs for
    // every kernel call.
    auto set = [](uint8_t index, uint8_t value) {
        if (vga.gc[index] == value) return false;
        vga.gc[index] = value;
        vga.gcIndex = index;
        return true;
    };
    if (set(8, 0xFF)) vga.bitMask = 0xFFFFFFFFu;
    if (set(3, function)) {
        vga.rotate = function & 0x07;
        vga.function = (function >> 3) & 0x03;
    }
    if (set(5, 0x03)) {
        vga.writeMode = 3;
        vga.readMode1 = false;
    }
    if (set(0, colour)) vga.setReset = detail::kNibble.word[colour & 0x0F];
    vga.kernelDefaults = false;  // write mode 3
}

void vgaDefaultRegisters() {
    // Whatever they held, the registers end at their defaults, the index
    // registers where the last writes leave them.
    std::memset(vga.gc, 0, 6);
    vga.gc[7] = 0x0F;
    vga.gc[8] = 0xFF;
    vga.setReset = vga.enableSetReset = vga.colourCompare = 0;
    vga.rotate = vga.function = vga.readMap = vga.writeMode = 0;
    vga.readMode1 = false;
    vga.colourCare = vga.bitMask = 0xFFFFFFFFu;
    vga.seq[2] = 0x0F;
    vga.mapMask = 0x0F;
    vga.gcIndex = 8;
    vga.seqIndex = 2;
    vga.kernelDefaults = true;
}

void vgaPenEnd(const VgaByteWrite* writes, int count) {
    if (count == 1 && vga.writeMode == 3 && vga.rotate == 0 && vga.mapMask == 0x0F &&
        (vga.function == 0 || vga.function == 3)) {
        // The pen's last byte, the usual end of a line or a stroked text.
        const uint32_t o = writes[0].offset & (kPlaneSize - 1);
        if (writes[0].read) detail::loadLatches(o);
        const uint32_t m = (writes[0].value * detail::kSpread) & vga.bitMask, c = vga.setReset & m;
        const uint32_t word = vga.function == 3 ? vga.latch ^ c : (vga.latch & ~m) | c;
        for (int p = 0; p < 4; ++p) vga.planes[p][o] = static_cast<uint8_t>(word >> (8 * p));
        markChanged(o, o);
    } else {
        vgaWriteBytes(writes, count);
    }
    vgaDefaultRegisters();
}

void vgaPenSolidLine(uint8_t colour, uint8_t function, uint32_t offset, uint8_t bit, int dx, int dy, int sx,
                     int rowStep) {
    const bool xorOp = function == 0x18;
    vgaPenRegisters(colour, function);
    uint32_t pendingOffset = 0;
    uint8_t pendingMask = 0;
    vgaPenLine(offset, bit, dx, dy, sx, rowStep, xorOp, pendingOffset, pendingMask);
    const VgaByteWrite last{pendingOffset, pendingMask, pendingMask != 0xFF || xorOp};
    vgaPenEnd(&last, pendingMask != 0 ? 1 : 0);
}

int vgaPixelColour(uint32_t offset, int bit) {
    offset &= kPlaneSize - 1;
    bit &= 7;
    // Every read loads the same latches; the last write leaves read map 0
    // and the index at 4, whichever of the others were skipped.
    vga.latch = detail::planeWord(offset);
    int colour;
    if (vga.readMode1) {
        uint32_t mismatch = (vga.latch ^ vga.colourCompare) & vga.colourCare;
        mismatch |= mismatch >> 16;
        mismatch |= mismatch >> 8;
        colour = (~mismatch >> bit) & 1 ? 0x0F : 0;
    } else {
        colour = 0;
        for (int p = 0; p < 4; ++p) colour |= ((vga.latch >> (8 * p + bit)) & 1) << p;
    }
    vga.gc[4] = 0;
    vga.readMap = 0;
    vga.gcIndex = 4;
    detail::noteRegisterWrite();
    return colour;
}

void vgaReadRun(uint32_t offset, int count, uint8_t* out) {
    if (count <= 0) return;
    offset &= kPlaneSize - 1;
    if (offset + static_cast<uint32_t>(count) > kPlaneSize) {
        for (int i = 0; i < count; ++i) out[i] = vgaRead(offset + static_cast<uint32_t>(i));
        return;
    }
    const uint32_t last = offset + static_cast<uint32_t>(count - 1);
    if (!vga.readMode1) {
        std::memcpy(out, vga.planes[vga.readMap] + offset, static_cast<size_t>(count));
    } else {
        // A bit is 1 where every plane taking part matches the colour
        // compare register: per plane the bytes XORed with its compare bit
        // spread over the byte, eight bytes at a time.
        uint64_t compare[4], care[4];
        for (int p = 0; p < 4; ++p) {
            compare[p] = (vga.colourCompare >> (8 * p)) & 0xFF ? ~uint64_t{0} : 0;
            care[p] = (vga.colourCare >> (8 * p)) & 0xFF ? ~uint64_t{0} : 0;
        }
        int i = 0;
        for (; i + 8 <= count; i += 8) {
            uint64_t mismatch = 0;
            for (int p = 0; p < 4; ++p) {
                uint64_t bytes;
                std::memcpy(&bytes, vga.planes[p] + offset + i, 8);
                mismatch |= (bytes ^ compare[p]) & care[p];
            }
            const uint64_t match = ~mismatch;
            std::memcpy(out + i, &match, 8);
        }
        for (; i < count; ++i) {
            uint8_t mismatch = 0;
            for (int p = 0; p < 4; ++p)
                mismatch |= static_cast<uint8_t>((vga.planes[p][offset + i] ^ compare[p]) & care[p]);
            out[i] = static_cast<uint8_t>(~mismatch);
        }
    }
    detail::loadLatches(last);
}

namespace {

// vgaPenByte's sequence as it is, when the registers are not at their
// defaults; apart, so that the common case needs no frame.
[[gnu::noinline]] void penByteThroughPorts(uint32_t offset, uint8_t mask, uint8_t colour, uint8_t function) {
    outpw(0x3C4, 0x0F02);
    outpw(0x3CE, 0xFF08);
    outpw(0x3CE, static_cast<uint16_t>(0x03 | function << 8));
    outpw(0x3CE, 0x0305);
    outpw(0x3CE, static_cast<uint16_t>(colour << 8));
    if (mask != 0xFF || function != 0) vgaRead(offset);
    vgaWrite(offset, mask);
    for (uint16_t reg : {0x0000, 0x0001, 0x0002, 0x0003, 0x0004, 0x0005, 0x0F07, 0xFF08}) outpw(0x3CE, reg);
    outpw(0x3C4, 0x0F02);
}

}  // namespace

void vgaPenByte(uint32_t offset, uint8_t mask, uint8_t colour, uint8_t function) {
    offset &= kPlaneSize - 1;
    colour &= 0x0F;
    const bool xorMode = function == 0x18;
    if (!vga.kernelDefaults || (function != 0 && !xorMode)) return penByteThroughPorts(offset, mask, colour, function);
    // From the defaults the sequence ends where it began but for the byte,
    // the latches (what the read found) and the index registers.
    const uint32_t old = detail::planeWord(offset);
    if (mask != 0xFF || xorMode) vga.latch = old;
    const uint32_t m = mask * detail::kSpread, c = detail::kNibble.word[colour] & m;
    const uint32_t word = xorMode ? old ^ c : (old & ~m) | c;
    for (int p = 0; p < 4; ++p) vga.planes[p][offset] = static_cast<uint8_t>(word >> (8 * p));
    vga.gcIndex = 8;
    vga.seqIndex = 2;
    vga.frameChanged = true;
    detail::markPlaneByteChanged(offset);
}

namespace {

// The whole groups of eight cells of vgaGlyphRun (count a multiple of 8,
// a little-endian processor): per plane the eight cells' background bytes
// and where their foreground differs, from their colour nibbles side by
// side; then per font row one word of glyph bytes a plane.
template <bool Xor, bool AllPlanes>
void glyphGroups(uint32_t offset, const GlyphCell* cells, int count, int height) {
    constexpr int kRow = detail::kColumns;
    constexpr uint64_t kLowBits = 0x0101010101010101ull;
    const unsigned planes = vga.mapMask;
    for (int group = 0; group < count; group += 8) {
        const GlyphCell* c = cells + group;
        uint64_t bg = 0, fg = 0;
        for (int j = 0; j < 8; ++j) bg |= uint64_t{c[j].bg} << (8 * j), fg |= uint64_t{c[j].fg} << (8 * j);
        uint64_t background[4], differ[4];
        for (int p = 0; p < 4; ++p) {
            background[p] = ((bg >> p) & kLowBits) * 0xFF;
            differ[p] = (((bg ^ fg) >> p) & kLowBits) * 0xFF;
        }
        const uint8_t *r0 = c[0].rows, *r1 = c[1].rows, *r2 = c[2].rows, *r3 = c[3].rows, *r4 = c[4].rows,
                      *r5 = c[5].rows, *r6 = c[6].rows, *r7 = c[7].rows;
        uint8_t* dst = vga.planes[0] + offset + static_cast<uint32_t>(group);
        for (int r = 0; r < height; ++r, dst += kRow) {
            const uint64_t glyphs = uint64_t{r0[r]} | uint64_t{r1[r]} << 8 | uint64_t{r2[r]} << 16 |
                                    uint64_t{r3[r]} << 24 | uint64_t{r4[r]} << 32 | uint64_t{r5[r]} << 40 |
                                    uint64_t{r6[r]} << 48 | uint64_t{r7[r]} << 56;
            for (int p = 0; p < 4; ++p) {
                if (!AllPlanes && !(planes & (1u << p))) continue;
                uint8_t* const d = dst + p * detail::kPlaneSize;
                uint64_t v = background[p] ^ (glyphs & differ[p]);
                if (Xor) {
                    uint64_t was;
                    std::memcpy(&was, d, 8);
                    v ^= was;
                }
                std::memcpy(d, &v, 8);
            }
        }
    }
}

}  // namespace

void vgaGlyphRun(uint32_t offset, const GlyphCell* cells, int count, int height, uint8_t function) {
    if (count <= 0) return;
    constexpr int kRow = detail::kColumns;
    offset &= kPlaneSize - 1;
    const bool xorMode = (function & 0x18) == 0x18;
    const bool direct = count <= kRow && height >= 0 && (function & 0x18) == function && (function == 0 || xorMode) &&
                        offset + static_cast<uint32_t>((height > 0 ? height - 1 : 0) * kRow + count) <= kPlaneSize;
    if (!direct) {
        for (int i = 0; i < count; ++i) {
            outpw(0x3CE, 0x0A05);
            outpw(0x3CE, static_cast<uint16_t>(0x03 | function << 8));
            outpw(0x3CE, 0x0007);
            uint32_t o = offset + static_cast<uint32_t>(i);
            for (int r = 0; r < height; ++r, o += kRow) {
                const uint8_t g = cells[i].rows[r];
                outpw(0x3CE, static_cast<uint16_t>(0x08 | g << 8));
                vgaRead(o);
                vgaWrite(o, cells[i].fg);
                outpw(0x3CE, static_cast<uint16_t>(0x08 | static_cast<uint8_t>(~g) << 8));
                vgaRead(o);
                vgaWrite(o, cells[i].bg);
            }
            outpw(0x3CE, 0xFF08);
            outpw(0x3CE, 0x0005);
            outpw(0x3CE, 0x0003);
            outpw(0x3CE, 0x0F07);
        }
        return;
    }
    if (height > 0) {
        // The last read is of the last cell's bottom byte, after its
        // foreground write: the glyph's pixels in fg on the enabled planes.
        const GlyphCell& end = cells[count - 1];
        const uint32_t lastOffset = offset + static_cast<uint32_t>((height - 1) * kRow + count - 1);
        const uint32_t g = end.rows[height - 1] * detail::kSpread;
        const uint32_t fg = detail::kNibble.word[end.fg & 0x0F];
        const uint32_t enabled = detail::kNibble.word[vga.mapMask];
        const uint32_t old = detail::planeWord(lastOffset);
        const uint32_t afterFg = xorMode ? old ^ (g & fg) : (g & fg) | (~g & old);
        const uint32_t latch = (afterFg & enabled) | (old & ~enabled);

        // Eight cells at a time: per plane their foreground and background
        // bytes side by side, per font row their eight glyph bytes.
        int group = 0;
        if (std::endian::native == std::endian::little && count >= 8) {
            group = count / 8 * 8;
            const bool all = vga.mapMask == 0x0F;
            if (xorMode) {
                if (all) glyphGroups<true, true>(offset, cells, group, height);
                else glyphGroups<true, false>(offset, cells, group, height);
            } else {
                if (all) glyphGroups<false, true>(offset, cells, group, height);
                else glyphGroups<false, false>(offset, cells, group, height);
            }
        }
        for (; group < count; group += 8) {
            const int n = count - group < 8 ? count - group : 8;
            uint64_t background[4] = {}, differ[4] = {};
            for (int j = 0; j < n; ++j)
                for (int p = 0; p < 4; ++p) {
                    const uint64_t b = (cells[group + j].bg >> p) & 1 ? 0xFF : 0;
                    const uint64_t f = (cells[group + j].fg >> p) & 1 ? 0xFF : 0;
                    background[p] |= b << (8 * j);
                    differ[p] |= (f ^ b) << (8 * j);
                }
            const uint8_t* rows[8];
            for (int j = 0; j < n; ++j) rows[j] = cells[group + j].rows;
            const uint32_t start = offset + static_cast<uint32_t>(group);
            for (int r = 0; r < height; ++r) {
                uint64_t glyphs = 0;
                for (int j = 0; j < n; ++j) glyphs |= uint64_t{rows[j][r]} << (8 * j);
                const uint32_t o = start + static_cast<uint32_t>(r * kRow);
                for (int p = 0; p < 4; ++p) {
                    if (!(vga.mapMask & (1 << p))) continue;
                    uint64_t v = background[p] ^ (glyphs & differ[p]);
                    uint8_t* dst = vga.planes[p] + o;
                    if (std::endian::native == std::endian::little && n == 8) {
                        if (xorMode) {
                            uint64_t was;
                            std::memcpy(&was, dst, 8);
                            v ^= was;
                        }
                        std::memcpy(dst, &v, 8);
                    } else {
                        for (int j = 0; j < n; ++j, v >>= 8)
                            dst[j] = static_cast<uint8_t>(xorMode ? dst[j] ^ v : v);
                    }
                }
            }
        }
        vga.latch = latch;
        markChanged(offset, lastOffset);
    }
    outpw(0x3CE, 0xFF08);
    outpw(0x3CE, 0x0005);
    outpw(0x3CE, 0x0003);
    outpw(0x3CE, 0x0F07);
}

}  // namespace machine
