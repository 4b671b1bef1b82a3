// Pieces of the video BIOS shared between its mode/cursor part and its text
// output part.  Nothing outside machine/ and tests/machine/ includes this.
#pragma once
#include <cstdint>

namespace machine::detail {

// Offsets in the BIOS data area (segment 40h) that the video BIOS keeps.
namespace bda {
constexpr uint16_t kEquipment = 0x10;
constexpr uint16_t kMode = 0x49;
constexpr uint16_t kColumns = 0x4A;
constexpr uint16_t kPageSize = 0x4C;
constexpr uint16_t kPageStart = 0x4E;
constexpr uint16_t kCursorPositions = 0x50;  // 8 pages: column, row
constexpr uint16_t kCursorShape = 0x60;      // end line, start line
constexpr uint16_t kActivePage = 0x62;
constexpr uint16_t kCrtcPort = 0x63;
constexpr uint16_t kRowsMinusOne = 0x84;
constexpr uint16_t kCharHeight = 0x85;
constexpr uint16_t kEgaInfo = 0x87;
constexpr uint16_t kEgaSwitches = 0x88;
}  // namespace bda

void setCursorShape(uint16_t cx);  // CH start line (bit 5: off), CL end line
void setCursorPosition(int page, int row, int column);
void cursorPosition(int page, int& row, int& column);

// int 10h 06h/07h: scroll the window (0 lines: clear it), filling with
// `fill` (text: attribute; graphics: colour).
void scrollWindow(bool up, int lines, uint8_t fill, int top, int left, int bottom, int right);
// int 10h 08h: character and attribute at the cursor (text modes; 0 in graphics).
uint16_t readCharacter(int page);
// int 10h 09h/0Ah: `count` copies at the cursor, which does not move.  In
// graphics modes `attribute` is the colour; bit 7 combines by XOR.
void writeCharacter(int page, uint8_t ch, uint8_t attribute, int count, bool withAttribute);
// int 10h 0Eh: teletype at the active page's cursor; `colour` is used in
// graphics modes only.
void teletypeOutput(uint8_t ch, uint8_t colour);

}  // namespace machine::detail
