// Host keys to BIOS keyboard codes (scan code << 8 | character), US layout
// as a PC without a keyboard driver has.  One table serves the window (SDL
// key events) and the scenario runner (key names, typed characters), so both
// feed the program exactly the same codes.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <SDL_keycode.h>
#include <SDL_scancode.h>

namespace host {

// The BIOS code of `key` with the SDL modifier state `mods` (KMOD_*), or 0
// when the BIOS has none for that combination (Ctrl-1, say).  Alt takes
// precedence over Ctrl, Ctrl over Shift; Caps Lock flips Shift for letters,
// Num Lock (flipped by Shift) picks the digits of the keypad.
uint16_t biosKeyCode(SDL_Keycode key, uint16_t mods);

// The shift-flags byte of 0040:0017 for the SDL modifier state: bit 0 right
// shift, 1 left shift, 2 ctrl, 3 alt, 4 scroll lock, 5 num lock, 6 caps lock.
uint8_t biosShiftFlags(uint16_t mods);

// A key as the runner names it ("a", "f10", "pgdn", "shift+tab",
// "ctrl+alt+del"): the SDL key and modifiers (left-hand ones), or nothing
// for an unknown name or modifier.
struct NamedKey {
    SDL_Keycode key = SDLK_UNKNOWN;
    uint16_t mods = KMOD_NONE;
};
std::optional<NamedKey> keyFromName(std::string_view name);

// The key (with Shift if needed) that types ASCII character `c` on the US
// layout, or nothing when no key does.
std::optional<NamedKey> keyForCharacter(char c);

// The runner's name for `key` with the modifiers of `mods` ("alt+x",
// "shift+tab"), or nothing for a key the runner cannot name.
std::optional<std::string> keyName(SDL_Keycode key, uint16_t mods);

// The PC scan code of the key at the physical position `code` (whatever
// the host's layout puts on it), or 0 for one the main block lacks.
uint8_t pcScanCode(SDL_Scancode code);

}  // namespace host
