/*
 * Draws the card in VGA mode 12h by programming the graphics controller and writing video memory
 * itself. Bars, characters and lines all end in plot, which colours up to eight pixels of one
 * byte. plot needs set/reset enabled on the four planes first: drawLine does that for itself,
 * showGraphicsCard does it around the bars, and both put the defaults back.
 */
#include <string_view>

#include "machine/bios.h"
#include "machine/ports.h"
#include "machine/registers.h"
#include "machine/vga.h"
#include "tools/testcard/testcard.h"

namespace testcard {
namespace {

constexpr int kBytesPerRow = 80;
constexpr int kBarWidth = 40;  // 16 bars across 640 pixels, 5 cells each
constexpr int kBarsTop = 2, kBarsBottom = 26;  // cell rows
constexpr int kLabelRow = 3;
constexpr int kStatusRow = 27;
constexpr int kHelpRow = 29;
constexpr int kWhite = 15, kBlack = 0, kBlue = 1, kGrey = 7;

// One word write sets both ports: the low byte selects the register at 3CEh, the high byte goes to
// 3CFh. Register 8 with FFh is sent as FF08h.
void graphicsController(int index, int value) {
    machine::outpw(0x3CE, uint16_t(index | value << 8));
}

// Writes `colour` into the pixels of `mask` at byte `offset`: set/reset
// supplies the colour, the bit mask picks the pixels, the latches keep the rest.
void plot(uint32_t offset, uint8_t mask, int colour) {
    graphicsController(0, colour);
    graphicsController(8, mask);
    // Read only to load the latches; without it the pixels outside the mask would come from an
    // earlier read.
    machine::vgaRead(offset);
    machine::vgaWrite(offset, 0xFF);
}

// The BIOS data area's character height: 16 in mode 12h, so 480 lines make 30 rows and row 29 is
// the last.
int cellHeight() { return machine::peekb(0x40, 0x85); }

void fillCells(int column, int row, int columns, int rows, int colour) {
    const int height = cellHeight();
    for (int y = row * height; y < (row + rows) * height; ++y) {
        for (int x = column; x < column + columns; ++x) plot(uint32_t(y * kBytesPerRow + x), 0xFF, colour);
    }
}

void drawChar(int column, int row, uint8_t character, int foreground, int background) {
    const int height = cellHeight();
    // Vector 43h is a pointer to the current graphics font, not a handler. Each character takes
    // `height` bytes, so 'A' (65) starts at 1040 when the height is 16.
    const auto* font = static_cast<const uint8_t*>(machine::getvect(0x43));
    for (int line = 0; line < height; ++line) {
        const uint32_t offset = uint32_t((row * height + line) * kBytesPerRow + column);
        const uint8_t bits = font ? font[character * height + line] : 0;
        plot(offset, 0xFF, background);
        if (bits) plot(offset, bits, foreground);
    }
}

void drawText(int column, int row, std::string_view text, int foreground, int background) {
    for (char c : text) {
        // Offsets run on linearly, so a character past column 79 would appear at the left edge,
        // one scan line lower.
        if (column >= kBytesPerRow) return;
        drawChar(column++, row, uint8_t(c), foreground, background);
    }
}

void drawLine(int row, std::string_view text, int foreground, int background) {
    graphicsController(1, 0x0F);  // set/reset on all four planes
    fillCells(0, row, kBytesPerRow, 1, background);
    drawText(0, row, text, foreground, background);
    // With set/reset off and the bit mask full, later writes to video memory store their own data
    // again.
    graphicsController(1, 0);
    graphicsController(8, 0xFF);
}

void mouseFunction(int function) {
    if (!machine::getvect(0x33)) return;
    machine::REGS r{};
    r.x.ax = uint16_t(function);
    machine::int86(0x33, &r, &r);
}

}  // namespace

bool showGraphicsCard(const Status& status) {
    machine::REGS r{};
    r.x.ax = 0x0012;
    machine::int86(0x10, &r, &r);
    // The BIOS keeps the current mode here, so a refused mode set shows as a different number.
    if ((machine::peekb(0x40, 0x49) & 0x7F) != 0x12) return false;

    drawLine(0, " Lumora machine test card    graphics mode 12h, 640 x 480, 16 colours", kWhite, kBlue);
    graphicsController(1, 0x0F);
    const int cellsPerBar = kBarWidth / 8;
    for (int colour = 0; colour < 16; ++colour) {
        fillCells(colour * cellsPerBar, kBarsTop, cellsPerBar, kBarsBottom - kBarsTop, colour);
        // Black labels go on colours 7 and 10 to 15; 8 and 9 still get white.
        const bool light = colour == kGrey || colour >= 10;
        drawChar(colour * cellsPerBar + 2, kLabelRow, uint8_t("0123456789ABCDEF"[colour]),
                 light ? kBlack : kWhite, colour);
    }
    graphicsController(1, 0);
    graphicsController(8, 0xFF);
    drawLine(kHelpRow, " t text mode    Esc or Alt-X quit", kBlack, kGrey);
    drawGraphicsStatus(status);
    return true;
}

void drawGraphicsStatus(const Status& status) {
    // The driver's saved pixels must not go stale under the new text.
    mouseFunction(2);
    drawLine(kStatusRow, statusLine(status), kWhite, kBlack);
    // The driver counts hides, so this undoes just the one above; a pointer hidden before stays
    // hidden.
    mouseFunction(1);
}

}  // namespace testcard
