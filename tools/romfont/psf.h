// Reading PC screen fonts (PSF version 1 and 2, plain or gzip-compressed)
// with their Unicode tables.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace romfont {

struct PsfFont {
    int width = 0;
    int height = 0;
    int bytesPerRow = 0;
    std::vector<std::vector<uint8_t>> glyphs;  // each height * bytesPerRow bytes
    std::map<char32_t, int> glyphOf;           // Unicode -> glyph index (first wins)
    std::vector<std::vector<char32_t>> unicodeOf;  // per glyph, in table order
};

// The most of a font file (after decompression) that is read.
constexpr size_t kPsfFileLimit = size_t{16} << 20;

// Parses a PSF image; false with `error` (naming `name`) when it is not a
// PSF font whose header fields fit its size, or has no Unicode table.
bool parsePsf(const uint8_t* data, size_t size, const std::string& name, PsfFont& font, std::string& error);

// Loads `path`; returns false with `error` set when it is missing or not a
// PSF font with a Unicode table.
bool loadPsf(const std::string& path, PsfFont& font, std::string& error);

}  // namespace romfont
