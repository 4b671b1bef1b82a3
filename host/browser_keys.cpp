#include "host/browser_keys.h"

#include "host/bios_keys.h"
#include "host/cp437.h"

namespace host {
namespace {

struct CodeKey {
    const char* code;
    SDL_Keycode key;
};

// Letters and digits are not listed because sdlKeyForDomCode computes them from the name.
constexpr CodeKey kCodes[] = {
    {"Minus", '-'},          {"Equal", '='},          {"BracketLeft", '['},
    {"BracketRight", ']'},   {"Semicolon", ';'},      {"Quote", '\''},
    {"Backquote", '`'},      {"Backslash", '\\'},     {"IntlBackslash", '\\'},
    {"Comma", ','},          {"Period", '.'},         {"Slash", '/'},
    {"Space", SDLK_SPACE},   {"Enter", SDLK_RETURN},  {"Escape", SDLK_ESCAPE},
    {"Tab", SDLK_TAB},       {"Backspace", SDLK_BACKSPACE},
    {"F1", SDLK_F1},         {"F2", SDLK_F2},         {"F3", SDLK_F3},
    {"F4", SDLK_F4},         {"F5", SDLK_F5},         {"F6", SDLK_F6},
    {"F7", SDLK_F7},         {"F8", SDLK_F8},         {"F9", SDLK_F9},
    {"F10", SDLK_F10},       {"F11", SDLK_F11},       {"F12", SDLK_F12},
    {"ArrowUp", SDLK_UP},    {"ArrowDown", SDLK_DOWN}, {"ArrowLeft", SDLK_LEFT},
    {"ArrowRight", SDLK_RIGHT}, {"Home", SDLK_HOME},  {"End", SDLK_END},
    {"PageUp", SDLK_PAGEUP}, {"PageDown", SDLK_PAGEDOWN}, {"Insert", SDLK_INSERT},
    {"Delete", SDLK_DELETE},
    {"Numpad0", SDLK_KP_0},  {"Numpad1", SDLK_KP_1},  {"Numpad2", SDLK_KP_2},
    {"Numpad3", SDLK_KP_3},  {"Numpad4", SDLK_KP_4},  {"Numpad5", SDLK_KP_5},
    {"Numpad6", SDLK_KP_6},  {"Numpad7", SDLK_KP_7},  {"Numpad8", SDLK_KP_8},
    {"Numpad9", SDLK_KP_9},  {"NumpadDecimal", SDLK_KP_PERIOD},
    {"NumpadDivide", SDLK_KP_DIVIDE}, {"NumpadMultiply", SDLK_KP_MULTIPLY},
    {"NumpadSubtract", SDLK_KP_MINUS}, {"NumpadAdd", SDLK_KP_PLUS},
    {"NumpadEnter", SDLK_KP_ENTER},
};

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

}  // namespace

SDL_Keycode sdlKeyForDomCode(std::string_view code) {
    // The exact length makes code[3] valid and the whole name checked. SDL's letter keys are
    // lower-case ASCII, so "KeyQ" gives 'q' whatever Shift is doing.
    if (code.size() == 4 && startsWith(code, "Key") && code[3] >= 'A' && code[3] <= 'Z') {
        return code[3] - 'A' + 'a';
    }
    if (code.size() == 6 && startsWith(code, "Digit") && code[5] >= '0' && code[5] <= '9') {
        return code[5];
    }
    for (const CodeKey& c : kCodes) {
        if (code == c.code) return c.key;
    }
    return SDLK_UNKNOWN;
}

void PageKeyboard::track(std::string_view code, bool down, unsigned flags) {
    // The side named by the event is recorded before the flags are settled; otherwise a press of
    // ShiftRight alone would find neither side known and count as left.
    if (code == "ShiftLeft") leftShift_ = down;
    if (code == "ShiftRight") rightShift_ = down;
    if (code == "ControlLeft") leftCtrl_ = down;
    if (code == "ControlRight") rightCtrl_ = down;
    if (code == "AltLeft") leftAlt_ = down;
    if (code == "AltRight") rightAlt_ = down;
    // The event's flags are the truth (a modifier may have been pressed or
    // released while the page had no focus): a side is kept only while its
    // flag is set, and a set flag with neither side known counts as left.
    auto settle = [flags](unsigned flag, bool& left, bool& right) {
        if (!(flags & flag)) {
            left = right = false;
        } else if (!left && !right) {
            left = true;
        }
    };
    // With both Shifts down, releasing ShiftLeft while kPageShift is still set leaves only the
    // right side; a later event without that flag clears it too.
    settle(kPageShift, leftShift_, rightShift_);
    settle(kPageCtrl, leftCtrl_, rightCtrl_);
    settle(kPageAlt, leftAlt_, rightAlt_);
    locks_ = flags & (kPageCapsLock | kPageNumLock | kPageScrollLock);
}

uint16_t PageKeyboard::keyDown(std::string_view code, std::string_view key, unsigned flags) {
    track(code, true, flags);
    const SDL_Keycode physical = sdlKeyForDomCode(code);
    const uint16_t mods = sdlMods();
    if (physical == SDLK_INSERT && !(mods & (KMOD_SHIFT | KMOD_CTRL | KMOD_ALT)) &&
        !(flags & kPageRepeat)) {
        insertFlag_ ^= 0x80;
    }
    // A dead key only prepares the next key's character.
    if (key == "Dead") return 0;
    // AltGr types the layout's third characters; the browser may report it
    // as Ctrl+Alt (Windows), so Ctrl and Alt do not stop those.
    const bool plain = !(mods & (KMOD_CTRL | KMOD_ALT)) || (flags & kPageAltGraph);
    std::string_view rest = key;
    const std::optional<char32_t> typed = takeUtf8(rest);
    if (typed && rest.empty() && *typed >= U' ' && *typed != 0x7F && plain && !startsWith(code, "Numpad")) {
        if (*typed <= U'~') {
            if (const auto named = keyForCharacter(char(*typed))) {
                return biosKeyCode(named->key, named->mods);
            }
        } else {
            // As the window does: the code page's character with the scan
            // code of the key that typed it; one the code page lacks is
            // dropped rather than typed as the key's US meaning.
            const auto character = unicodeToCp437(*typed);
            if (!character || *character == 0) return 0;
            const uint8_t scan = physical == SDLK_UNKNOWN ? 0 : uint8_t(biosKeyCode(physical, KMOD_NONE) >> 8);
            return uint16_t(scan << 8 | *character);
        }
    }
    return physical == SDLK_UNKNOWN ? 0 : biosKeyCode(physical, mods);
}

void PageKeyboard::keyUp(std::string_view code, unsigned flags) { track(code, false, flags); }

uint16_t PageKeyboard::sdlMods() const {
    uint16_t mods = KMOD_NONE;
    if (leftShift_) mods |= KMOD_LSHIFT;
    if (rightShift_) mods |= KMOD_RSHIFT;
    if (leftCtrl_) mods |= KMOD_LCTRL;
    if (rightCtrl_) mods |= KMOD_RCTRL;
    if (leftAlt_) mods |= KMOD_LALT;
    if (rightAlt_) mods |= KMOD_RALT;
    if (locks_ & kPageCapsLock) mods |= KMOD_CAPS;
    if (locks_ & kPageNumLock) mods |= KMOD_NUM;
    return mods;
}

uint8_t PageKeyboard::shiftFlags() const {
    uint8_t flags = uint8_t(biosShiftFlags(sdlMods()) | insertFlag_);
    // sdlMods() carries no Scroll Lock, so its bit is added here.
    if (locks_ & kPageScrollLock) flags |= 0x10;
    return flags;
}

}  // namespace host
