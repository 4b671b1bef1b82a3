// Graphics controller and sequencer semantics of graphics memory accesses.
#include "tests/machine/video_fixture.h"

#include "machine/timer.h"

using namespace machine;

namespace {

class VgaTest : public VideoTest {
protected:
    void SetUp() override {
        VideoTest::SetUp();
        setMode(0x12);
    }
    // Byte value of `plane` after combining old and new by a function.
    static uint8_t combine(int function, uint8_t data, uint8_t old) {
        switch (function) {
        case 1: return data & old;
        case 2: return data | old;
        case 3: return data ^ old;
        default: return data;
        }
    }
};

TEST_F(VgaTest, ModeSetRestoresTheDefaultRegisterState) {
    gc(0, 0x0A);
    gc(1, 0x0F);
    gc(2, 0x03);
    gc(3, 0x18);
    gc(4, 0x02);
    gc(5, 0x0A);
    gc(7, 0x00);
    gc(8, 0x3C);
    mapMask(0x01);
    setMode(0x12);
    const uint8_t expected[9] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0F, 0xFF};
    for (int i = 0; i < 9; ++i) {
        if (i == 6) continue;  // miscellaneous: memory map, not part of the drawing state
        EXPECT_EQ(graphicsControllerRegister(i), expected[i]) << "register " << i;
    }
    EXPECT_EQ(sequencerRegister(2), 0x0F);
}

TEST_F(VgaTest, IndexAndDataPortsMatchWordWrites) {
    outp(0x3CE, 8);
    outp(0x3CF, 0x3C);
    EXPECT_EQ(graphicsControllerRegister(8), 0x3C);
    EXPECT_EQ(inp(0x3CE), 8);
    EXPECT_EQ(inp(0x3CF), 0x3C);
    outpw(0x3CE, 0x1803);
    EXPECT_EQ(graphicsControllerRegister(3), 0x18);
    EXPECT_EQ(inp(0x3CE), 3);  // the word write leaves the index selected
    outp(0x3C4, 2);
    outp(0x3C5, 0x05);
    EXPECT_EQ(sequencerRegister(2), 0x05);
    EXPECT_EQ(inp(0x3C5), 0x05);
}

TEST_F(VgaTest, WriteMode0StoresOnlyIntoMapMaskPlanes) {
    setPlanes(100, 0x11, 0x22, 0x33, 0x44);
    mapMask(0x05);
    vgaRead(100);
    vgaWrite(100, 0xA5);
    EXPECT_EQ(vgaPlane(0)[100], 0xA5);
    EXPECT_EQ(vgaPlane(1)[100], 0x22);
    EXPECT_EQ(vgaPlane(2)[100], 0xA5);
    EXPECT_EQ(vgaPlane(3)[100], 0x44);
}

TEST_F(VgaTest, WriteMode0SetResetReplacesEnabledPlanes) {
    setPlanes(7, 0xFF, 0xFF, 0x00, 0x00);
    gc(0, 0x01);  // set/reset: plane 0 ones, plane 1 zeros
    gc(1, 0x03);  // enabled for planes 0 and 1; planes 2, 3 take the CPU byte
    gc(8, 0xF0);  // bit mask: the left four pixels
    vgaRead(7);
    vgaWrite(7, 0x5A);
    EXPECT_EQ(vgaPlane(0)[7], 0xFF);                 // ones where masked, latch elsewhere (FF)
    EXPECT_EQ(vgaPlane(1)[7], 0x0F);                 // zeros in the mask, latch FF elsewhere
    EXPECT_EQ(vgaPlane(2)[7], 0x50);                 // CPU byte 5Ah in the mask, latch 00 elsewhere
    EXPECT_EQ(vgaPlane(3)[7], 0x50);
}

TEST_F(VgaTest, WriteMode0RotatesTheCpuByte) {
    gc(3, 0x03);  // rotate right by 3, replace
    vgaRead(0);
    vgaWrite(0, 0x01);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(vgaPlane(p)[0], 0x20) << "plane " << p;
}

// Write mode 2 read-modify-write: colour bits spread over the planes, the
// function combines with the latches, the bit mask keeps latched pixels.
TEST_F(VgaTest, WriteMode2ReadModifyWriteWithEachFunction) {
    const uint8_t old[4] = {0xF0, 0xCC, 0xAA, 0x0F};
    struct Case {
        uint8_t functionSelect;
        uint8_t colour;
        uint8_t bitMask;
    };
    const Case cases[] = {
        {0x00, 0x0E, 0xFF}, {0x00, 0x05, 0x3C}, {0x08, 0x0B, 0xFF}, {0x08, 0x06, 0x81},
        {0x10, 0x09, 0xFF}, {0x10, 0x02, 0x0F}, {0x18, 0x0F, 0xFF}, {0x18, 0x0A, 0xE7},
    };
    for (const Case& c : cases) {
        setMode(0x12);
        setPlanes(40, old[0], old[1], old[2], old[3]);
        gc(5, 0x02);
        gc(3, c.functionSelect);
        gc(8, c.bitMask);
        vgaRead(40);
        vgaWrite(40, c.colour);
        for (int p = 0; p < 4; ++p) {
            uint8_t data = (c.colour >> p) & 1 ? 0xFF : 0x00;
            uint8_t want = static_cast<uint8_t>((combine(c.functionSelect >> 3, data, old[p]) & c.bitMask) |
                                                (old[p] & ~c.bitMask));
            EXPECT_EQ(vgaPlane(p)[40], want) << "function " << int(c.functionSelect) << " colour "
                                             << int(c.colour) << " mask " << int(c.bitMask) << " plane " << p;
        }
    }
}

// The way glyphs are drawn: bit mask = font byte, write fg; bit mask =
// complement, write bg; each after a read that loads the latches.
TEST_F(VgaTest, WriteMode2GlyphRowGivesForegroundAndBackgroundPixels) {
    gc(5, 0x0A);  // write mode 2, read mode 1
    gc(7, 0x00);
    const uint8_t font = 0b01100110;
    gc(8, font);
    vgaRead(80);
    vgaWrite(80, 0x0C);
    gc(8, static_cast<uint8_t>(~font));
    vgaRead(80);
    vgaWrite(80, 0x01);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(colourAt(i, 1), (font & (0x80 >> i)) ? 0x0C : 0x01) << "pixel " << i;
}

// Putting a block plane by plane: write mode 0 with read mode 1 and colour
// don't care 0 (reads give FFh but load the latches), one plane in the map
// mask, the CPU byte combined with that plane's latch by the function.
TEST_F(VgaTest, PlaneByPlaneReadModifyWriteWithFunction) {
    const uint8_t screen[4] = {0x0F, 0x33, 0x55, 0xFF};
    const uint8_t block[4] = {0xF0, 0x0F, 0xAA, 0x81};
    setPlanes(500, screen[0], screen[1], screen[2], screen[3]);
    gc(5, 0x08);
    gc(7, 0x00);
    gc(3, 0x18);  // XOR
    for (int pass = 0; pass < 2; ++pass) {
        for (int p = 0; p < 4; ++p) {
            mapMask(static_cast<uint8_t>(1 << p));
            EXPECT_EQ(vgaRead(500), 0xFF);
            vgaWrite(500, block[p]);
        }
        for (int p = 0; p < 4; ++p) {
            uint8_t want = pass == 0 ? static_cast<uint8_t>(screen[p] ^ block[p]) : screen[p];
            EXPECT_EQ(vgaPlane(p)[500], want) << "pass " << pass << " plane " << p;
        }
    }
}

TEST_F(VgaTest, ReadMode0ReturnsTheSelectedPlaneAndLoadsAllLatches) {
    setPlanes(300, 0x12, 0x34, 0x56, 0x78);
    const uint8_t planes[4] = {0x12, 0x34, 0x56, 0x78};
    for (int p = 0; p < 4; ++p) {
        gc(4, static_cast<uint8_t>(p));
        EXPECT_EQ(vgaRead(300), planes[p]);
        for (int q = 0; q < 4; ++q) EXPECT_EQ(vgaLatch(q), planes[q]);
    }
}

TEST_F(VgaTest, ReadMode1ComparesColoursOfCaredPlanes) {
    // Pixels left to right: colours 5, 5, 4, 1, 0, 15, 5, 7.
    const int colours[8] = {5, 5, 4, 1, 0, 15, 5, 7};
    uint8_t planes[4] = {};
    for (int i = 0; i < 8; ++i)
        for (int p = 0; p < 4; ++p)
            if (colours[i] >> p & 1) planes[p] |= 0x80 >> i;
    setPlanes(9, planes[0], planes[1], planes[2], planes[3]);
    gc(5, 0x08);
    struct Case {
        uint8_t compare, care, want;
    };
    const Case cases[] = {
        {0x05, 0x0F, 0b11000010},  // exactly colour 5
        {0x05, 0x00, 0xFF},        // nothing compared: every read gives FFh
        {0x01, 0x01, 0b11010111},  // only plane 0: odd colours
        {0x04, 0x0C, 0b11100011},  // planes 2, 3: colours 4..7
    };
    for (const Case& c : cases) {
        gc(2, c.compare);
        gc(7, c.care);
        EXPECT_EQ(vgaRead(9), c.want) << "compare " << int(c.compare) << " care " << int(c.care);
        EXPECT_EQ(vgaLatch(0), planes[0]);  // the latches are loaded in read mode 1 as well
    }
}

TEST_F(VgaTest, WriteMode1CopiesTheLatches) {
    setPlanes(10, 0x01, 0x02, 0x04, 0x08);
    setPlanes(20, 0xEE, 0xEE, 0xEE, 0xEE);
    gc(5, 0x01);
    gc(8, 0x00);  // the bit mask does not apply in write mode 1
    mapMask(0x0B);
    vgaRead(10);
    vgaWrite(20, 0x55);
    EXPECT_EQ(vgaPlane(0)[20], 0x01);
    EXPECT_EQ(vgaPlane(1)[20], 0x02);
    EXPECT_EQ(vgaPlane(2)[20], 0xEE);
    EXPECT_EQ(vgaPlane(3)[20], 0x08);
}

TEST_F(VgaTest, WriteMode3MasksTheSetResetColourWithTheRotatedByte) {
    setPlanes(5, 0x00, 0xFF, 0x00, 0xFF);
    gc(5, 0x03);
    gc(0, 0x06);  // colour 6
    gc(8, 0xF0);
    gc(3, 0x04);  // rotate right by 4
    vgaRead(5);
    vgaWrite(5, 0xC3);  // rotated: 3Ch; with the bit mask: 30h
    for (int i = 0; i < 8; ++i) {
        int old = 0x0A;  // planes 1 and 3 set
        EXPECT_EQ(colourAt(40 + i, 0), (i == 2 || i == 3) ? 6 : old) << "pixel " << i;
    }
}

TEST_F(VgaTest, WritesDoNotLoadTheLatches) {
    setPlanes(1, 0x11, 0x22, 0x33, 0x44);
    vgaRead(1);
    vgaWrite(2, 0x99);
    EXPECT_EQ(vgaLatch(0), 0x11);
    EXPECT_EQ(vgaLatch(3), 0x44);
}

TEST_F(VgaTest, OffsetsWrapAt64KiB) {
    vgaRead(0);
    vgaWrite(0x10000 + 5, 0x7E);
    EXPECT_EQ(vgaPlane(0)[5], 0x7E);
    EXPECT_EQ(vgaRead(0x20005), 0x7E);
}

TEST_F(VgaTest, InputStatusBit0TogglesSoRetraceWaitsEnd) {
    uint8_t first = inp(0x3DA) & 1, second = inp(0x3DA) & 1;
    EXPECT_NE(first, second);
    // The snow-avoiding wait: until bit 0 reads 0, then until it reads 1.
    int reads = 0;
    while ((inp(0x3DA) & 1) != 0 && reads < 10) ++reads;
    while ((inp(0x3DA) & 1) == 0 && reads < 10) ++reads;
    EXPECT_LT(reads, 10);
    int retrace = 0;
    while (!(inp(0x3DA) & 8) && retrace < 10) ++retrace;
    EXPECT_LT(retrace, 10);
}

// With a host, the retrace follows the machine's time: counted over one
// second of 50 us steps (a program's looks), 60 a second in 640 x 480,
// 70 in the 350- and 400-line modes.
class NoInputHost : public Host {
public:
    void poll(bool) override {}
    void keepAlive() override {}
    bool quitRequested() const override { return false; }
};

TEST_F(VgaTest, RetraceComesAtTheMonitorsRateOnTheMachinesTime) {
    NoInputHost host;
    setHost(&host);
    struct Case {
        int mode;
        int perSecond;
    };
    for (const Case c : {Case{0x12, 60}, Case{0x10, 70}, Case{0x03, 70}}) {
        setMode(c.mode);
        const uint64_t start = microseconds();
        int retraces = 0;
        bool was = (inp(0x3DA) & 8) != 0;
        while (microseconds() - start < 1000000) {
            if (spendWithinTick(50) > 0) advanceTicks(1);
            const uint8_t status = inp(0x3DA);
            const bool in = (status & 8) != 0;
            if (in) {
                EXPECT_EQ(status & 1, 1) << "the display is off in the retrace";
            }
            retraces += in && !was;
            was = in;
        }
        EXPECT_NEAR(retraces, c.perSecond, 1) << "mode " << c.mode;
    }
    setHost(nullptr);
}

}  // namespace
