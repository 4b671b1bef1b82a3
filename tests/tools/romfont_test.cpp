// The ROM-font generator on fonts it cannot use or that are drawn unlike
// Debian's: header fields that do not fit the file, and a box-drawing line
// at the very top of the cell.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/romfont/cp437.h"
#include "tools/romfont/psf.h"
#include "tools/romfont/resample.h"

namespace fs = std::filesystem;

namespace {

void put32(std::vector<uint8_t>& d, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) d[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A PSF2 font of `count` glyphs of `width` x `height` (one byte a row),
// glyph g mapped to code page 437 character g, drawn by `draw`.
template <class Draw>
std::vector<uint8_t> psf2(int count, int height, Draw draw) {
    std::vector<uint8_t> d(32, 0);
    put32(d, 0, 0x864AB572u);
    put32(d, 8, 32);
    put32(d, 12, 1);  // has a Unicode table
    put32(d, 16, static_cast<uint32_t>(count));
    put32(d, 20, static_cast<uint32_t>(height));
    put32(d, 24, static_cast<uint32_t>(height));
    put32(d, 28, 8);
    for (int g = 0; g < count; ++g)
        for (int r = 0; r < height; ++r) d.push_back(draw(g, r));
    for (int g = 0; g < count; ++g) {
        const char32_t u = romfont::kCp437[g % 256];
        if (u < 0x80) d.push_back(static_cast<uint8_t>(u));
        else if (u < 0x800) d.push_back(static_cast<uint8_t>(0xC0 | u >> 6)), d.push_back(0x80 | (u & 0x3F));
        else {
            d.push_back(static_cast<uint8_t>(0xE0 | u >> 12));
            d.push_back(static_cast<uint8_t>(0x80 | (u >> 6 & 0x3F)));
            d.push_back(static_cast<uint8_t>(0x80 | (u & 0x3F)));
        }
        d.push_back(0xFF);
    }
    return d;
}

std::vector<uint8_t> plainFont(int height) {
    return psf2(256, height, [](int g, int r) { return static_cast<uint8_t>(g * 7 + r * 13); });
}

// Header fields that do not fit the file are refused with a message; none
// is used before it is checked (no huge allocation, no overflow).
TEST(RomfontPsf, HeaderFieldsAreCheckedAgainstTheFileSize) {
    struct Case {
        const char* what;
        size_t field;  // offset of the 32-bit field changed
        uint32_t value;
        const char* message;
    } cases[] = {
        {"width 0: no bytes a glyph, a billion glyphs", 28, 0, "zero width"},
        {"glyph size 0", 20, 0, "zero width, height, glyph size"},
        {"a billion glyphs", 16, 1'000'000'000, "more glyphs than the file holds"},
        {"count times glyph size past 2^32", 16, 0xFFFFFFFF, "more glyphs than the file holds"},
        {"glyphs start past the end", 8, 0x7FFFFFFF, "more glyphs than the file holds"},
        {"header shorter than itself", 8, 4, "less than 32"},
        {"width + 7 overflows", 28, 0xFFFFFFFC, "do not fit"},
        {"width past the glyph size", 28, 9, "do not fit"},
        {"height past the glyph size", 24, 17, "do not fit"},
        {"huge height", 24, 0x80000000, "do not fit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> d = plainFont(16);
        put32(d, c.field, c.value);
        romfont::PsfFont font;
        std::string error;
        EXPECT_FALSE(romfont::parsePsf(d.data(), d.size(), "f.psf", font, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(error.rfind("f.psf", 0), 0u) << error;
    }
    const std::vector<uint8_t> good = plainFont(16);
    romfont::PsfFont font;
    std::string error;
    ASSERT_TRUE(romfont::parsePsf(good.data(), good.size(), "f.psf", font, error)) << error;
    EXPECT_EQ(font.glyphs.size(), 256u);
    EXPECT_EQ(font.glyphOf.at(0x2502), 0xB3);

    // PSF1 of height 0.
    const std::vector<uint8_t> psf1 = {0x36, 0x04, 0x02, 0x00, 0xFF, 0xFF};
    EXPECT_FALSE(romfont::parsePsf(psf1.data(), psf1.size(), "f.psf", font, error));
}

// Whatever the lines of the two fonts, the bounds stay inside the 16 source
// rows and in order, and the box-drawing rows map one to one where there is
// room for them.
TEST(RomfontResample, RowBoundsStayInsideTheSourceGlyph) {
    for (int height : {1, 2, 3, 8, 14, 16}) {
        for (int target = 0; target < height; ++target) {
            for (int source = 0; source < 16; ++source) {
                SCOPED_TRACE(std::to_string(height) + " rows, line " + std::to_string(target) + " from " +
                             std::to_string(source));
                const std::vector<int> b = romfont::rowBounds(height, target, source);
                ASSERT_EQ(b.size(), static_cast<size_t>(height) + 1);
                EXPECT_EQ(b.front(), 0);
                EXPECT_EQ(b.back(), 16);
                for (int i = 0; i < height; ++i) EXPECT_LE(b[i], b[i + 1]) << i;
                if (target >= 3 && target + 1 < height && source >= 2 && source < 15) {
                    for (int k = -2; k <= 1; ++k) EXPECT_EQ(b[target + k], source + k);
                }
                const romfont::Glyph g16(16, 0x81);
                EXPECT_EQ(romfont::resample(g16, b).size(), static_cast<size_t>(height));
            }
        }
    }
}

int runTool(const std::vector<std::string>& args) {
    std::string command = std::string("'") + ROMFONT_TOOL + "'";  // the build's path may hold spaces
    for (const std::string& a : args) command += " '" + a + "'";
    command += " 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The generator with smaller fonts whose single line lies in row 0 or 1:
// the fonts are made (no write before or read after a glyph), and a font
// it cannot use gets its message and exit code 1.
TEST(RomfontTool, MakesFontsWhateverRowTheLineIsIn) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("romfont_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto write = [&](const char* name, const std::vector<uint8_t>& d) {
        std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(d.data()), d.size());
        return (dir / name).string();
    };
    const std::string f16 = write("f16.psf", plainFont(16));
    for (int line : {0, 1, 13}) {
        SCOPED_TRACE("line in row " + std::to_string(line));
        auto lined = [line](int height) {
            return psf2(256, height, [line, height](int g, int r) {
                if (g == 0xC4) return static_cast<uint8_t>(r == std::min(line, height - 1) ? 0xFF : 0);
                return static_cast<uint8_t>(g * 5 + r * 3);
            });
        };
        const std::string f14 = write("f14.psf", lined(14)), f8 = write("f8.psf", lined(8));
        const std::string out = (dir / "romfont.bin").string();
        fs::remove(out);
        EXPECT_EQ(runTool({out, f16, f14, f8}), 0);
        EXPECT_TRUE(fs::exists(out));
    }
    std::vector<uint8_t> zeroWidth = plainFont(8);
    put32(zeroWidth, 28, 0);
    const std::string bad = write("bad.psf", zeroWidth);
    EXPECT_EQ(runTool({(dir / "x.bin").string(), f16, write("f14.psf", plainFont(14)), bad}), 1);
    fs::remove_all(dir);
}

}  // namespace
