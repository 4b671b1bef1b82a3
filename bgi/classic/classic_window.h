// The text window of conio: its place on the screen and its attribute,
// shared by the output and the block calls.
#pragma once
#include <cstdint>

namespace classic {

struct TextWindow {
    int left = 0, top = 0, right = 79, bottom = 24;  // 0-based screen cells, inclusive
    uint8_t attribute = 0x07, normal = 0x07;
};

// The window, set to the whole screen whenever the mode or its rows
// changed since it was last looked at (a mode set by graphics or the BIOS).
TextWindow& textWindow();
int screenColumns();
// The mode as text_info's currmode gives it: the BIOS mode, C4350 for
// mode 3 with more than 25 rows.
int currentMode();
extern int lastMode;  // what textmode(LASTMODE) goes back to
int screenRows();

// The BIOS cursor of the shown page, 0-based screen cells.
void cursor(int* row, int* column);
void setCursor(int row, int column);

// One character of conio output at the cursor, with the window's rules.
void putCharacter(char c);

}  // namespace classic
