// TDisplay and TScreen over the video BIOS and the BIOS data area.
#include "framework/application/screen.h"

#include "machine/bios.h"
#include "machine/registers.h"
#include "machine/vga.h"

ushort TScreen::startupMode = 0xFFFF;
ushort TScreen::startupCursor = 0;
ushort TScreen::screenMode = 0;
uchar TScreen::screenWidth = 80;
uchar TScreen::screenHeight = 25;
Boolean TScreen::hiResScreen = False;
Boolean TScreen::checkSnow = False;
ushort* TScreen::screenBuffer = nullptr;
ushort TScreen::cursorLines = 0;

namespace {

machine::REGS video(machine::REGS r) {
    machine::int86(0x10, &r, &r);
    return r;
}

// Function 12h with BL = 10h asks for EGA data. A BIOS that lacks it leaves BL at 10h, so a
// changed BL means EGA or VGA.
bool egaOrBetter() {
    machine::REGS r{};
    r.h.ah = 0x12;
    r.h.bl = 0x10;
    return video(r).h.bl != 0x10;
}

// A zero height in the BIOS data area becomes 8, which also keeps the division in setCrtData away
// from zero.
uchar biosCharHeight() {
    uchar h = machine::peekb(0x40, 0x85);
    return h != 0 ? h : 8;
}

}  // namespace

// --- TDisplay ------------------------------------------------------------------

ushort TDisplay::getCols() { return machine::peek(0x40, 0x4A); }

// The BIOS keeps the number of the last row at 40:84 only from EGA on, so 24 there means 25 rows;
// older adapters get the fixed 25.
ushort TDisplay::getRows() {
    if (!egaOrBetter()) return 25;
    return ushort(machine::peekb(0x40, 0x84) + 1);
}

ushort TDisplay::getCrtMode() {
    machine::REGS r{};
    r.h.ah = 0x0F;
    ushort mode = video(r).h.al;
    if (getRows() > 25) mode |= smFont8x8;
    return mode;
}

void TDisplay::setCrtMode(ushort mode) {
    machine::REGS r{};
    r.h.ah = 0x00;
    r.h.al = uchar(mode);
    video(r);
    // The mode set loads the default font, so the 8x8 font has to follow it.
    if ((mode & smFont8x8) != 0) {
        machine::REGS f{};
        f.x.ax = 0x1112;
        f.h.bl = 0;
        video(f);
    }
}

ushort TDisplay::getCursorType() {
    machine::REGS r{};
    r.h.ah = 0x03;
    r.h.bh = 0;
    return video(r).x.cx;
}

void TDisplay::setCursorType(ushort ct) {
    machine::REGS r{};
    r.h.ah = 0x01;
    r.x.cx = ct != 0 ? ct : 0x2000;
    video(r);
}

void TDisplay::clearScreen(uchar w, uchar h) {
    ushort* cells = machine::textMemory();
    if (cells == nullptr) return;
    for (int i = 0; i < w * h; ++i) cells[i] = 0x0720;
}

// --- TScreen -------------------------------------------------------------------

TScreen::TScreen() {
    startupMode = getCrtMode();
    startupCursor = getCursorType();
    setCrtData();
}

TScreen::~TScreen() { suspend(); }

// screenMode still holds the program's mode, because suspend leaves it alone. The startup values
// are read first, before a mode set replaces them.
void TScreen::resume() {
    startupMode = getCrtMode();
    startupCursor = getCursorType();
    if (screenMode != startupMode) setCrtMode(screenMode);
    setCrtData();
}

// The cursor shape goes back after the mode, since a mode set resets it.
void TScreen::suspend() {
    if (startupMode != screenMode) setCrtMode(startupMode);
    clearScreen();
    setCursorType(startupCursor);
}

void TScreen::setCrtData() {
    screenMode = getCrtMode();
    screenWidth = uchar(getCols());
    screenHeight = uchar(getRows());
    hiResScreen = Boolean(screenHeight > 25);
    screenBuffer = machine::textMemory();
    // Snow shows only on a CGA's colour text screen.
    checkSnow = Boolean(machine::adapterKind() == machine::Adapter::CGA &&
                        (screenMode & 0xFF) != smMono && !hiResScreen);
    // Read before the closing setCursorType(0) overwrites the shape.
    const ushort raw = getCursorType();
    if ((screenMode & 0xFF) == smMono) {
        cursorLines = raw;
    } else if ((raw & 0x2000) != 0) {
        cursorLines = 0;
    } else {
        // Scan lines as percentages of the character height, so that the
        // shape survives a change of font.
        const unsigned h = egaOrBetter() ? biosCharHeight() : 8;
        const unsigned start = (raw >> 8) & 0x1F, end = raw & 0x1F;
        // With 8-line characters, raw 0607h gives 6 * 100 / 8 = 75 and 7 * 100 / 8 = 87, stored as
        // 4B57h.
        cursorLines = ushort((start * 100 / h) << 8 | (end * 100 / h));
    }
    setCursorType(0);
}

void TScreen::setVideoMode(ushort mode) {
    setCrtMode(fixCrtMode(mode));
    setCrtData();
}

void TScreen::clearScreen() { TDisplay::clearScreen(screenWidth, screenHeight); }

// A monochrome adapter gets mode 7 whatever was asked. Elsewhere a low byte other than 2 or 3
// becomes 3: 0101h turns into 0103h on an EGA, and into 0003h where the 8x8 font can't be loaded.
ushort TScreen::fixCrtMode(ushort mode) {
    const bool mono = machine::adapterKind() == machine::Adapter::Mono;
    if (mono) return smMono;
    ushort low = mode & 0xFF;
    if (low != smBW80 && low != smCO80) low = smCO80;
    if ((mode & smFont8x8) != 0 && egaOrBetter()) low |= smFont8x8;
    return low;
}
