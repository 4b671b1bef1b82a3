#include "display/cell_writer.h"

#include <vector>

#include "graphics_screen.h"
#include "machine/registers.h"

using namespace display_test;

namespace {

class CellWriterTest : public GraphicsScreenTest {
protected:
    void write(int column, int row, const std::vector<uint16_t>& cells, uint16_t shadowed = 0) {
        writeCells(static_cast<int16_t>(column), static_cast<int16_t>(row), static_cast<int16_t>(cells.size()),
                   cells.data(), shadowed);
    }
};

TEST_F(CellWriterTest, DrawsCellsAndRecordsThemInTheShadow) {
    const std::vector<uint16_t> run{cell('L', 14, 1), cell('u', 15, 4), cell(0xC4, 0, 7)};
    write(10, 5, run);
    for (int i = 0; i < 3; ++i) {
        expectCellShows(10 + i, 5, run[i]);
        EXPECT_EQ(shadow(10 + i, 5), run[i]);
    }
    expectDefaultRegisters();
}

TEST_F(CellWriterTest, SameRunTwiceDrawsOnlyTheFirstTime) {
    const std::vector<uint16_t> run{cell('a', 7, 0), cell('b', 7, 0)};
    write(3, 3, run);
    scribble(3, 3);
    scribble(4, 3);
    const Picture before = snapshot(480);
    write(3, 3, run);
    EXPECT_EQ(differences(before, snapshot(480)), "");
}

TEST_F(CellWriterTest, OnlyChangedCellsAreRedrawn) {
    write(0, 7, {cell('x', 7, 1), cell('y', 7, 1), cell('z', 7, 1), cell('w', 7, 1)});
    for (int c = 0; c < 4; ++c) scribble(c, 7);
    const Picture scribbledScreen = snapshot(480);
    // Same, new character, new foreground only, new background only.
    write(0, 7, {cell('x', 7, 1), cell('Y', 7, 1), cell('z', 12, 1), cell('w', 7, 2)});
    EXPECT_TRUE(cellAsIn(0, 7, scribbledScreen)) << "unchanged cell redrawn";
    expectCellShows(1, 7, cell('Y', 7, 1));
    expectCellShows(2, 7, cell('z', 12, 1));
    expectCellShows(3, 7, cell('w', 7, 2));
}

TEST_F(CellWriterTest, ZeroCellOnFreshBufferIsNotDrawn) {
    paintPattern(480);
    const Picture before = snapshot(480);
    write(20, 10, {0x0000, 0x0000});
    EXPECT_EQ(differences(before, snapshot(480)), "");
    EXPECT_EQ(shadow(20, 10), dirtyCell);
}

TEST_F(CellWriterTest, ShadowedRunShowsShadowAttributeAndIsComparedAsShown) {
    const uint16_t shadowAttr = static_cast<uint16_t>(TView::shadowAttr << 8);
    write(30, 12, {cell('S', 15, 1), cell('h', 14, 2)}, 1);
    expectCellShows(30, 12, static_cast<uint16_t>('S' | shadowAttr));
    expectCellShows(31, 12, static_cast<uint16_t>('h' | shadowAttr));
    EXPECT_EQ(shadow(30, 12), 'S' | shadowAttr);

    // The same characters in other colours, still in shadow: nothing new.
    scribble(30, 12);
    const Picture before = snapshot(480);
    write(30, 12, {cell('S', 3, 5), cell('h', 9, 9)}, 1);
    EXPECT_EQ(differences(before, snapshot(480)), "");

    // Unshadowed, they come back in their own colours.
    write(30, 12, {cell('S', 15, 1), cell('h', 14, 2)});
    expectCellShows(30, 12, cell('S', 15, 1));
    expectCellShows(31, 12, cell('h', 14, 2));
}

TEST_F(CellWriterTest, NoShadowBufferDrawsNothing) {
    leaveGraphicsToText();
    setBiosMode(0x12);  // a graphics screen to look at, without the writer's state
    graphicsOutput = 1;  // as before the first screen mode is set
    paintPattern(480);
    const Picture before = snapshot(480);
    write(0, 0, {cell('A', 15, 1)});
    EXPECT_EQ(differences(before, snapshot(480)), "");
}

// The driver saves the pixels under its pointer when it shows it and puts
// them back when it hides it.  With a pointer that leaves the screen as it
// is, a pixel changed under it after it was drawn survives exactly when the
// writer did not hide the pointer.
class PointerHideTest : public CellWriterTest {
protected:
    void SetUp() override {
        CellWriterTest::SetUp();
        static const uint16_t masks[32] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
                                           0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
        machine::REGS regs{};
        machine::SREGS segs;
        regs.x.ax = 9;
        segs.es = masks;
        machine::int86x(0x33, &regs, &regs, &segs);
        ASSERT_EQ(machine::mouseDriverState().hideCounter, 0) << "pointer shown";
    }

    // Writes a changed run at (column, row) with the pointer in cell
    // (pc, pr); true when the pointer was hidden around it.
    bool hiddenAround(int column, int row, int count, int pc, int pr) {
        movePointerToCell(pc, pr);
        const int x = pc * charWidth, y = pr * charHeight;
        const uint8_t marker = static_cast<uint8_t>(pixel(x, y) ^ 9);
        setPixel(x, y, marker);
        std::vector<uint16_t> run(static_cast<size_t>(count), cell('#', 10, ++generation));
        write(column, row, run);
        EXPECT_EQ(machine::mouseDriverState().hideCounter, 0) << "hide and show balanced";
        return pixel(x, y) != marker;
    }
    uint8_t generation = 0;
};

TEST_F(PointerHideTest, HiddenOnlyWhenThePointerIsNearTheRun) {
    struct Case {
        int pc, pr;
        bool hidden;
    } cases[] = {
        // Run of 4 cells at columns 20-23, row 10.
        {18, 8, true},    // two left, two up: the window's top-left corner
        {25, 13, true},   // count + 1 right, three down: bottom-right corner
        {17, 10, false},  // three left
        {20, 14, false},  // four down
        {26, 10, false},  // count + 2 right
        {20, 7, false},   // three up
        {21, 10, true},   // on the run
    };
    for (const Case& c : cases)
        EXPECT_EQ(hiddenAround(20, 10, 4, c.pc, c.pr), c.hidden) << "pointer at " << c.pc << "," << c.pr;
}

}  // namespace
