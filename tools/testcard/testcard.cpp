/*
 * Runs the card's main loop and keeps the Status that both screens display. Each pass checks for a
 * quit request, takes at most one key, polls the mouse and redraws the status line only if
 * something changed. The keys g and t switch screens, and after each mode set the mouse driver is
 * reset so that it starts afresh in the new mode.
 */
#include "tools/testcard/testcard.h"

#include <cstdio>

#include "machine/bios.h"
#include "machine/machine.h"
#include "machine/registers.h"

namespace testcard {
namespace {

// Whole key words, scan code above character: Alt-X has character 0, so only its scan code 2Dh
// identifies it.
constexpr uint16_t kEsc = 0x011B;
constexpr uint16_t kAltX = 0x2D00;

enum class Screen { Text, Graphics };

// Function 01h only peeks; the key stays in the buffer for readKey to take.
bool keyWaiting() {
    machine::REGS r{};
    r.h.ah = 0x01;
    machine::int86(0x16, &r, &r);
    return r.x.cflag == 0;
}

// Function 00h waits until a key comes, so call this only after keyWaiting, or the loop would stop
// polling the mouse and the host.
void readKey(Status& status) {
    machine::REGS r{};
    r.h.ah = 0x00;
    machine::int86(0x16, &r, &r);
    status.key = r.x.ax;
    status.keySeen = true;
    machine::REGS flags{};
    flags.h.ah = 0x02;
    machine::int86(0x16, &flags, &flags);
    status.shift = flags.h.al;
}

// Polls the driver (int 33h function 3); true when anything changed.
bool pollMouse(Status& status) {
    if (!status.mouse) return false;
    machine::REGS r{};
    r.x.ax = 3;
    machine::int86(0x33, &r, &r);
    const bool changed = r.x.cx != status.x || r.x.dx != status.y || r.x.bx != status.buttons;
    status.x = r.x.cx, status.y = r.x.dx, status.buttons = r.x.bx;
    return changed;
}

void mouseFunction(int function, const Status& status) {
    if (!status.mouse) return;
    machine::REGS r{};
    r.x.ax = uint16_t(function);
    machine::int86(0x33, &r, &r);
}

void resetMouse(Status& status) {
    // A null vector means no driver; pollMouse and mouseFunction rely on this flag before they
    // issue int 33h.
    status.mouse = machine::getvect(0x33) != nullptr;
    if (!status.mouse) return;
    machine::REGS r{};
    r.x.ax = 0;
    machine::int86(0x33, &r, &r);
    // Stores the position after the reset, so the next poll doesn't count it as a change.
    pollMouse(status);
}

// Called before the first mode set, while the adapter is still in its starting mode: 7 stays 7,
// anything else, such as 2, becomes 3.
int textModeOfAdapter() {
    machine::REGS r{};
    r.h.ah = 0x0F;
    machine::int86(0x10, &r, &r);
    return r.h.al == 7 ? 7 : 3;
}

bool quitRequested() {
    const machine::Host* host = machine::host();
    return host && host->quitRequested();
}

}  // namespace

// For the key g, with the pointer at 320,240 and one button down, this gives " key 2267  shift 00
// mouse 320,240  buttons 1".
std::string statusLine(const Status& s) {
    char key[32], mouse[48];
    if (s.keySeen) {
        std::snprintf(key, sizeof key, "key %04X  shift %02X", s.key, s.shift);
    } else {
        std::snprintf(key, sizeof key, "key ----  shift --");
    }
    if (s.mouse) {
        std::snprintf(mouse, sizeof mouse, "mouse %3d,%3d  buttons %d", s.x, s.y, s.buttons);
    } else {
        std::snprintf(mouse, sizeof mouse, "no mouse driver");
    }
    std::string line = std::string(" ") + key + "   " + mouse;
    if (!s.note.empty()) line += "   " + s.note;
    return line;
}

int run(int, char**) {
    const int textMode = textModeOfAdapter();
    Status status;
    Screen screen = Screen::Text;
    showTextCard(textMode, status);
    resetMouse(status);
    drawTextStatus(status);
    for (;;) {
        if (quitRequested()) return 0;
        bool changed = false;
        if (keyWaiting()) {
            readKey(status);
            // A note lasts until the next key.
            status.note.clear();
            if (status.key == kEsc || status.key == kAltX) return 0;
            const char c = char(status.key & 0xFF);
            if ((c == 'g' || c == 'G') && screen == Screen::Text) {
                if (showGraphicsCard(status)) {
                    screen = Screen::Graphics;
                    // Function 0 hides the pointer and resets the driver's hide count, so the
                    // single show that follows makes it visible.
                    resetMouse(status);
                    mouseFunction(1, status);
                } else {
                    status.note = "no mode 12h on this adapter";
                }
            } else if ((c == 't' || c == 'T') && screen == Screen::Graphics) {
                screen = Screen::Text;
                // Hidden before the mode set: the driver would draw it into
                // the new mode, under the card about to be written.
                mouseFunction(2, status);
                showTextCard(textMode, status);
                resetMouse(status);
            }
            changed = true;
        }
        // `|=` does not short-circuit, so the mouse is polled even after a key and one redraw
        // covers both.
        changed |= pollMouse(status);
        if (changed) {
            if (screen == Screen::Text) {
                drawTextStatus(status);
            } else {
                drawGraphicsStatus(status);
            }
        }
    }
}

}  // namespace testcard
