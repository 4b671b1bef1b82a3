// Fonts installed by file name and registered from memory.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/bgi/bgi_fixture.h"

using namespace bgi_test;

namespace {

std::vector<uint8_t> readFont(const char* name) {
    std::ifstream in(std::string(LUMORA_DATA_DIR) + "/" + name + ".CHR", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where the header fields after the description's 1Ah start.
size_t fieldsOf(const std::vector<uint8_t>& f) {
    for (size_t i = 4; i < f.size(); ++i)
        if (f[i] == 0x1A) return i + 1;
    return 0;
}

class UserFontTest : public KernelTest {
protected:
    void TearDown() override {
        ::unsetenv("LUMORA_DATA");
        KernelTest::TearDown();
    }
    // initgraph with a font directory that has no fonts in it, and a data
    // folder (where a font missing from it is looked for next) with only the
    // ROM fonts.
    static void startWithoutFontFiles() {
        namespace fs = std::filesystem;
        const fs::path noFonts = fs::path(::testing::TempDir()) / "bgi_user_fonts_rom_only";
        fs::create_directories(noFonts);
        fs::copy_file(fs::path(LUMORA_DATA_DIR) / "romfont.bin", noFonts / "romfont.bin",
                      fs::copy_options::overwrite_existing);
        ::setenv("LUMORA_DATA", noFonts.c_str(), 1);
        closegraph();
        resetMachine(machine::Adapter::VGA);
        int d = VGA, m = VGAHI;
        initgraph(&d, &m, "/nonexistent");
        ASSERT_EQ(graphresult(), grOk);
    }
    static std::vector<uint8_t> drawText(int font) {
        cleardevice();
        settextstyle(font, HORIZ_DIR, 4);
        outtextxy(10, 10, "Ag");
        return snapshot(100);
    }
};

TEST_F(UserFontTest, RegisteredFontIsUsedWithoutItsFile) {
    const std::vector<uint8_t> fileDrawn = drawText(TRIPLEX_FONT);
    ASSERT_EQ(graphresult(), grOk);
    const int fileHeight = textheight("A");

    // Registered before initgraph, as classic programs do; kept across it.
    closegraph();
    std::vector<uint8_t> image = readFont("TRIP");
    ASSERT_FALSE(image.empty());
    EXPECT_EQ(registerbgifont(image.data()), TRIPLEX_FONT);
    image.assign(image.size(), 0);  // the kernel keeps its own copy
    startWithoutFontFiles();
    EXPECT_EQ(drawText(TRIPLEX_FONT), fileDrawn);
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_EQ(textheight("A"), fileHeight);
    // A font that is not registered still needs its file.
    settextstyle(GOTHIC_FONT, HORIZ_DIR, 1);
    EXPECT_EQ(graphresult(), grFontNotFound);
}

// The fonts a program links in: the .CHR the build made, under the
// classic names, registered to their own numbers and drawn with no file.
TEST_F(UserFontTest, LinkedInFontsAreTheFilesAndNeedNone) {
    struct Case {
        const unsigned char* image;
        const unsigned char* far;
        int number;
        const char* file;
    };
    const Case cases[] = {
        {triplex_font, triplex_font_far, TRIPLEX_FONT, "TRIP"},
        {small_font, small_font_far, SMALL_FONT, "LITT"},
        {sansserif_font, sansserif_font_far, SANS_SERIF_FONT, "SANS"},
        {gothic_font, gothic_font_far, GOTHIC_FONT, "GOTH"},
        {script_font, script_font_far, SCRIPT_FONT, "SCRI"},
        {simplex_font, simplex_font_far, SIMPLEX_FONT, "SIMP"},
        {triplex_scr_font, triplex_scr_font_far, TRIPLEX_SCR_FONT, "TSCR"},
        {complex_font, complex_font_far, COMPLEX_FONT, "LCOM"},
        {european_font, european_font_far, EUROPEAN_FONT, "EURO"},
        {bold_font, bold_font_far, BOLD_FONT, "BOLD"},
    };
    std::vector<std::vector<uint8_t>> fromFiles;
    for (const Case& c : cases) fromFiles.push_back(drawText(c.number));
    startWithoutFontFiles();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.file);
        const std::vector<uint8_t> file = readFont(c.file);
        ASSERT_FALSE(file.empty());
        EXPECT_EQ(std::memcmp(c.image, file.data(), file.size()), 0);
        settextstyle(c.number, HORIZ_DIR, 4);
        EXPECT_EQ(graphresult(), grFontNotFound) << "no file before it is registered";
        EXPECT_EQ(i % 2 == 0 ? registerbgifont(c.image) : registerfarbgifont(c.far), c.number);
        EXPECT_EQ(drawText(c.number), fromFiles[i]);
        EXPECT_EQ(graphresult(), grOk);
    }
}

// Registering a font in use replaces it at once: here a gothic image under
// the name TRIP takes the triplex font's number.
TEST_F(UserFontTest, RegisteringTheFontInUseReplacesIt) {
    const std::vector<uint8_t> gothic = drawText(GOTHIC_FONT);
    const std::vector<uint8_t> triplex = drawText(TRIPLEX_FONT);
    ASSERT_NE(gothic, triplex);
    std::vector<uint8_t> image = readFont("GOTH");
    std::memcpy(&image[fieldsOf(image) + 2], "TRIP", 4);
    EXPECT_EQ(registerbgifont(image.data()), TRIPLEX_FONT);
    cleardevice();
    outtextxy(10, 10, "Ag");  // still font 1, size 4
    EXPECT_EQ(snapshot(100), gothic);
}

TEST_F(UserFontTest, CorruptImagesAreRefusedWithInvalidFont) {
    const std::vector<uint8_t> good = readFont("SANS");
    const size_t fields = fieldsOf(good);
    ASSERT_GT(fields, 0u);
    const size_t header = good[fields] | good[fields + 1] << 8;
    struct Case {
        const char* what;
        size_t offset;
        uint16_t value;  // a little-endian word there
    };
    const Case cases[] = {
        {"signature", 0, 'P' | 'X' << 8},
        {"data size too small for the glyphs", fields + 6, 0x0020},
        {"header size past the data", fields, 0x7F00},
        {"no stroke header", header, static_cast<uint16_t>('-' | good[header + 1] << 8)},
        {"character count past the end", header + 1, 0x4000},
        {"glyph offset past the end", header + 16, 0xFF00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bad = good;
        bad[c.offset] = static_cast<uint8_t>(c.value);
        bad[c.offset + 1] = static_cast<uint8_t>(c.value >> 8);
        // An image in memory has no length but its header's: whatever the
        // header claims stays within this buffer, zeros after the font.
        bad.resize(2 * 65536 + 256, 0);
        EXPECT_EQ(registerbgifont(bad.data()), grInvalidFont);
        EXPECT_EQ(graphresult(), grInvalidFont);
    }
    EXPECT_EQ(registerbgifont(nullptr), grInvalidFont);
    EXPECT_EQ(graphresult(), grInvalidFont);
    // None of them replaced the file font.
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 1);
    EXPECT_EQ(graphresult(), grOk);
}

TEST_F(UserFontTest, FontForANewerKernelIsRefusedWithInvalidVersion) {
    std::vector<uint8_t> font = readFont("LITT");
    const size_t fields = fieldsOf(font);
    font[fields + 10] = 4;  // minimum kernel version 4.0
    EXPECT_EQ(registerbgifont(font.data()), grInvalidVersion);
    EXPECT_EQ(graphresult(), grInvalidVersion);
}

TEST_F(UserFontTest, RegisteredFontWithANewNameGetsAUserNumber) {
    std::vector<uint8_t> font = readFont("GOTH");
    const size_t fields = fieldsOf(font);
    std::memcpy(&font[fields + 2], "ZZZQ", 4);
    const int number = registerbgifont(font.data());
    EXPECT_GT(number, BOLD_FONT);
    EXPECT_LT(number, 20);
    EXPECT_EQ(registerfarbgifont(font.data()), number);  // the same name again
    startWithoutFontFiles();
    const std::vector<uint8_t> registered = drawText(number);
    EXPECT_EQ(graphresult(), grOk);
    start(machine::Adapter::VGA, VGA, VGAHI);
    EXPECT_EQ(drawText(GOTHIC_FONT), registered);
}

TEST_F(UserFontTest, InstalledFontIsReadByItsFileName) {
    const std::filesystem::path dir = std::filesystem::path(BGI_TEST_OUTPUT_DIR) / "user_fonts";
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(std::string(LUMORA_DATA_DIR) + "/SCRI.CHR", dir / "MYSCRIPT.CHR",
                               std::filesystem::copy_options::overwrite_existing);
    const int number = installuserfont((dir / "MYSCRIPT.CHR").c_str());
    EXPECT_GT(number, BOLD_FONT);
    EXPECT_EQ(installuserfont((dir / "myscript.chr").c_str()), number);  // same name: same number
    EXPECT_EQ(installuserfont("GOTH.CHR"), GOTHIC_FONT);
    const std::vector<uint8_t> installed = drawText(number);
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_EQ(drawText(SCRIPT_FONT), installed);
    // A number nobody installed is not a font.
    settextstyle(19, HORIZ_DIR, 1);
    EXPECT_EQ(graphresult(), grInvalidFontNum);
}

TEST_F(UserFontTest, InstalledFontMissingItsFileKeepsTheDefaultFont) {
    const int number = installuserfont("NOSUCH.CHR");
    ASSERT_GT(number, BOLD_FONT);
    settextstyle(number, HORIZ_DIR, 1);
    EXPECT_EQ(graphresult(), grFontNotFound);
    textsettingstype ts{};
    gettextsettings(&ts);
    EXPECT_EQ(ts.font, DEFAULT_FONT);
}

// A FIFO in the BGI folder is no font: refused as not found, never waited on.
TEST_F(UserFontTest, InstalledFontThatIsAFifoIsNotFound) {
    char folder[] = "/tmp/bgi_user_fonts_XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string fifo = std::string(folder) + "/PIPE.CHR";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    closegraph();
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, folder);
    ASSERT_EQ(graphresult(), grOk);
    const int number = installuserfont("PIPE.CHR");
    ASSERT_GT(number, BOLD_FONT);
    settextstyle(number, HORIZ_DIR, 1);
    EXPECT_EQ(graphresult(), grFontNotFound);
    std::filesystem::remove_all(folder);
}

TEST_F(UserFontTest, InstallingBeyondTwentyFontsFails) {
    std::vector<int> numbers;
    for (int i = 0; i < 30; ++i) {
        const std::string name = "EXTRA" + std::to_string(i) + ".CHR";
        const int n = installuserfont(name.c_str());
        if (n < 0) {
            EXPECT_EQ(n, grError);
            EXPECT_EQ(graphresult(), grError);
            break;
        }
        numbers.push_back(n);
    }
    ASSERT_FALSE(numbers.empty());
    EXPECT_EQ(numbers.back(), 19);
    EXPECT_LE(numbers.size(), 9u);
    for (size_t i = 1; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], numbers[i - 1] + 1);
    EXPECT_EQ(installuserfont("ONEMORE.CHR"), grError);
    EXPECT_EQ(installuserfont("EXTRA0.CHR"), numbers.front());  // a known name still answers
}

}  // namespace
