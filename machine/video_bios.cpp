// Video BIOS (int 10h): the mode table of each adapter kind, mode set,
// cursor, fonts and adapter information, and the BIOS data area cells they
// keep.  Text output (scroll, write character, teletype) is in
// video_text_output.cpp.
#include <cstring>

#include "machine/bios.h"
#include "machine/detail.h"
#include "machine/display_pages_internal.h"
#include "machine/palette_internal.h"
#include "machine/video_bios_internal.h"
#include "machine/video_state.h"

namespace machine::detail {

VideoBiosState bios;

namespace {

bool egaOrVga() { return bios.adapter == Adapter::VGA || bios.adapter == Adapter::EGA; }

bool supportsMode(Adapter adapter, int mode) {
    switch (adapter) {
    case Adapter::VGA: return mode == 2 || mode == 3 || mode == 7 || mode == 0x0E || mode == 0x10 || mode == 0x12;
    case Adapter::EGA: return mode == 2 || mode == 3 || mode == 0x0E || mode == 0x10;  // colour display: no mode 7
    case Adapter::CGA: return mode == 2 || mode == 3;
    case Adapter::Mono: return mode == 7;
    }
    return false;
}

// Scan lines of the text screen and the height of the ROM font the BIOS
// loads for text modes.
int textScanLines(Adapter adapter) {
    switch (adapter) {
    case Adapter::VGA: return 400;
    case Adapter::CGA: return 200;
    default: return 350;
    }
}

int textFontHeight(Adapter adapter) {
    switch (adapter) {
    case Adapter::VGA: return 16;
    case Adapter::CGA: return 8;
    default: return 14;
    }
}

// The cursor a mode set or font load gives: the underline two lines above
// the bottom of tall cells, the last two lines of 8-line cells.
uint16_t defaultCursorShape(int cellHeight) {
    int end = cellHeight >= 14 ? cellHeight - 2 : cellHeight - 1;
    return static_cast<uint16_t>((end - 1) << 8 | end);
}

void pokeBda(uint16_t offset, uint8_t value) { pokeb(0x40, offset, value); }
void pokeBdaWord(uint16_t offset, uint16_t value) { poke(0x40, offset, value); }

uint16_t pageSize() {
    if (bios.graphics) return bios.graphicsLines == 200 ? 0x4000 : bios.graphicsLines == 350 ? 0x8000 : 0xA000;
    int bytes = bios.rows * kColumns * 2;
    return static_cast<uint16_t>((bytes + 0xFFF) & ~0xFFF);
}

// Rows, font height and their data area cells after a mode set or font load.
void setCellHeight(int height) {
    bios.cellHeight = height;
    bios.rows = (bios.graphics ? bios.graphicsLines : textScanLines(bios.adapter)) / height;
    pokeBda(bda::kRowsMinusOne, static_cast<uint8_t>(bios.rows - 1));
    pokeBdaWord(bda::kCharHeight, static_cast<uint16_t>(height));
    pokeBdaWord(bda::kPageSize, pageSize());
}

void setMode(uint8_t al, bool notifyMouse) {
    int mode = al & 0x7F;
    if (!supportsMode(bios.adapter, mode)) return;
    if (notifyMouse) mouseVideoModeChanging();
    bool clear = !(al & 0x80);
    bios.mode = mode;
    bios.graphics = mode >= 0x0D;
    bios.graphicsLines = mode == 0x0E ? 200 : mode == 0x10 ? 350 : mode == 0x12 ? 480 : 0;
    int height = bios.graphics ? (mode == 0x0E ? 8 : mode == 0x10 ? 14 : 16) : textFontHeight(bios.adapter);
    // Text modes leave the 8x8 font in vector 43h, as the BIOS does.
    bios.graphicsFont = romFont(bios.graphics ? height : 8);

    resetVgaRegisters();
    std::memset(vga.crtc, 0, sizeof vga.crtc);
    vga.crtcIndex = 0;
    if (clear) {
        for (auto& cell : vga.text) cell = 0x0720;
        std::memset(vga.planes, 0, sizeof vga.planes);
    }

    pokeBda(bda::kMode, static_cast<uint8_t>(mode));
    pokeBdaWord(bda::kColumns, kColumns);
    pokeBdaWord(bda::kPageStart, 0);
    for (int page = 0; page < 8; ++page) pokeBdaWord(static_cast<uint16_t>(bda::kCursorPositions + 2 * page), 0);
    pokeBda(bda::kActivePage, 0);
    pokeBdaWord(bda::kCrtcPort, mode == 7 ? 0x3B4 : 0x3D4);
    setCellHeight(height);
    setCursorShape(defaultCursorShape(height));
    setCursorOffset(0);
    if (egaOrVga()) {
        pokeBda(bda::kEgaInfo, static_cast<uint8_t>((clear ? 0 : 0x80) | 0x60));
        pokeBda(bda::kEgaSwitches, 0x09);
    }
    loadModePalette(mode);
    markAllLinesChanged();
    if (notifyMouse) mouseVideoModeChanged();
}

// int 10h function 11h: text font loads (with and without recalculation
// alike), graphics fonts for vector 43h, and font information.
void fontFunction(REGS& r, SREGS* s) {
    if (!egaOrVga()) return;  // the CGA and MDA BIOS have no font services
    const bool vga16 = bios.adapter == Adapter::VGA;
    uint8_t al = r.h.al;
    int textHeight = 0;
    switch (al) {
    case 0x01: case 0x11: textHeight = 14; break;
    case 0x02: case 0x12: textHeight = 8; break;
    case 0x04: case 0x14: textHeight = vga16 ? 16 : 0; break;
    default: break;
    }
    if (textHeight) {
        if (bios.graphics) return;
        setCellHeight(textHeight);
        setCursorShape(defaultCursorShape(textHeight));
        markAllLinesChanged();
        return;
    }
    if (al == 0x22 || al == 0x23 || (al == 0x24 && vga16)) {
        int height = al == 0x22 ? 14 : al == 0x23 ? 8 : 16;
        bios.graphicsFont = romFont(height);
        if (bios.graphics) setCellHeight(height);
        return;
    }
    if (al != 0x30) return;
    const uint8_t* font = nullptr;
    switch (r.h.bh) {
    case 0: case 4: font = romFont(8) + 128 * 8; break;  // upper half of the 8x8 font (vector 1Fh)
    case 1: font = bios.graphicsFont; break;
    case 2: font = romFont(14); break;
    case 3: font = romFont(8); break;
    case 6: font = vga16 ? romFont(16) : nullptr; break;
    default: break;
    }
    if (font && s) s->es = font;
    r.x.cx = static_cast<uint16_t>(bios.cellHeight);
    r.h.dl = static_cast<uint8_t>(bios.rows - 1);
}

}  // namespace

void setCursorShape(uint16_t cx) {
    pokeBdaWord(bda::kCursorShape, cx);  // end line at 0060, start line at 0061
    vga.crtc[0x0A] = static_cast<uint8_t>(cx >> 8);
    vga.crtc[0x0B] = static_cast<uint8_t>(cx);
    markFrameChanged();
}

void setCursorPosition(int page, int row, int column) {
    page &= 7;
    pokeBdaWord(static_cast<uint16_t>(bda::kCursorPositions + 2 * page), static_cast<uint16_t>(row << 8 | column));
    if (page == peekb(0x40, bda::kActivePage)) setCursorOffset(peek(0x40, bda::kPageStart) / 2 + row * kColumns + column);
}

void cursorPosition(int page, int& row, int& column) {
    uint16_t pos = peek(0x40, static_cast<uint16_t>(bda::kCursorPositions + 2 * (page & 7)));
    row = pos >> 8;
    column = pos & 0xFF;
}

int cursorOffset() { return vga.crtc[0x0E] << 8 | vga.crtc[0x0F]; }

void setCursorOffset(int offset) {
    vga.crtc[0x0E] = static_cast<uint8_t>(offset >> 8);
    vga.crtc[0x0F] = static_cast<uint8_t>(offset);
    markFrameChanged();
}

int displayStart() { return vga.crtc[0x0C] << 8 | vga.crtc[0x0D]; }

int videoMode() { return bios.mode; }
bool graphicsModeSet() { return bios.graphics; }
int frameHeight() { return bios.graphics ? bios.graphicsLines : bios.rows * bios.cellHeight; }
int textColumns() { return kColumns; }
int textRows() { return bios.rows; }
int cellHeight() { return bios.cellHeight; }

void resetVideo(Adapter kind) {
    std::memset(&vga, 0, sizeof vga);
    bios = VideoBiosState{};
    bios.adapter = kind;
    // Equipment word bits 4-5: initial video mode 80x25 colour, or monochrome.
    uint16_t equipment = peek(0x40, bda::kEquipment) & ~0x30;
    poke(0x40, bda::kEquipment, static_cast<uint16_t>(equipment | (kind == Adapter::Mono ? 0x30 : 0x20)));
    setMode(kind == Adapter::Mono ? 7 : 3, false);
}

void int10(REGS& r, SREGS* s) {
    switch (r.h.ah) {
    case 0x00: setMode(r.h.al, true); break;
    case 0x01: setCursorShape(r.x.cx); break;
    case 0x02: setCursorPosition(r.h.bh, r.h.dh, r.h.dl); break;
    case 0x03: {
        int row, column;
        cursorPosition(r.h.bh, row, column);
        r.h.dh = static_cast<uint8_t>(row);
        r.h.dl = static_cast<uint8_t>(column);
        r.x.cx = peek(0x40, bda::kCursorShape);
        break;
    }
    case 0x05: selectDisplayPage(r.h.al); break;
    case 0x06: case 0x07:
        scrollWindow(r.h.ah == 0x06, r.h.al, r.h.bh, r.h.ch, r.h.cl, r.h.dh, r.h.dl);
        break;
    case 0x08: r.x.ax = readCharacter(r.h.bh); break;
    case 0x09: writeCharacter(r.h.bh, r.h.al, r.h.bl, r.x.cx, true); break;
    case 0x0A: writeCharacter(r.h.bh, r.h.al, r.h.bl, r.x.cx, false); break;
    case 0x0E: teletypeOutput(r.h.al, r.h.bl); break;
    case 0x0F: {
        uint8_t noClear = egaOrVga() ? (peekb(0x40, bda::kEgaInfo) & 0x80) : 0;
        r.h.al = static_cast<uint8_t>(bios.mode | noClear);
        r.h.ah = kColumns;
        r.h.bh = peekb(0x40, bda::kActivePage);
        break;
    }
    case 0x10: int10Palette(r, s); break;
    case 0x11: fontFunction(r, s); break;
    case 0x12:
        if (r.h.bl == 0x10 && egaOrVga()) {
            r.h.bh = bios.mode == 7 ? 1 : 0;  // colour or monochrome display
            r.h.bl = 3;                       // 256 KiB
            r.h.ch = 0;                       // feature bits
            r.h.cl = 0x09;                    // switches: enhanced colour display
        }
        break;
    case 0x1A:
        if (r.h.al == 0x00 && bios.adapter == Adapter::VGA) {
            r.h.al = 0x1A;
            r.h.bl = bios.mode == 7 ? 0x07 : 0x08;  // VGA with monochrome or colour display
            r.h.bh = 0;
        }
        break;
    default: break;
    }
}

}  // namespace machine::detail
