// The runs of vga_runs.h against the loops of single accesses they stand
// for: from the same random state (planes, latches, every register), both
// must leave the whole adapter state byte for byte the same.
#include "machine/vga_runs.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "machine/video_state.h"
#include "tests/machine/video_fixture.h"

using namespace machine;

namespace {

using State = detail::VgaState;

// Compares a slow reference with a run on one starting state. A test draws a state with
// randomState or penOrRandomState, then hands two callables to expectSame, which runs both from
// the same snapshot. The snapshots live on the heap because a state holds four whole planes of
// 65536 entries.
class VgaRunsTest : public VideoTest {
protected:
    // The fixed seed gives a test the same draws on each run, so a trial number in a failure
    // message can be reproduced.
    std::mt19937 random{12345};
    std::unique_ptr<State> before = std::make_unique<State>();
    std::unique_ptr<State> expected = std::make_unique<State>();

    void SetUp() override {
        VideoTest::SetUp();
        setMode(0x12);
    }

    uint8_t byte() { return static_cast<uint8_t>(random()); }
    // Both ends are included: upTo(3) gives 0 to 3. n must not be negative, since -1 would make
    // the divisor zero.
    int upTo(int n) { return static_cast<int>(random() % static_cast<unsigned>(n + 1)); }

    // Random planes, latches and registers: every write mode, function,
    // rotation, set/reset, bit mask, map mask and read mode.
    // Every other trial the kernel pen's own register state (write mode 3,
    // all planes, replace or XOR), the others anything; gives whether the
    // pen XORs.
    bool penOrRandomState(int trial) {
        // Even trials start from a random state too, and then overwrite just the registers the pen
        // sets; planes, latches and the rest stay random. Trials 0, 4, 8 get XOR, trials 2, 6, 10
        // replace.
        randomState();
        if (trial % 2 == 0) {
            gc(3, trial % 4 == 0 ? 0x18 : 0x00);
            gc(5, 0x03);
            gc(8, 0xFF);
            mapMask(0x0F);
            return trial % 4 == 0;
        }
        // On odd trials the answer is only what the caller tells the run; register 3 stays random
        // and may say something else. The run must still match its reference, where this flag
        // decides on extra latch reads.
        return trial % 3 == 0;
    }

    void randomState() {
        for (int p = 0; p < 4; ++p)
            for (int i = 0; i < 65536; ++i) vgaPlane(p)[i] = byte();
        for (int i = 0; i < 9; ++i) gc(i, byte());
        mapMask(byte());
        // A read loads the latches from the planes, so they hold random bytes as well.
        vgaRead(random() % 65536);
        if (random() % 3 == 0) {  // often the plain register state the kernel uses, or nearly
            gc(3, random() % 2 ? 0x18 : 0x00);
            gc(5, random() % 2 ? 0x03 : 0x00);
            gc(8, random() % 4 ? 0xFF : byte());
            mapMask(random() % 2 ? 0x0F : byte());
        }
        // Nothing recorded as changed yet, so that the runs' own record shows.
        detail::vga.dirtyLo = 65536;
        // With the low end above the high end the range is empty. It is set after the register
        // writes and the read, so that nothing they recorded is left in it.
        detail::vga.dirtyHi = 0;
        detail::vga.frameChanged = false;
    }

    // Runs `reference` then `fast` from the state now, and compares.
    template <class Reference, class Fast>
    void expectSame(Reference&& reference, Fast&& fast, const std::string& what) {
        *before = detail::vga;
        // Runs on the live adapter state; its result is then kept aside as the one to match.
        reference();
        *expected = detail::vga;
        // Without going back to the snapshot the run would work on top of the reference's writes,
        // and a second XOR, for one, would undo the first. The run's result stays in place
        // afterwards, so a following comparison goes on from it.
        detail::vga = *before;
        fast();
        const State& got = detail::vga;
        // The planes, latches and registers are compared one by one so that a failure names what
        // differs; the memcmp at the end covers the rest of the state.
        for (int p = 0; p < 4; ++p)
            for (int i = 0; i < 65536; ++i)
                ASSERT_EQ(got.planes[p][i], expected->planes[p][i]) << what << ": plane " << p << " byte " << i;
        ASSERT_EQ(got.latch, expected->latch) << what << ": latches";
        ASSERT_EQ(std::memcmp(got.gc, expected->gc, sizeof got.gc), 0) << what << ": graphics controller";
        ASSERT_EQ(std::memcmp(got.seq, expected->seq, sizeof got.seq), 0) << what << ": sequencer";
        ASSERT_EQ(got.gcIndex, expected->gcIndex) << what;
        ASSERT_EQ(got.seqIndex, expected->seqIndex) << what;
        ASSERT_EQ(got.frameChanged, expected->frameChanged) << what;
        ASSERT_EQ(std::memcmp(&got, expected.get(), sizeof got), 0) << what << ": decoded registers or change record";
    }
};

TEST_F(VgaRunsTest, BlocksMatchTheirLoops) {
    for (int trial = 0; trial < 300; ++trial) {
        randomState();
        const int width = 1 + upTo(79);
        // Every third trial has a single row, the others up to 41.
        const int rows = 1 + upTo(trial % 3 == 0 ? 0 : 40);
        int stride = 80;
        switch (trial % 4) {
        case 0: stride = width; break;                 // one contiguous area
        case 1: stride = width + upTo(20); break;
        case 2: stride = upTo(width); break;           // rows overlapping
        default: break;
        }
        // Now and then close to the end of the planes, where offsets wrap.
        const uint32_t offset = trial % 5 == 0 ? 65536 - upTo(400) : random() % 65536;
        const uint8_t value = trial % 7 == 0 ? 0xFF : byte();
        const bool read = random() % 2;
        expectSame(
            [&] {
                for (int r = 0; r < rows; ++r)
                    for (int i = 0; i < width; ++i) {
                        // With a stride below the width a byte is written more than once, and the
                        // order shows: width 10 and stride 5 put row 1's first byte on row 0's
                        // sixth. With reads on, the later write then combines with what the
                        // earlier one left.
                        const uint32_t o = offset + static_cast<uint32_t>(r * stride + i);
                        // Without the read, each write combines with the latches left from before
                        // the block.
                        if (read) vgaRead(o);
                        vgaWrite(o, value);
                    }
            },
            [&] { vgaWriteBlock(offset, width, rows, stride, value, read); },
            "block " + std::to_string(trial) + ": " + std::to_string(width) + "x" + std::to_string(rows) + " stride " +
                std::to_string(stride) + " at " + std::to_string(offset));
        // An ASSERT inside expectSame returns from expectSame alone, so the loop has to stop
        // itself or it would go on after a failure.
        if (HasFatalFailure()) return;
    }
}

TEST_F(VgaRunsTest, EmptyBlocksTouchNothing) {
    randomState();
    // Reading is asked for, so that a stray access would show in the latches even where it writes
    // nothing. The reference does nothing at all, so the change record must stay empty too.
    for (auto [w, r] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{-1, 3}})
        expectSame([] {}, [&] { vgaWriteBlock(100, w, r, 80, 0xFF, true); }, "empty block");
}

TEST_F(VgaRunsTest, ByteListsMatchTheirLoops) {
    for (int trial = 0; trial < 100; ++trial) {
        randomState();
        // The list may be empty.
        std::vector<VgaByteWrite> writes(static_cast<size_t>(upTo(200)));
        // Offsets go up to 69999, past the 65536 bytes of a plane.
        for (auto& w : writes) w = {static_cast<uint32_t>(random() % 70000), byte(), random() % 2 == 0};
        expectSame(
            [&] {
                for (const auto& w : writes) {
                    if (w.read) vgaRead(w.offset);
                    vgaWrite(w.offset, w.value);
                }
            },
            [&] { vgaWriteBytes(writes.data(), static_cast<int>(writes.size())); }, "byte list");
        if (HasFatalFailure()) return;
    }
}

TEST_F(VgaRunsTest, PenBytesMatchThePenSequence) {
    for (int trial = 0; trial < 200; ++trial) {
        randomState();
        if (trial % 2 == 0 || trial % 9 == 1) {  // the register defaults the kernel leaves
            // Register 6 is random because the pen sequence below neither sets nor restores it.
            const uint8_t defaults[9] = {0, 0, 0, 0, 0, 0, byte(), 0x0F, 0xFF};
            mapMask(0x0F);
            for (int i = 0; i < 9; ++i) gc(i, defaults[i]);
        }
        if (trial % 9 == 1) {  // then one register changed through its port
            // Picks which single setting is off its default. 8 stands for the map mask, which
            // loses one plane (0x0F ^ 0x04 = 0x0B); 6 is turned into register 8 with 0x7F, as
            // register 6 has no default here; 7 gets 0x07 and 0 to 5 get 0x01.
            const int which = upTo(8);
            if (which == 8) mapMask(static_cast<uint8_t>(0x0F ^ (1 << upTo(3))));
            else gc(which == 6 ? 8 : which, static_cast<uint8_t>(which == 7 ? 0x07 : which == 6 ? 0x7F : 0x01));
        }
        const uint32_t offset = random() % 70000;
        const uint8_t mask = trial % 5 == 0 ? 0xFF : byte(), colour = byte();
        const uint8_t function = trial % 3 == 0 ? 0x18 : 0x00;
        expectSame(
            [&] {
                mapMask(0x0F);
                gc(8, 0xFF);
                gc(3, function);
                gc(5, 0x03);
                gc(0, colour & 0x0F);
                // In write mode 3 a full mask with replace takes no bit from the latches, so the
                // read is left out. The latches then keep their old contents, which the comparison
                // checks as well.
                if (mask != 0xFF || function != 0) vgaRead(offset);
                vgaWrite(offset, mask);
                // The pen's registers go back to their defaults whatever they held before, so a
                // run that merely saved and restored them would fail here.
                for (int i : {0, 1, 2, 3, 4, 5}) gc(i, 0);
                gc(7, 0x0F);
                gc(8, 0xFF);
                mapMask(0x0F);
            },
            [&] { vgaPenByte(offset, mask, colour, function); }, "pen byte " + std::to_string(trial));
        if (HasFatalFailure()) return;
    }
}

// A line walked pixel by pixel in x and y, its pixels gathered per byte
// as the kernel's pen gathers them; now and then only from a pixel within
// it on (vgaPenLineFrom), the walk's state there given.
TEST_F(VgaRunsTest, PenLinesMatchTheirWalk) {
    for (int trial = 0; trial < 300; ++trial) {
        const bool xorOp = penOrRandomState(trial);
        // Steep, shallow (several pixels a byte) and flat lines, either way.
        const int dx = upTo(trial % 4 == 1 ? 5 : 120), dy = upTo(trial % 4 == 2 ? 3 : 120);
        const int sx = random() % 2 ? 1 : -1, sy = random() % 2 ? 1 : -1;
        // x starts near 1600 so that 120 steps to the left keep it positive, where x / 8 and x & 7
        // still name the right byte and bit. The 200s cancel in offsetOf: the first pixel lies at
        // base, and (1603, 201) at base + 80 with bit 0x10.
        const int x0 = 8 * 200 + upTo(7), y0 = 200;
        const uint32_t base = trial % 5 == 0 ? 65536 - upTo(20000) : random() % 30000;  // some wrap at 64 KiB
        auto offsetOf = [&](int x, int y) { return base + static_cast<uint32_t>((y - 200) * 80 + x / 8 - 200); };
        const bool pendingBefore = random() % 2;
        // Half the time the pending byte is the line's own first byte, so its mask must be merged
        // with the line's pixels; otherwise it usually lies elsewhere and has to be written out
        // first.
        const uint32_t pendingStart = random() % 2 == 0 ? offsetOf(x0, y0) : base + random() % 1000;
        // A zero mask means that nothing is pending.
        const uint8_t pendingMaskStart = pendingBefore ? byte() : 0;
        // The pixel the walk is entered at, and its place and state there.
        const int from = trial % 3 == 0 ? upTo(std::max(dx, dy)) : 0;
        int fromX = x0, fromY = y0;
        // The error term, then the steps still to go across and down.
        WalkState at{dx - dy, dx, dy};
        // Walks to the entry pixel by the same rule as the reference. For dx 3, dy 1 the error
        // starts at 2 and the pixels are (0,0), (1,0), (2,1), (3,1). A walk has max(dx, dy) steps,
        // so the entry may be as late as the last pixel.
        for (int k = 0; k < from; ++k) {
            // Doubled once before either step, so that the test for y does not see the error
            // already changed by the step in x.
            const int e2 = 2 * at.err;
            if (e2 > -dy) at.err -= dy, fromX += sx, --at.across;
            if (e2 < dx) at.err += dx, fromY += sy, --at.down;
        }
        uint32_t refOffset = 0, gotOffset = pendingStart;
        uint8_t refMask = 0, gotMask = pendingMaskStart;
        expectSame(
            [&] {
                uint32_t current = pendingStart;
                uint8_t mask = pendingMaskStart;
                auto write = [&](uint32_t o, uint8_t m) {
                    if (m != 0xFF || xorOp) vgaRead(o);
                    vgaWrite(o, m);
                };
                int x = fromX, y = fromY, err = at.err;
                const int x1 = x0 + sx * dx, y1 = y0 + sy * dy;
                for (;;) {
                    const uint32_t o = offsetOf(x, y);
                    // A byte is written when the walk leaves it, with all the pixels gathered
                    // there. A flat line going right from bit 6 gathers 0x02 and 0x01 and writes
                    // 0x03 once.
                    if (mask != 0 && o != current) write(current, mask), mask = 0;
                    current = o;
                    mask = static_cast<uint8_t>(mask | 0x80 >> (x & 7));
                    // Tested after the pixel is set, so the end pixel belongs to the line and dx =
                    // dy = 0 still gives one pixel.
                    if (x == x1 && y == y1) break;
                    const int e2 = 2 * err;
                    if (e2 > -dy) err -= dy, x += sx;
                    if (e2 < dx) err += dx, y += sy;
                }
                // The last byte is handed back unwritten, so that a following line can add to it.
                refOffset = current, refMask = mask;
            },
            [&] {
                if (trial % 3 == 0)
                    vgaPenLineFrom(offsetOf(fromX, fromY), static_cast<uint8_t>(0x80 >> (fromX & 7)), dx, dy, sx,
                                   sy * 80, at, xorOp, gotOffset, gotMask);
                else
                    vgaPenLine(offsetOf(x0, y0), static_cast<uint8_t>(0x80 >> (x0 & 7)), dx, dy, sx, sy * 80, xorOp,
                               gotOffset, gotMask);
            },
            "pen line " + std::to_string(trial) + ": " + std::to_string(sx * dx) + "," + std::to_string(sy * dy) +
                " from pixel " + std::to_string(from));
        if (HasFatalFailure()) return;
        ASSERT_EQ(gotMask, refMask) << "pending mask, line " << trial;
        if (refMask != 0) {
            ASSERT_EQ(gotOffset, refOffset) << "pending byte, line " << trial;
        }
    }
}

TEST_F(VgaRunsTest, PenSpansMatchTheirBytes) {
    for (int trial = 0; trial < 300; ++trial) {
        const bool xorOp = penOrRandomState(trial);
        // Edges partial, whole or absent; the middle solid or patterned.
        auto edge = [&] { return random() % 4 == 0 ? uint8_t{0xFF} : random() % 5 == 0 ? uint8_t{0} : byte(); };
        const uint8_t left = edge(), right = edge(), pattern = trial % 3 == 1 ? 0xFF : edge();
        // Every eleventh trial is one lower, which can give a middle of -1.
        const int middle = upTo(trial % 2 ? 3 : 79) - (trial % 11 == 0 ? 1 : 0);
        const uint32_t offset = trial % 5 == 0 ? 65536 - upTo(90) : random() % 65536;  // some wrap at 64 KiB
        expectSame(
            [&] {
                auto one = [&](uint32_t o, uint8_t m) {
                    // An empty mask skips the read too, so the latches stay as they were.
                    if (m == 0) return;
                    if (m != 0xFF || xorOp) vgaRead(o);
                    vgaWrite(o, m);
                };
                // A negative middle or an empty pattern counts as no middle bytes, and this also
                // moves the right edge: with middle 5 it lies at offset + 6, but with pattern 0 at
                // offset + 1.
                const int n = middle < 0 || pattern == 0 ? 0 : middle;
                one(offset, left);
                for (int i = 1; i <= n; ++i) one(offset + static_cast<uint32_t>(i), pattern);
                one(offset + static_cast<uint32_t>(n) + 1, right);
            },
            [&] { vgaPenSpan(offset, left, middle, pattern, right, xorOp); },
            "pen span " + std::to_string(trial) + ": " + std::to_string(middle) + " bytes at " +
                std::to_string(offset));
        if (HasFatalFailure()) return;
    }
}

// The glyph writer's own sequence, one cell after the other.
void glyphsThroughRegisters(uint32_t offset, const GlyphCell* cells, int count, int height, uint8_t function) {
    for (int i = 0; i < count; ++i) {
        // Write mode 2, where the low four bits of the written byte are the colour, together with
        // read mode 1.
        outpw(0x3CE, 0x0A05);
        outpw(0x3CE, static_cast<uint16_t>(0x03 | function << 8));
        outpw(0x3CE, 0x0007);
        for (int r = 0; r < height; ++r) {
            const uint32_t o = offset + static_cast<uint32_t>(i + r * 80);
            // The bit mask lets through just the set bits of the glyph row; the other pixels come
            // from the latches.
            outpw(0x3CE, static_cast<uint16_t>(0x08 | cells[i].rows[r] << 8));
            vgaRead(o);
            vgaWrite(o, cells[i].fg);
            outpw(0x3CE, static_cast<uint16_t>(0x08 | static_cast<uint8_t>(~cells[i].rows[r]) << 8));
            // Read again, because the latches still hold the byte from before the foreground was
            // written. Writing the background with them would put the old pixels back in place of
            // the glyph.
            vgaRead(o);
            vgaWrite(o, cells[i].bg);
        }
        // Registers 8, 5, 3 and 7 go back to their defaults. The last write leaves index 7
        // selected, and the index is compared too.
        outpw(0x3CE, 0xFF08);
        outpw(0x3CE, 0x0005);
        outpw(0x3CE, 0x0003);
        outpw(0x3CE, 0x0F07);
    }
}

TEST_F(VgaRunsTest, GlyphRunsMatchTheGlyphWriter) {
    // 256 glyphs of 16 bytes. The 8 and 14 line heights use the first rows of these same slots.
    std::vector<uint8_t> font(256 * 16);
    for (auto& b : font) b = byte();
    for (int trial = 0; trial < 200; ++trial) {
        randomState();
        const int height = trial % 3 == 0 ? 8 : trial % 3 == 1 ? 14 : 16;
        // Up to a whole row, and past it (cells then overlap the next row).
        const int count = trial % 11 == 0 ? 81 + upTo(10) : 1 + upTo(79);
        const uint8_t functions[] = {0x00, 0x18, 0x08, 0x10, 0x1B};
        // Of ten trials four use 0x00 and four 0x18. The last two pick by trial % 3: trial 8 takes
        // 0x1B, trial 9 0x08 and trial 19 0x10.
        const uint8_t function = functions[trial % 10 < 4 ? 0 : trial % 10 < 8 ? 1 : 2 + trial % 3];
        // 16 rows of 80 bytes span 1280, so a start within 1500 of the end can wrap partway down
        // the glyphs.
        const uint32_t offset = trial % 6 == 0 ? 65536 - upTo(1500) : random() % 65536;
        std::vector<GlyphCell> cells(static_cast<size_t>(count));
        // Colours with bits above the low four, as callers may pass them.
        for (auto& c : cells) c = {font.data() + byte() * 16, byte(), byte()};
        expectSame([&] { glyphsThroughRegisters(offset, cells.data(), count, height, function); },
                   [&] { vgaGlyphRun(offset, cells.data(), count, height, function); },
                   "glyph run " + std::to_string(trial) + ": " + std::to_string(count) + " cells at " +
                       std::to_string(offset) + " function " + std::to_string(function));
        if (HasFatalFailure()) return;
    }
}

TEST_F(VgaRunsTest, ReadRunsMatchTheirReads) {
    for (int trial = 0; trial < 200; ++trial) {
        randomState();
        if (trial % 2 == 0) gc(5, static_cast<uint8_t>(0x08 | (byte() & 0x03)));  // read mode 1 half the time
        const uint32_t offset = trial % 7 == 0 ? 65536 - upTo(40) : random() % 65536;  // some wrap
        const int count = 1 + upTo(trial % 3 == 0 ? 7 : 100);
        // The two buffers start with different contents, so a byte the run leaves out shows,
        // unless the reference happened to read 0xAA there.
        std::vector<uint8_t> reference(static_cast<size_t>(count)), fast(static_cast<size_t>(count), 0xAA);
        expectSame(
            [&] {
                for (int i = 0; i < count; ++i) reference[static_cast<size_t>(i)] = vgaRead(offset + static_cast<uint32_t>(i));
            },
            [&] { vgaReadRun(offset, count, fast.data()); }, "read run " + std::to_string(trial));
        ASSERT_EQ(fast, reference) << "read run " << trial;
        if (HasFatalFailure()) return;
    }
}

TEST_F(VgaRunsTest, PenRegistersMatchTheirPortWrites) {
    for (int trial = 0; trial < 200; ++trial) {
        randomState();
        if (trial % 3 == 0) {  // near the pen's state, so that some writes are skipped
            gc(8, 0xFF);
            gc(5, 0x03);
            mapMask(0x0F);
        }
        // Random indexes are selected beforehand, because a skipped register write must leave the
        // selected index alone.
        outp(0x3CE, static_cast<uint8_t>(upTo(8)));
        outp(0x3C4, static_cast<uint8_t>(upTo(4)));
        const uint8_t colour = byte() & 0x0F, function = trial % 2 ? 0x18 : 0x00;
        // Writes only on a difference, so both the register and the index left behind depend on
        // the starting state.
        auto write = [](int index, uint8_t value) {
            if (graphicsControllerRegister(index) != value) gc(index, value);
        };
        expectSame(
            [&] {
                if (sequencerRegister(2) != 0x0F) mapMask(0x0F);
                write(8, 0xFF);
                write(3, function);
                write(5, 0x03);
                write(0, colour);
            },
            [&] { vgaPenRegisters(colour, function); }, "pen registers " + std::to_string(trial));
        // Starts from the state the pen registers above have just left, with the pen set up.
        expectSame(
            [&] {
                for (int i : {0, 1, 2, 3, 4, 5}) gc(i, 0);
                gc(7, 0x0F);
                gc(8, 0xFF);
                mapMask(0x0F);
            },
            [&] { vgaDefaultRegisters(); }, "default registers " + std::to_string(trial));
        if (HasFatalFailure()) return;
    }
}

// A pixel's colour read plane by plane, in read mode 0 or 1 (where every
// read gives the colour compare's answer), read map already 0 or not.
TEST_F(VgaRunsTest, PixelColoursMatchTheirPlaneReads) {
    for (int trial = 0; trial < 200; ++trial) {
        randomState();
        if (trial % 3 == 0) gc(4, 0);
        if (trial % 4 == 1) gc(5, 0x08);
        outp(0x3CE, static_cast<uint8_t>(upTo(8)));
        const uint32_t offset = random() % 70000;
        const int bit = upTo(7);
        int expected = -1, got = -1;
        expectSame(
            [&] {
                expected = 0;
                for (int p = 0; p < 4; ++p) {
                    if (graphicsControllerRegister(4) != p) gc(4, static_cast<uint8_t>(p));
                    // Plane p's pixel becomes bit p of the colour: set in planes 0 and 2, it gives
                    // 5. In read mode 1 the four reads agree, so the result is 0 or 15.
                    expected |= ((vgaRead(offset) >> bit) & 1) << p;
                }
                // Done even if the read map was 0 throughout the loop's start, so the register
                // ends at 0 in either read mode.
                gc(4, 0);
            },
            [&] { got = vgaPixelColour(offset, bit); }, "pixel colour " + std::to_string(trial));
        if (HasFatalFailure()) return;
        ASSERT_EQ(got, expected) << "pixel colour " << trial;
    }
}

// A pen's end: its last bytes (none, the one pending, or a few) in the
// pen's state or any other, then the registers back at their defaults.
TEST_F(VgaRunsTest, PenEndsMatchTheirBytesAndRestore) {
    for (int trial = 0; trial < 200; ++trial) {
        penOrRandomState(trial);
        // Four trials in five have a single byte; the others have none to three.
        std::vector<VgaByteWrite> writes(static_cast<size_t>(trial % 5 == 0 ? upTo(3) : 1));
        for (auto& w : writes) w = {static_cast<uint32_t>(random() % 70000), byte(), random() % 3 != 0};
        expectSame(
            [&] {
                for (const auto& w : writes) {
                    if (w.read) vgaRead(w.offset);
                    vgaWrite(w.offset, w.value);
                }
                // The defaults are written after the last byte, as that byte still depends on the
                // pen's registers.
                for (int i : {0, 1, 2, 3, 4, 5}) gc(i, 0);
                gc(7, 0x0F);
                gc(8, 0xFF);
                mapMask(0x0F);
            },
            [&] { vgaPenEnd(writes.data(), static_cast<int>(writes.size())); }, "pen end " + std::to_string(trial));
        if (HasFatalFailure()) return;
    }
}

// Rings of one and two runs a row, each row within the widest, byte by
// byte as the header describes them.
TEST_F(VgaRunsTest, PenRingsMatchTheirBytes) {
    for (int trial = 0; trial < 200; ++trial) {
        penOrRandomState(trial);
        const int reach = upTo(trial % 4 == 0 ? 3 : 60), widest = upTo(trial % 5 == 0 ? 6 : 150);
        // Indexed by the distance from the centre row, so one entry serves the row above and the
        // row below.
        std::vector<RingRow> bounds(static_cast<size_t>(reach) + 1);
        int outer = widest;
        for (auto& row : bounds) {
            outer = std::max(0, outer - upTo(3));
            // An inner bound of -1 means a row without a hole. Otherwise it stays below the outer
            // one, so that both runs have at least one pixel.
            row = {outer, random() % 3 == 0 ? -1 : upTo(outer) - 1};
        }
        // The loop may already have narrowed the centre row, which has to be the widest.
        bounds[0].outer = widest;
        bounds[0].inner = std::min(bounds[0].inner, widest - 1);
        // Keeps the ring within 640 by 480: cx runs from widest to 639 - widest, cy likewise.
        const int cx = widest + upTo(639 - 2 * widest), cy = reach + upTo(479 - 2 * reach);
        // With the page at 0x8000, rows from 410 on lie past 64 KiB and wrap.
        const uint32_t page = trial % 3 == 0 ? 0x8000 : 0;
        expectSame(
            [&] {
                uint32_t current = 0;
                unsigned mask = 0;
                // Gathers pixels across runs and rows while they stay in one byte, and writes that
                // byte when another begins. Only a partial mask gets a latch read, even where the
                // function is XOR.
                auto pixels = [&](uint32_t o, unsigned m) {
                    if (mask != 0 && o != current) {
                        if (mask != 0xFF) vgaRead(current);
                        vgaWrite(current, static_cast<uint8_t>(mask));
                        mask = 0;
                    }
                    current = o;
                    mask |= m;
                };
                auto run = [&](int y, int x0, int x1) {
                    for (int x = x0; x <= x1; ++x) pixels(page + static_cast<uint32_t>(y * 80 + x / 8), 0x80u >> (x & 7));
                };
                // d rises while y is cy - d, so the rows go from the bottom up. The order matters
                // for the latches left at the end.
                for (int d = -reach; d <= reach; ++d) {
                    const RingRow r = bounds[static_cast<size_t>(d < 0 ? -d : d)];
                    if (r.inner < 0) {
                        run(cy - d, cx - r.outer, cx + r.outer);
                    } else {
                        // The columns from cx - inner to cx + inner are left out. For cx 100,
                        // outer 5 and inner 2 the runs are 95 to 97 and 103 to 105; byte 12 gets
                        // pixels of both and is written once, with 0xC1.
                        run(cy - d, cx - r.outer, cx - r.inner - 1);
                        run(cy - d, cx + r.inner + 1, cx + r.outer);
                    }
                }
                // The last byte has no successor to push it out.
                if (mask != 0) {
                    if (mask != 0xFF) vgaRead(current);
                    vgaWrite(current, static_cast<uint8_t>(mask));
                }
            },
            [&] { vgaPenRing(page, 80, cx, cy, bounds.data(), reach); }, "pen ring " + std::to_string(trial));
        if (HasFatalFailure()) return;
    }
}

TEST_F(VgaRunsTest, PenWalksMatchTheirLines) {
    for (int trial = 0; trial < 100; ++trial) {
        const bool xorOp = penOrRandomState(trial);
        std::vector<PenWalk> walks(static_cast<size_t>(1 + upTo(30)));
        for (auto& w : walks) {
            const int x = upTo(639), y = upTo(479);
            // The end lies within 30 pixels of the start either way, clamped to the screen.
            const int x2 = std::clamp(x + upTo(60) - 30, 0, 639), y2 = std::clamp(y + upTo(60) - 30, 0, 479);
            w = {static_cast<uint32_t>(y * 80 + x / 8), static_cast<uint8_t>(0x80 >> (x & 7)), std::abs(x2 - x),
                 std::abs(y2 - y), x < x2 ? 1 : -1, y < y2 ? 80 : -80};
        }
        // Both sides begin with the same pending byte, anywhere on the 480 * 80 bytes of the
        // screen.
        uint32_t refOffset = random() % 38400, gotOffset = refOffset;
        uint8_t refMask = byte(), gotMask = refMask;
        expectSame(
            [&] {
                // The reference is vgaPenLine itself, called line by line. The pending byte goes
                // from one call into the next, so lines that meet in a byte share a write, and the
                // last byte is still pending at the end.
                for (const PenWalk& w : walks)
                    vgaPenLine(w.offset, w.bit, w.dx, w.dy, w.sx, w.rowStep, xorOp, refOffset, refMask);
            },
            [&] { vgaPenWalks(walks.data(), static_cast<int>(walks.size()), xorOp, gotOffset, gotMask); },
            "pen walks " + std::to_string(trial));
        ASSERT_EQ(gotOffset, refOffset);
        ASSERT_EQ(gotMask, refMask);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
