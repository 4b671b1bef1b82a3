// Runs of graphics memory accesses done in one call.  Each call leaves the
// planes, the latches and every register exactly as the loop of port
// writes, vgaRead and vgaWrite it describes would; it works on the planes
// directly when the register state allows, else it runs that loop.
#pragma once
#include <cstdint>

namespace machine {

// For each of `rows` rows, `stride` bytes apart from `offset`, each of its
// `width` bytes from left to right: vgaRead first when `read`, then
// vgaWrite(value).  A column is width 1, a run one row.
void vgaWriteBlock(uint32_t offset, int width, int rows, int stride, uint8_t value, bool read);

// One byte of a list: vgaRead(offset) first when `read`, then
// vgaWrite(offset, value).
struct VgaByteWrite {
    uint32_t offset;
    uint8_t value;
    bool read;
};
void vgaWriteBytes(const VgaByteWrite* writes, int count);

// vgaRead of each of `count` bytes from `offset` on, in order, into
// `out`: the latches end as the last read leaves them.
void vgaReadRun(uint32_t offset, int count, uint8_t* out);

// The graphics kernel's register set-up, as its port writes leave it.
// vgaPenRegisters: of sequencer 2 = 0Fh, then graphics controller 8 = FFh,
// 3 = `function`, 5 = 03h and 0 = `colour`, each register not already
// holding its value is written (its index register then points at it).
// vgaDefaultRegisters: graphics controller 0..5 = 00h, 7 = 0Fh, 8 = FFh,
// sequencer 2 = 0Fh, index registers at 8 and 2.
void vgaPenRegisters(uint8_t colour, uint8_t function);
void vgaDefaultRegisters();
// The end of a pen: vgaWriteBytes(writes, count), then vgaDefaultRegisters.
void vgaPenEnd(const VgaByteWrite* writes, int count);

// One byte as the graphics kernel's pen writes a pixel: sequencer 2 = 0Fh,
// 8 = FFh, 3 = `function` (00h or 18h), 5 = 03h, 0 = `colour`; a read
// (unless the mask is FFh and the function 00h); vgaWrite(mask); then
// 0..5 = 00h, 7 = 0Fh, 8 = FFh and sequencer 2 = 0Fh again.
void vgaPenByte(uint32_t offset, uint8_t mask, uint8_t colour, uint8_t function);

// The colour of pixel `bit` (7: leftmost) of byte `offset` as the graphics
// kernel reads it: for plane p = 0..3, graphics controller 4 = p (written
// only when it holds another value), vgaRead(offset) and its bit `bit`
// as colour bit p; then 4 = 00h, always written.
int vgaPixelColour(uint32_t offset, int bit);

// One pixel right (sx > 0) or left along a row of the planes: the next
// bit of the byte, or the end bit of the next byte (an offset, or a
// pointer into a plane).
template <class Offset>
inline void stepAcross(unsigned& bit, Offset& offset, int sx) {
    if (sx > 0) {
        bit >>= 1;
        if (bit == 0) bit = 0x80, ++offset;
    } else {
        bit <<= 1;
        if (bit == 0x100) bit = 0x01, --offset;
    }
}

// The pixels of a solid line as the kernel's pen writes them in write
// mode 3: from pixel `bit` of byte `offset`, the walk of err = dx - dy
// (x steps by `sx` pixels, y by `rowStep` bytes) until dx pixels across
// and dy rows down are done.  Pixels next to each other in one byte make
// one write of their mask; the byte being built starts as `pendingOffset`
// with `pendingMask` (0: none) and ends there unwritten, as the pen keeps
// it.  Each byte written is read first unless its mask is FFh and `xorOp`
// is false, then written with its mask.
void vgaPenLine(uint32_t offset, uint8_t bit, int dx, int dy, int sx, int rowStep, bool xorOp,
                uint32_t& pendingOffset, uint8_t& pendingMask);

// Where a walk of vgaPenLine stands: its err and the steps across and rows
// down still to go; a walk from its start stands at {dx - dy, dx, dy}.
struct WalkState {
    int err, across, down;
};
// vgaPenLine from that point of the walk on: a part of a line, entered at
// its first pixel, with the same pixels as the whole walk has there.
void vgaPenLineFrom(uint32_t offset, uint8_t bit, int dx, int dy, int sx, int rowStep, WalkState at, bool xorOp,
                    uint32_t& pendingOffset, uint8_t& pendingMask);

// The outline of a shape symmetric about its centre row as the kernel's
// pen writes it (replacing): row cy - d for d = -reach..reach, with
// bounds[|d|]: one run cx - outer..cx + outer when inner < 0, else
// cx - outer..cx - inner - 1 and cx + inner + 1..cx + outer, each run's
// bytes left to right, a byte written once with the mask of all its pixels
// that come one after the other.  Rows start `rowBytes` apart from
// `pageOffset`.  Each byte is read first unless its mask is FFh.
struct RingRow {
    int outer, inner;
};
void vgaPenRing(uint32_t pageOffset, int rowBytes, int cx, int cy, const RingRow* bounds, int reach);

// A pen's whole life for one solid line: vgaPenRegisters(colour,
// function), vgaPenLine from no byte pending (XOR when function is 18h),
// then vgaPenEnd of the byte left pending.
void vgaPenSolidLine(uint8_t colour, uint8_t function, uint32_t offset, uint8_t bit, int dx, int dy, int sx,
                     int rowStep);

// vgaPenLine for each walk in turn, the byte being built passing from one
// to the next: the strokes of a text in one call.
struct PenWalk {
    uint32_t offset;
    uint8_t bit;
    int dx, dy, sx, rowStep;
};
void vgaPenWalks(const PenWalk* walks, int count, bool xorOp, uint32_t& pendingOffset, uint8_t& pendingMask);

// A span of bytes as the kernel's pen writes it in write mode 3: byte
// `offset` with mask `left`, the `middle` bytes after it with `pattern`,
// then the next with `right`; a zero mask writes nothing.  Each byte is
// read first unless its mask is FFh and `xorOp` is false.
void vgaPenSpan(uint32_t offset, uint8_t left, int middle, uint8_t pattern, uint8_t right, bool xorOp);

// A cell of a glyph run: `height` font rows, foreground and background
// colours in their low 4 bits.
struct GlyphCell {
    const uint8_t* rows;
    uint8_t fg, bg;
};

// Cells drawn side by side on one row of bytes, cell i at offset + i, each
// as the glyph writer draws one: graphics controller 5 = 0Ah (write mode 2,
// read mode 1), 3 = `function` (00h replace, 18h XOR), 7 = 00h; then per
// font row, 80 bytes apart: 8 = the row, read, write fg, 8 = its
// complement, read, write bg; and last 8 = FFh, 5 = 00h, 3 = 00h, 7 = 0Fh.
void vgaGlyphRun(uint32_t offset, const GlyphCell* cells, int count, int height, uint8_t function);

}  // namespace machine
