// Text: bitmap and stroked metrics, justification, direction, the current
// position, and font files that are missing, corrupt or well-formed.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "bgi_fixture.h"
#include "machine/bios.h"

using namespace bgi_test;
namespace fs = std::filesystem;

namespace {

// Checks text by its metrics, by the pixels drawn and by what happens when a font cannot be
// loaded. Bitmap tests compare the screen with the ROM font; stroked tests use the .CHR files of
// the data folder or small fonts that makeFont builds and writeFile puts in the test's own folder.
// useFontDirectory restarts graphics on such a folder, and settextstyle then loads the font, so
// the file must be in place by that call. graphresult tells whether it was accepted, and
// currentFont which font is in force afterwards.
std::vector<uint8_t> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector and no error, so callers have to check
    // the size.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    // trunc drops the earlier content; otherwise a shorter font written over a longer one would
    // keep the old tail.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A small well-formed font: '+' header at 80h, the given glyphs from
// `first` on, each a list of (op1, op2, x, y) strokes ending in the end code.
struct Glyph {
    int width;
    // op1 and op2 become the top bits of the stroke's two bytes: 1, 0 moves the pen to the point,
    // 1, 1 draws a line to it. makeFont adds the end code, so it is not listed here.
    std::vector<std::array<int, 4>> strokes;
};

// After the 16-byte header come two offset bytes per glyph, then one width byte per glyph, then
// the strokes. The glyph count and the stroke data offset, 16 + 3n, are written as single bytes,
// so a font can have at most 79 glyphs.
std::vector<uint8_t> makeFont(int first, const std::vector<Glyph>& glyphs, int capTop = 20, int descender = -5) {
    std::vector<uint8_t> f = {'P', 'K', 8, 8};
    for (char c : std::string("test font\r\n")) f.push_back(static_cast<uint8_t>(c));
    f.push_back(0x1A);
    // The description ends at byte 16 (4 + 11 + 1). CorruptFontFilesAreRejected overwrites the
    // header size at bytes 16 and 17, so a longer or shorter description would make it hit
    // something else.
    const size_t fields = f.size();
    f.resize(0x80, 0);
    f[fields] = 0x80;
    std::memcpy(&f[fields + 2], "TEST", 4);
    const size_t n = glyphs.size();
    f.resize(0x80 + 16 + 3 * n, 0);
    f[0x80] = '+';
    f[0x81] = static_cast<uint8_t>(n);
    f[0x84] = static_cast<uint8_t>(first);
    f[0x85] = static_cast<uint8_t>(16 + 3 * n);
    f[0x88] = static_cast<uint8_t>(capTop);
    f[0x8A] = static_cast<uint8_t>(descender);
    const size_t data = f.size();
    for (size_t i = 0; i < n; ++i) {
        // Offsets count from the start of the stroke data, not of the file. A first glyph of two
        // strokes and an end code takes 6 bytes, so the second glyph's offset is 6.
        const size_t off = f.size() - data;
        f[0x90 + 2 * i] = static_cast<uint8_t>(off);
        f[0x91 + 2 * i] = static_cast<uint8_t>(off >> 8);
        f[0x90 + 2 * n + i] = static_cast<uint8_t>(glyphs[i].width);
        for (auto [op1, op2, x, y] : glyphs[i].strokes) {
            // Coordinates are seven-bit two's complement, so -5 is stored as 0x7B. A draw to (4,
            // 8) becomes 0x84 0x88.
            f.push_back(static_cast<uint8_t>((op1 << 7) | (x & 0x7F)));
            f.push_back(static_cast<uint8_t>((op2 << 7) | (y & 0x7F)));
        }
        // Two bytes with the top bit clear in both are the end code.
        f.push_back(0);
        f.push_back(0);
    }
    return f;
}

class TextTest : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        // A folder of its own: checkouts and parallel runs share the temporary folder.
        std::string pattern = (fs::path(::testing::TempDir()) / "bgi_text_XXXXXX").string();
        // mkdtemp replaces the X's in the string itself, so the pattern must be writable and is
        // the folder's name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "mkdtemp " << pattern;
        dir_ = pattern;
    }
    void TearDown() override {
        KernelTest::TearDown();
        // dir_ is still empty when SetUp failed before the folder was made, and then there is
        // nothing to remove.
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    // Graphics again, with fonts from `dir`.
    static void useFontDirectory(const fs::path& dir) {
        int driver = VGA, mode = VGAHI;
        initgraph(&driver, &mode, dir.c_str());
        // A failed ASSERT here leaves only this helper; the calling test goes on.
        ASSERT_EQ(graphresult(), grOk);
    }
    static int currentFont() {
        textsettingstype ts{};
        gettextsettings(&ts);
        return ts.font;
    }
    fs::path dir_;
};

// Bounding box of the pixels of colour 15.
struct Box {
    // The edges start inside out, so the first pixel sets all four. With no pixels the box stays
    // that way and cannot match a real one. Right and bottom are inclusive.
    int left = 9999, top = 9999, right = -1, bottom = -1;
};
Box boxOf(int colour = 15) {
    Box b;
    for (auto [x, y] : pixelsOf(colour)) {
        b.left = std::min(b.left, x), b.right = std::max(b.right, x);
        b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
    }
    return b;
}

TEST_F(TextTest, BitmapMetricsScaleWithTheSize) {
    EXPECT_EQ(textwidth("abc"), 24);
    EXPECT_EQ(textheight("abc"), 8);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 3);
    EXPECT_EQ(textwidth("abc"), 72);
    EXPECT_EQ(textheight("abc"), 24);
    settextstyle(DEFAULT_FONT, VERT_DIR, 2);
    EXPECT_EQ(textwidth("abcd"), 64) << "along the text, whatever the direction";
    // The height comes from the size alone, 8 x 2, so even an empty string has one.
    EXPECT_EQ(textheight(""), 16);
}

TEST_F(TextTest, BitmapGlyphsAreTheRomFontInBlocks) {
    const uint8_t* font = machine::romFont(8);
    ASSERT_NE(font, nullptr);
    setcolor(14);
    outtextxy(10, 20, "Ag");
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    outtextxy(100, 50, "g");
    for (int gy = 0; gy < 8; ++gy)
        for (int gx = 0; gx < 8; ++gx) {
            // A glyph is 8 bytes, top row first, with bit 7 as the leftmost pixel.
            const bool setA = (font['A' * 8 + gy] >> (7 - gx)) & 1, setG = (font['g' * 8 + gy] >> (7 - gx)) & 1;
            ASSERT_EQ(colourAt(10 + gx, 20 + gy), setA ? 14 : 0) << gx << "," << gy;
            ASSERT_EQ(colourAt(18 + gx, 20 + gy), setG ? 14 : 0) << gx << "," << gy;
            // At size 2 each font bit becomes a 2 x 2 block: b % 2 picks the column and b / 2 the
            // row within it.
            for (int b = 0; b < 4; ++b)
                ASSERT_EQ(colourAt(100 + 2 * gx + b % 2, 50 + 2 * gy + b / 2), setG ? 14 : 0) << gx << "," << gy;
        }
    EXPECT_TRUE(registersAtDefaults());
}

TEST_F(TextTest, VerticalBitmapTextReadsUpwardWithGlyphTopsToTheLeft) {
    const uint8_t* font = machine::romFont(8);
    settextstyle(DEFAULT_FONT, VERT_DIR, 1);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    outtextxy(50, 100, "AF");  // box 8 wide, 16 high from (50, 100); 'A' is the lower cell
    for (int i = 0; i < 2; ++i) {
        const int c = "AF"[i], cellTop = 100 + (1 - i) * 8;
        for (int gy = 0; gy < 8; ++gy)
            for (int gx = 0; gx < 8; ++gx) {
                const bool set = (font[c * 8 + gy] >> (7 - gx)) & 1;
                // The quarter turn makes glyph row gy a screen column and lets glyph column gx
                // climb from the bottom of the cell. The cell of 'A' starts at row 108, so its
                // left column lies on row 115.
                ASSERT_EQ(colourAt(50 + gy, cellTop + 7 - gx), set ? 15 : 0) << char(c) << " " << gx << "," << gy;
            }
    }
}

TEST_F(TextTest, BitmapJustificationPlacesTheTextBox) {
    // Two full-block glyphs: the box itself becomes visible.
    const char* text = "\xDB\xDB";
    struct Case {
        int direction, horiz, vert;
        // Across, the text is 16 x 8 pixels; upward, 8 x 16. Centred on (200, 100) it starts at
        // 200 - 8 = 192 and 100 - 4 = 96. Right and bottom justification end it one pixel short of
        // the point, at 199 and 99.
        Box box;
    } cases[] = {
        {HORIZ_DIR, LEFT_TEXT, TOP_TEXT, {200, 100, 215, 107}},
        {HORIZ_DIR, CENTER_TEXT, CENTER_TEXT, {192, 96, 207, 103}},
        {HORIZ_DIR, RIGHT_TEXT, BOTTOM_TEXT, {184, 92, 199, 99}},
        {VERT_DIR, LEFT_TEXT, TOP_TEXT, {200, 100, 207, 115}},
        {VERT_DIR, CENTER_TEXT, CENTER_TEXT, {196, 92, 203, 107}},
        {VERT_DIR, RIGHT_TEXT, BOTTOM_TEXT, {192, 84, 199, 99}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.direction) + std::to_string(c.horiz) + std::to_string(c.vert));
        cleardevice();
        settextstyle(DEFAULT_FONT, c.direction, 1);
        settextjustify(c.horiz, c.vert);
        outtextxy(200, 100, text);
        const Box b = boxOf();
        EXPECT_EQ(b.left, c.box.left);
        EXPECT_EQ(b.top, c.box.top);
        EXPECT_EQ(b.right, c.box.right);
        EXPECT_EQ(b.bottom, c.box.bottom);
        // The exact count rules out holes inside the box, which its four edges cannot show.
        EXPECT_EQ(pixelsOf(15).size(), static_cast<size_t>(16 * 8));
        textsettingstype ts{};
        gettextsettings(&ts);
        EXPECT_EQ(ts.horiz, c.horiz);
        EXPECT_EQ(ts.vert, c.vert);
        EXPECT_EQ(ts.direction, c.direction);
    }
}

TEST_F(TextTest, OuttextAdvancesOnlyWhenHorizontalAndLeftJustified) {
    struct Case {
        int direction, horiz, advance;
    } cases[] = {{HORIZ_DIR, LEFT_TEXT, 24}, {HORIZ_DIR, CENTER_TEXT, 0}, {HORIZ_DIR, RIGHT_TEXT, 0},
                 {VERT_DIR, LEFT_TEXT, 0}};
    for (const Case& c : cases) {
        settextstyle(DEFAULT_FONT, c.direction, 1);
        settextjustify(c.horiz, TOP_TEXT);
        moveto(40, 30);
        outtext("abc");
        EXPECT_EQ(getx(), 40 + c.advance) << c.direction << c.horiz;
        EXPECT_EQ(gety(), 30);
    }
    // Left-justified pieces follow each other.
    cleardevice();
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    moveto(0, 0);
    outtext("\xDB");
    outtext("\xDB");
    // F stands for colour 15. Sixteen of them without a break mean that the second block began at
    // x 8, and the 0 shows that nothing was drawn beyond.
    EXPECT_EQ(rowText(3, 0, 16), std::string(16, 'F') + "0");
    moveto(0, 0);
    outtextxy(300, 0, "abc");
    // outtextxy leaves the current position alone, even with the horizontal, left-justified
    // settings under which outtext moves it.
    EXPECT_EQ(getx(), 0);
}

TEST_F(TextTest, EveryGeneratedFontLoadsWithItsMetrics) {
    struct Case {
        int font;
        const char* file;
        int descender;
    } cases[] = {{TRIPLEX_FONT, "TRIP", -7},
                 {SMALL_FONT, "LITT", -7},
                 {SANS_SERIF_FONT, "SANS", -7},
                 {GOTHIC_FONT, "GOTH", -7},
                 {SCRIPT_FONT, "SCRI", -12},
                 {SIMPLEX_FONT, "SIMP", -7},
                 {TRIPLEX_SCR_FONT, "TSCR", -12},
                 {COMPLEX_FONT, "LCOM", -7},
                 {EUROPEAN_FONT, "EURO", -7},
                 {BOLD_FONT, "BOLD", -7}};
    std::set<std::vector<uint8_t>> pictures;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        settextstyle(c.font, HORIZ_DIR, 4);  // size 4: one pixel per font unit
        ASSERT_EQ(graphresult(), grOk);
        EXPECT_EQ(currentFont(), c.font);
        // Height runs from 25 units above the baseline to the descender below it: 32 for most of
        // these fonts, 37 for the two with -12.
        EXPECT_EQ(textheight("x"), 25 - c.descender);
        // The widths straight from the file: table after the 16-byte header at 80h.
        const std::vector<uint8_t> f = readFile(fs::path(LUMORA_DATA_DIR) / (std::string(c.file) + ".CHR"));
        ASSERT_GT(f.size(), 0x90u);
        // The count takes two bytes, low byte first; the code of the first character follows at
        // 0x84.
        const int n = f[0x81] | f[0x82] << 8, first = f[0x84];
        const std::string s = "A Test";
        int units = 0;
        // The width table comes after n two-byte offsets and is indexed from the font's first
        // character, not from code 0.
        for (char ch : s) units += f[0x90 + 2 * n + (ch - first)];
        EXPECT_EQ(textwidth(s.c_str()), units);
        settextstyle(c.font, HORIZ_DIR, 6);
        // Size 6 scales by 5/3. The sum of the widths is scaled and cut to an integer once;
        // rounding each letter would give another total.
        EXPECT_EQ(textwidth(s.c_str()), units * 5 / 3);
        EXPECT_EQ(textheight(s.c_str()), (25 - c.descender) * 5 / 3);
        // Drawn: strokes inside the box the metrics give, from the
        // capitals' top to the baseline, and unlike the other fonts.
        cleardevice();
        settextjustify(LEFT_TEXT, TOP_TEXT);
        const int x = 40, y = 100, width = textwidth(s.c_str());
        outtextxy(x, y, s.c_str());
        const PointSet drawn = pixelsOf(getcolor());
        ASSERT_GT(drawn.size(), 100u);
        int left = 640, right = 0, top = 480, bottom = 0;
        for (const auto& [px, py] : drawn) {
            left = std::min(left, px), right = std::max(right, px);
            top = std::min(top, py), bottom = std::max(bottom, py);
        }
        EXPECT_GE(left, x - 4);  // italics lean back at the baseline
        EXPECT_LE(right, x + width + 2);
        // 21 units at 5/3 are 35 pixels, give or take 2.
        EXPECT_NEAR(bottom - top, 21 * 5 / 3, 2) << "the Hershey capitals, 21 units; no descender in \"A Test\"";
        // The simplex face's source shares these glyphs with the small font's.
        if (c.font != SIMPLEX_FONT) {
            // insert reports false when an identical screen is already in the set, which would
            // mean that two font numbers draw the same letters.
            EXPECT_TRUE(pictures.insert(snapshot()).second) << "looks like another font";
        }
    }
}

TEST_F(TextTest, StrokedJustificationPlacesPenAndBaseline) {
    settextstyle(GOTHIC_FONT, HORIZ_DIR, 6);
    ASSERT_EQ(graphresult(), grOk);
    const char* text = "A Test";
    const int w = textwidth(text), h = textheight(text);
    // In pixels at size 6: 125 / 3 gives 41 above the baseline and 35 / 3 gives 11 below it.
    const int capTop = 25 * 5 / 3, descender = 7 * 5 / 3;
    struct Case {
        // BOTTOM_TEXT puts the baseline itself on the given point, so descenders hang below it.
        // TOP_TEXT moves the baseline down by the full height of 53, CENTER_TEXT by half of that,
        // 26.
        int horiz, vert, penX, baseline;
    } cases[] = {
        {LEFT_TEXT, BOTTOM_TEXT, 320, 240},
        {CENTER_TEXT, CENTER_TEXT, 320 - w / 2, 240 + h / 2},
        {RIGHT_TEXT, TOP_TEXT, 320 - w, 240 + h},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.horiz) + std::to_string(c.vert));
        cleardevice();
        settextjustify(c.horiz, c.vert);
        outtextxy(320, 240, text);
        const Box b = boxOf();
        EXPECT_GE(b.left, c.penX - 2);
        // Letters need not begin right at the pen or fill their last advance, so both sides get
        // some slack.
        EXPECT_LE(b.left, c.penX + 10);
        EXPECT_LE(b.right, c.penX + w + 2);
        EXPECT_GE(b.right, c.penX + w - 12);
        EXPECT_GE(b.top, c.baseline - capTop);
        EXPECT_LE(b.top, c.baseline - 20 * 5 / 3) << "capitals reach near the top";
        EXPECT_LE(b.bottom, c.baseline + descender);
        EXPECT_GE(b.bottom, c.baseline - 1) << "the baseline is where the letters stand";
    }
    // Vertical: a quarter turn counter-clockwise, reading upward.
    cleardevice();
    // Turned, the text climbs from y 400 and its height runs sideways from a baseline at x 320:
    // capitals up to 41 pixels to the left, descenders up to 11 to the right.
    settextstyle(GOTHIC_FONT, VERT_DIR, 6);
    settextjustify(RIGHT_TEXT, BOTTOM_TEXT);
    outtextxy(320, 400, text);
    const Box v = boxOf();
    EXPECT_LE(v.bottom, 400);
    EXPECT_GE(v.bottom, 394);
    EXPECT_GE(v.top, 400 - w);
    EXPECT_LE(v.right, 320 + descender);
    EXPECT_GE(v.left, 320 - capTop);
}

TEST_F(TextTest, HandMadeFontIsDrawnPointForPoint) {
    // 'A': a move to (0,0), a draw to (4,8), a draw to (8,0); width 10.  'B': a dot (draw of length 0).
    const std::vector<uint8_t> font = makeFont(
        'A', {{10, {{1, 0, 0, 0}, {1, 1, 4, 8}, {1, 1, 8, 0}, {1, 0, 10, 0}}}, {3, {{1, 0, 1, 2}, {1, 1, 1, 2}}}});
    writeFile(dir_ / "TRIP.CHR", font);
    useFontDirectory(dir_);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
    ASSERT_EQ(graphresult(), grOk);
    EXPECT_EQ(textwidth("AB"), 13);
    // makeFont's default capital top of 20 and descender of -5 add up to 25 units, and size 4
    // draws one pixel per unit.
    EXPECT_EQ(textheight("AB"), 25);
    settextjustify(LEFT_TEXT, BOTTOM_TEXT);
    outtextxy(100, 100, "AB?");  // '?' is not in the font: skipped
    EXPECT_EQ(colourAt(100, 100), 15);
    EXPECT_EQ(colourAt(104, 92), 15);
    EXPECT_EQ(colourAt(108, 100), 15);
    // The middle of the first leg, font point (2, 4); y is subtracted because font units count
    // upward.
    EXPECT_EQ(colourAt(102, 96), 15);
    EXPECT_EQ(colourAt(111, 98), 15) << "B's dot at its own origin, x 100 + 10 + 1";
    // Each leg is 8 rows high and so has 9 pixels; the two share the apex, and B's dot adds one.
    EXPECT_EQ(pixelsOf(15).size(), 9u + 9u - 1u + 1u);

    // Size 0 takes setusercharsize's factors.
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, USER_CHAR_SIZE);
    setusercharsize(2, 1, 3, 2);
    EXPECT_EQ(textwidth("AB"), 26);
    // 25 x 3 / 2 is 37.5, and the fraction is dropped.
    EXPECT_EQ(textheight("AB"), 37);
    cleardevice();
    outtextxy(100, 100, "A");
    // The apex (4, 8) goes to 100 + 4 x 2 across and 100 - 8 x 3 / 2 up.
    EXPECT_EQ(colourAt(108, 88), 15);
    EXPECT_EQ(colourAt(116, 100), 15);
}

TEST_F(TextTest, MissingFontFileKeepsTheDefaultFont) {
    // Nor in the data folder, where a font missing from the BGI folder is looked for next.
    ::setenv("LUMORA_DATA", dir_.c_str(), 1);
    useFontDirectory(dir_);  // empty directory
    settextstyle(GOTHIC_FONT, HORIZ_DIR, 2);
    EXPECT_EQ(graphresult(), grFontNotFound);
    EXPECT_STREQ(grapherrormsg(grFontNotFound), "Font file not found");
    EXPECT_EQ(currentFont(), DEFAULT_FONT);
    // The size asked for still applies to the fallback: 8 x 2.
    EXPECT_EQ(textheight("x"), 16);
    outtextxy(0, 0, "x");  // still draws, in the ROM font
    EXPECT_FALSE(pixelsOf(15).empty());
    // initgraph succeeds even when the folder does not exist; only loading a font from it fails.
    useFontDirectory(dir_ / "no" / "such" / "dir");
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 2);
    EXPECT_EQ(graphresult(), grFontNotFound);
    // An installed font whose file is nowhere.
    const int installed = installuserfont("NOSUCH.CHR");
    // Installed fonts are numbered after the built-in ones, of which BOLD_FONT is the last.
    ASSERT_GT(installed, BOLD_FONT);
    settextstyle(installed, HORIZ_DIR, 1);
    EXPECT_EQ(graphresult(), grFontNotFound);
    EXPECT_EQ(currentFont(), DEFAULT_FONT);
    ::unsetenv("LUMORA_DATA");
}

TEST_F(TextTest, CorruptFontFilesAreRejected) {
    const std::vector<uint8_t> good = makeFont('A', {{10, {{1, 0, 0, 0}, {1, 1, 4, 8}}}, {5, {{1, 1, 2, 2}}}});
    // Each case changes a fresh copy of the good font, so one fault at a time is tested. With two
    // glyphs the offsets are at 0x90 to 0x93, the widths at 0x94 and 0x95, and the strokes start
    // at 0x96.
    auto with = [&](auto change) {
        std::vector<uint8_t> f = good;
        change(f);
        return f;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty file", {}},
        {"bad signature", with([](auto& f) { f[1] = 'X'; })},
        {"no end of description", with([](auto& f) {
             // Everything after the four signature bytes is overwritten, so no 0x1A is left to end
             // the description.
             f.resize(300);
             std::fill(f.begin() + 4, f.end(), 'a');
         })},
        {"header size past the end", with([](auto& f) { f[16] = 0xFF, f[17] = 0x7F; })},
        {"cut inside the header", with([](auto& f) { f.resize(0x60); })},
        {"no stroke header mark", with([](auto& f) { f[0x80] = '-'; })},
        {"no characters", with([](auto& f) { f[0x81] = 0; })},
        {"more characters than the tables hold", with([](auto& f) { f[0x81] = 200; })},
        {"characters beyond code 255", with([](auto& f) { f[0x84] = 255; })},
        {"stroke data offset past the end", with([](auto& f) { f[0x85] = 0xFF, f[0x86] = 0xFF; })},
        {"stroke data offset inside the tables", with([](auto& f) { f[0x85] = 4; })},
        {"glyph offset outside the file", with([](auto& f) { f[0x92] = 0x00, f[0x93] = 0x40; })},
        {"glyph without its end code", with([](auto& f) { f.resize(f.size() - 2); })},
        {"cut in the middle of a stroke", with([](auto& f) { f.resize(f.size() - 3); })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(dir_ / "GOTH.CHR", c.bytes);
        useFontDirectory(dir_);  // a fresh kernel forgets loaded fonts
        settextstyle(GOTHIC_FONT, HORIZ_DIR, 4);
        EXPECT_EQ(graphresult(), grInvalidFont);
        EXPECT_EQ(currentFont(), DEFAULT_FONT);
        // The picture is not checked; drawing after a refused font only has to come back.
        outtextxy(0, 0, "AB");
    }
    EXPECT_STREQ(grapherrormsg(grInvalidFont), "Invalid font file");
    // The control case: without it, a mistake in makeFont could be what gets every file above
    // refused.
    writeFile(dir_ / "GOTH.CHR", good);
    useFontDirectory(dir_);
    settextstyle(GOTHIC_FONT, HORIZ_DIR, 4);
    EXPECT_EQ(graphresult(), grOk) << "the unchanged file is good";
}

}  // namespace
