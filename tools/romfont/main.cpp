// Makes romfont.bin, the machine's ROM fonts 8x8, 8x14 and 8x16 in code
// page 437, from the console fonts of the build machine.
//
//   romfont OUTPUT FONT16 FONT14 FONT8 [--verbose] [--resample HEIGHT FIRST-LAST]...
//
// Each glyph is looked up through the font's Unicode table.  The 16-row
// font must cover all of code page 437.  The smaller console fonts lack a
// few glyphs, draw some pairs with one glyph (double box-drawing lines as
// single ones) and have a few damaged ones; those glyphs are resampled
// from the 16-row font.  --resample names code ranges (hex) of a font
// whose glyphs are known to be drawn for other characters.
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "machine/rom_font_file.h"
#include "tools/romfont/cp437.h"
#include "tools/romfont/psf.h"
#include "tools/romfont/resample.h"

namespace {

using romfont::PsfFont;
using romfont::Glyph;
using romfont::lineRow;
using romfont::resample;
using romfont::rowBounds;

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

// Glyph of each code page 437 character in a font smaller than the
// reference, or its resampled reference glyph where the font's own is
// missing or not to be trusted.  Console fonts draw some characters with
// another's glyph (double box-drawing lines as single ones, through their
// Unicode tables) and carry a few damaged glyphs: blank ones for visible
// characters, and copies of another character's glyph at a second place.
struct SmallFont {
    const PsfFont& font;
    const Glyph* font16;
    Glyph reference[256];
    int index[256];
    bool own[256];
    Glyph glyphs[256];

    SmallFont(const PsfFont& f, const Glyph* reference16, const std::vector<std::pair<int, int>>& distrusted)
        : font(f), font16(reference16) {
        int line = glyphIndex(font, kHorizontalLine);
        std::vector<int> bounds =
            rowBounds(font.height, lineRow(line < 0 ? Glyph(font.height, 0) : font.glyphs[line]),
                      lineRow(font16[kHorizontalLine]));
        for (int code = 0; code < 256; ++code) {
            reference[code] = resample(font16[code], bounds);
            index[code] = glyphIndex(font, code);
            own[code] = index[code] >= 0;
        }
        for (auto [first, last] : distrusted)
            for (int code = first; code <= last; ++code) own[code] = false;
        rejectSharedGlyphs();
        rejectBlanks();
        rejectCopies();
        for (int code = 0; code < 256; ++code) glyphs[code] = own[code] ? font.glyphs[index[code]] : reference[code];
        rejectDuplicates();
    }

    bool differ(int a, int b) const { return font16[a] != font16[b]; }
    int closeness(const Glyph& g, int code) const { return distance(g, reference[code]); }

    // A glyph shared by characters that the reference draws differently
    // belongs to the one it was drawn for: the first in its Unicode list.
    void rejectSharedGlyphs() {
        std::map<int, std::vector<int>> codesOfIndex;
        for (int code = 0; code < 256; ++code)
            if (own[code]) codesOfIndex[index[code]].push_back(code);
        for (const auto& [g, codes] : codesOfIndex) {
            int owner = codes[0];
            for (int c : codes)
                if (rank(font, g, c) < rank(font, g, owner)) owner = c;
            for (int c : codes)
                if (differ(c, owner)) own[c] = false;
        }
    }

    void rejectBlanks() {
        for (int code = 0; code < 256; ++code)
            if (own[code] && dots(font.glyphs[index[code]]) == 0 && dots(font16[code]) > 0) own[code] = false;
    }

    // The same bitmap at another place of the font, drawn there for another
    // character: the glyph belongs to whichever of the two it resembles more.
    void rejectCopies() {
        std::map<char32_t, int> codeOf;
        for (int code = 0; code < 256; ++code) codeOf.emplace(romfont::kCp437[code], code);
        for (int code = 0; code < 256; ++code) {
            if (!own[code]) continue;
            const Glyph& mine = font.glyphs[index[code]];
            for (size_t g = 0; g < font.glyphs.size() && own[code]; ++g) {
                if (static_cast<int>(g) == index[code] || font.glyphs[g] != mine) continue;
                for (char32_t u : font.unicodeOf[g]) {
                    auto it = codeOf.find(u);
                    if (it != codeOf.end() && differ(it->second, code) &&
                        closeness(mine, it->second) < closeness(mine, code)) {
                        own[code] = false;
                        break;
                    }
                }
            }
        }
    }

    // Two characters the reference draws differently must not look alike:
    // a resampled glyph is right, of two native ones the closer keeps it.
    void rejectDuplicates() {
        for (bool changed = true; changed;) {
            changed = false;
            std::map<std::string, std::vector<int>> codesOfBitmap;
            for (int code = 0; code < 256; ++code)
                codesOfBitmap[std::string(glyphs[code].begin(), glyphs[code].end())].push_back(code);
            for (const auto& [key, codes] : codesOfBitmap) {
                const Glyph bitmap = glyphs[codes[0]];
                int keeper = codes[0];
                for (int c : codes) {
                    if (!own[c]) keeper = c;
                    else if (own[keeper] && closeness(bitmap, c) < closeness(bitmap, keeper)) keeper = c;
                }
                for (int c : codes) {
                    if (own[c] && differ(c, keeper)) {
                        own[c] = false;
                        glyphs[c] = reference[c];
                        changed = true;
                    }
                }
            }
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    bool verbose = false, usage = argc < 5;
    std::map<int, std::vector<std::pair<int, int>>> distrusted;  // height -> code ranges
    for (int i = 5; i < argc && !usage; ++i) {
        unsigned first, last;
        if (std::strcmp(argv[i], "--verbose") == 0) {
            verbose = true;
        } else if (std::strcmp(argv[i], "--resample") == 0 && i + 2 < argc &&
                   std::sscanf(argv[i + 2], "%x-%x", &first, &last) == 2 && first <= last && last < 256) {
            distrusted[std::atoi(argv[i + 1])].emplace_back(first, last);
            i += 2;
        } else {
            usage = true;
        }
    }
    if (usage) {
        std::fprintf(stderr, "usage: romfont OUTPUT FONT16 FONT14 FONT8 [--verbose] [--resample HEIGHT FIRST-LAST]...\n");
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
    for (int code = 0; code < 256; ++code)
        std::memcpy(&file[machine::romfont::offsetOf(16) + code * 16], font16[code].data(), 16);
    for (int i = 1; i < 3; ++i) {
        const int h = heights[i];
        auto small = std::make_unique<SmallFont>(fonts[i], font16, distrusted[h]);
        std::string resampled;
        for (int code = 0; code < 256; ++code) {
            std::memcpy(&file[machine::romfont::offsetOf(h) + code * h], small->glyphs[code].data(), h);
            if (!small->own[code] && romfont::kCp437[code] != 0) {
                char buf[8];
                std::snprintf(buf, sizeof buf, " %02X", code);
                resampled += buf;
            }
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
