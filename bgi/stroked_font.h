// Stroked fonts read from .CHR files: each glyph a list of pen moves and
// draws in font units (y upward from the baseline) and an advance width.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bgi {

struct Stroke {
    int x = 0, y = 0;
    bool draw = false;  // false: move the pen there
};

struct StrokedGlyph {
    std::vector<Stroke> strokes;
    int width = 0;
};

struct StrokedFont {
    std::string name;      // four letters, "GOTH"
    int firstChar = 0;
    int capitalTop = 0;    // origin to the top of the capitals (positive)
    int descender = 0;     // origin to the bottom of descenders (negative)
    std::vector<StrokedGlyph> glyphs;

    const StrokedGlyph* glyph(unsigned char c) const {
        const int i = c - firstChar;
        return i >= 0 && i < static_cast<int>(glyphs.size()) ? &glyphs[i] : nullptr;
    }
};

// Null when the image is not a well-formed font: bad signature, a header,
// table or glyph reaching past the end, or a glyph without its end code.
std::unique_ptr<StrokedFont> parseStrokedFont(const uint8_t* data, size_t size);

// Reads and parses `path`.  `error` gets grFontNotFound when the file
// cannot be opened or read, grInvalidFont when it is corrupt.
std::unique_ptr<StrokedFont> loadStrokedFont(const std::string& path, int* error);

}  // namespace bgi
