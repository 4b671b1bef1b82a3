// Stroked fonts read from .CHR files: each glyph a list of pen moves and
// draws in font units (y upward from the baseline) and an advance width.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace bgi {

struct Stroke {
    int x = 0, y = 0;
    bool draw = false;  // false: move the pen there
};

// A glyph's strokes are a span of its font's stroke list: glyphs that share
// or overlap stroke data share the decoded strokes too.
struct StrokedGlyph {
    std::span<const Stroke> strokes;
    int width = 0;
};

struct StrokedFont {
    std::string name;      // four letters, "GOTH"
    int firstChar = 0;
    int capitalTop = 0;    // origin to the top of the capitals (positive)
    int descender = 0;     // origin to the bottom of descenders (negative)
    std::vector<StrokedGlyph> glyphs;
    std::vector<Stroke> strokes;  // what the glyphs' spans point into

    StrokedFont() = default;
    StrokedFont(const StrokedFont&) = delete;  // the spans would point into the original
    StrokedFont& operator=(const StrokedFont&) = delete;

    const StrokedGlyph* glyph(unsigned char c) const {
        const int i = c - firstChar;
        return i >= 0 && i < static_cast<int>(glyphs.size()) ? &glyphs[i] : nullptr;
    }
};

// The most of a .CHR file that is read: a header and a stroke area
// addressed by 16-bit offsets from a 16-bit start fit well within it.
constexpr size_t kStrokedFontFileLimit = 128 * 1024;

// Null when the image is not a well-formed font (grInvalidFont): bad
// signature, a header, table or glyph reaching past the end, or a glyph
// without its end code.  Never throws; time and memory are proportional to
// `size`, however the glyphs overlap.
std::unique_ptr<StrokedFont> parseStrokedFont(const uint8_t* data, size_t size);

// Reads and parses `path`: at most kStrokedFontFileLimit bytes of a regular
// file.  `error` gets grFontNotFound when the file is missing, is not a
// regular file or cannot be read, grInvalidFont when it is corrupt, grOk.
// Never throws.
std::unique_ptr<StrokedFont> loadStrokedFont(const std::string& path, int* error);

}  // namespace bgi
