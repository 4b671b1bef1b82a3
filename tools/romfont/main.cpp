// Makes romfont.bin, the machine's ROM fonts 8x8, 8x14 and 8x16 in code
// page 437, from the console fonts of the build machine.
//
//   romfont OUTPUT FONT16 FONT14 FONT8 [--verbose]
//
// Each glyph is looked up through the font's Unicode table.  The 16-row
// font must cover all of code page 437.  The smaller console fonts lack a
// few glyphs, draw some pairs with one glyph (double box-drawing lines as
// single ones) and have a few damaged ones; those glyphs are resampled
// from the 16-row font.
#include <bit>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "machine/rom_font_file.h"
#include "tools/romfont/cp437.h"
#include "tools/romfont/psf.h"

namespace {

using romfont::PsfFont;
using Glyph = std::vector<uint8_t>;

constexpr int kHorizontalLine = 0xC4;

// Glyph index of a code page 437 character in `font`, or -1.
int glyphIndex(const PsfFont& font, int code) {
    auto it = font.glyphOf.find(romfont::kCp437[code]);
    if (it != font.glyphOf.end()) return it->second;
    for (const auto& alike : romfont::kLookAlikes)
        if (alike.code == code)
            if (auto a = font.glyphOf.find(alike.unicode); a != font.glyphOf.end()) return a->second;
    return -1;
}

// Position of `code`'s own code point in the glyph's Unicode list: the
// character a shared glyph was drawn for comes first.
size_t rank(const PsfFont& font, int glyph, int code) {
    const auto& list = font.unicodeOf[glyph];
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == romfont::kCp437[code]) return i;
    return list.size();
}

int lineRow(const Glyph& g) {
    for (size_t r = 0; r < g.size(); ++r)
        if (g[r] == 0xFF) return static_cast<int>(r);
    return static_cast<int>(g.size()) / 2;
}

// Source row ranges of a 16-row glyph squeezed into `height` rows.  The
// box-drawing rows (the single line and the two rows above it, where the
// 16-row font draws double lines) map one to one onto the rows around the
// target font's own single line, so resampled frames join the font's
// native glyphs; the rest is shared out evenly.  Each output row is the OR
// of its range, so thin strokes survive and vertical strokes stay unbroken.
std::vector<int> rowBounds(int height, int targetLine, int sourceLine) {
    std::vector<int> b(height + 1);
    b[0] = 0;
    b[height] = 16;
    for (int k = -2; k <= 1; ++k) b[targetLine + k] = sourceLine + k;
    for (int i = 1; i < targetLine - 2; ++i) b[i] = i * (sourceLine - 2) / (targetLine - 2);
    int after = height - targetLine - 1;
    for (int j = 1; j < after; ++j) b[targetLine + 1 + j] = sourceLine + 1 + j * (16 - sourceLine - 1) / after;
    return b;
}

Glyph resample(const Glyph& glyph16, const std::vector<int>& bounds) {
    int height = static_cast<int>(bounds.size()) - 1;
    Glyph out(height, 0);
    for (int r = 0; r < height; ++r)
        for (int s = bounds[r]; s < bounds[r + 1]; ++s) out[r] |= glyph16[s];
    return out;
}

int dots(const Glyph& g) {
    int n = 0;
    for (uint8_t b : g) n += std::popcount(b);
    return n;
}

int distance(const Glyph& a, const Glyph& b) {
    int n = 0;
    for (size_t r = 0; r < a.size(); ++r) n += std::popcount(static_cast<uint8_t>(a[r] ^ b[r]));
    return n;
}

// Some console fonts carry damaged glyphs: blank ones for visible
// characters, or copies of other characters' glyphs.  Those are resampled
// instead.  Of two identical glyphs for characters that the reference draws
// differently, a resampled one is right; of two native ones, the one closer
// to its resampled reference keeps it.
void rejectDamagedGlyphs(Glyph* glyphs, bool* own, const Glyph* font16, const std::vector<int>& bounds) {
    Glyph reference[256];
    for (int code = 0; code < 256; ++code) {
        reference[code] = resample(font16[code], bounds);
        if (!own[code]) glyphs[code] = reference[code];
        else if (dots(glyphs[code]) == 0 && dots(font16[code]) > 0) {
            own[code] = false;
            glyphs[code] = reference[code];
        }
    }
    for (bool changed = true; changed;) {
        changed = false;
        std::map<Glyph, std::vector<int>> codesOfBitmap;
        for (int code = 0; code < 256; ++code) codesOfBitmap[glyphs[code]].push_back(code);
        for (const auto& [bitmap, codes] : codesOfBitmap) {
            int keeper = codes[0];
            for (int c : codes) {
                if (!own[c]) keeper = c;
                else if (own[keeper] &&
                         distance(bitmap, reference[c]) < distance(bitmap, reference[keeper]))
                    keeper = c;
            }
            for (int c : codes) {
                if (own[c] && font16[c] != font16[keeper]) {
                    own[c] = false;
                    glyphs[c] = reference[c];
                    changed = true;
                }
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    bool verbose = argc == 6 && std::strcmp(argv[5], "--verbose") == 0;
    if (argc != 5 && !verbose) {
        std::fprintf(stderr, "usage: romfont OUTPUT FONT16 FONT14 FONT8 [--verbose]\n");
        return 2;
    }
    const int heights[3] = {16, 14, 8};
    PsfFont fonts[3];
    for (int i = 0; i < 3; ++i) {
        std::string error;
        if (!romfont::loadPsf(argv[2 + i], fonts[i], error)) {
            std::fprintf(stderr,
                         "romfont: %s\n"
                         "romfont: the ROM fonts are made from Debian's console fonts; install the "
                         "packages console-data and console-setup-linux (scripts/install-deps.sh does)\n",
                         error.c_str());
            return 1;
        }
        if (fonts[i].width != 8 || fonts[i].height != heights[i]) {
            std::fprintf(stderr, "romfont: %s is %dx%d, expected 8x%d\n", argv[2 + i], fonts[i].width,
                         fonts[i].height, heights[i]);
            return 1;
        }
    }

    // The 16-row font is the reference: it must have every character.
    Glyph font16[256];
    for (int code = 0; code < 256; ++code) {
        int g = glyphIndex(fonts[0], code);
        if (g < 0 && romfont::kCp437[code] != 0) {
            std::fprintf(stderr, "romfont: %s has no glyph for code %02Xh (U+%04X)\n", argv[2], code,
                         static_cast<unsigned>(romfont::kCp437[code]));
            return 1;
        }
        font16[code] = g < 0 ? Glyph(16, 0) : fonts[0].glyphs[g];
    }

    std::vector<uint8_t> file(machine::romfont::kFileSize, 0);
    for (int i = 0; i < 3; ++i) {
        const PsfFont& font = fonts[i];
        int h = heights[i];
        Glyph glyphs[256];
        bool own[256] = {};
        std::map<int, std::vector<int>> codesOfGlyph;
        for (int code = 0; code < 256; ++code) {
            int g = glyphIndex(font, code);
            if (g >= 0) codesOfGlyph[g].push_back(code);
        }
        // A glyph shared by characters that the reference draws differently
        // belongs to the one it was drawn for; the others are resampled.
        for (const auto& [g, codes] : codesOfGlyph) {
            int owner = codes[0];
            for (int c : codes)
                if (rank(font, g, c) < rank(font, g, owner)) owner = c;
            for (int c : codes) {
                if (c == owner || font16[c] == font16[owner]) {
                    glyphs[c] = font.glyphs[g];
                    own[c] = true;
                }
            }
        }
        std::vector<int> bounds;
        if (h != 16) {
            bounds = rowBounds(h, lineRow(glyphs[kHorizontalLine].empty() ? Glyph(h, 0) : glyphs[kHorizontalLine]),
                               lineRow(font16[kHorizontalLine]));
            rejectDamagedGlyphs(glyphs, own, font16, bounds);
        }
        std::string resampled;
        for (int code = 0; code < 256; ++code) {
            if (!own[code]) {
                glyphs[code] = h == 16 ? font16[code] : resample(font16[code], bounds);
            }
            if (!own[code] && romfont::kCp437[code] != 0) {
                char buf[8];
                std::snprintf(buf, sizeof buf, " %02X", code);
                resampled += buf;
            }
            std::memcpy(&file[machine::romfont::offsetOf(h) + code * h], glyphs[code].data(), h);
        }
        if (verbose && !resampled.empty())
            std::printf("romfont: 8x%d resampled from 8x16:%s\n", h, resampled.c_str());
    }

    std::string tmp = std::string(argv[1]) + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        if (!out) {
            std::fprintf(stderr, "romfont: cannot write %s\n", tmp.c_str());
            return 1;
        }
    }
    if (std::rename(tmp.c_str(), argv[1]) != 0) {
        std::fprintf(stderr, "romfont: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
