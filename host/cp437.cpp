/*
 * Maps CP437 codes to Unicode through the ROM fonts' table, searches that mapping for the way
 * back, and decodes UTF-8 from the front of a view.
 */
#include "host/cp437.h"

// The table the ROM fonts are made with: one mapping for glyphs and text.
#include "tools/romfont/cp437.h"
#include "machine/utf8.h"

namespace host {

char32_t cp437ToUnicode(uint8_t code) {
    return code == 0 ? U' ' : romfont::kCp437[code];  // 00h is a blank glyph
}

// Starting at 1 keeps the blank 00h from claiming the space; the lowest matching code wins.
std::optional<uint8_t> unicodeToCp437(char32_t c) {
    for (int code = 1; code < 256; ++code) {
        if (cp437ToUnicode(uint8_t(code)) == c) return uint8_t(code);
    }
    return std::nullopt;
}

void appendUtf8(std::string& out, char32_t c) { machine::appendUtf8(out, c); }

// The view shrinks only after every byte has passed. E2 96 91 starts as 2, becomes 96h, then
// 2591h.
std::optional<char32_t> takeUtf8(std::string_view& text) {
    if (text.empty()) return std::nullopt;
    const auto lead = uint8_t(text[0]);
    int length;
    char32_t c;
    if (lead < 0x80) {
        length = 1, c = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07;
    } else {
        return std::nullopt;
    }
    if (text.size() < size_t(length)) return std::nullopt;
    for (int i = 1; i < length; ++i) {
        const auto b = uint8_t(text[i]);
        if ((b & 0xC0) != 0x80) return std::nullopt;
        c = c << 6 | (b & 0x3F);
    }
    text.remove_prefix(length);
    return c;
}

}  // namespace host
