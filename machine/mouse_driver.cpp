// The mouse driver: int 33h services, the position in driver units with its
// ranges, the nested hide counter and the event handler called when the
// host reports the mouse ("interrupt time").
#include "machine/mouse_driver.h"

#include <algorithm>

#include "machine/detail.h"
#include "machine/machine.h"
#include "machine/mouse_pointer.h"

namespace machine {
namespace {

constexpr int kButtons = 2;
constexpr uint8_t kButtonBits = 0x07;  // left, right, middle
constexpr uint16_t kMoved = 0x01;
constexpr uint16_t kWheelMoved = 0x80;

// Both ends are inclusive. std::clamp needs min <= max, so whoever fills a Range must order its
// ends.
struct Range {
    int min = 0, max = 0;
    int clamp(int v) const { return std::clamp(v, min, max); }
};

struct Driver {
    bool installed = false;
    int x = 0, y = 0;
    uint8_t buttons = 0;
    int hideCounter = -1;
    Range xRange, yRange;
    detail::PointerShape shape = detail::defaultPointerShape();
    uint16_t handlerMask = 0;
    MouseHandler handler = nullptr;
    bool placed = false;  // by the program, since the host last asked
    // Per button (left, right, middle): presses and releases since the
    // program last asked (functions 5 and 6) and where the last one was.
    struct Transitions {
        uint16_t count = 0;
        int x = 0, y = 0;
    };
    Transitions presses[3], releases[3];
    // Motion since function 0Bh last read it, in mickeys (8 a pixel's 8
    // across, 16 per 8 down: the driver's default ratios).
    int mickeysX = 0, mickeysY = 0;
    bool anyInput = false;  // the first report only says where the mouse is
    int lastInputX = 0, lastInputY = 0;
    bool wheelApi = false;  // the program asked for the wheel (function 11h)
    int wheel = 0;          // notches since function 3 last reported them
};

// The notches as the signed byte BH holds.
uint16_t wheelByte(int steps) { return uint16_t(uint8_t(int8_t(std::clamp(steps, -128, 127)))) << 8; }

Driver driver;

// The whole screen of the current mode in driver units: pixels in
// graphics modes, 8 units per character cell in text modes.
int screenWidthUnits() { return detail::graphicsModeSet() ? 640 : detail::textColumns() * 8; }
int screenHeightUnits() {
    return detail::graphicsModeSet() ? detail::frameHeight() : detail::textRows() * 8;
}

bool shown() { return driver.hideCounter == 0; }

void redrawIfShown() {
    if (shown()) detail::drawPointer(driver.x, driver.y, driver.shape);
}

// Moves to (x, y) within the ranges; the pointer follows when it shows.
// Returns whether the position changed.
bool moveTo(int x, int y) {
    // Clamping comes before the comparison, so pushing further against an edge the pointer already
    // touches counts as no move and draws nothing.
    x = driver.xRange.clamp(x);
    y = driver.yRange.clamp(y);
    if (x == driver.x && y == driver.y) return false;
    driver.x = x;
    driver.y = y;
    redrawIfShown();
    return true;
}

// The ends are inclusive, hence the - 1: 80 columns by 25 rows of text give 0..639 and 0..199.
void setWholeScreenRanges() {
    driver.xRange = {0, screenWidthUnits() - 1};
    driver.yRange = {0, screenHeightUnits() - 1};
}

// The program may give the ends in either order. Moving to the present position pulls it into the
// new range: x = 320 with 400..500 becomes 400, and the host is told only if that happened.
void setRange(Range& range, int16_t a, int16_t b) {
    range = {std::min<int>(a, b), std::max<int>(a, b)};
    if (moveTo(driver.x, driver.y)) driver.placed = true;
}

void resetDriver() {
    if (shown()) detail::erasePointer();
    for (int b = 0; b < 3; ++b) driver.presses[b] = driver.releases[b] = {};
    driver.mickeysX = driver.mickeysY = 0;
    driver.hideCounter = -1;
    driver.shape = detail::defaultPointerShape();
    setWholeScreenRanges();
    driver.x = screenWidthUnits() / 2;
    driver.y = screenHeightUnits() / 2;
    driver.handlerMask = 0;
    driver.handler = nullptr;
    driver.placed = true;
}

// Undoes one hide: from -2 the counter goes to -1 and the pointer stays hidden, from -1 it reaches
// 0 and is drawn. At 0 the test fails before the increment.
void show() {
    if (driver.hideCounter < 0 && ++driver.hideCounter == 0)
        detail::drawPointer(driver.x, driver.y, driver.shape);
}

void hide() {
    // Tests the value before the decrement, so only the outermost hide erases while nested ones
    // just count.
    if (driver.hideCounter-- == 0) detail::erasePointer();
}

// Masks as the program hands them over: 16 screen-mask words then 16
// cursor-mask words, little-endian.
void defineGraphicsPointer(int16_t hotX, int16_t hotY, const void* masks) {
    if (!masks) return;
    const auto* bytes = static_cast<const uint8_t*>(masks);
    // Built byte by byte, so neither the host's byte order nor the alignment of the program's
    // buffer matters: bytes 34h 12h give 1234h.
    auto word = [bytes](int i) {
        return static_cast<uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    };
    driver.shape.hotX = hotX;
    driver.shape.hotY = hotY;
    for (int row = 0; row < 16; ++row) {
        driver.shape.screenMask[row] = word(row);
        driver.shape.cursorMask[row] = word(16 + row);
    }
    redrawIfShown();
}

// Bit 0 is left for movement; button n uses bit 1 + 2n for a press and 2 + 2n for a release. Going
// from left held (1) to right held (2) gives release 04h and press 08h, together 0Ch.
uint16_t buttonConditions(uint8_t before, uint8_t after) {
    uint16_t conditions = 0;
    for (int button = 0; button < 3; ++button) {
        const bool was = (before >> button) & 1;
        const bool is = (after >> button) & 1;
        if (!was && is) conditions |= static_cast<uint16_t>(1 << (1 + 2 * button));  // press
        if (was && !is) conditions |= static_cast<uint16_t>(1 << (2 + 2 * button));  // release
    }
    return conditions;
}

// Functions 5 and 6 report presses and releases at the position they
// happened, which is where the pointer is once it moved there.
void countTransitions(uint8_t before, uint8_t after) {
    const unsigned pressed = after & ~before & kButtonBits;
    const unsigned released = before & ~after & kButtonBits;
    for (int button = 0; button < 3; ++button) {
        const unsigned bit = 1u << button;
        if (!((pressed | released) & bit)) continue;
        Driver::Transitions& t = (pressed & bit) ? driver.presses[button] : driver.releases[button];
        ++t.count;
        t.x = driver.x;
        t.y = driver.y;
    }
}

// Functions 5 and 6: BX names the button; the count is cleared by asking.
void reportTransitions(REGS& r, Driver::Transitions (&all)[3]) {
    const uint16_t button = r.x.bx;
    r.x.ax = driver.buttons;
    if (button > 2) {
        r.x.bx = r.x.cx = r.x.dx = 0;
        return;
    }
    Driver::Transitions& t = all[button];
    r.x.bx = t.count;
    r.x.cx = static_cast<uint16_t>(t.x);
    r.x.dx = static_cast<uint16_t>(t.y);
    t.count = 0;
}

}  // namespace

bool mouseInstalled() { return driver.installed; }

namespace {
uint64_t buttonReads = 0;
}

uint64_t mouseButtonReads() { return buttonReads; }

MouseDriverState programReadsMouseState() {
    ++buttonReads;
    return mouseDriverState();
}

void mouseInput(int frameX, int frameY, uint8_t buttons) {
    if (!driver.installed) return;
    int x = frameX;
    int y = frameY;
    if (!detail::graphicsModeSet()) {
        // Frame rows are cellHeight per text row; the driver counts 8.
        const int cell = std::max(detail::cellHeight(), 1);
        y = frameY * 8 / cell;
    }
    buttons &= kButtonBits;
    // The mouse moved this far whatever the ranges let the pointer do.
    if (driver.anyInput) {
        driver.mickeysX += x - driver.lastInputX;
        driver.mickeysY += 2 * (y - driver.lastInputY);
    }
    driver.anyInput = true;
    driver.lastInputX = x;
    driver.lastInputY = y;
    uint16_t conditions = buttonConditions(driver.buttons, buttons);
    if (moveTo(x, y)) conditions |= kMoved;
    countTransitions(driver.buttons, buttons);
    driver.buttons = buttons;
    if (x != driver.x || y != driver.y) driver.placed = true;  // held at the range's edge
    if (driver.handler && (driver.handlerMask & conditions)) {
        ++buttonReads;
        driver.handler(conditions, driver.buttons, static_cast<uint16_t>(driver.x),
                       static_cast<uint16_t>(driver.y));
    }
}

void mouseWheel(int steps) {
    if (!driver.installed || steps == 0 || !driver.wheelApi) return;
    driver.wheel = std::clamp(driver.wheel + steps, -128, 127);
    if (driver.handler && (driver.handlerMask & kWheelMoved))
        driver.handler(kWheelMoved, uint16_t(driver.buttons | wheelByte(steps)),
                       static_cast<uint16_t>(driver.x), static_cast<uint16_t>(driver.y));
}

void pointerInFrame(int* frameX, int* frameY) {
    *frameX = driver.x;
    *frameY = driver.y;
    if (!detail::graphicsModeSet()) {
        // Rounds up so that mouseInput's division gives the same unit back. With 14-line cells, y
        // = 5 becomes 77 / 8 = 9, and 9 * 8 / 14 is 5 again; rounding down would give 8, which
        // maps to 4.
        const int cell = std::max(detail::cellHeight(), 1);
        *frameY = (driver.y * cell + 7) / 8;
    }
}

// Reading clears the mark, so several placements between two calls are reported once, with the
// latest position.
bool takeProgramPlacedPointer(int* frameX, int* frameY) {
    if (!driver.installed || !driver.placed) return false;
    driver.placed = false;
    pointerInFrame(frameX, frameY);
    return true;
}

int shownFrameHeight() { return detail::frameHeight(); }

MouseDriverState mouseDriverState() {
    MouseDriverState state;
    state.x = driver.x;
    state.y = driver.y;
    state.buttons = driver.buttons;
    state.hideCounter = driver.hideCounter;
    return state;
}

namespace detail {

void resetMouseDriver(bool installed) {
    forgetPointer();  // power-on cleared video memory
    // The fresh Driver starts hidden, so resetDriver below does not try to erase a pointer from
    // the old screen.
    driver = Driver{};
    driver.installed = installed;
    resetDriver();
}

// Runs while the old mode is still set; the hide counter is untouched, so mouseVideoModeChanged
// knows whether to draw the pointer again.
void mouseVideoModeChanging() { erasePointer(); }

void mouseVideoModeChanged() {
    setWholeScreenRanges();
    // Clamped directly rather than through moveTo, which would skip the redraw when the position
    // stays the same, and the new screen has no pointer yet.
    driver.x = driver.xRange.clamp(driver.x);
    driver.y = driver.yRange.clamp(driver.y);
    driver.placed = true;
    redrawIfShown();
}

void int33(REGS& r, SREGS* s) {
    if (!driver.installed) return;
    switch (r.x.ax) {
    case 0x00:
        resetDriver();
        driver.wheelApi = false;
        driver.wheel = 0;
        r.x.ax = 0xFFFF;
        r.x.bx = kButtons;
        return;
    case 0x01:
        show();
        return;
    case 0x02:
        hide();
        return;
    case 0x03:
        if (Host* h = host()) h->poll(false);
        ++buttonReads;
        r.x.bx = driver.buttons;
        if (driver.wheelApi) {
            r.x.bx |= wheelByte(driver.wheel);
            driver.wheel = 0;
        }
        r.x.cx = static_cast<uint16_t>(driver.x);
        r.x.dx = static_cast<uint16_t>(driver.y);
        return;
    case 0x04:
        moveTo(static_cast<int16_t>(r.x.cx), static_cast<int16_t>(r.x.dx));
        driver.placed = true;
        return;
    case 0x07:
        setRange(driver.xRange, static_cast<int16_t>(r.x.cx), static_cast<int16_t>(r.x.dx));
        return;
    case 0x08:
        setRange(driver.yRange, static_cast<int16_t>(r.x.cx), static_cast<int16_t>(r.x.dx));
        return;
    case 0x09:
        defineGraphicsPointer(static_cast<int16_t>(r.x.bx), static_cast<int16_t>(r.x.cx),
                              s ? s->es : nullptr);
        return;
    case 0x05:
        ++buttonReads;
        reportTransitions(r, driver.presses);
        return;
    case 0x06:
        ++buttonReads;
        reportTransitions(r, driver.releases);
        return;
    case 0x0A:
        // BX 0: the software pointer's masks; BX 1 asks for the hardware
        // cursor, which this card shows as the default inverting cell.
        driver.shape.textScreenMask = r.x.bx == 0 ? r.x.cx : 0x77FF;
        driver.shape.textCursorMask = r.x.bx == 0 ? r.x.dx : 0x7700;
        redrawIfShown();
        return;
    case 0x0B:
        r.x.cx = static_cast<uint16_t>(static_cast<int16_t>(driver.mickeysX));
        r.x.dx = static_cast<uint16_t>(static_cast<int16_t>(driver.mickeysY));
        driver.mickeysX = driver.mickeysY = 0;
        return;
    case 0x0C:
        driver.handlerMask = r.x.cx;
        driver.handler = s ? s->handler : nullptr;
        return;
    case 0x11:
        // The wheel drivers' check: 'WM', a wheel, and from now on the
        // notches in BH.
        driver.wheelApi = true;
        r.x.ax = 0x574D;
        r.x.bx = 0;
        r.x.cx = 1;
        return;
    default:
        return;
    }
}

}  // namespace detail
}  // namespace machine
