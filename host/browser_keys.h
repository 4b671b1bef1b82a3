// Page keyboard events to BIOS codes.  The page hands over each key event's
// physical key (KeyboardEvent.code, "KeyA", "F10", "ArrowUp"), the text it
// types (KeyboardEvent.key) and its modifier flags; this turns them into the
// SDL keys and modifier state bios_keys.cpp maps, so the page feeds the
// program the very codes the window does.  Plain C++: it builds and is
// tested natively too.
#pragma once
#include <cstdint>
#include <string_view>

#include <SDL_keycode.h>

namespace host {

// Flag bits of a page key event, as the page's script packs them.
enum PageKeyFlags : unsigned {
    kPageShift = 1,
    kPageCtrl = 2,
    kPageAlt = 4,
    kPageCapsLock = 8,
    kPageNumLock = 16,
    kPageScrollLock = 32,
    kPageRepeat = 64,
    kPageAltGraph = 128,  // AltGr held (KeyboardEvent.getModifierState("AltGraph"))
};

// The SDL key at the physical position `code` names on a US keyboard,
// SDLK_UNKNOWN for one the BIOS has no code for.
SDL_Keycode sdlKeyForDomCode(std::string_view code);

// The keyboard as the page reports it: which modifier keys are down (left
// and right apart, as the BIOS shift flags tell them apart) and the locks.
class PageKeyboard {
public:
    // A key press: the BIOS code to queue, 0 for none.  A character typed
    // without Ctrl or Alt (or with AltGr) is taken from `key`, so any layout
    // types what its keys show: ASCII with the scan code of the US key for
    // it, other characters as their code page 437 codes with the pressed
    // key's scan code, and a character the code page lacks not at all.
    // Everything else (keys without a character, Ctrl and Alt combinations)
    // goes by the physical key.
    uint16_t keyDown(std::string_view code, std::string_view key, unsigned flags);
    void keyUp(std::string_view code, unsigned flags);

    // The SDL modifier state (KMOD_*) and the byte of 0040:0017, Insert
    // toggle included.
    uint16_t sdlMods() const;
    uint8_t shiftFlags() const;

private:
    void track(std::string_view code, bool down, unsigned flags);

    bool leftShift_ = false, rightShift_ = false;
    bool leftCtrl_ = false, rightCtrl_ = false;
    bool leftAlt_ = false, rightAlt_ = false;
    unsigned locks_ = 0;      // kPageCapsLock | kPageNumLock | kPageScrollLock
    uint8_t insertFlag_ = 0;  // bit 7 of the shift flags, toggled by Insert
};

}  // namespace host
