/*
 * Translates between SDL keys, BIOS key codes, runner key names and typed characters, all from the
 * same constant tables. A key code lookup tries letters first, whose codes are computed, then the
 * keypad keys that depend on Num Lock, then the general table, and the modifiers pick one of the
 * four codes found. The name and character lookups search the same general table in the other
 * direction, so an entry changed there changes every one of these translations. Nothing here keeps
 * state between calls.
 */
#include "host/bios_keys.h"

#include <array>

namespace host {
namespace {

// One key's code for each modifier state. The order of the entries matters, because searches stop
// at the first match: the keypad operators stand last, so a typed '/' finds the main key and not
// SDL_KP_DIVIDE's entry.
struct KeyCodes {
    SDL_Keycode key;
    const char* name;  // runner name, null when the runner has none
    uint16_t plain, shift, ctrl, alt;
};

// The codes int 16h function 00h returns; 0 where the BIOS gives nothing.
// Letters are computed (see letterCode), everything else is listed.
constexpr KeyCodes kKeys[] = {
    {'1', "1", 0x0231, 0x0221, 0x0000, 0x7800},
    {'2', "2", 0x0332, 0x0340, 0x0300, 0x7900},
    {'3', "3", 0x0433, 0x0423, 0x0000, 0x7A00},
    {'4', "4", 0x0534, 0x0524, 0x0000, 0x7B00},
    {'5', "5", 0x0635, 0x0625, 0x0000, 0x7C00},
    {'6', "6", 0x0736, 0x075E, 0x071E, 0x7D00},
    {'7', "7", 0x0837, 0x0826, 0x0000, 0x7E00},
    {'8', "8", 0x0938, 0x092A, 0x0000, 0x7F00},
    {'9', "9", 0x0A39, 0x0A28, 0x0000, 0x8000},
    {'0', "0", 0x0B30, 0x0B29, 0x0000, 0x8100},
    {'-', nullptr, 0x0C2D, 0x0C5F, 0x0C1F, 0x8200},
    {'=', nullptr, 0x0D3D, 0x0D2B, 0x0000, 0x8300},
    {'[', nullptr, 0x1A5B, 0x1A7B, 0x1A1B, 0x1A00},
    {']', nullptr, 0x1B5D, 0x1B7D, 0x1B1D, 0x1B00},
    {';', nullptr, 0x273B, 0x273A, 0x0000, 0x2700},
    {'\'', nullptr, 0x2827, 0x2822, 0x0000, 0x2800},
    {'`', nullptr, 0x2960, 0x297E, 0x0000, 0x2900},
    {'\\', nullptr, 0x2B5C, 0x2B7C, 0x2B1C, 0x2B00},
    {',', nullptr, 0x332C, 0x333C, 0x0000, 0x3300},
    {'.', nullptr, 0x342E, 0x343E, 0x0000, 0x3400},
    {'/', nullptr, 0x352F, 0x353F, 0x0000, 0x3500},
    {SDLK_SPACE, "space", 0x3920, 0x3920, 0x3920, 0x3920},
    {SDLK_RETURN, "enter", 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},
    {SDLK_ESCAPE, "esc", 0x011B, 0x011B, 0x011B, 0x0100},
    {SDLK_TAB, "tab", 0x0F09, 0x0F00, 0x9400, 0xA500},
    {SDLK_BACKSPACE, "backspace", 0x0E08, 0x0E08, 0x0E7F, 0x0E00},
    {SDLK_F1, "f1", 0x3B00, 0x5400, 0x5E00, 0x6800},
    {SDLK_F2, "f2", 0x3C00, 0x5500, 0x5F00, 0x6900},
    {SDLK_F3, "f3", 0x3D00, 0x5600, 0x6000, 0x6A00},
    {SDLK_F4, "f4", 0x3E00, 0x5700, 0x6100, 0x6B00},
    {SDLK_F5, "f5", 0x3F00, 0x5800, 0x6200, 0x6C00},
    {SDLK_F6, "f6", 0x4000, 0x5900, 0x6300, 0x6D00},
    {SDLK_F7, "f7", 0x4100, 0x5A00, 0x6400, 0x6E00},
    {SDLK_F8, "f8", 0x4200, 0x5B00, 0x6500, 0x6F00},
    {SDLK_F9, "f9", 0x4300, 0x5C00, 0x6600, 0x7000},
    {SDLK_F10, "f10", 0x4400, 0x5D00, 0x6700, 0x7100},
    {SDLK_F11, "f11", 0x8500, 0x8700, 0x8900, 0x8B00},
    {SDLK_F12, "f12", 0x8600, 0x8800, 0x8A00, 0x8C00},
    {SDLK_HOME, "home", 0x4700, 0x4700, 0x7700, 0x9700},
    {SDLK_UP, "up", 0x4800, 0x4800, 0x8D00, 0x9800},
    {SDLK_PAGEUP, "pgup", 0x4900, 0x4900, 0x8400, 0x9900},
    {SDLK_LEFT, "left", 0x4B00, 0x4B00, 0x7300, 0x9B00},
    {SDLK_RIGHT, "right", 0x4D00, 0x4D00, 0x7400, 0x9D00},
    {SDLK_END, "end", 0x4F00, 0x4F00, 0x7500, 0x9F00},
    {SDLK_DOWN, "down", 0x5000, 0x5000, 0x9100, 0xA000},
    {SDLK_PAGEDOWN, "pgdn", 0x5100, 0x5100, 0x7600, 0xA100},
    {SDLK_INSERT, "ins", 0x5200, 0x5200, 0x9200, 0xA200},
    {SDLK_DELETE, "del", 0x5300, 0x5300, 0x9300, 0xA300},
    {SDLK_KP_DIVIDE, nullptr, 0x352F, 0x352F, 0x0000, 0x0000},
    {SDLK_KP_MULTIPLY, nullptr, 0x372A, 0x372A, 0x0000, 0x0000},
    {SDLK_KP_MINUS, nullptr, 0x4A2D, 0x4A2D, 0x0000, 0x0000},
    {SDLK_KP_PLUS, nullptr, 0x4E2B, 0x4E2B, 0x0000, 0x0000},
    {SDLK_KP_ENTER, nullptr, 0x1C0D, 0x1C0D, 0x1C0A, 0x0000},
};

// Keypad keys that are digits under Num Lock and cursor keys without it.
struct KeypadKey {
    SDL_Keycode key;
    uint16_t digit;     // Num Lock on
    SDL_Keycode arrow;  // Num Lock off: behaves as this key (0: no code)
};
constexpr KeypadKey kKeypad[] = {
    {SDLK_KP_7, 0x4737, SDLK_HOME},   {SDLK_KP_8, 0x4838, SDLK_UP},
    {SDLK_KP_9, 0x4939, SDLK_PAGEUP}, {SDLK_KP_4, 0x4B34, SDLK_LEFT},
    {SDLK_KP_5, 0x4C35, 0},           {SDLK_KP_6, 0x4D36, SDLK_RIGHT},
    {SDLK_KP_1, 0x4F31, SDLK_END},    {SDLK_KP_2, 0x5032, SDLK_DOWN},
    {SDLK_KP_3, 0x5133, SDLK_PAGEDOWN}, {SDLK_KP_0, 0x5230, SDLK_INSERT},
    {SDLK_KP_PERIOD, 0x532E, SDLK_DELETE},
};

// Scan codes of the letter keys, 'a' to 'z'.
constexpr std::array<uint8_t, 26> kLetterScan = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

// Takes only 'a' to 'z', since the letter indexes the scan table unchecked. For 'c', scan code
// 0x2E gives 0x2E63 plain, 0x2E43 shifted, 0x2E03 with Ctrl (third letter) and 0x2E00 with Alt.
KeyCodes letterCodes(char letter) {
    const uint16_t scan = uint16_t(kLetterScan[letter - 'a'] << 8);
    return {letter, nullptr, uint16_t(scan | uint8_t(letter)),
            uint16_t(scan | uint8_t(letter - 'a' + 'A')), uint16_t(scan | (letter - 'a' + 1)),
            scan};
}

const KeyCodes* findKey(SDL_Keycode key) {
    for (const KeyCodes& k : kKeys) {
        if (k.key == key) return &k;
    }
    return nullptr;
}

bool isLetter(SDL_Keycode key) { return key >= 'a' && key <= 'z'; }

// The Shift state comes in separately from mods because for letters the caller has already
// combined it with Caps Lock.
uint16_t pick(const KeyCodes& k, uint16_t mods, bool shifted) {
    if (mods & KMOD_ALT) return k.alt;
    if (mods & KMOD_CTRL) return k.ctrl;
    return shifted ? k.shift : k.plain;
}

}  // namespace

uint16_t biosKeyCode(SDL_Keycode key, uint16_t mods) {
    const bool shift = (mods & KMOD_SHIFT) != 0;
    if (isLetter(key)) {
        const bool caps = (mods & KMOD_CAPS) != 0;
        // Shift and Caps Lock together cancel out and give the small letter.
        return pick(letterCodes(char(key)), mods, shift != caps);
    }
    for (const KeypadKey& k : kKeypad) {
        if (k.key != key) continue;
        // Shift reverses Num Lock: with both on, keypad 7 acts as Home; with Shift alone it types
        // 7.
        const bool digits = ((mods & KMOD_NUM) != 0) != shift;
        if (digits) return (mods & (KMOD_ALT | KMOD_CTRL)) ? 0 : k.digit;
        // The recursion ends after one step, because no arrow value is itself a key of kKeypad.
        // Keypad 5 has no arrow and gives 0.
        return k.arrow ? biosKeyCode(k.arrow, uint16_t(mods & ~KMOD_SHIFT)) : 0;
    }
    const KeyCodes* k = findKey(key);
    return k ? pick(*k, mods, shift) : 0;
}

uint8_t biosShiftFlags(uint16_t mods) {
    uint8_t flags = 0;
    // Shift is the one modifier reported by side; the Ctrl and Alt masks below match either hand's
    // key.
    if (mods & KMOD_RSHIFT) flags |= 0x01;
    if (mods & KMOD_LSHIFT) flags |= 0x02;
    if (mods & KMOD_CTRL) flags |= 0x04;
    if (mods & KMOD_ALT) flags |= 0x08;
    if (mods & KMOD_SCROLL) flags |= 0x10;
    if (mods & KMOD_NUM) flags |= 0x20;
    if (mods & KMOD_CAPS) flags |= 0x40;
    return flags;
}

// Strips modifier prefixes from the left until one key name remains. Their order is free and
// repeats do no harm, but the match is case-sensitive.
std::optional<NamedKey> keyFromName(std::string_view name) {
    NamedKey result;
    for (;;) {
        const size_t plus = name.find('+');
        // A plus at the very end is not a separator, so "ctrl+" goes to the key lookup whole and
        // is not found.
        if (plus == std::string_view::npos || plus + 1 == name.size()) break;
        const std::string_view modifier = name.substr(0, plus);
        if (modifier == "shift") {
            result.mods |= KMOD_LSHIFT;
        } else if (modifier == "ctrl") {
            result.mods |= KMOD_LCTRL;
        } else if (modifier == "alt") {
            result.mods |= KMOD_LALT;
        } else {
            return std::nullopt;
        }
        name.remove_prefix(plus + 1);
    }
    // Letters have no entry in kKeys and must be recognised before the table search.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
        result.key = name[0];
        return result;
    }
    for (const KeyCodes& k : kKeys) {
        if (k.name && name == k.name) {
            result.key = k.key;
            return result;
        }
    }
    return std::nullopt;
}

std::optional<NamedKey> keyForCharacter(char c) {
    if (c >= 'a' && c <= 'z') return NamedKey{c, KMOD_NONE};
    if (c >= 'A' && c <= 'Z') return NamedKey{c - 'A' + 'a', KMOD_LSHIFT};
    // A low byte of 0 in the table means the key types no character; without this check, 0 would
    // match the shifted code of Tab.
    if (c == 0) return std::nullopt;
    for (const KeyCodes& k : kKeys) {
        // Plain is tested before Shift within an entry, but an earlier entry wins over a later
        // one: '*' gives Shift with 8, not the keypad's multiply key.
        if ((k.plain & 0xFF) == uint8_t(c)) return NamedKey{k.key, KMOD_NONE};
        if ((k.shift & 0xFF) == uint8_t(c)) return NamedKey{k.key, KMOD_LSHIFT};
    }
    return std::nullopt;
}

std::optional<std::string> keyName(SDL_Keycode key, uint16_t mods) {
    for (const KeypadKey& k : kKeypad) {
        if (k.key != key) continue;
        // As the keypad key acts: a digit under Num Lock, else its cursor key.
        const bool digits = ((mods & KMOD_NUM) != 0) != ((mods & KMOD_SHIFT) != 0);
        if (digits) return std::string(1, char(k.digit & 0xFF));
        // Shift only served to reverse Num Lock here, so it must not appear in the name: with Num
        // Lock on, Shift and keypad 7 give "home", not "shift+home".
        return k.arrow ? keyName(k.arrow, uint16_t(mods & ~(KMOD_SHIFT | KMOD_NUM))) : std::nullopt;
    }
    // The keypad's Enter has no name in the table and borrows that of the main key.
    if (key == SDLK_KP_ENTER) key = SDLK_RETURN;
    std::string base;
    if (isLetter(key) || (key >= '0' && key <= '9')) {
        base = char(key);
    } else if (const KeyCodes* k = findKey(key); k && k->name) {
        base = k->name;
    } else {
        return std::nullopt;
    }
    std::string name;
    // The prefixes have a fixed order, so a combination has one spelling, such as "ctrl+alt+del".
    // Caps Lock and Num Lock add nothing to it.
    if (mods & KMOD_CTRL) name += "ctrl+";
    if (mods & KMOD_ALT) name += "alt+";
    if (mods & KMOD_SHIFT) name += "shift+";
    return name + base;
}

uint8_t pcScanCode(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return kLetterScan[code - SDL_SCANCODE_A];
    // SDL numbers the digit row 1 to 9 and then 0, as the PC does, so an offset is enough: 0 lies
    // nine after 1 and gives 0x0B.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_0) return uint8_t(0x02 + (code - SDL_SCANCODE_1));
    switch (code) {
        case SDL_SCANCODE_MINUS: return 0x0C;
        case SDL_SCANCODE_EQUALS: return 0x0D;
        case SDL_SCANCODE_LEFTBRACKET: return 0x1A;
        case SDL_SCANCODE_RIGHTBRACKET: return 0x1B;
        case SDL_SCANCODE_SEMICOLON: return 0x27;
        case SDL_SCANCODE_APOSTROPHE: return 0x28;
        case SDL_SCANCODE_GRAVE: return 0x29;
        case SDL_SCANCODE_BACKSLASH: return 0x2B;
        case SDL_SCANCODE_NONUSHASH: return 0x2B;
        case SDL_SCANCODE_COMMA: return 0x33;
        case SDL_SCANCODE_PERIOD: return 0x34;
        case SDL_SCANCODE_SLASH: return 0x35;
        case SDL_SCANCODE_SPACE: return 0x39;
        case SDL_SCANCODE_NONUSBACKSLASH: return 0x56;
        // Enter, Esc, Tab, Backspace and the function and cursor keys also end here, although
        // biosKeyCode has codes for them.
        default: return 0;
    }
}

}  // namespace host
