// The .CHR reader on hostile input: files that are not regular files, files
// larger than a font can be, and stroke data shared by many glyphs.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bgi/stroked_font.h"
#include "bgi_fixture.h"

using namespace bgi_test;
namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A font of `count` characters from '!' whose glyph offsets are `offsets`
// into the stroke area `area` (both as the file holds them).
std::vector<uint8_t> fontWith(const std::vector<uint16_t>& offsets, const std::vector<uint8_t>& area) {
    std::vector<uint8_t> f = {'P', 'K', 8, 8, 'x', 0x1A};
    f.resize(0x80, 0);
    f[6] = 0x80;
    std::memcpy(&f[8], "TEST", 4);
    const size_t n = offsets.size();
    f.resize(0x80 + 16 + 3 * n, 0);
    f[0x80] = '+';
    f[0x81] = static_cast<uint8_t>(n), f[0x82] = static_cast<uint8_t>(n >> 8);
    f[0x84] = '!';
    const size_t dataOffset = 16 + 3 * n;
    f[0x85] = static_cast<uint8_t>(dataOffset), f[0x86] = static_cast<uint8_t>(dataOffset >> 8);
    f[0x88] = 20;
    f[0x8A] = static_cast<uint8_t>(-5);
    for (size_t i = 0; i < n; ++i) {
        f[0x90 + 2 * i] = static_cast<uint8_t>(offsets[i]);
        f[0x91 + 2 * i] = static_cast<uint8_t>(offsets[i] >> 8);
        f[0x90 + 2 * n + i] = 7;
    }
    f.insert(f.end(), area.begin(), area.end());
    return f;
}

// The glyph as the file defines it, read the slow way: pairs from its
// offset up to the end code.  False when it has none.
bool referenceGlyph(const std::vector<uint8_t>& area, size_t at, std::vector<bgi::Stroke>& out) {
    auto seven = [](uint8_t b) { return (b & 0x40) ? (b & 0x7F) - 128 : b & 0x7F; };
    for (; at + 2 <= area.size(); at += 2) {
        const uint8_t a = area[at], b = area[at + 1];
        if (!(a & 0x80) && !(b & 0x80)) return true;
        if (a & 0x80) out.push_back({seven(a), seven(b), (b & 0x80) != 0});
    }
    return false;
}

bool same(std::span<const bgi::Stroke> a, const std::vector<bgi::Stroke>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].draw != b[i].draw) return false;
    return true;
}

class StrokedFontFileTest : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        dir_ = fs::path(::testing::TempDir()) /
               ("bgi_chr_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        KernelTest::TearDown();
        fs::remove_all(dir_);
    }
    // settextstyle on `dir_`'s GOTH.CHR: its graphresult.
    int selectGothic() {
        int driver = VGA, mode = VGAHI;
        initgraph(&driver, &mode, dir_.c_str());
        EXPECT_EQ(graphresult(), grOk);
        settextstyle(GOTHIC_FONT, HORIZ_DIR, 4);
        return graphresult();
    }
    fs::path dir_;
};

// A directory, a FIFO without a writer and a link to an endless device are
// no font files: "not found" and the default font, without blocking,
// growing memory or an exception.
TEST_F(StrokedFontFileTest, OnlyRegularFilesAreRead) {
    struct Case {
        const char* what;
        void (*make)(const fs::path&);
    } cases[] = {
        {"a directory", [](const fs::path& p) { fs::create_directory(p); }},
        {"a FIFO with no writer", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"a link to nowhere", [](const fs::path& p) { fs::create_symlink("/no/such/file", p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = dir_ / "GOTH.CHR";
        fs::remove_all(path);
        c.make(path);
        int error = 0;
        EXPECT_EQ(bgi::loadStrokedFont(path.string(), &error), nullptr);
        EXPECT_EQ(error, grFontNotFound);
        EXPECT_EQ(selectGothic(), grFontNotFound);
        textsettingstype ts{};
        gettextsettings(&ts);
        EXPECT_EQ(ts.font, DEFAULT_FONT);
        outtextxy(0, 0, "x");
        EXPECT_FALSE(pixelsOf(15).empty()) << "the default font draws";
    }
}

// A font is read up to the most a font can be; a longer file's tail is
// never read, and a glyph that only ends beyond that is not there.
TEST_F(StrokedFontFileTest, ReadingStopsAtTheLargestFont) {
    std::vector<uint8_t> area = {0x80, 0x80, 0x84, 0x88, 0, 0};
    std::vector<uint8_t> f = fontWith({0}, area);
    f.resize(3 * bgi::kStrokedFontFileLimit, 0x55);
    writeFile(dir_ / "GOTH.CHR", f);
    EXPECT_EQ(selectGothic(), grOk) << "a long tail after the font";

    // The glyph's end code lies just beyond the limit.
    area.assign(bgi::kStrokedFontFileLimit, 0x81);
    f = fontWith({0}, area);
    f.push_back(0);
    f.push_back(0);
    writeFile(dir_ / "GOTH.CHR", f);
    EXPECT_EQ(selectGothic(), grInvalidFont);
}

// 223 glyphs pointing at one long stroke run, or into the middle of it: the
// run is decoded once, every glyph is a view of it.
TEST(StrokedFontParse, GlyphsSharingStrokesShareOneDecoding) {
    const size_t run = 20000;  // strokes: a 40 KB area
    std::vector<uint8_t> area;
    for (size_t i = 0; i < run; ++i) {
        area.push_back(static_cast<uint8_t>(0x80 | (i % 64)));
        area.push_back(static_cast<uint8_t>(0x80 | (i % 50)));
    }
    area.push_back(0);
    area.push_back(0);
    std::vector<uint16_t> offsets(223);
    for (size_t i = 0; i < offsets.size(); ++i) offsets[i] = static_cast<uint16_t>(i % 2 ? 0 : 2 * i);
    const std::vector<uint8_t> file = fontWith(offsets, area);

    const auto font = bgi::parseStrokedFont(file.data(), file.size());
    ASSERT_NE(font, nullptr);
    EXPECT_LE(font->strokes.size(), file.size() / 2) << "decoded strokes are bounded by the file";
    ASSERT_EQ(font->glyphs.size(), 223u);
    const bgi::Stroke* first = font->glyphs[1].strokes.data();
    for (size_t i = 0; i < offsets.size(); ++i) {
        const auto& g = font->glyphs[i];
        const size_t skipped = offsets[i] / 2;
        ASSERT_EQ(g.strokes.size(), run - skipped) << "glyph " << i;
        EXPECT_EQ(g.strokes.data(), first + skipped) << "glyph " << i << " views the shared run";
        EXPECT_EQ(g.strokes.front().x, static_cast<int>(skipped % 64));
    }
}

// Glyphs at random even and odd offsets into random stroke bytes read the
// same strokes as reading each on its own would, or the font is refused
// exactly when some glyph has no end code.
TEST(StrokedFontParse, SharedDecodingMatchesReadingEachGlyph) {
    std::mt19937 random(1234);
    int accepted = 0, refused = 0;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<uint8_t> area(2 + random() % 200);
        for (uint8_t& b : area) {
            const unsigned r = random() % 4;
            b = static_cast<uint8_t>(r == 0 ? random() % 0x80 : 0x80 | (random() % 0x80));  // end codes now and then
        }
        std::vector<uint16_t> offsets(1 + random() % 20);
        for (uint16_t& o : offsets) o = static_cast<uint16_t>(random() % area.size());
        const std::vector<uint8_t> file = fontWith(offsets, area);

        bool allEnd = true;
        std::vector<std::vector<bgi::Stroke>> expected(offsets.size());
        for (size_t i = 0; i < offsets.size(); ++i) allEnd &= referenceGlyph(area, offsets[i], expected[i]);

        const auto font = bgi::parseStrokedFont(file.data(), file.size());
        ASSERT_EQ(font != nullptr, allEnd);
        ++(font ? accepted : refused);
        if (!font) continue;
        for (size_t i = 0; i < offsets.size(); ++i)
            EXPECT_TRUE(same(font->glyphs[i].strokes, expected[i])) << "glyph " << i << " at " << offsets[i];
    }
    EXPECT_GT(accepted, 30);
    EXPECT_GT(refused, 30);
}

}  // namespace
