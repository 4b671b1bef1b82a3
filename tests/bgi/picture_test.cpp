// One of each primitive on one screen, written as a PNG to look at
// (bgi_primitives.png in the test build directory).
#include <png.h>

#include <cstdio>
#include <string>

#include "bgi_fixture.h"

using namespace bgi_test;

namespace {

// Draws a sample of the BGI primitives on one 640 x 480 screen, renders the emulated display into
// a frame, checks a few of its pixels against the planes and saves it as a PNG for the eye.
// drawEveryPrimitive leaves its picture in video memory, the test turns that into a Frame, and
// writePng packs the frame row by row into 8-bit RGB. writePng returns false if the file cannot be
// opened, libpng reports an error or the final close fails.
bool writePng(const std::string& path, const machine::Frame& frame) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports a failure by jumping back here, so this has to be set before the writing
    // calls; the branch frees the structures and closes the file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width), static_cast<png_uint_32>(frame.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<size_t>(frame.width) * 3);
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const uint32_t p = frame.pixels[static_cast<size_t>(y) * frame.width + x];
            // A frame pixel is 0xRRGGBB, while PNG wants the bytes in the order red, green, blue:
            // FF5555 becomes FF, 55, 55.
            row[3 * x] = static_cast<png_byte>(p >> 16);
            row[3 * x + 1] = static_cast<png_byte>(p >> 8);
            row[3 * x + 2] = static_cast<png_byte>(p);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only now, so a full disk can first show up here.
    return std::fclose(file) == 0;
}

// Colour, line style, fill style and text settings persist from call to call, so each group sets
// what it needs, and thick lines are put back to normal width before the next shape.
void drawEveryPrimitive() {
    setbkcolor(BLACK);
    cleardevice();
    setcolor(WHITE);
    rectangle(0, 0, getmaxx(), getmaxy());

    // Lines in every style, and thick.
    for (int s = SOLID_LINE; s <= USERBIT_LINE; ++s) {
        // The pattern F0F0h matters only for USERBIT_LINE; the other styles ignore it.
        setlinestyle(s, 0xF0F0, NORM_WIDTH);
        line(10, 10 + 6 * s, 150, 10 + 6 * s);
    }
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    setcolor(LIGHTCYAN);
    line(10, 50, 150, 80);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setcolor(YELLOW);
    moveto(160, 10);
    lineto(200, 70);
    // Relative to where lineto ended: (200, 70) plus (40, -60) is (240, 10).
    linerel(40, -60);
    putpixel(250, 40, LIGHTRED);
    setcolor(LIGHTGREEN);
    rectangle(260, 10, 320, 70);
    const int zigzag[] = {330, 70, 345, 10, 360, 70, 375, 10, 390, 70};
    // The count is in points, not ints: five x, y pairs. The outline stays open, as drawpoly does
    // not join the ends.
    drawpoly(5, zigzag);

    // Fill patterns, one bar each.
    for (int p = EMPTY_FILL; p <= CLOSE_DOT_FILL; ++p) {
        setfillstyle(p, 1 + p);
        // Twelve patterns, 52 pixels apart; the last bar ends at 55 + 52 * 11 = 627, still inside
        // the frame.
        bar(10 + 52 * p, 95, 55 + 52 * p, 130);
    }
    setcolor(WHITE);
    setfillstyle(SOLID_FILL, LIGHTBLUE);
    bar3d(20, 170, 80, 230, 15, 1);
    setfillstyle(HATCH_FILL, LIGHTRED);
    // The last argument 0 leaves out the top face that the bar before it has.
    bar3d(110, 180, 160, 230, 15, 0);
    const int star[] = {230, 150, 245, 195, 290, 195, 253, 220, 268, 265, 230, 238, 192, 265, 207, 220, 170, 195, 215, 195};
    setfillstyle(SOLID_FILL, YELLOW);
    fillpoly(10, star);

    // Curves.
    setcolor(WHITE);
    circle(350, 200, 40);
    setcolor(LIGHTMAGENTA);
    arc(350, 200, 30, 150, 30);
    setcolor(LIGHTCYAN);
    ellipse(460, 200, 0, 360, 50, 25);
    setcolor(WHITE);
    setfillstyle(SOLID_FILL, GREEN);
    fillellipse(570, 200, 45, 30);
    const int angles[] = {0, 13, 45, 145, 199, 289};
    for (int i = 0; i < 5; ++i) {
        setfillstyle(SOLID_FILL, 9 + i);
        // Neighbouring angles bound one slice, so six angles make five slices.
        pieslice(90, 340, angles[i], angles[i + 1], 60);
    }
    setfillstyle(SOLID_FILL, 14);
    // The remaining slice, 289 to 359 degrees, has its centre moved by (10, 5) to stand out from
    // the pie.
    pieslice(100, 345, 289, 359, 60);
    setfillstyle(INTERLEAVE_FILL, RED);
    sector(230, 340, 30, 300, 60, 40);
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    setcolor(BROWN);
    circle(340, 340, 35);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setcolor(LIGHTGREEN);
    circle(430, 340, 40);
    rectangle(400, 310, 460, 370);
    setfillstyle(SLASH_FILL, CYAN);
    // The circle and the square are both LIGHTGREEN because the fill stops only at that one border
    // colour.
    floodfill(402, 312, LIGHTGREEN);

    // Text.
    setcolor(WHITE);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    outtextxy(480, 290, "ROM font 8x8");
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    outtextxy(480, 305, "Size 2");
    settextstyle(DEFAULT_FONT, VERT_DIR, 1);
    outtextxy(620, 290, "Up");
    setcolor(YELLOW);
    settextstyle(GOTHIC_FONT, HORIZ_DIR, 6);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    outtextxy(160, 425, "A Test");
    // The centring above would otherwise carry over to the labels that follow.
    settextjustify(LEFT_TEXT, BOTTOM_TEXT);
    setcolor(LIGHTCYAN);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
    outtextxy(330, 410, "Triplex");
    setcolor(LIGHTGREEN);
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 3);
    outtextxy(440, 410, "Sans");
    setcolor(LIGHTMAGENTA);
    settextstyle(SCRIPT_FONT, HORIZ_DIR, 3);
    outtextxy(330, 450, "Script");
    setcolor(WHITE);
    settextstyle(SMALL_FONT, HORIZ_DIR, 4);
    outtextxy(440, 450, "Small font");
    settextstyle(TRIPLEX_FONT, VERT_DIR, 2);
    outtextxy(600, 470, "Vertical");
}

TEST(PictureTest, EveryPrimitiveIntoAPng) {
    machine::Settings settings;
    std::string error;
    // This test does not use the KernelTest fixture, so it resets the machine and opens graphics
    // itself.
    ASSERT_TRUE(machine::reset(settings, &error)) << error;
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, LUMORA_DATA_DIR);
    ASSERT_EQ(graphresult(), grOk);
    drawEveryPrimitive();
    EXPECT_EQ(graphresult(), grOk) << "every font was found";
    EXPECT_TRUE(registersAtDefaults());

    machine::Frame frame;
    machine::renderFrame(frame);
    // The size is settled before pixels are indexed with a row length of 640.
    ASSERT_EQ(frame.width, 640);
    ASSERT_EQ(frame.height, 480);
    // The frame shows what the planes hold.
    for (auto [x, y] : {Point{0, 0}, Point{250, 40}, Point{30, 112}, Point{50, 200}})
        EXPECT_EQ(frame.pixels[y * 640 + x], machine::paletteColour(colourAt(x, y))) << x << "," << y;
    EXPECT_EQ(colourAt(250, 40), LIGHTRED);
    // (50, 200) lies in the front of the first bar3d, which spans 20..80 by 170..230.
    EXPECT_EQ(colourAt(50, 200), LIGHTBLUE);
    const std::string path = std::string(BGI_TEST_OUTPUT_DIR) + "/bgi_primitives.png";
    EXPECT_TRUE(writePng(path, frame)) << path;
    closegraph();
}

}  // namespace
