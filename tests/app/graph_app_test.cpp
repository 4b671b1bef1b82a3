#include "app/graph_app.h"

#include <cstring>
#include <memory>

#include "display/graphics_cursor.h"
#include "display/graphics_state.h"
#include "machine/mouse_driver.h"
#include "tests/app/app_fixture.h"
#include "tests/display/screen_against_shadow.h"

namespace {

using apptest::MachineTest;

struct AppDeleter {
    void operator()(TGraphApp* app) const { delete app; }
};
using AppPtr = std::unique_ptr<TGraphApp, AppDeleter>;

class GraphAppTest : public MachineTest {
protected:
    AppPtr makeApp(ushort mode, const char* path = nullptr) { return AppPtr(new TGraphApp(mode, path)); }

    // The application and its three parts span the whole screen grid.
    static void expectLaidOutFor(TGraphApp& app, int width, int height) {
        EXPECT_EQ(TScreen::screenWidth, width);
        EXPECT_EQ(TScreen::screenHeight, height);
        EXPECT_EQ(app.size.x, width);
        EXPECT_EQ(app.size.y, height);
        EXPECT_EQ(TProgram::menuBar->origin.y, 0);
        EXPECT_EQ(TProgram::statusLine->origin.y, height - 1);
        EXPECT_EQ(TProgram::deskTop->size.y, height - 2);
    }

    // The driver clamps the pointer to its range: push it to the frame's
    // far corner and read where it stopped.
    static machine::MouseDriverState pointerAtFarCorner() {
        machine::mouseInput(10000, 10000, 0);
        return machine::mouseDriverState();
    }
};

struct ModeCase {
    ushort code;
    bool graphics;
    ushort screenModeAfter;
    int width, height, cellHeight;
};

TEST_F(GraphAppTest, EveryModeCodeOfTheTableOnAVga) {
    const ModeCase cases[] = {
        {smCO80, false, smCO80, 80, 25, 8},
        {smBW80, false, smBW80, 80, 25, 8},
        // Not a code of the table: the 8x8-font bit over colour text is
        // plain 80 x 25 colour text, and so is anything unknown.
        {0x0103, false, smCO80, 80, 25, 8},
        {0x1234, false, smCO80, 80, 25, 8},
        {smEGALo, true, smEGALo, 80, 25, 8},
        {smEGAHi, true, smEGAHi, 80, 25, 14},
        {smVGALo, true, smVGALo, 80, 25, 8},
        {smVGAMed, true, smVGAMed, 80, 25, 14},
        {smVGAHi, true, smVGAHi, 80, 30, 16},
        {smGraphics, true, smGraphics, 80, 30, 16},
    };
    auto app = makeApp(smCO80);
    // Alternate with the other kind so each case really switches.
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode code " << std::hex << c.code);
        app->setScreenMode(c.graphics ? smCO80 : smGraphics);
        app->setScreenMode(c.code);
        EXPECT_EQ(graphicsMode, c.graphics ? 1 : 0);
        EXPECT_EQ(TScreen::screenMode, c.screenModeAfter);
        EXPECT_EQ(app->activeMode, c.screenModeAfter);
        EXPECT_EQ(charHeight, c.cellHeight);
        expectLaidOutFor(*app, c.width, c.height);
    }
    EXPECT_TRUE(host.screensAtIdle.empty()) << "no message box expected";
}

TEST_F(GraphAppTest, FontOnlyCodeIsTheFrameworksOwnTextMode) {
    auto app = makeApp(smGraphics);
    app->setScreenMode(smFont8x8);
    EXPECT_EQ(graphicsMode, 0);
    EXPECT_EQ(app->activeMode, TScreen::screenMode);
    EXPECT_EQ(app->size.y, TScreen::screenHeight);
    EXPECT_EQ(charHeight, 8);
}

TEST_F(GraphAppTest, MouseRangeFollowsTheCellGrid) {
    auto app = makeApp(smGraphics);
    machine::MouseDriverState p = pointerAtFarCorner();
    EXPECT_EQ(p.x, 632);
    EXPECT_EQ(p.y, 464);
    EXPECT_EQ(p.hideCounter, 0) << "pointer shown again after the switch";

    app->setScreenMode(smCO80);
    p = pointerAtFarCorner();
    EXPECT_EQ(p.x, 79 * 8);
    EXPECT_EQ(p.y, 24 * 8);
    EXPECT_EQ(p.hideCounter, 0);
}

// A mode switch moves the pointer without an interrupt (the driver clamps
// it into the new range).  The queue's idea of the pointer's cell, which the
// line writer's hide test uses, must follow; a stale cell lets text land on
// the pointer unhidden and the driver later restores what was under it.
TEST_F(GraphAppTest, PointerCellIsKnownAfterAModeSwitch) {
    auto app = makeApp(smGraphics);
    machine::mouseInput(320, 470, 0);  // status-line row of the 30-row grid
    MouseEventType driver{};
    app->setScreenMode(smCO80);
    THWMouse::getEvent(driver);
    EXPECT_EQ(driver.where, (TPoint{40, 24}));
    EXPECT_EQ(TEventQueue::curMouse.where, driver.where);

    app->setScreenMode(smGraphics);
    THWMouse::getEvent(driver);
    EXPECT_EQ(TEventQueue::curMouse.where, driver.where);
}

TEST_F(GraphAppTest, WindowsKeepTheirPlacesAcrossSwitches) {
    auto app = makeApp(smCO80);
    TWindow* w = new TWindow(TRect(10, 4, 50, 16), "Kept", wnNoNumber);
    TProgram::deskTop->insert(w);
    const TPoint origin = w->origin, size = w->size;

    // Windows grow with the desktop (the framework's relative grow mode)...
    app->setScreenMode(smGraphics);
    EXPECT_EQ(TProgram::deskTop->size.y, 28);
    EXPECT_EQ(w->owner, TProgram::deskTop);
    EXPECT_EQ(w->origin.x, origin.x);
    EXPECT_EQ(w->size.x, size.x);

    // ...and are back where they were after the way back.
    app->setScreenMode(smCO80);
    app->setScreenMode(smGraphics);
    app->setScreenMode(smCO80);
    EXPECT_EQ(TProgram::deskTop->size.y, 23);
    EXPECT_TRUE(w->origin == origin) << w->origin.x << "," << w->origin.y;
    EXPECT_TRUE(w->size == size) << w->size.x << "," << w->size.y;
}

TEST_F(GraphAppTest, CgaAdapterFallsBackToThePreviousTextMode) {
    machine::Settings cga;
    cga.adapter = machine::Adapter::CGA;
    resetMachine(cga);
    auto app = makeApp(smCO80);

    app->setScreenMode(smGraphics);
    EXPECT_EQ(graphicsMode, 0);
    EXPECT_EQ(TScreen::screenMode, smCO80);
    EXPECT_EQ(app->activeMode, smCO80);
    expectLaidOutFor(*app, 80, 25);
    machine::MouseDriverState p = pointerAtFarCorner();
    EXPECT_EQ(p.x, 79 * 8);
    EXPECT_EQ(p.y, 24 * 8);
    EXPECT_EQ(p.hideCounter, 0);
    ASSERT_FALSE(host.screensAtIdle.empty()) << "a message box should have waited for input";
    EXPECT_NE(host.screensAtIdle.front().find("Not VGA standard mode"), std::string::npos)
        << host.screensAtIdle.front();
}

TEST_F(GraphAppTest, BgiPathIsTheApplicationsOwnCopy) {
    char path[] = "/some/bgi";
    auto app = makeApp(smCO80, path);
    ASSERT_NE(bgiPath, nullptr);
    EXPECT_NE(bgiPath, path);
    std::strcpy(path, "changed!!");
    EXPECT_STREQ(bgiPath, "/some/bgi");
    app.reset();
    EXPECT_EQ(bgiPath, nullptr);

    app = makeApp(smCO80, nullptr);
    EXPECT_EQ(bgiPath, nullptr);
}

TEST_F(GraphAppTest, SuspendLeavesGraphicsAndResumeReturnsToIt) {
    auto app = makeApp(smGraphics);
    app->suspend();
    EXPECT_EQ(graphicsMode, 0);
    EXPECT_EQ(biosVideoMode(), 3);
    EXPECT_EQ(app->activeMode, smGraphics);

    app->resume();
    EXPECT_EQ(graphicsMode, 1);
    EXPECT_EQ(biosVideoMode(), 0x12);
    EXPECT_NE(shadowCells, nullptr);
    expectLaidOutFor(*app, 80, 30);
}

TEST_F(GraphAppTest, SuspendFromAnotherTextModeUsesModeThreeOnlyMeanwhile) {
    auto app = makeApp(smBW80);
    ASSERT_EQ(biosVideoMode(), 2);
    app->suspend();
    EXPECT_EQ(biosVideoMode(), 3);
    app->resume();
    EXPECT_EQ(biosVideoMode(), 2);
    EXPECT_EQ(TScreen::screenMode, smBW80);
    EXPECT_EQ(app->activeMode, smBW80);
}

TEST_F(GraphAppTest, MonochromeAdapterStaysInModeSevenWhenGraphicsFails) {
    machine::Settings mono;
    mono.adapter = machine::Adapter::Mono;
    resetMachine(mono);
    auto app = makeApp(smMono);
    ASSERT_EQ(TScreen::screenMode, smMono);

    app->setScreenMode(smGraphics);
    EXPECT_EQ(graphicsMode, 0);
    EXPECT_EQ(TScreen::screenMode, smMono);
    EXPECT_EQ(app->activeMode, smMono);
    EXPECT_EQ(biosVideoMode(), 7);
    expectLaidOutFor(*app, 80, 25);
    EXPECT_FALSE(host.screensAtIdle.empty()) << "the failure is reported in a message box";
}

// The cursor glyph last drawn in the 480-line mode is erased, the first
// time the cursor shows again after a switch to the 350-line mode, at the
// new cell height.  The old pixels lie two rows further down, in cells the
// shadow buffer believes are right: a cell put there would stay.
TEST_F(GraphAppTest, CursorCellIsPutBackAtTheNewCellHeight) {
    auto app = makeApp(smGraphics);
    auto* window = new TWindow(TRect(10, 17, 40, 22), "Entry", wnNoNumber);
    window->growMode = 0;
    auto* input = new TInputLine(TRect(2, 2, 20, 3), 30);
    window->insert(input);
    TProgram::deskTop->insert(window);
    char text[30] = "abc";
    input->setData(text);
    const TPoint cursorCell = input->makeGlobal(input->cursor);
    ASSERT_EQ(cursorCell.y, 20);
    ASSERT_EQ(cursorDrawnRow, 20);
    ASSERT_EQ(display_test::screenAgainstShadow(cursorCell, normalCursorGlyph), "");

    input->hideCursor();
    app->setScreenMode(smVGAMed);
    ASSERT_EQ(charHeight, 14);
    ASSERT_EQ(input->makeGlobal(input->cursor), cursorCell);
    ASSERT_EQ(display_test::screenAgainstShadow({}, -1), "");

    input->showCursor();
    EXPECT_EQ(cursorDrawnRow, 20);
    EXPECT_EQ(display_test::screenAgainstShadow(cursorCell, normalCursorGlyph), "");
}

TEST_F(GraphAppTest, DestructorAlwaysLeavesGraphicsMode) {
    auto app = makeApp(smGraphics);
    ASSERT_EQ(graphicsMode, 1);
    app.reset();
    EXPECT_EQ(graphicsMode, 0);
    EXPECT_EQ(shadowCells, nullptr);
    EXPECT_EQ(biosVideoMode(), 3);
}

}  // namespace
