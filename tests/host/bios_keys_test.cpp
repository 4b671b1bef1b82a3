/*
 * Pins how keys become 16-bit BIOS codes, scan code in the high byte and character in the low
 * byte. Script names and typed characters are first turned into an SDL key with modifier bits, and
 * that pair then goes through biosKeyCode(), so the same kind of expected code checks these routes
 * too. Recorded names make the round trip from key to name and back. The tests share no state and
 * need no machine.
 */
#include "host/bios_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// `mods` is a set of SDL KMOD bits. A `code` of 0 means that the combination gives no BIOS key.
struct KeyCase {
    SDL_Keycode key;
    uint16_t mods;
    uint16_t code;
};

TEST(BiosKeys, SdlKeysWithModifiersGiveTheBiosCodes) {
    // The rows fix which modifier wins. Caps Lock and Shift cancel out on letters, so 'a' with
    // both is 0x61 again. Ctrl beats Shift and leaves the low five bits: 'c' is 0x63, and 0x63 &
    // 0x1F is 0x03. Alt beats Ctrl and clears the character, as in 0x1000 for 'q'. Shift reverses
    // Num Lock on the keypad, so keypad 7 with both is Home, 0x4700.
    const KeyCase cases[] = {
        {'x', KMOD_LALT, 0x2D00},          {SDLK_F10, 0, 0x4400},
        {SDLK_F5, KMOD_RCTRL, 0x6200},     {SDLK_TAB, KMOD_LSHIFT, 0x0F00},
        {SDLK_F3, KMOD_RALT, 0x6A00},      {'a', 0, 0x1E61},
        {'a', KMOD_RSHIFT, 0x1E41},        {'a', KMOD_CAPS, 0x1E41},
        {'a', KMOD_CAPS | KMOD_LSHIFT, 0x1E61}, {'c', KMOD_LCTRL, 0x2E03},
        {'c', KMOD_LCTRL | KMOD_LSHIFT, 0x2E03}, {'q', KMOD_LALT | KMOD_LCTRL, 0x1000},
        {SDLK_RETURN, 0, 0x1C0D},          {SDLK_RETURN, KMOD_LCTRL, 0x1C0A},
        {SDLK_ESCAPE, 0, 0x011B},          {SDLK_BACKSPACE, 0, 0x0E08},
        {SDLK_SPACE, KMOD_LSHIFT, 0x3920}, {SDLK_TAB, 0, 0x0F09},
        {'1', 0, 0x0231},                  {'1', KMOD_LSHIFT, 0x0221},
        {'1', KMOD_LCTRL, 0x0000},         {'1', KMOD_LALT, 0x7800},
        {'2', KMOD_LSHIFT, 0x0340},        {'0', KMOD_LALT, 0x8100},
        {'/', 0, 0x352F},                  {'`', KMOD_LSHIFT, 0x297E},
        {SDLK_F1, KMOD_LSHIFT, 0x5400},    {SDLK_F12, 0, 0x8600},
        {SDLK_F11, KMOD_LALT, 0x8B00},     {SDLK_LEFT, KMOD_LCTRL, 0x7300},
        {SDLK_DELETE, 0, 0x5300},          {SDLK_INSERT, KMOD_LSHIFT, 0x5200},
        {SDLK_PAGEDOWN, KMOD_LCTRL, 0x7600}, {SDLK_HOME, 0, 0x4700},
        {SDLK_KP_7, KMOD_NUM, 0x4737},     {SDLK_KP_7, 0, 0x4700},
        {SDLK_KP_7, KMOD_NUM | KMOD_LSHIFT, 0x4700}, {SDLK_KP_PERIOD, KMOD_NUM, 0x532E},
        {SDLK_KP_ENTER, 0, 0x1C0D},        {SDLK_KP_PLUS, 0, 0x4E2B},
        {SDLK_LSHIFT, KMOD_LSHIFT, 0x0000}, {SDLK_PRINTSCREEN, 0, 0x0000},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(host::biosKeyCode(c.key, c.mods), c.code)
            << "key " << c.key << " mods " << std::hex << c.mods;
    }
}

TEST(BiosKeys, ShiftFlagsByteFollowsTheModifiers) {
    EXPECT_EQ(host::biosShiftFlags(0), 0x00);
    EXPECT_EQ(host::biosShiftFlags(KMOD_RSHIFT), 0x01);
    EXPECT_EQ(host::biosShiftFlags(KMOD_LSHIFT), 0x02);
    EXPECT_EQ(host::biosShiftFlags(KMOD_RCTRL), 0x04);
    EXPECT_EQ(host::biosShiftFlags(KMOD_LALT), 0x08);
    // The locks have a bit each: Scroll 0x10, Num 0x20 and Caps 0x40 add up to 0x70.
    EXPECT_EQ(host::biosShiftFlags(KMOD_NUM | KMOD_CAPS | KMOD_SCROLL), 0x70);
    EXPECT_EQ(host::biosShiftFlags(KMOD_LSHIFT | KMOD_LCTRL | KMOD_LALT), 0x0E);
}

// The runner's names go through the same table as the window's keys.
TEST(BiosKeys, EveryScriptKeyNameHasACode) {
    std::vector<std::string> names = {"enter", "esc", "tab", "backspace", "space", "up", "down",
                                      "left", "right", "home", "end", "pgup", "pgdn", "ins", "del"};
    for (char c = 'a'; c <= 'z'; ++c) names.push_back(std::string(1, c));
    for (char c = '0'; c <= '9'; ++c) names.push_back(std::string(1, c));
    for (int f = 1; f <= 12; ++f) names.push_back("f" + std::to_string(f));
    for (const std::string& name : names) {
        const auto key = host::keyFromName(name);
        ASSERT_TRUE(key) << name;
        // A bare name carries no Shift, so a letter means its lower case.
        EXPECT_EQ(key->mods, KMOD_NONE) << name;
        // biosKeyCode() answers 0 for a key it has no code for, so a name that parses but cannot
        // be delivered fails here.
        EXPECT_NE(host::biosKeyCode(key->key, key->mods), 0) << name;
    }
}

TEST(BiosKeys, ModifiedNamesGiveTheWindowsCodes) {
    // Prefixes combine in either order and follow the same precedence as held keys: in
    // shift+ctrl+y Ctrl wins, and 'y' (0x79) & 0x1F gives 0x19.
    const std::pair<const char*, uint16_t> cases[] = {
        {"alt+x", 0x2D00}, {"ctrl+f5", 0x6200}, {"shift+tab", 0x0F00}, {"alt+f3", 0x6A00},
        {"shift+a", 0x1E41}, {"ctrl+alt+del", 0xA300}, {"shift+ctrl+y", 0x1519}, {"f10", 0x4400},
    };
    for (const auto& [name, code] : cases) {
        const auto key = host::keyFromName(name);
        ASSERT_TRUE(key) << name;
        EXPECT_EQ(host::biosKeyCode(key->key, key->mods), code) << name;
    }
    const auto shiftTab = host::keyFromName("shift+tab");
    // A name does not say which Shift is meant; it stands for the left one, 0x02, not the right
    // one's 0x01.
    EXPECT_EQ(host::biosShiftFlags(shiftTab->mods), 0x02);
}

TEST(BiosKeys, UnknownNamesAreRejected) {
    // Names are case-sensitive, function keys run from f1 to f12, and modifiers come before the
    // key, joined by '+'. A modifier alone is not a key, so "alt+" and "alt+alt" fail as well.
    for (const char* name : {"", "A", "f13", "f0", "hyper+x", "alt+", "+", "alt+alt", "escape",
                             "ctrl-x", "x+alt", "Alt+x"}) {
        EXPECT_FALSE(host::keyFromName(name)) << name;
    }
}

TEST(BiosKeys, CharactersAreTypedWithShiftWhereTheUsLayoutNeedsIt) {
    // A shifted character keeps the scan code of its key: '!' is on the 1 key, so it gives 0x02
    // with character 0x21.
    const std::pair<char, uint16_t> cases[] = {
        {'a', 0x1E61}, {'Z', 0x2C5A}, {'!', 0x0221}, {'~', 0x297E}, {' ', 0x3920},
        {'\t', 0x0F09}, {'7', 0x0837}, {'/', 0x352F}, {'"', 0x2822}, {'|', 0x2B7C},
    };
    for (const auto& [c, code] : cases) {
        const auto key = host::keyForCharacter(c);
        ASSERT_TRUE(key) << c;
        EXPECT_EQ(host::biosKeyCode(key->key, key->mods), code) << c;
    }
    // Capitals come from Shift, not Caps Lock, so the shift flags show a held key while one is
    // typed.
    EXPECT_EQ(host::keyForCharacter('A')->mods, KMOD_LSHIFT);
    EXPECT_EQ(host::keyForCharacter('a')->mods, KMOD_NONE);
    EXPECT_FALSE(host::keyForCharacter('\x01'));
    EXPECT_FALSE(host::keyForCharacter('\0'));
}

// The recorder names keys so that the runner gives back the same codes.
TEST(BiosKeys, KeysAreNamedAsTheRunnerReadsThem) {
    // Names drop what a script cannot express: the right Shift becomes plain "shift", and Num Lock
    // and Caps Lock vanish from "esc". Ctrl is written before Alt.
    const struct {
        SDL_Keycode key;
        uint16_t mods;
        const char* name;
    } cases[] = {{'x', KMOD_LALT, "alt+x"},          {SDLK_TAB, KMOD_RSHIFT, "shift+tab"},
                 {SDLK_F5, KMOD_LCTRL, "ctrl+f5"},     {SDLK_DELETE, KMOD_LCTRL | KMOD_RALT, "ctrl+alt+del"},
                 {SDLK_PAGEDOWN, 0, "pgdn"},           {'7', KMOD_LALT, "alt+7"},
                 {SDLK_ESCAPE, KMOD_NUM | KMOD_CAPS, "esc"}};
    for (const auto& c : cases) {
        const auto name = host::keyName(c.key, c.mods);
        ASSERT_TRUE(name) << c.name;
        EXPECT_EQ(*name, c.name);
        const auto back = host::keyFromName(*name);
        ASSERT_TRUE(back) << c.name;
        // The codes are compared, not the modifiers, because the side of a modifier and the locks
        // are lost in the name.
        EXPECT_EQ(host::biosKeyCode(back->key, back->mods), host::biosKeyCode(c.key, c.mods)) << c.name;
    }
    // The keypad by what it does: digits under Num Lock, else cursor keys.
    EXPECT_EQ(host::keyName(SDLK_KP_1, KMOD_NUM), "1");
    EXPECT_EQ(host::keyName(SDLK_KP_1, 0), "end");
    // Shift reverses Num Lock here too, so the name is the cursor key and not "8".
    EXPECT_EQ(host::keyName(SDLK_KP_8, KMOD_NUM | KMOD_LSHIFT), "up");
    EXPECT_EQ(host::keyName(SDLK_KP_ENTER, 0), "enter");
    EXPECT_FALSE(host::keyName(SDLK_KP_5, 0)) << "no cursor key";
    EXPECT_FALSE(host::keyName(SDLK_KP_PLUS, 0));
    EXPECT_FALSE(host::keyName('[', 0));
}

// A key's scan code is its place on the keyboard, whatever the layout puts there.
TEST(BiosKeys, PositionsGiveThePcScanCodes) {
    // Only a position is given, so no modifier can affect the result. 0 means that no scan code is
    // given, as for F1, although biosKeyCode() does have codes for that key.
    const std::pair<SDL_Scancode, uint8_t> cases[] = {
        {SDL_SCANCODE_A, 0x1E},          {SDL_SCANCODE_Z, 0x2C},     {SDL_SCANCODE_Y, 0x15},
        {SDL_SCANCODE_1, 0x02},          {SDL_SCANCODE_0, 0x0B},     {SDL_SCANCODE_LEFTBRACKET, 0x1A},
        {SDL_SCANCODE_SEMICOLON, 0x27},  {SDL_SCANCODE_SLASH, 0x35}, {SDL_SCANCODE_MINUS, 0x0C},
        {SDL_SCANCODE_NONUSBACKSLASH, 0x56}, {SDL_SCANCODE_SPACE, 0x39}, {SDL_SCANCODE_F1, 0x00},
    };
    for (const auto& [position, scan] : cases) EXPECT_EQ(host::pcScanCode(position), scan) << position;
    // The letters agree with the BIOS table's.
    for (char c = 'a'; c <= 'z'; ++c)
        EXPECT_EQ(host::pcScanCode(SDL_Scancode(SDL_SCANCODE_A + (c - 'a'))), host::biosKeyCode(c, 0) >> 8) << c;
}

}  // namespace
