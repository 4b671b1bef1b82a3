// The page's key events become the BIOS codes and shift flags the window
// gives for the same keys.
#include <gtest/gtest.h>

#include "host/browser_keys.h"

namespace {

using host::PageKeyboard;

struct PressCase {
    const char* code;
    const char* key;  // KeyboardEvent.key when one character, else ""
    unsigned flags;
    uint16_t bios;
};

TEST(PageKeyboard, KeyPressesGiveTheWindowsBiosCodes) {
    const PressCase cases[] = {
        {"KeyF", "f", host::kPageAlt, 0x2100},          // Alt+F opens the File menu
        {"KeyX", "x", host::kPageAlt, 0x2D00},          // Alt+X
        {"F10", "", 0, 0x4400},
        {"F3", "", host::kPageAlt, 0x6A00},             // Alt+F3 closes a window
        {"F12", "", host::kPageShift, 0x8800},
        {"ArrowUp", "", 0, 0x4800},
        {"ArrowLeft", "", host::kPageCtrl, 0x7300},
        {"Enter", "", 0, 0x1C0D},
        {"NumpadEnter", "", 0, 0x1C0D},
        {"Escape", "", 0, 0x011B},
        {"Tab", "", host::kPageShift, 0x0F00},
        {"Backspace", "", 0, 0x0E08},
        {"Delete", "", 0, 0x5300},
        {"KeyA", "a", 0, 0x1E61},
        {"KeyA", "A", host::kPageShift, 0x1E41},
        {"KeyA", "A", host::kPageCapsLock, 0x1E41},
        {"KeyC", "c", host::kPageCtrl, 0x2E03},         // Ctrl+C by position
        {"Digit2", "@", host::kPageShift, 0x0340},
        {"Space", " ", 0, 0x3920},
        {"Numpad7", "7", host::kPageNumLock, 0x4737},
        {"Numpad7", "", 0, 0x4700},                     // Home without Num Lock
        // Another layout: the character the key shows, with its US position.
        {"KeyY", "z", 0, 0x2C7A},
        {"Digit2", "\"", host::kPageShift, 0x2822},
        {"Minus", "-", 0, 0x0C2D},
        // Keys the BIOS has nothing for.
        {"ShiftLeft", "", host::kPageShift, 0},
        {"MetaLeft", "", 0, 0},
        {"Digit1", "1", host::kPageCtrl, 0},
        // Characters beyond ASCII: the code page's code with the key's scan
        // code (German ü on the US '[' key, French é on '2'); one the code
        // page lacks is dropped, not typed as the US key.
        {"BracketLeft", "ü", 0, 0x1A81},
        {"BracketLeft", "Ü", host::kPageShift, 0x1A9A},
        {"Digit2", "é", 0, 0x0382},
        {"Semicolon", "ö", 0, 0x2794},
        {"", "é", 0, 0x0082},
        {"KeyE", "€", host::kPageAltGraph | host::kPageCtrl | host::kPageAlt, 0},
        {"Digit3", "ł", 0, 0},
        // AltGr's third characters, also where it reports Ctrl+Alt.
        {"KeyQ", "@", host::kPageAltGraph, 0x0340},
        {"Digit7", "{", host::kPageAltGraph | host::kPageCtrl | host::kPageAlt, 0x1A7B},
        // A dead key types nothing by itself; the next key brings the accent.
        {"Equal", "Dead", 0, 0},
        {"KeyA", "â", 0, 0x1E83},
    };
    for (const PressCase& c : cases) {
        PageKeyboard keyboard;
        EXPECT_EQ(keyboard.keyDown(c.code, c.key, c.flags), c.bios)
            << c.code << " '" << c.key << "' flags " << c.flags;
    }
}

TEST(PageKeyboard, ShiftFlagsFollowTheModifierKeysAndLocks) {
    PageKeyboard keyboard;
    keyboard.keyDown("ShiftRight", "", host::kPageShift);
    EXPECT_EQ(keyboard.shiftFlags(), 0x01);
    keyboard.keyDown("ShiftLeft", "", host::kPageShift);
    EXPECT_EQ(keyboard.shiftFlags(), 0x03);
    keyboard.keyUp("ShiftRight", host::kPageShift);
    EXPECT_EQ(keyboard.shiftFlags(), 0x02);
    keyboard.keyDown("ControlLeft", "", host::kPageShift | host::kPageCtrl);
    EXPECT_EQ(keyboard.shiftFlags(), 0x06);
    // The flags of the event win: everything went up while the page was away.
    keyboard.keyDown("KeyA", "a", host::kPageNumLock | host::kPageCapsLock);
    EXPECT_EQ(keyboard.shiftFlags(), 0x60);
    // Alt held before the page had the focus counts as the left one.
    keyboard.keyDown("KeyF", "f", host::kPageAlt | host::kPageScrollLock);
    EXPECT_EQ(keyboard.shiftFlags(), 0x18);
    EXPECT_EQ(keyboard.sdlMods(), KMOD_LALT);
}

TEST(PageKeyboard, InsertTogglesBitSevenOnPlainFreshPresses) {
    PageKeyboard keyboard;
    EXPECT_EQ(keyboard.keyDown("Insert", "", 0), 0x5200);
    EXPECT_EQ(keyboard.shiftFlags(), 0x80);
    keyboard.keyDown("Insert", "", host::kPageRepeat);  // held down: no toggle
    EXPECT_EQ(keyboard.shiftFlags(), 0x80);
    keyboard.keyDown("Insert", "", host::kPageShift);   // Shift+Insert: no toggle
    EXPECT_EQ(keyboard.shiftFlags(), 0x82);
    keyboard.keyUp("Insert", 0);
    keyboard.keyDown("Insert", "", 0);
    EXPECT_EQ(keyboard.shiftFlags(), 0x00);
}

}  // namespace
