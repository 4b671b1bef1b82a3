// BIOS key words to terminal input.
#include "machine/terminal_keys.h"

#include <vterm.h>

#include "tools/romfont/cp437.h"

namespace machine {
namespace {

// Keys whose word has no character (00h, or E0h from the grey keys): the
// scan code tells the key and, for most, the modifier held.
struct ScanKey {
    uint8_t scan;
    VTermKey key;
    VTermModifier mod;
};

constexpr VTermModifier kNone = VTERM_MOD_NONE, kShift = VTERM_MOD_SHIFT, kCtrl = VTERM_MOD_CTRL,
                        kAlt = VTERM_MOD_ALT;

constexpr VTermKey kF11 = VTermKey(VTERM_KEY_FUNCTION_0 + 11), kF12 = VTermKey(VTERM_KEY_FUNCTION_0 + 12);

constexpr ScanKey kScanKeys[] = {
    {0x47, VTERM_KEY_HOME, kNone},     {0x48, VTERM_KEY_UP, kNone},
    {0x49, VTERM_KEY_PAGEUP, kNone},   {0x4B, VTERM_KEY_LEFT, kNone},
    {0x4D, VTERM_KEY_RIGHT, kNone},    {0x4F, VTERM_KEY_END, kNone},
    {0x50, VTERM_KEY_DOWN, kNone},     {0x51, VTERM_KEY_PAGEDOWN, kNone},
    {0x52, VTERM_KEY_INS, kNone},      {0x53, VTERM_KEY_DEL, kNone},
    {0x77, VTERM_KEY_HOME, kCtrl},     {0x8D, VTERM_KEY_UP, kCtrl},
    {0x84, VTERM_KEY_PAGEUP, kCtrl},   {0x73, VTERM_KEY_LEFT, kCtrl},
    {0x74, VTERM_KEY_RIGHT, kCtrl},    {0x75, VTERM_KEY_END, kCtrl},
    {0x91, VTERM_KEY_DOWN, kCtrl},     {0x76, VTERM_KEY_PAGEDOWN, kCtrl},
    {0x92, VTERM_KEY_INS, kCtrl},      {0x93, VTERM_KEY_DEL, kCtrl},
    {0x97, VTERM_KEY_HOME, kAlt},      {0x98, VTERM_KEY_UP, kAlt},
    {0x99, VTERM_KEY_PAGEUP, kAlt},    {0x9B, VTERM_KEY_LEFT, kAlt},
    {0x9D, VTERM_KEY_RIGHT, kAlt},     {0x9F, VTERM_KEY_END, kAlt},
    {0xA0, VTERM_KEY_DOWN, kAlt},      {0xA1, VTERM_KEY_PAGEDOWN, kAlt},
    {0xA2, VTERM_KEY_INS, kAlt},       {0xA3, VTERM_KEY_DEL, kAlt},
    {0x0F, VTERM_KEY_TAB, kShift},     {0x94, VTERM_KEY_TAB, kCtrl},
    {0xA5, VTERM_KEY_TAB, kAlt},       {0x01, VTERM_KEY_ESCAPE, kAlt},
    {0x0E, VTERM_KEY_BACKSPACE, kAlt}, {0x1C, VTERM_KEY_ENTER, kAlt},
    {0x85, kF11, kNone}, {0x86, kF12, kNone},
    {0x87, kF11, kShift}, {0x88, kF12, kShift},
    {0x89, kF11, kCtrl}, {0x8A, kF12, kCtrl},
    {0x8B, kF11, kAlt},  {0x8C, kF12, kAlt},
};

// F1-F10 come in four runs of ten scan codes: plain, Shift, Ctrl, Alt.
struct FunctionRun {
    uint8_t first;
    VTermModifier mod;
};
constexpr FunctionRun kFunctionRuns[] = {{0x3B, kNone}, {0x54, kShift}, {0x5E, kCtrl}, {0x68, kAlt}};

// Alt+character keys: the BIOS gives the scan code alone.
struct AltChar {
    uint8_t scan;
    char c;
};
constexpr AltChar kAltChars[] = {
    {0x1E, 'a'}, {0x30, 'b'}, {0x2E, 'c'}, {0x20, 'd'}, {0x12, 'e'}, {0x21, 'f'}, {0x22, 'g'},
    {0x23, 'h'}, {0x17, 'i'}, {0x24, 'j'}, {0x25, 'k'}, {0x26, 'l'}, {0x32, 'm'}, {0x31, 'n'},
    {0x18, 'o'}, {0x19, 'p'}, {0x10, 'q'}, {0x13, 'r'}, {0x1F, 's'}, {0x14, 't'}, {0x16, 'u'},
    {0x2F, 'v'}, {0x11, 'w'}, {0x2D, 'x'}, {0x15, 'y'}, {0x2C, 'z'}, {0x78, '1'}, {0x79, '2'},
    {0x7A, '3'}, {0x7B, '4'}, {0x7C, '5'}, {0x7D, '6'}, {0x7E, '7'}, {0x7F, '8'}, {0x80, '9'},
    {0x81, '0'}, {0x82, '-'}, {0x83, '='}, {0x1A, '['}, {0x1B, ']'}, {0x27, ';'}, {0x28, '\''},
    {0x29, '`'}, {0x2B, '\\'}, {0x33, ','}, {0x34, '.'}, {0x35, '/'},
};

void sendScanKey(VTerm* vt, uint8_t scan) {
    for (const FunctionRun& run : kFunctionRuns) {
        if (scan >= run.first && scan < run.first + 10) {
            vterm_keyboard_key(vt, VTermKey(VTERM_KEY_FUNCTION_0 + 1 + scan - run.first), run.mod);
            return;
        }
    }
    for (const ScanKey& k : kScanKeys) {
        if (k.scan == scan) {
            vterm_keyboard_key(vt, k.key, k.mod);
            return;
        }
    }
    for (const AltChar& a : kAltChars) {
        if (a.scan == scan) {
            vterm_keyboard_unichar(vt, uint32_t(a.c), kAlt);
            return;
        }
    }
    if (scan == 0x03) vterm_keyboard_unichar(vt, 0, kNone);  // Ctrl+2: NUL
}

}  // namespace

void sendBiosKey(VTerm* vt, uint16_t biosKey) {
    const uint8_t scan = biosKey >> 8, c = biosKey & 0xFF;
    if (c == 0 || (c == 0xE0 && scan != 0)) {
        sendScanKey(vt, scan);
        return;
    }
    if (scan == 0) {
        // Entered on the keypad with Alt: a code page character, even 01h-1Fh.
        vterm_keyboard_unichar(vt, uint32_t(romfont::kCp437[c]), kNone);
        return;
    }
    switch (c) {
        case 0x0D: vterm_keyboard_key(vt, VTERM_KEY_ENTER, kNone); return;
        case 0x09: vterm_keyboard_key(vt, VTERM_KEY_TAB, kNone); return;
        case 0x1B:
            if (scan == 0x01) {
                vterm_keyboard_key(vt, VTERM_KEY_ESCAPE, kNone);
                return;
            }
            break;  // Ctrl+[ is the same byte anyway
        case 0x08:
            if (scan == 0x0E) {
                vterm_keyboard_key(vt, VTERM_KEY_BACKSPACE, kNone);  // DEL, the line discipline's erase
                return;
            }
            break;
        case 0x7F:
            if (scan == 0x0E) {
                vterm_keyboard_unichar(vt, 0x08, kNone);  // Ctrl+Backspace: ^H
                return;
            }
            break;
        default: break;
    }
    // Control characters (Ctrl+letter, Ctrl+Enter's line feed) go as they
    // are, so the line discipline sees ^C; the rest through the code page.
    vterm_keyboard_unichar(vt, c < 0x80 ? uint32_t(c) : uint32_t(romfont::kCp437[c]), kNone);
}

}  // namespace machine
