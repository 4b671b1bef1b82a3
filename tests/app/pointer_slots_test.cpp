// The application's four pointer shapes: filled at construction, changed by
// the set operations, and given to the driver again by every mode switch.
#include <memory>

#include "app/graph_app.h"
#include "display/graphics_state.h"
#include "tests/app/app_fixture.h"
#include "tests/mouse/pointer_pixels.h"

namespace {

using pointer_test::pointerShows;
using pointer_test::RedrawProbe;

struct AppDeleter {
    void operator()(TGraphApp* app) const { delete app; }
};
using AppPtr = std::unique_ptr<TGraphApp, AppDeleter>;

class PointerSlotsTest : public apptest::MachineTest {
protected:
    AppPtr makeGraphicsApp() {
        AppPtr app(new TGraphApp(smGraphics, nullptr));
        EXPECT_EQ(graphicsMode, 1);
        pointToDesktop();
        return app;
    }
    // Somewhere on the desktop, clear of the screen's edges.
    static void pointToDesktop() { machine::mouseInput(300, 200, 0); }
};

TEST_F(PointerSlotsTest, ConstructorFillsTheSlotsAndLeavesTheCurrentPointer) {
    TGraphApp::setPointerShape(2);
    TGraphApp::setWaitShape(15);
    selectShape(7);  // before the mode is set: the mode switch shows it
    auto app = makeGraphicsApp();
    EXPECT_EQ(TGraphApp::pointerShape, shapeTable[0]);
    EXPECT_EQ(TGraphApp::waitShape, shapeTable[14]);
    EXPECT_EQ(TGraphApp::moveShape, shapeTable[10]);
    EXPECT_EQ(TGraphApp::resizeShape, shapeTable[8]);
    EXPECT_TRUE(pointerShows(7));
}

TEST_F(PointerSlotsTest, NormalPointerIsShownAtOnceEvenWhenTheIndexIsRefused) {
    auto app = makeGraphicsApp();
    TGraphApp::setPointerShape(3);
    EXPECT_EQ(TGraphApp::pointerShape, shapeTable[3]);
    EXPECT_TRUE(pointerShows(3));

    for (int refused : {18, -1}) {
        selectShape(5);
        TGraphApp::setPointerShape(refused);
        EXPECT_EQ(TGraphApp::pointerShape, shapeTable[3]) << "index " << refused;
        EXPECT_TRUE(pointerShows(3)) << "index " << refused;
    }

    TPointerShape moved = shapeTable[6];
    moved.hotX = 8;
    TGraphApp::setPointerShape(moved);
    EXPECT_EQ(TGraphApp::pointerShape, moved);
    EXPECT_TRUE(pointerShows(moved));
}

TEST_F(PointerSlotsTest, OtherSlotsChangeWithoutShowing) {
    auto app = makeGraphicsApp();
    TGraphApp::setPointerShape(4);
    RedrawProbe probe(shapeTable[4]);

    TGraphApp::setWaitShape(15);
    TGraphApp::setMoveShape(12);
    TGraphApp::setResizeShape(shapeTable[13]);
    EXPECT_EQ(TGraphApp::waitShape, shapeTable[15]);
    EXPECT_EQ(TGraphApp::moveShape, shapeTable[12]);
    EXPECT_EQ(TGraphApp::resizeShape, shapeTable[13]);

    TGraphApp::setWaitShape(18);
    TGraphApp::setMoveShape(-1);
    TGraphApp::setResizeShape(100);
    EXPECT_EQ(TGraphApp::waitShape, shapeTable[15]);
    EXPECT_EQ(TGraphApp::moveShape, shapeTable[12]);
    EXPECT_EQ(TGraphApp::resizeShape, shapeTable[13]);

    TGraphApp::setWaitShape(shapeTable[16]);
    TGraphApp::setMoveShape(11);
    TGraphApp::setResizeShape(9);
    EXPECT_EQ(TGraphApp::waitShape, shapeTable[16]);
    EXPECT_EQ(TGraphApp::moveShape, shapeTable[11]);
    EXPECT_EQ(TGraphApp::resizeShape, shapeTable[9]);

    EXPECT_FALSE(probe.redrawn()) << "the driver was called";
    EXPECT_TRUE(pointerShows(4));
}

// Leaving for text mode and coming back keeps the shape; so does a DOS
// shell, whose resume resets the driver to its own arrow.
TEST_F(PointerSlotsTest, PointerShapeOutlastsModeSwitchesAndTheShell) {
    auto app = makeGraphicsApp();
    TGraphApp::setPointerShape(16);

    app->setScreenMode(smCO80);
    app->setScreenMode(smGraphics);
    pointToDesktop();
    EXPECT_TRUE(pointerShows(16));

    app->suspend();
    app->resume();
    ASSERT_EQ(graphicsMode, 1);
    pointToDesktop();
    EXPECT_TRUE(pointerShows(16));
}

}  // namespace
