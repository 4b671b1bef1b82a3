// Alt-key letters and the WordStar control keys.
#include <cctype>
#include <cstring>

#include "framework/support/keys.h"

namespace {

// Letters of the Alt-letter scan codes 10h..32h, digits of 78h..83h.
const char altLetters[] = "QWERTYUIOP\0\0\0\0ASDFGHJKL\0\0\0\0\0ZXCVBNM";
// Index 0 is scan code 78h, so '0' at index 9 is 81h, as in kbAlt0.
const char altDigits[] = "1234567890-=";

}  // namespace

char getAltChar(ushort keyCode) {
    // A character in the low byte means that this is no Alt code.
    if ((keyCode & 0xFF) != 0) return 0;
    int scan = keyCode >> 8;
    if (scan == 0x02) return '\xF0';  // Alt-Space
    if (scan >= 0x10 && scan <= 0x32) return altLetters[scan - 0x10];
    if (scan >= 0x78 && scan <= 0x83) return altDigits[scan - 0x78];
    return 0;
}

// Looks at the low byte alone, so kbTab (0F09h) gives 'I' just as kbCtrlI does.
char getCtrlChar(ushort keyCode) {
    const int c = keyCode & 0xFF;
    return c >= 1 && c <= 26 ? char('A' + c - 1) : 0;
}

// For 'a' the Alt code 1E00h and the position 1 make 1E01h, which is kbCtrlA.
ushort getCtrlCode(uchar ch) {
    const int upper = std::toupper(ch);
    if (upper < 'A' || upper > 'Z') return 0;
    // The Alt code carries the key's scan code; Ctrl gives 01h..1Ah with it.
    return ushort(getAltCode(char(upper)) | (upper - 'A' + 1));
}

ushort getAltCode(char c) {
    // Without this test 0 would match one of the gaps in altLetters and give a scan code.
    if (c == 0) return 0;
    if (c == '\xF0') return 0x0200;
    c = char(std::toupper(static_cast<unsigned char>(c)));
    for (int i = 0; i < int(sizeof altLetters) - 1; ++i)
        if (altLetters[i] == c) return ushort((i + 0x10) << 8);
    for (int i = 0; i < int(sizeof altDigits) - 1; ++i)
        if (altDigits[i] == c) return ushort((i + 0x78) << 8);
    return 0;
}

// Entries pair up by index, so both tables and the 11 must change together. The scan code is
// ignored, and a key without a match comes back unchanged.
ushort ctrlToArrow(ushort keyCode) {
    static const char ctrlCodes[] = "\x13\x04\x05\x18\x01\x06\x07\x16\x12\x03\x08";
    static const ushort arrows[] = {kbLeft, kbRight, kbUp,   kbDown, kbHome, kbEnd,
                                    kbDel,  kbIns,   kbPgUp, kbPgDn, kbBack};
    for (int i = 0; i < 11; ++i)
        if ((keyCode & 0xFF) == uchar(ctrlCodes[i])) return arrows[i];
    return keyCode;
}
