#include "mouse/pointer_shape.h"

#include <cstring>

#include "mouse/pointer_saver.h"
#include "tests/mouse/pointer_screen.h"

namespace {

using pointer_test::PointerScreenTest;
using pointer_test::pointerShows;
using pointer_test::RedrawProbe;

// As around a DOS shell: the driver is reset, which gives it back its own
// arrow, and the pointer returns where the fixture put it.
void resetDriver() {
    THWMouse::suspend();
    THWMouse::resume();
    machine::mouseInput(200, 150, 0);
}

TEST(PointerShapeTable, MasksAreLaidOutAsTheDriverReadsThem) {
    // A few rows as the driver documents them: bit 15 is the leftmost pixel,
    // so a picture drawn the wrong way round shows here.
    struct Row {
        int shape, row;
        uint16_t screen, cursor;
    };
    const Row rows[] = {
        {0, 0, 0x3FFF, 0x0000},  {0, 1, 0x1FFF, 0x4000},  {0, 10, 0x000F, 0x7E00},
        {6, 1, 0xFFF8, 0x0002},  {8, 1, 0x00FF, 0x7E00},  {11, 7, 0x8001, 0x3FFC},
        {12, 6, 0xFFFF, 0xF8F8}, {14, 1, 0x803F, 0x3F80}, {17, 1, 0xFC3F, 0x0180},
        {0, 13, 0x787F, 0x0300}, {6, 13, 0xFE1E, 0x00C0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "shape " << r.shape << " row " << r.row);
        EXPECT_EQ(shapeTable[r.shape].screenMask[r.row], r.screen);
        EXPECT_EQ(shapeTable[r.shape].cursorMask[r.row], r.cursor);
    }
    // The two four-way crosses only invert: all-ones screen masks.
    for (int shape : {12, 13})
        for (uint16_t word : shapeTable[shape].screenMask) EXPECT_EQ(word, 0xFFFF) << "shape " << shape;
}

// Shapes that point the other way are each other's mirror pictures, hot
// spots included; a slip in one of them breaks the pair.
TEST(PointerShapeTable, MirroredPairsMatch) {
    struct Pair {
        int left, right, width;  // picture columns 0..width-1 mirrored
    };
    for (const Pair& p : {Pair{0, 6, 16}, Pair{5, 7, 16}, Pair{8, 9, 12}}) {
        SCOPED_TRACE(testing::Message() << shapeNames[p.left] << " / " << shapeNames[p.right]);
        const TPointerShape& a = shapeTable[p.left];
        const TPointerShape& b = shapeTable[p.right];
        EXPECT_EQ(b.hotX, p.width - 1 - a.hotX);
        EXPECT_EQ(b.hotY, a.hotY);
        for (int row = 0; row < 16; ++row)
            for (int x = 0; x < 16; ++x) {
                const int mx = x < p.width ? p.width - 1 - x : x;
                ASSERT_EQ(pointer_test::maskBit(a.screenMask[row], x), pointer_test::maskBit(b.screenMask[row], mx))
                    << "screen mask row " << row << " column " << x;
                ASSERT_EQ(pointer_test::maskBit(a.cursorMask[row], x), pointer_test::maskBit(b.cursorMask[row], mx))
                    << "cursor mask row " << row << " column " << x;
            }
    }
}

TEST(PointerShapeTable, GetShapeCopiesOnlyTableEntries) {
    TPointerShape dest;
    std::memset(&dest, 0x5A, sizeof dest);
    const TPointerShape untouched = dest;
    for (int index : {-1, 18, 1000}) {
        getShape(index, dest);
        EXPECT_EQ(dest, untouched) << "index " << index;
    }
    getShape(17, dest);
    EXPECT_EQ(std::memcmp(&dest, &shapeTable[17], sizeof dest), 0);
}

TEST(PointerShapeRecord, SameMasksWithAnotherHotSpotAreAnotherShape) {
    TPointerShape moved = shapeTable[3];
    EXPECT_EQ(moved, shapeTable[3]);
    moved.hotX = 5;
    EXPECT_NE(moved, shapeTable[3]);
}

// Every table shape on three backgrounds: the patterned one tells all four
// kinds of pixel apart, black and white show the inverting crosses as white
// and black.
TEST_F(PointerScreenTest, EveryTableShapeReachesTheDriverAsDrawn) {
    const struct {
        const char* name;
        uint8_t colour;  // 16: the neighbour pattern of the fixture
    } backgrounds[] = {{"pattern", 16}, {"black", 0}, {"white", 15}};
    for (const auto& background : backgrounds) {
        if (background.colour < 16) fillBackground([&](int, int) { return background.colour; });
        for (int index = 0; index < shapeCount; ++index) {
            selectShape(index);
            EXPECT_TRUE(pointerShows(index)) << background.name << " background, shape " << shapeNames[index];
        }
    }
}

TEST_F(PointerScreenTest, IndexOutsideTheTableChangesNothing) {
    selectShape(3);
    for (int index : {-1, 18}) {
        RedrawProbe probe(shapeTable[3]);
        selectShape(index);
        EXPECT_FALSE(probe.redrawn()) << "index " << index << " called the driver";
        EXPECT_TRUE(pointerShows(3));
    }
    // The shape is still 3: a driver reset brings back the driver's own
    // arrow, and a resend then shows 3 again.
    resetDriver();
    ASSERT_FALSE(pointerShows(3));
    resendShape();
    EXPECT_TRUE(pointerShows(3));
}

TEST_F(PointerScreenTest, SelectingTheShownShapeAgainCallsTheDriverAgain) {
    selectShape(5);
    RedrawProbe byIndex(shapeTable[5]);
    selectShape(5);
    EXPECT_TRUE(byIndex.redrawn());
    RedrawProbe byRecord(shapeTable[5]);
    selectShape(shapeTable[5]);
    EXPECT_TRUE(byRecord.redrawn());
    EXPECT_TRUE(pointerShows(5));
}

TEST_F(PointerScreenTest, ARecordOutsideTheTableIsShownAsGiven) {
    TPointerShape box{};
    box.hotX = 3;
    box.hotY = 12;
    for (int row = 0; row < 16; ++row) {
        box.screenMask[row] = row < 8 ? 0x00FF : 0xFFFF;                 // left half of the top: opaque
        box.cursorMask[row] = static_cast<uint16_t>(0xA5C3 ^ row * 0x1111);  // white, black and inverted
    }
    selectShape(box);
    EXPECT_TRUE(pointerShows(box));
}

TEST_F(PointerScreenTest, NestedSaversRestoreInReverseOrder) {
    selectShape(5);
    {
        TPointerSaver wait(14);
        EXPECT_TRUE(pointerShows(14));
        {
            TPointerSaver resize(shapeTable[8]);
            EXPECT_TRUE(pointerShows(8));
        }
        EXPECT_TRUE(pointerShows(14));
        {
            TPointerSaver refused(18);  // keeps the current shape, and puts it back
            EXPECT_TRUE(pointerShows(14));
        }
        EXPECT_TRUE(pointerShows(14));
    }
    EXPECT_TRUE(pointerShows(5));
}

// As at exit, or when the heap had no 64 bytes at start-up: selections are
// remembered but not sent; once there is a buffer again the next resend
// shows the shape last selected.
TEST_F(PointerScreenTest, WithoutTheMaskBufferSelectionsAreOnlyRemembered) {
    selectShape(3);
    releaseShapeBuffer();
    RedrawProbe probe(shapeTable[3]);
    selectShape(16);
    resendShape();
    EXPECT_FALSE(probe.redrawn());
    EXPECT_TRUE(pointerShows(3));
    {
        TPointerSaver saver(10);
    }
    EXPECT_EQ(currentPointerShape(), shapeTable[16]);

    allocateShapeBuffer();
    EXPECT_TRUE(pointerShows(3)) << "allocating sends nothing";
    resendShape();
    EXPECT_TRUE(pointerShows(16));
}

// No driver at first: selections are kept, and the driver that comes with a
// later resume of the mouse layer gets the shape from the next resend.
TEST(PointerWithoutDriver, ShapeReachesADriverFoundLater) {
    machine::Settings noMouse;
    noMouse.mouse = false;
    std::string error;
    ASSERT_TRUE(machine::reset(noMouse, &error)) << error;
    THWMouse::resume();
    ASSERT_FALSE(THWMouse::present());
    ASSERT_EQ(enterGraphics(0, 0), graphicsEntered);
    selectShape(13);
    resendShape();  // no driver: no call
    leaveGraphicsToText();

    display_test::resetMachine();
    THWMouse::resume();
    ASSERT_EQ(enterGraphics(0, 0), graphicsEntered);
    machine::mouseInput(300, 200, 0);
    ASSERT_FALSE(pointerShows(13)) << "a reset driver shows its own arrow";
    resendShape();
    EXPECT_TRUE(pointerShows(13));
    leaveGraphicsToText();
    THWMouse::suspend();
}

}  // namespace
