// The progress bar on its own, in the wait dialog (not run): its rounding,
// its cells in text mode and its two rectangles on the graphics screen.
#include <cstring>

#include "demo/progress_demo.h"
#include "display/graphics_state.h"
#include "machine/vga.h"
#include "tests/demo/graphic_window_fixture.h"

namespace {

// openBar() builds the application and inserts a wait dialog without running it, so a test drives
// the bar directly through setValue().
class ProgressBarTest : public demotest::GraphicWindowTest {
protected:
    TProgressBar* openBar(ushort mode) {
        make(mode);
        dialog = new TWaitDialog;
        app->deskTop->insert(dialog);
        return dialog->bar;
    }
    void TearDown() override {
        // The dialog goes first, while the desktop that owns it still exists; the base class then
        // deletes the application.
        if (dialog != nullptr) TObject::destroy(dialog);
        GraphicWindowTest::TearDown();
    }

    // Text memory cell of bar column `c` (the bar sits at 23, 12 on the screen).
    static uint16_t barCell(int c) { return machine::textMemory()[12 * 80 + 23 + c]; }

    TWaitDialog* dialog = nullptr;
};

TEST_F(ProgressBarTest, PercentageRoundsHalvesUpAndFillsWholeCells) {
    // Halves round up: 1 of 200 is 0.5 % and gives 1, 199 of 200 is 99.5 % and gives 100. The last
    // case does the same with a total beyond the signed 32-bit range.
    struct Case {
        uint32_t total, current;
        uint16_t percent;
    } cases[] = {{100, 0, 0}, {100, 37, 37}, {3, 1, 33}, {3, 2, 67}, {200, 1, 1}, {200, 199, 100},
                 {7, 7, 100}, {4000000000u, 20000000u, 1}};
    for (const Case& c : cases) {
        TProgressBar b(TRect(0, 0, 34, 1), c.total, 'x');
        b.current = c.current;
        b.update();
        EXPECT_EQ(b.percent, c.percent) << c.current << " of " << c.total;
        // Cells come from the rounded percentage and are then cut down: 2 of 3 gives 67, and 67 *
        // 34 / 100 is 22.
        EXPECT_EQ(b.filledCells, uint16_t(c.percent * 34 / 100)) << c.current << " of " << c.total;
    }
    TProgressBar narrow(TRect(0, 0, 1, 1), 100, 'x');
    narrow.current = 99;
    narrow.update();
    EXPECT_EQ(narrow.filledCells, 0) << "a one-cell bar fills only at 100 %";
    narrow.current = 100;
    narrow.update();
    EXPECT_EQ(narrow.filledCells, 1);
}

TEST_F(ProgressBarTest, TextModeNumberStaysInPlaceAndFilledCellsAreInverse) {
    TProgressBar* b = openBar(smCO80);
    ASSERT_EQ(graphicsMode, 0);
    // The number and its sign take five characters, centred in 34 columns: (34 - 5) / 2 = 14.
    EXPECT_EQ(b->textPos, 14);
    const uint16_t a = b->getColor(1);
    // Swaps the foreground and background halves of the attribute, for example 0x1F becomes 0xF1.
    const uint16_t inverse = uint16_t((a & 0x0F) * 16 + a / 16);
    ASSERT_NE(a, inverse);
    for (unsigned long value : {0ul, 1ul, 3ul, 9ul, 10ul, 50ul, 99ul, 100ul}) {
        b->setValue(value);
        char number[4];
        std::snprintf(number, sizeof number, "%3lu", value);
        const std::string expected = std::string(number) + " %";
        std::string shown;
        for (int c = 0; c < 34; ++c) {
            const char ch = char(barCell(c) & 0xFF);
            // Columns 14 to 18 hold the padded number at every value; the others must show the
            // fill character. The attribute is checked in both, so at 50, with 17 cells filled,
            // the inverse part ends inside the number.
            if (c >= 14 && c <= 18)
                shown += ch;
            else
                EXPECT_EQ(uint8_t(ch), 0xB2) << "value " << value << " column " << c;
            const uint16_t attr = barCell(c) >> 8;
            EXPECT_EQ(attr, c < b->filledCells ? inverse : a) << "value " << value << " column " << c;
        }
        EXPECT_EQ(shown, expected) << "value " << value;
        EXPECT_EQ(b->filledCells, value * 34 / 100) << "value " << value;
    }
}

TEST_F(ProgressBarTest, SettingTheSameValueRedrawsTheBar) {
    for (ushort mode : {smCO80, smGraphics}) {
        TProgressBar* b = openBar(mode);
        b->setValue(40);
        if (graphicsMode == 0) {
            const uint16_t cell = barCell(2);
            // Spoils one cell behind the bar's back; it is restored only if setValue() draws even
            // when the value is unchanged.
            machine::textMemory()[12 * 80 + 23 + 2] = 0x0741;
            b->setValue(40);
            EXPECT_EQ(barCell(2), cell) << "text mode";
        } else {
            const uint8_t colour = viewPixel(b, 3, 0);
            // Flipping the low three bits guarantees a colour different from the one drawn.
            display_test::setPixel(b->globalPixelRect().left + 3, b->globalPixelRect().top, uint8_t(colour ^ 7));
            b->setValue(40);
            EXPECT_EQ(viewPixel(b, 3, 0), colour) << "graphics mode";
        }
        // Takes everything down in TearDown's order so the next mode starts with a new
        // application. The cleared pointers keep TearDown from destroying either object again.
        TObject::destroy(dialog);
        dialog = nullptr;
        delete app;
        app = nullptr;
        demoApp = nullptr;
    }
}

// Rows 0 and the last stay clear of the centred percentage.
TEST_F(ProgressBarTest, GraphicsModeSplitsTheBarAtThePercentage) {
    TProgressBar* b = openBar(smGraphics);
    ASSERT_EQ(graphicsMode, 1);
    const uint16_t a = b->getColor(1);
    const uint8_t fg = a & 0x0F, bg = uint8_t(a / 16);
    ASSERT_NE(fg, bg);
    const int right = 34 * charWidth - 1, bottom = charHeight - 1;
    for (unsigned long value : {0ul, 1ul, 50ul, 100ul}) {
        b->setValue(value);
        // With a charWidth of 8, right is 271 and 50 % splits at 135. At 100 % the split equals
        // right, so the last pixel column still has the background colour.
        const int split = right * int(value) / 100;
        for (int y : {0, bottom})
            for (int x = 0; x <= right; ++x)
                ASSERT_EQ(viewPixel(b, x, y), x < split ? fg : bg) << "value " << value << " at " << x << ", " << y;
        // The percentage is written in white across the middle row.
        int white = 0;
        for (int x = 0; x <= right; ++x) white += viewPixel(b, x, bottom / 2) == 15;
        EXPECT_GT(white, 0) << "value " << value;
    }
}

}  // namespace
