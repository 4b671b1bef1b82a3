/*
 * Draws the card in text mode by storing character and attribute pairs straight into video memory.
 * showTextCard sets the mode through the BIOS, then fills two 16 x 16 tables side by side on the
 * same rows, the colour names below them and the help line. drawTextStatus rewrites only the
 * status row, so it can follow each key or mouse change without touching the rest.
 */
#include <string_view>

#include "machine/bios.h"
#include "machine/registers.h"
#include "machine/vga.h"
#include "tools/testcard/testcard.h"

namespace testcard {
namespace {

constexpr int kColumns = 80;
constexpr int kGridLeft = 4;     // column of character 00h
// Each colour takes two columns, so the table ends at 44 + 31 = 75; its row labels stand at column
// 41.
constexpr int kColoursLeft = 44; // column of foreground 0
constexpr int kTableTop = 3;     // row of character 00h and background 0
constexpr int kNamesTop = 19;
constexpr int kStatusRow = 23;
constexpr int kHelpRow = 24;
// Attributes hold the background in the high four bits and the foreground in the low four: 1Fh is
// white on blue.
constexpr uint8_t kTitle = 0x1F, kLabel = 0x0E, kPlain = 0x07, kStatus = 0x0F, kHelp = 0x70;

constexpr const char* kColourNames[16] = {
    "black",     "blue",       "green",       "cyan",       "red",       "magenta",
    "brown",     "light grey", "dark grey",   "light blue", "light green", "light cyan",
    "light red", "light magenta", "yellow",   "white",
};

char hexDigit(int value) { return "0123456789ABCDEF"[value & 15]; }

// The character is the low byte and the attribute the high one: 'A' in 1Fh is stored as 1F41h.
// Nothing is clipped here, so callers must keep to the screen.
void put(int column, int row, uint8_t character, uint8_t attribute) {
    machine::textMemory()[row * kColumns + column] = uint16_t(character | attribute << 8);
}

void write(int column, int row, std::string_view text, uint8_t attribute) {
    for (char c : text) {
        // Without this stop, long text would run on into the next row.
        if (column >= kColumns) return;
        put(column++, row, uint8_t(c), attribute);
    }
}

// The row filled to the right edge, so old text does not show through.
void writeLine(int row, std::string_view text, uint8_t attribute) {
    for (int column = 0; column < kColumns; ++column) put(column, row, ' ', attribute);
    write(0, row, text, attribute);
}

}  // namespace

void showTextCard(int mode, const Status& status) {
    machine::REGS r{};
    r.x.ax = uint16_t(mode);
    machine::int86(0x10, &r, &r);
    // Done after the mode set, which turns the cursor back on; bit 5 of CH (20h) switches it off.
    r.h.ah = 0x01;  // hide the hardware cursor: it would cover a cell
    r.x.cx = 0x2000;
    machine::int86(0x10, &r, &r);

    writeLine(0, mode == 7 ? " Lumora machine test card    text mode 07h"
                           : " Lumora machine test card    text mode 03h",
              kTitle);
    write(kGridLeft, 1, "characters", kPlain);
    write(kColoursLeft, 1, "colours: foreground across", kPlain);
    for (int i = 0; i < 16; ++i) {
        put(kGridLeft + 2 * i, 2, hexDigit(i), kLabel);
        put(kColoursLeft + 2 * i, 2, hexDigit(i), kLabel);
        const int row = kTableTop + i;
        put(1, row, hexDigit(i), kLabel);
        put(2, row, '0', kLabel);
        put(kColoursLeft - 3, row, hexDigit(i), kLabel);
        for (int j = 0; j < 16; ++j) {
            // Row label and column label add up to the code: row 30, column 5 is character 35h,
            // the digit 5, at column 14, row 6.
            put(kGridLeft + 2 * j, row, uint8_t(i * 16 + j), kPlain);
            // Background i (bit 7: bright background, no blinking), foreground j.
            const uint8_t attribute = uint8_t(i << 4 | j);
            // The digit shows the foreground and the space after it widens the block. Where i
            // equals j the digit can't be seen, because both colours are the same.
            put(kColoursLeft + 2 * j, row, hexDigit(j), attribute);
            put(kColoursLeft + 2 * j + 1, row, ' ', attribute);
        }
    }
    for (int i = 0; i < 16; ++i) {
        // Four columns of four names, 20 cells apart: colour 6 lands at column 21, row 21.
        const int column = 1 + 20 * (i / 4), row = kNamesTop + i % 4;
        // Black on black would be invisible, so colour 0 is written on light grey.
        const uint8_t attribute = i == 0 ? 0x70 : uint8_t(i);
        put(column, row, hexDigit(i), attribute);
        write(column + 2, row, kColourNames[i], attribute);
    }
    writeLine(kHelpRow, " g graphics mode 12h    t text mode    Esc or Alt-X quit", kHelp);
    drawTextStatus(status);
}

void drawTextStatus(const Status& status) { writeLine(kStatusRow, statusLine(status), kStatus); }

}  // namespace testcard
