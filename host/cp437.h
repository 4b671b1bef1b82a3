// Code page 437, the PC's character set, to and from Unicode, and UTF-8.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host {

// The Unicode character that CP437 code `code` shows (its glyph: 01h is
// U+263A, B0h U+2591).  Code 00h, a blank glyph, gives U+0020.
char32_t cp437ToUnicode(uint8_t code);

// The CP437 code showing `c`, or nothing (U+0020 gives 20h, not 00h).
std::optional<uint8_t> unicodeToCp437(char32_t c);

void appendUtf8(std::string& out, char32_t c);

// Decodes one character from the front of `text` and removes it; nothing
// (and `text` untouched) when the bytes are not valid UTF-8.
std::optional<char32_t> takeUtf8(std::string_view& text);

}  // namespace host
