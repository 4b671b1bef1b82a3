// The ROM-font generator's PSF reader, then the row mapping of a font with
// the reference's: the line row of its C4h glyph (or any row), resampling.
#include <string>

#include "fuzz/fuzz_target.h"
#include "tools/romfont/psf.h"
#include "tools/romfont/resample.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    romfont::PsfFont font;
    std::string error;
    // A refusal is a normal result, but it must explain itself in error.
    if (!romfont::parsePsf(data, size, "input", font, error)) {
        if (error.empty()) fuzz::broken("refused without a message");
        return 0;
    }
    // The glyph 0 fallback below relies on there being at least one glyph.
    if (font.glyphs.empty() || font.width <= 0 || font.height <= 0) fuzz::broken("accepted an empty font");
    // For example, 16 rows of 1 byte make a 16-byte glyph.
    for (const auto& g : font.glyphs)
        if (g.size() != static_cast<size_t>(font.height) * font.bytesPerRow) fuzz::broken("glyph of the wrong size");
    for (const auto& [unicode, glyph] : font.glyphOf)
        if (glyph < 0 || glyph >= static_cast<int>(font.glyphs.size())) fuzz::broken("table names no glyph");
    // Other sizes are valid fonts, but only the parser is tested with them.
    if (font.width != 8 || font.height > 32) return 0;
    const auto line = font.glyphOf.find(0x2500);
    const romfont::Glyph& own = font.glyphs[line == font.glyphOf.end() ? 0 : line->second];
    const romfont::Glyph reference(16, 0xA5);
    for (int sourceLine : {0, 1, 7, 15}) {
        const std::vector<int> bounds = romfont::rowBounds(font.height, romfont::lineRow(own), sourceLine);
        // Resampling must give one row for each row of the font's height, whatever the reference's
        // 16.
        if (romfont::resample(reference, bounds).size() != static_cast<size_t>(font.height)) fuzz::broken("resample size");
    }
    return 0;
}
