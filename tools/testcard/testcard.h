// The machine test card: a diagnostic program that shows what the emulated
// PC displays (every glyph, every colour, the mouse pointer) and echoes the
// keys and mouse it receives.
#pragma once
#include <cstdint>
#include <string>

namespace testcard {

// What the card last received, shown on its status line.
struct Status {
    bool keySeen = false;
    uint16_t key = 0;     // scan << 8 | character
    uint8_t shift = 0;    // 0040:0017 as int 16h 02h reported it with the key
    bool mouse = false;   // a mouse driver is installed
    int x = 0, y = 0;     // driver units
    uint16_t buttons = 0;
    std::string note;     // e.g. why a key did nothing
};

std::string statusLine(const Status& status);

// Text mode (3, or 7 on a monochrome adapter): the 16 x 16 character grid,
// the foreground x background colour table, colour names, status, help.
void showTextCard(int mode, const Status& status);
void drawTextStatus(const Status& status);

// Mode 12h: title, 16 colour bars, status, help, the mouse pointer shown.
// False when the adapter has no mode 12h (the mode did not change).
bool showGraphicsCard(const Status& status);
void drawGraphicsStatus(const Status& status);

// The program: g graphics, t text, Esc or Alt-X (or the host quitting) ends.
int run(int argc, char** argv);

}  // namespace testcard
