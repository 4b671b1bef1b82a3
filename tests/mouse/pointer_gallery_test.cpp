// All built-in shapes as the driver draws them, on mid-grey, white and
// black, written to pointer_shapes.png (and three times enlarged to
// pointer_shapes_x3.png) in the working directory, to be looked at.  Red
// marks left of and above each picture point at its hot spot's row and
// column.
#include <string>
#include <vector>

#include "host/png_file.h"
#include "tests/mouse/pointer_screen.h"

namespace {

using namespace pointer_test;

// Paints a labelled tile for each shape on each background, lets the driver draw the pointer there
// and keeps a copy of that square. Only one pointer is on screen at a time, so the copies are
// written back as ordinary pixels after the last tile, before the screen is rendered to the PNG
// files.
constexpr int kColumns = 6, kTileWidth = 100, kTileHeight = 52;
constexpr int kRed = 4;

struct Captured {
    int left, top;
    Square pixels;
};

void drawLabel(int x, int y, const char* text, uint8_t colour) {
    for (; *text != '\0'; ++text, x += 8)
        for (int r = 0; r < charHeight; ++r) {
            // The cast keeps character codes above 127 from becoming negative indexes.
            const uint8_t bits = fontTable[static_cast<uint8_t>(*text) * charHeight + r];
            for (int c = 0; c < 8; ++c)
                if ((bits >> (7 - c)) & 1) setPixel(x + c, y + r, colour);
        }
}

machine::Frame enlarged(const machine::Frame& frame, int factor) {
    machine::Frame big;
    big.width = frame.width * factor;
    big.height = frame.height * factor;
    big.pixels.resize(static_cast<size_t>(big.width) * big.height);
    // Integer division repeats each source pixel: at factor 3, columns 0 to 2 all read source
    // column 0.
    for (int y = 0; y < big.height; ++y)
        for (int x = 0; x < big.width; ++x)
            big.pixels[static_cast<size_t>(y) * big.width + x] =
                frame.pixels[static_cast<size_t>(y / factor) * frame.width + x / factor];
    return big;
}

TEST_F(PointerScreenTest, GalleryOfAllShapesOnGreyWhiteAndBlack) {
    struct Background {
        uint8_t colour, ink;
    };
    const Background backgrounds[] = {{7, 0}, {15, 0}, {0, 15}};
    fillBackground([](int, int) { return uint8_t{8}; });

    std::vector<Captured> captured;
    int band = 0;
    for (const Background& background : backgrounds) {
        for (int index = 0; index < shapeCount; ++index) {
            const TPointerShape& shape = shapeTable[index];
            // Index 7 in band 1 gives x0 = 120 and y0 = 214. A band has three rows, enough for 18
            // shapes.
            const int x0 = index % kColumns * kTileWidth + 20;
            const int y0 = (band * 3 + index / kColumns) * kTileHeight + 6;
            const int left = x0 + 30, top = y0 + 8;

            // Painting under a shown pointer would be undone when the driver puts back the pixels
            // it had covered.
            THWMouse::hide();
            for (int y = y0; y < y0 + kTileHeight - 2; ++y)
                for (int x = x0; x < x0 + kTileWidth - 4; ++x) setPixel(x, y, background.colour);
            // Distances 3 to 5 keep the marks outside the captured square.
            for (int d = 3; d <= 5; ++d) {
                setPixel(left + shape.hotX, top - d, kRed);
                setPixel(left - d, top + shape.hotY, kRed);
            }
            drawLabel(x0 + 2, y0 + 28, shapeNames[index], background.ink);
            THWMouse::show();

            selectShape(index);
            // Adding the hot spot puts the square's corner at (left, top); readSquare subtracts it
            // again.
            machine::mouseInput(left + shape.hotX, top + shape.hotY, 0);
            EXPECT_TRUE(pointerShows(index)) << shapeNames[index] << " on colour " << int(background.colour);
            captured.push_back({left, top, readSquare(shape.hotX, shape.hotY)});
        }
        ++band;
    }

    // Hidden so that the driver's last pointer neither covers nor later overwrites the copies.
    THWMouse::hide();
    for (const Captured& c : captured)
        for (int r = 0; r < kSize; ++r)
            for (int col = 0; col < kSize; ++col) setPixel(c.left + col, c.top + r, c.pixels.colours[r][col]);

    machine::Frame frame;
    machine::renderFrame(frame);
    std::string error;
    EXPECT_TRUE(host::writePng("pointer_shapes.png", frame, &error)) << error;
    EXPECT_TRUE(host::writePng("pointer_shapes_x3.png", enlarged(frame, 3), &error)) << error;
    THWMouse::show();
}

}  // namespace
