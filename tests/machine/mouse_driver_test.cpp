// The mouse driver: units, ranges, visibility, the pointer it draws into
// video memory and the event handler.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "machine/bios.h"
#include "machine/machine.h"
#include "machine/mouse_driver.h"
#include "machine/registers.h"
#include "machine/vga.h"

namespace {

using machine::REGS;
using machine::SREGS;

// Calls the mouse driver as a program would, through int 33h, and feeds it from the other side as
// the window would, through mouseInput and mouseWheel. The outcome is read from the driver's
// state, the returned registers, text memory, the four video planes or the calls a recording
// handler collects. The machine is global state, so the fixture resets it before each test.
// Drawing tests need an order: mode, driver reset, shape, position, then background and snapshot
// while the pointer is hidden, and only then show. The handler tests share one global list and
// clear it themselves.
constexpr int kWidth = 640;
constexpr int kBytesPerRow = 80;
// A whole plane, more than any frame here shows: 480 rows of 80 bytes end at 38400. Comparing the
// rest as well catches a pointer written below the last row.
constexpr int kPlaneSize = 65536;

struct Point {
    int x, y;
};

struct Screen {
    machine::Adapter adapter;
    uint8_t mode;
    // Defaulted so that the case tables can leave it out for modes that keep their own font.
    bool font8x8 = false;
};

class MouseDriver : public ::testing::Test {
protected:
    void SetUp() override { resetMachine(machine::Settings{}); }
    // A test may install a host that lives on its own stack. Dropping the pointer here keeps the
    // machine from calling an object that has gone out of scope.
    void TearDown() override { machine::setHost(nullptr); }

    // Returns void because ASSERT_TRUE needs it. A failure leaves only this function, not the test
    // that called it.
    static void resetMachine(const machine::Settings& settings) {
        std::string error;
        ASSERT_TRUE(machine::reset(settings, &error)) << error;
    }

    // One register block serves as input and output, so a register the driver leaves alone comes
    // back as it was passed. WithoutAMouseNothingAnswers relies on this: AX goes in as 0 and must
    // still be 0.
    static REGS mouseCall(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0,
                          SREGS segs = {}) {
        REGS r{};
        r.x.ax = ax;
        r.x.bx = bx;
        r.x.cx = cx;
        r.x.dx = dx;
        machine::int86x(0x33, &r, &r, &segs);
        return r;
    }
    static void show() { mouseCall(1); }
    static void hide() { mouseCall(2); }
    static void moveTo(int x, int y) {
        // The cast wraps negative coordinates to 16 bits: -5 travels as FFFBh. The driver has to
        // read it as signed for such a move to end at 0 instead of the far edge.
        mouseCall(4, 0, static_cast<uint16_t>(x), static_cast<uint16_t>(y));
    }
    static Point position() {
        // Read from the state and not through function 3, which polls the host and could move the
        // pointer while a test is looking at it.
        const auto s = machine::mouseDriverState();
        return {s.x, s.y};
    }

    // AH stays 0 from the cleared registers, which selects the mode set. The mode byte is passed
    // whole, so bit 7 (keep memory) can be given too, as in 0x92.
    static void setMode(uint8_t mode) {
        REGS r{};
        r.h.al = mode;
        machine::int86(0x10, &r, &r);
    }

    // A freshly reset machine with the adapter, in the mode, with the 8x8
    // font loaded when asked.
    static void enter(const Screen& screen) {
        machine::Settings settings;
        settings.adapter = screen.adapter;
        resetMachine(settings);
        setMode(screen.mode);
        // Has to follow the mode set, which loads the mode's own font. With 8-row cells a 400-line
        // VGA screen has 50 text rows and a 350-line EGA screen 43.
        if (screen.font8x8) {
            REGS r{};
            r.x.ax = 0x1112;
            machine::int86(0x10, &r, &r);
        }
    }
};

// --- units and ranges ------------------------------------------------------

struct ModeCase {
    const char* name;
    Screen screen;
    int width, height;  // driver units
};

TEST_F(MouseDriver, ResetCentresInTheUnitsOfEachMode) {
    using machine::Adapter;
    // In text modes a cell counts as 8 by 8 units whatever its height in pixels: 25 rows give 200,
    // 50 rows give 400 and 43 rows give 344. In the graphics modes a unit is a pixel.
    const ModeCase cases[] = {
        {"80x25 text", {Adapter::VGA, 0x03}, 640, 200},
        {"80x50 text", {Adapter::VGA, 0x03, true}, 640, 400},
        {"80x43 EGA text", {Adapter::EGA, 0x03, true}, 640, 344},
        {"mono text", {Adapter::Mono, 0x07}, 640, 200},
        {"640x200", {Adapter::VGA, 0x0E}, 640, 200},
        {"640x350", {Adapter::VGA, 0x10}, 640, 350},
        {"640x480", {Adapter::VGA, 0x12}, 640, 480},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        enter(c.screen);

        const REGS r = mouseCall(0);
        EXPECT_EQ(r.x.ax, 0xFFFF);
        EXPECT_EQ(r.x.bx, 2);
        EXPECT_EQ(machine::mouseDriverState().hideCounter, -1);
        EXPECT_EQ(position().x, c.width / 2);
        EXPECT_EQ(position().y, c.height / 2);

        moveTo(30000, 30000);
        EXPECT_EQ(position().x, c.width - 1);
        EXPECT_EQ(position().y, c.height - 1);
        moveTo(-5, -5);
        EXPECT_EQ(position().x, 0);
        EXPECT_EQ(position().y, 0);
    }
}

struct InputCase {
    const char* name;
    Screen screen;
    Point frame, units;
};

TEST_F(MouseDriver, HostFramePixelsBecomeDriverUnits) {
    using machine::Adapter;
    // Text rows are scaled by 8 over the cell height and rounded down: VGA row 15 gives 15 * 8 /
    // 16 = 7, EGA row 349 gives 349 * 8 / 14 = 199. Columns pass unchanged. A point outside the
    // frame is clamped, so (-3, 900) becomes (0, 479).
    const InputCase cases[] = {
        {"VGA text, 16-row cells", {Adapter::VGA, 0x03}, {0, 15}, {0, 7}},
        {"VGA text, next cell", {Adapter::VGA, 0x03}, {8, 16}, {8, 8}},
        {"VGA text, last pixel", {Adapter::VGA, 0x03}, {639, 399}, {639, 199}},
        {"EGA text, 14-row cells", {Adapter::EGA, 0x03}, {0, 14}, {0, 8}},
        {"EGA text, last pixel", {Adapter::EGA, 0x03}, {0, 349}, {0, 199}},
        {"80x50 text, 8-row cells", {Adapter::VGA, 0x03, true}, {17, 399}, {17, 399}},
        {"640x480", {Adapter::VGA, 0x12}, {633, 471}, {633, 471}},
        {"640x350", {Adapter::VGA, 0x10}, {5, 349}, {5, 349}},
        {"outside the frame", {Adapter::VGA, 0x12}, {-3, 900}, {0, 479}},
    };
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.name);
        enter(c.screen);
        mouseCall(0);

        machine::mouseInput(c.frame.x, c.frame.y, 0);
        EXPECT_EQ(position().x, c.units.x);
        EXPECT_EQ(position().y, c.units.y);
    }
}

TEST_F(MouseDriver, RangesClampThePositionNowAndLater) {
    mouseCall(0);                    // centre (320, 100)
    // The driver has to order the limits itself, giving 100 to 200. The position is clamped at
    // once, without waiting for a move: x goes from 320 to 200, and the next call takes y from 100
    // to 60.
    mouseCall(7, 0, 200, 100);       // given the wrong way round
    mouseCall(8, 0, 50, 60);
    EXPECT_EQ(position().x, 200);
    EXPECT_EQ(position().y, 60);

    machine::mouseInput(0, 0, 0);
    EXPECT_EQ(position().x, 100);
    EXPECT_EQ(position().y, 50);
    // The frame row is converted before the range applies: row 399 is unit 199, which the range
    // then cuts to 60.
    machine::mouseInput(639, 399, 0);
    EXPECT_EQ(position().x, 200);
    EXPECT_EQ(position().y, 60);
    moveTo(150, 55);
    EXPECT_EQ(position().x, 150);
    EXPECT_EQ(position().y, 55);
    moveTo(0, 1000);
    EXPECT_EQ(position().x, 100);
    EXPECT_EQ(position().y, 60);

    mouseCall(0);  // reset: whole screen again
    moveTo(639, 199);
    EXPECT_EQ(position().x, 639);
    EXPECT_EQ(position().y, 199);
}

// The window moves the host's pointer to wherever the program put the
// driver's; the user's own moves are not reported back.
TEST_F(MouseDriver, TheHostLearnsWhereTheProgramPutThePointer) {
    // Taking the placed position also consumes it, so a second call yields nothing until the
    // program moves the pointer again. expectPlaced checks this by asking twice.
    auto placed = []() -> std::optional<Point> {
        Point p{};
        if (!machine::takeProgramPlacedPointer(&p.x, &p.y)) return std::nullopt;
        return p;
    };
    auto expectPlaced = [&](const char* what, int x, int y) {
        const auto p = placed();
        ASSERT_TRUE(p.has_value()) << what;
        EXPECT_EQ(p->x, x) << what;
        EXPECT_EQ(p->y, y) << what;
        EXPECT_FALSE(placed()) << what << ": told once";
    };
    setMode(0x12);
    mouseCall(0);
    expectPlaced("reset", 320, 240);
    machine::mouseInput(100, 50, 0);
    EXPECT_FALSE(placed()) << "the user's move";
    moveTo(10, 20);
    expectPlaced("function 4", 10, 20);
    moveTo(10, 20);
    expectPlaced("function 4 to where it is", 10, 20);
    // x is 10 and already lies within 0 to 300, so nothing moves and the host has nothing to
    // learn. The vertical range after it, 100 to 200, does push y from 20 to 100.
    mouseCall(7, 0, 0, 300);
    EXPECT_FALSE(placed()) << "a range holding the pointer";
    mouseCall(8, 0, 100, 200);
    expectPlaced("a range moving it", 10, 100);
    // The user moved to x = 400 but the range stops the driver at 300. The host's pointer and the
    // driver's now differ, so this input is reported back although it came from the user.
    machine::mouseInput(400, 150, 0);
    expectPlaced("a user's move the range holds back", 300, 150);

    // A mode switch keeps the units; in text modes the frame row given is
    // one that mouseInput maps back to the same unit.
    for (const auto adapter : {machine::Adapter::VGA, machine::Adapter::EGA}) {
        machine::Settings settings;
        settings.adapter = adapter;
        resetMachine(settings);
        // Drops whatever the reset left to report, so that the answer read after the mode switch
        // belongs to the switch alone.
        placed();
        setMode(0x10);
        moveTo(8, 333);
        placed();
        setMode(0x03);
        const auto p = placed();
        ASSERT_TRUE(p.has_value()) << "mode switch";
        const Point before = position();
        EXPECT_EQ(before.y, 199) << "clamped to the text screen";
        // Feeds the reported frame point back in and expects the same unit. Rounding matters on
        // EGA: unit 199 is 199 * 14 / 8 = 348.25 rows, but row 348 maps back to 198, and only row
        // 349 gives 199.
        machine::mouseInput(p->x, p->y, 0);
        EXPECT_EQ(position().x, before.x);
        EXPECT_EQ(position().y, before.y);
        EXPECT_EQ(machine::shownFrameHeight(), adapter == machine::Adapter::VGA ? 400 : 350);
    }
}

TEST_F(MouseDriver, StateCallLetsTheHostInFirst) {
    class MovingHost : public machine::Host {
    public:
        int polls = 0;
        void poll(bool idle) override {
            EXPECT_FALSE(idle);
            ++polls;
            // Delivers input from inside the poll, so function 3 must poll before it fills its
            // registers. Frame row 32 is unit 16 with 16-row cells, and button bit 2 is the right
            // button.
            machine::mouseInput(40, 32, 2);  // frame pixels of 80x25 text
        }
        void keepAlive() override {}
        bool quitRequested() const override { return false; }
    } host;
    mouseCall(0);
    // Installed after the driver reset, so the poll count covers function 3 alone.
    machine::setHost(&host);

    const REGS r = mouseCall(3);
    EXPECT_EQ(host.polls, 1);
    EXPECT_EQ(r.x.bx, 2);
    EXPECT_EQ(r.x.cx, 40);
    EXPECT_EQ(r.x.dx, 16);
}

// --- visibility and the text pointer ------------------------------------------

TEST_F(MouseDriver, TextPointerInvertsTheCellAndPutsItBack) {
    uint16_t* cells = machine::textMemory();
    // Neighbouring cells get different characters, so a cell saved from one place and restored to
    // another shows up in the comparison.
    for (int i = 0; i < 80 * 25; ++i) cells[i] = static_cast<uint16_t>(0x1E00 | (i & 0xFF));
    const std::vector<uint16_t> before(cells, cells + 80 * 25);
    const int cell = 5 * 80 + 10;
    const int other = 7 * 80 + 20;

    mouseCall(0);
    moveTo(10 * 8 + 5, 5 * 8 + 3);  // inside cell (10, 5)
    show();
    // The default masks keep the character and invert the colours without the blink and intensity
    // bits: attribute 1Eh AND 77h is 16h, and XOR 77h makes it 61h.
    EXPECT_EQ(cells[cell], ((before[cell] & 0x77FF) ^ 0x7700));
    EXPECT_EQ(cells[cell] & 0xFF00, 0x6100);

    // Input while the pointer shows has to restore the old cell before it saves and inverts the
    // new one.
    machine::mouseInput(20 * 8, 7 * 16, 0);  // frame pixels: cell (20, 7)
    EXPECT_EQ(cells[cell], before[cell]);
    EXPECT_EQ(cells[other], ((before[other] & 0x77FF) ^ 0x7700));

    hide();
    EXPECT_EQ(std::vector<uint16_t>(cells, cells + 80 * 25), before);
}

TEST_F(MouseDriver, HideAndShowNest) {
    uint16_t* cells = machine::textMemory();
    mouseCall(0);
    // Row 100 / 8 = 12 and column 320 / 8 = 40, so this is cell 12 * 80 + 40 = 1000.
    const int cell = (100 / 8) * 80 + 320 / 8;  // the centre
    const uint16_t blank = cells[cell];
    auto pointerShows = [&] { return cells[cell] != blank; };

    EXPECT_FALSE(pointerShows());
    show();
    EXPECT_TRUE(pointerShows());
    EXPECT_EQ(machine::mouseDriverState().hideCounter, 0);

    // The counter goes from 0 to -2. The first show brings it to -1, still hidden, and the second
    // to 0, where the pointer is drawn again.
    hide();
    hide();
    EXPECT_EQ(machine::mouseDriverState().hideCounter, -2);
    EXPECT_FALSE(pointerShows());
    show();
    EXPECT_FALSE(pointerShows()) << "one hide is still unmatched";
    show();
    EXPECT_TRUE(pointerShows());
    show();  // never above 0: one hide hides again
    EXPECT_EQ(machine::mouseDriverState().hideCounter, 0);
    hide();
    EXPECT_FALSE(pointerShows());

    show();
    mouseCall(0);  // reset hides
    EXPECT_EQ(machine::mouseDriverState().hideCounter, -1);
    EXPECT_FALSE(pointerShows());
}

// --- the graphics pointer ------------------------------------------------------

using Planes = std::array<std::vector<uint8_t>, 4>;

Planes snapshot() {
    Planes p;
    for (int i = 0; i < 4; ++i) p[i].assign(machine::vgaPlane(i), machine::vgaPlane(i) + kPlaneSize);
    return p;
}

// Puts together a colour from one bit of each plane, plane 0 being the lowest. The leftmost pixel
// is the top bit of its byte: (203, 150) is byte 150 * 80 + 25 = 12025, bit 7 - 3 = 4.
int pixelOf(const Planes& planes, int x, int y) {
    const int offset = y * kBytesPerRow + x / 8;
    const int bit = 7 - x % 8;
    int colour = 0;
    for (int i = 0; i < 4; ++i) colour |= ((planes[i][offset] >> bit) & 1) << i;
    return colour;
}

void fillPlanesWithNoise() {
    // A fixed start gives the same noise on every run. The seed runs on from plane to plane, so
    // the planes differ, and unsigned overflow wraps as the generator needs.
    uint32_t seed = 12345;
    for (int i = 0; i < 4; ++i)
        for (int offset = 0; offset < kPlaneSize; ++offset) {
            // The byte is taken from bits 16 to 23, because the low bits of such a generator
            // repeat after short periods.
            seed = seed * 1103515245u + 12345u;
            machine::vgaPlane(i)[offset] = static_cast<uint8_t>(seed >> 16);
        }
}

// Every combination of AND and XOR bit occurs on every row.
struct TestShape {
    int16_t hotX, hotY;
    std::array<uint16_t, 16> screenMask, cursorMask;
};

TestShape makeShape(int16_t hotX, int16_t hotY) {
    TestShape s{hotX, hotY, {}, {}};
    for (int row = 0; row < 16; ++row) {
        // Rotates CCCCh right by the row number modulo 4, the cast dropping what lies above 16
        // bits. Row 3 gives 1999h | 8000h = 9999h. Row 0 shifts the second part out entirely and
        // stays CCCCh.
        s.screenMask[row] = static_cast<uint16_t>(0xCCCC >> (row % 4) | 0xCCCC << (16 - row % 4));
        s.cursorMask[row] = static_cast<uint16_t>(row % 2 ? 0xAAAA : 0x5555);
    }
    return s;
}

// Function 9 reads ES:DX as 32 little-endian words.
void defineShape(const TestShape& shape) {
    // The 16 screen mask words fill bytes 0 to 31 and the cursor mask words bytes 32 to 63. Being
    // static, the buffer outlives the call, and the next call overwrites it.
    static std::array<uint8_t, 64> bytes;
    for (int row = 0; row < 16; ++row) {
        bytes[2 * row] = static_cast<uint8_t>(shape.screenMask[row]);
        bytes[2 * row + 1] = static_cast<uint8_t>(shape.screenMask[row] >> 8);
        bytes[32 + 2 * row] = static_cast<uint8_t>(shape.cursorMask[row]);
        bytes[32 + 2 * row + 1] = static_cast<uint8_t>(shape.cursorMask[row] >> 8);
    }
    SREGS segs;
    segs.es = bytes.data();
    REGS r{};
    r.x.ax = 9;
    r.x.bx = static_cast<uint16_t>(shape.hotX);
    r.x.cx = static_cast<uint16_t>(shape.hotY);
    machine::int86x(0x33, &r, &r, &segs);
}

// What the screen must show with the pointer at (x, y) over `under`.
void expectPointerDrawn(const Planes& under, const TestShape& shape, int x, int y, int height) {
    const Planes now = snapshot();
    int wrong = 0;
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < kWidth; ++px) {
            // The hot spot, not the square's corner, lies at (x, y): with x = 203 and hotX = 5 the
            // square begins at column 198.
            const int col = px - (x - shape.hotX);
            const int row = py - (y - shape.hotY);
            int expected = pixelOf(under, px, py);
            if (col >= 0 && col < 16 && row >= 0 && row < 16) {
                const int bit = 15 - col;
                // A clear screen bit blacks the pixel, and then a set cursor bit flips all four
                // planes. Colour 5 becomes 10 where both bits are set, and 15 where only the
                // cursor bit is.
                if (!((shape.screenMask[row] >> bit) & 1)) expected = 0;
                if ((shape.cursorMask[row] >> bit) & 1) expected ^= 0x0F;
            }
            // The count goes up for each differing pixel, but only the first five are reported, so
            // a misplaced pointer does not flood the output.
            if (pixelOf(now, px, py) != expected && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << px << ", " << py << ") is " << pixelOf(now, px, py)
                              << ", expected " << expected;
        }
    EXPECT_EQ(wrong, 0);
    for (int i = 0; i < 4; ++i)
        for (int offset = height * kBytesPerRow; offset < kPlaneSize; ++offset)
            if (now[i][offset] != under[i][offset]) {
                ADD_FAILURE() << "plane " << i << " written past the frame at " << offset;
                return;
            }
}

TEST_F(MouseDriver, GraphicsPointerIsDrawnByTheMasksAndTakenAwayExactly) {
    struct Case {
        const char* name;
        uint8_t mode;
        int height;
        Point at;
        int16_t hotX, hotY;
    };
    // The edge cases make the square reach past the frame. At x = 635 its columns run to 650, and
    // those past 639 must be cut off, not wrapped to the next row. At (3, 2) with hot spot (8, 8)
    // it starts at (-5, -6).
    const Case cases[] = {
        {"inside", 0x12, 480, {100, 100}, 0, 0},
        {"unaligned, hot spot", 0x12, 480, {203, 150}, 5, 7},
        {"right edge", 0x12, 480, {635, 200}, 0, 0},
        {"bottom edge", 0x12, 480, {300, 475}, 0, 0},
        {"bottom right corner", 0x12, 480, {639, 479}, 0, 0},
        {"top left, hot spot beyond", 0x12, 480, {3, 2}, 8, 8},
        {"640x350 bottom", 0x10, 350, {77, 345}, 0, 0},
        {"640x200 bottom right", 0x0E, 200, {630, 195}, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setMode(c.mode);
        mouseCall(0);
        const TestShape shape = makeShape(c.hotX, c.hotY);
        defineShape(shape);
        moveTo(c.at.x, c.at.y);
        // The noise goes in while the pointer is hidden after the reset. Written under a shown
        // pointer, it would not match the background the driver had saved.
        fillPlanesWithNoise();
        const Planes before = snapshot();

        show();
        expectPointerDrawn(before, shape, c.at.x, c.at.y, c.height);
        hide();
        EXPECT_TRUE(snapshot() == before) << "screen not restored";
    }
}

TEST_F(MouseDriver, GraphicsPointerFollowsTheMouse) {
    setMode(0x12);
    mouseCall(0);
    const TestShape shape = makeShape(1, 1);
    defineShape(shape);
    moveTo(100, 100);
    fillPlanesWithNoise();
    const Planes before = snapshot();

    show();
    machine::mouseInput(104, 109, 0);
    expectPointerDrawn(before, shape, 104, 109, 480);
    moveTo(400, 300);
    expectPointerDrawn(before, shape, 400, 300, 480);
    // The hot spot changes along with the masks, so the square moves from (399, 299) to (400,
    // 300). The driver has to restore the background under the old square before it draws the new
    // one.
    defineShape(makeShape(0, 0));  // a new shape while shown replaces the old one
    expectPointerDrawn(before, makeShape(0, 0), 400, 300, 480);
    hide();
    EXPECT_TRUE(snapshot() == before);
}

TEST_F(MouseDriver, HidingRestoresOnlyThePointersOwnPixels) {
    setMode(0x12);
    mouseCall(0);
    moveTo(4, 10);  // the square starts mid-byte
    Planes expected = snapshot();
    show();

    // The program sets the pixel left of the pointer, in the same byte,
    // while the pointer shows.
    for (int i = 0; i < 4; ++i) {
        // Byte 10 * 80 holds pixels 0 to 7 of row 10, and 80h is pixel 0. Restoring whole saved
        // bytes on hide would wipe this write out, so the restore has to keep to the square's own
        // bits.
        machine::vgaPlane(i)[10 * kBytesPerRow] |= 0x80;
        expected[i][10 * kBytesPerRow] |= 0x80;
    }
    hide();
    EXPECT_EQ(pixelOf(snapshot(), 0, 10), 15);
    EXPECT_TRUE(snapshot() == expected);
}

TEST_F(MouseDriver, ModeSetRedrawsTheShownPointerAndWidensTheRanges) {
    setMode(0x12);
    mouseCall(0);
    // All ones make stale background visible: the mode set clears memory to 0, so any set bit left
    // after hiding comes from what was saved before it.
    for (int i = 0; i < 4; ++i) std::fill_n(machine::vgaPlane(i), kPlaneSize, 0xFF);
    moveTo(100, 100);
    show();

    setMode(0x12);  // clears memory; what the pointer covered is gone
    EXPECT_NE(snapshot()[0], std::vector<uint8_t>(kPlaneSize, 0)) << "pointer not redrawn";
    hide();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(snapshot()[i], std::vector<uint8_t>(kPlaneSize, 0)) << "stale pixels put back";

    setMode(0x03);
    moveTo(600, 190);
    show();
    setMode(0x12);
    EXPECT_EQ(position().x, 600);
    EXPECT_EQ(position().y, 190);
    EXPECT_NE(snapshot()[0], std::vector<uint8_t>(kPlaneSize, 0));
    moveTo(0, 479);
    EXPECT_EQ(position().y, 479);
    setMode(0x03);  // and back: ranges shrink, the position with them
    EXPECT_EQ(position().y, 199);
    // Position (0, 199) lies in text row 24. The mode set filled the screen with 0720h, which the
    // default masks turn into 7020h.
    const uint16_t cell = machine::textMemory()[(199 / 8) * 80];
    EXPECT_EQ(cell, (0x0720 & 0x77FF) ^ 0x7700) << "text pointer after the mode set";
}

// A mode set that keeps video memory (AL bit 7) must not keep the pointer's
// image in it: hiding afterwards leaves the screen as it was under the pointer.
TEST_F(MouseDriver, ModeSetKeepingMemoryLeavesNoPointerBehind) {
    setMode(0x12);
    mouseCall(0);
    defineShape(makeShape(0, 0));
    moveTo(100, 100);
    fillPlanesWithNoise();
    const Planes graphics = snapshot();
    show();
    // Mode 12h with bit 7 set, so the drawn pointer is still in the planes when the mode is set.
    // Saving the background again without first removing that image would make the later hide put
    // the pointer back as if it were background.
    setMode(0x92);
    hide();
    EXPECT_TRUE(snapshot() == graphics) << "pointer left in the planes";

    setMode(0x03);
    mouseCall(0);
    moveTo(80, 40);
    const std::vector<uint16_t> text(machine::textMemory(), machine::textMemory() + 80 * 25);
    show();
    setMode(0x83);
    hide();
    EXPECT_EQ(std::vector<uint16_t>(machine::textMemory(), machine::textMemory() + 80 * 25), text)
        << "text pointer left in its cell";
}

// --- the event handler ------------------------------------------------------------

struct HandlerCall {
    uint16_t conditions, buttons, x, y;
    bool operator==(const HandlerCall&) const = default;
};
// Global because recordingHandler is a free function with no object to write to. It outlives a
// test, so its users clear it before they count calls.
std::vector<HandlerCall> handlerCalls;

void recordingHandler(uint16_t conditions, uint16_t buttons, uint16_t x, uint16_t y) {
    handlerCalls.push_back({conditions, buttons, x, y});
}

// The handler travels in the segment block and the condition mask in CX. A null handler removes
// the one installed, whatever the mask.
void installHandler(uint16_t mask, machine::MouseHandler handler) {
    SREGS segs;
    segs.handler = handler;
    REGS r{};
    r.x.ax = 0x0C;
    r.x.cx = mask;
    machine::int86x(0x33, &r, &r, &segs);
}

// Lets a failed comparison print the call. Conditions and buttons are in hex, since they are bit
// sets, and the stream goes back to decimal for the coordinates.
std::ostream& operator<<(std::ostream& out, const HandlerCall& c) {
    return out << "{" << std::hex << c.conditions << ", " << c.buttons << ", " << std::dec << c.x
               << ", " << c.y << "}";
}

TEST_F(MouseDriver, HandlerGetsTheConditionBits) {
    mouseCall(0);  // centre (320, 100) in 80x25 text, frame rows 16 per cell
    handlerCalls.clear();
    installHandler(0xFFFF, recordingHandler);

    struct Step {
        Point frame;
        uint8_t buttons;
        HandlerCall expected;
    };
    // Each step is judged against the one before, so the order matters. Going from buttons 3 to 2
    // while moving gives 04h for the left release plus 01h for the move, and row 232 becomes unit
    // 116. Pressing all three together gives 02h + 08h + 20h = 2Ah in a single call.
    const Step steps[] = {
        {{328, 200}, 0, {0x01, 0, 328, 100}},  // move
        {{328, 200}, 1, {0x02, 1, 328, 100}},  // left press
        {{328, 200}, 3, {0x08, 3, 328, 100}},  // right press
        {{336, 232}, 2, {0x05, 2, 336, 116}},  // left release while moving
        {{336, 232}, 0, {0x10, 0, 336, 116}},  // right release
        {{336, 232}, 4, {0x20, 4, 336, 116}},  // middle press
        {{336, 232}, 0, {0x40, 0, 336, 116}},  // middle release
        {{336, 232}, 7, {0x2A, 7, 336, 116}},  // all three at once
    };
    for (const Step& s : steps) machine::mouseInput(s.frame.x, s.frame.y, s.buttons);
    // Must stop the test on a mismatch, as the loop below indexes the list by step.
    ASSERT_EQ(handlerCalls.size(), std::size(steps));
    for (size_t i = 0; i < std::size(steps); ++i)
        EXPECT_EQ(handlerCalls[i], steps[i].expected) << "step " << i;

    handlerCalls.clear();
    machine::mouseInput(336, 232, 7);  // nothing changed
    EXPECT_TRUE(handlerCalls.empty());
}

TEST_F(MouseDriver, TheWheelReachesOnlyAProgramThatAskedForIt) {
    mouseCall(0);
    handlerCalls.clear();
    installHandler(0xFFFF, recordingHandler);
    machine::mouseWheel(2);
    EXPECT_TRUE(handlerCalls.empty()) << "no function 11h yet";
    EXPECT_EQ(mouseCall(3).h.bh, 0);

    const REGS check = mouseCall(0x11);
    EXPECT_EQ(check.x.ax, 0x574D);
    EXPECT_EQ(check.x.cx & 1, 1) << "a wheel";
    // Sets a known position and holds the left button, so the wheel calls below must carry 01h in
    // BL. The call this input itself causes is cleared away.
    machine::mouseInput(328, 200, 1);
    handlerCalls.clear();
    machine::mouseWheel(3);
    machine::mouseWheel(-1);
    ASSERT_EQ(handlerCalls.size(), 2u);
    EXPECT_EQ(handlerCalls[0], (HandlerCall{0x80, 0x0301, 328, 100})) << "notches in BH, buttons in BL";
    // One notch back is -1, which is FFh as a byte. Together with the 3 before it, function 3 then
    // reports a sum of 2.
    EXPECT_EQ(handlerCalls[1], (HandlerCall{0x80, 0xFF01, 328, 100}));
    // Function 3 gives the sum since it last did, as a signed byte.
    EXPECT_EQ(int8_t(mouseCall(3).h.bh), 2);
    EXPECT_EQ(mouseCall(3).h.bh, 0);
    // The sum is held at the signed byte's limit. Cut to its low 8 bits, 500 would read as F4h, or
    // -12.
    machine::mouseWheel(500);
    EXPECT_EQ(int8_t(mouseCall(3).h.bh), 127);
    EXPECT_EQ(mouseCall(3).h.bl, 1) << "the buttons stay in BL";

    // A reset forgets the request.
    mouseCall(0);
    // The reset removed the handler as well. Installing it again shows that the silence comes from
    // the forgotten wheel request and not from a missing handler.
    installHandler(0xFFFF, recordingHandler);
    handlerCalls.clear();
    machine::mouseWheel(1);
    EXPECT_TRUE(handlerCalls.empty());
    EXPECT_EQ(mouseCall(3).h.bh, 0);
}

TEST_F(MouseDriver, HandlerIsCalledOnlyForItsMask) {
    mouseCall(0);
    handlerCalls.clear();
    installHandler(0x06, recordingHandler);  // left press and release

    machine::mouseInput(100, 100, 0);  // move
    machine::mouseInput(100, 100, 2);  // right press
    EXPECT_TRUE(handlerCalls.empty());
    // The mask decides whether the handler is called, not what it is told: the move bit is passed
    // along with the left press although the mask is only 06h.
    machine::mouseInput(200, 100, 3);  // left press with a move
    ASSERT_EQ(handlerCalls.size(), 1u);
    EXPECT_EQ(handlerCalls[0], (HandlerCall{0x03, 3, 200, 50}));

    handlerCalls.clear();
    installHandler(0xFFFF, nullptr);  // removed
    machine::mouseInput(10, 10, 0);
    installHandler(0xFFFF, recordingHandler);
    mouseCall(0);  // reset removes it too
    machine::mouseInput(20, 20, 1);
    EXPECT_TRUE(handlerCalls.empty());
    // Without a handler the driver still keeps track of the buttons.
    EXPECT_EQ(machine::mouseDriverState().buttons, 1);
}

// --- no mouse ------------------------------------------------------------------

TEST_F(MouseDriver, WithoutAMouseNothingAnswers) {
    EXPECT_TRUE(machine::mouseInstalled());
    EXPECT_NE(machine::getvect(0x33), nullptr);

    machine::Settings settings;
    settings.mouse = false;
    resetMachine(settings);
    EXPECT_FALSE(machine::mouseInstalled());
    EXPECT_EQ(machine::getvect(0x33), nullptr);

    const REGS reset = mouseCall(0);
    // AX went in as 0. An answering driver would have set it to FFFFh, as the reset test expects.
    EXPECT_EQ(reset.x.ax, 0) << "int 33h must not be answered";
    handlerCalls.clear();
    installHandler(0xFFFF, recordingHandler);
    const std::vector<uint16_t> before(machine::textMemory(), machine::textMemory() + 80 * 25);
    show();
    machine::mouseInput(10, 10, 1);
    EXPECT_TRUE(handlerCalls.empty());
    EXPECT_EQ(std::vector<uint16_t>(machine::textMemory(), machine::textMemory() + 80 * 25), before);
}

}  // namespace

namespace {

// --- press and release counts, the text pointer, the motion counters -------

TEST_F(MouseDriver, PressesAndReleasesAreCountedWhereTheyHappenAndClearedByAsking) {
    setMode(0x12);
    mouseCall(0);
    machine::mouseInput(100, 50, 0);
    machine::mouseInput(100, 50, 1);   // left down at (100, 50)
    // Moving with the button held separates the two places: the press stays recorded at (100, 50),
    // while the release is recorded at (200, 60).
    machine::mouseInput(200, 60, 1);   // dragged
    machine::mouseInput(200, 60, 0);   // left up at (200, 60)
    machine::mouseInput(210, 70, 1);   // left down again at (210, 70)
    machine::mouseInput(210, 70, 3);   // right down too

    // BX names the button on entry, 0 for left and 1 for right, and returns its count. CX and DX
    // hold the place of the latest press, so the second one at (210, 70) replaces the first.
    REGS left = mouseCall(5, 0);
    EXPECT_EQ(left.x.ax, 3);  // the buttons down now
    EXPECT_EQ(left.x.bx, 2);
    EXPECT_EQ(left.x.cx, 210);
    EXPECT_EQ(left.x.dx, 70);
    EXPECT_EQ(mouseCall(5, 0).x.bx, 0) << "asking clears the count";
    EXPECT_EQ(mouseCall(5, 0).x.cx, 210) << "the position stays";
    EXPECT_EQ(mouseCall(5, 1).x.bx, 1);

    const REGS released = mouseCall(6, 0);
    EXPECT_EQ(released.x.bx, 1);
    EXPECT_EQ(released.x.cx, 200);
    EXPECT_EQ(released.x.dx, 60);
    EXPECT_EQ(mouseCall(6, 1).x.bx, 0);

    // Releases both buttons, so there are counts to lose and the zero after the reset means
    // something.
    machine::mouseInput(210, 70, 0);
    mouseCall(0);  // a reset forgets them
    EXPECT_EQ(mouseCall(6, 0).x.bx, 0);
    EXPECT_EQ(mouseCall(5, 7).x.bx, 0) << "no such button";
}

TEST_F(MouseDriver, MotionCountersAreMickeysSinceTheLastAsk) {
    setMode(0x12);
    mouseCall(0);
    machine::mouseInput(320, 240, 0);  // where the mouse is to begin with: no motion
    EXPECT_EQ(mouseCall(0x0B).x.cx, 0);
    machine::mouseInput(330, 235, 0);
    machine::mouseInput(325, 245, 0);
    const REGS moved = mouseCall(0x0B);
    // Motion adds up with its sign: +10 and -5 columns make 5. Rows -5 and +10 also make 5, which
    // counts double vertically. Asking clears both sums.
    EXPECT_EQ(static_cast<int16_t>(moved.x.cx), 5);
    EXPECT_EQ(static_cast<int16_t>(moved.x.dx), 10);  // 16 mickeys per 8 rows
    EXPECT_EQ(mouseCall(0x0B).x.cx, 0);
    // Held at the range's edge, the mouse still moved.
    mouseCall(7, 0, 0, 325);
    machine::mouseInput(400, 245, 0);
    EXPECT_EQ(position().x, 325);
    // The motion is taken before the range applies: 400 - 325 = 75, although the position did not
    // change.
    EXPECT_EQ(static_cast<int16_t>(mouseCall(0x0B).x.cx), 75);
}

TEST_F(MouseDriver, TextPointerTakesTheProgramsMasks) {
    uint16_t* cells = machine::textMemory();
    const int cell = 5 * 80 + 10;
    cells[cell] = 0x1E41;
    mouseCall(0);
    moveTo(10 * 8, 5 * 8);
    // A screen mask of 0 discards the old cell completely, so the cursor mask alone becomes the
    // cell. Hiding must still bring back 1E41h from the saved copy.
    mouseCall(0x0A, 0, 0x0000, 0x4F18);  // a white-on-red arrow character
    show();
    EXPECT_EQ(cells[cell], 0x4F18);
    hide();
    EXPECT_EQ(cells[cell], 0x1E41);
    // With BX = 1 the two values are scan lines, not masks, and must not be applied to the cell.
    // The default masks turn 1E41h into 6141h.
    mouseCall(0x0A, 1, 6, 7);  // the hardware cursor: shown as the default cell
    show();
    EXPECT_EQ(cells[cell], (0x1E41 & 0x77FF) ^ 0x7700);
    hide();
    mouseCall(0x0A, 0, 0x00FF, 0x7000);
    mouseCall(0);  // a reset brings the default back
    show();
    EXPECT_EQ(cells[cell] , 0x1E41);  // the reset centred the pointer elsewhere
}

}  // namespace
