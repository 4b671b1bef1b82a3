// The application's move and resize slots are what a window drag with the
// mouse shows: set through TGraphApp, seen on the screen while the button
// is held, the normal pointer back after the release.
#include <deque>
#include <functional>
#include <memory>

#include "app/graph_app.h"
#include "display/graphics_state.h"
#include "machine/machine.h"
#include "mouse/drag_shapes.h"
#include "tests/app/app_fixture.h"
#include "tests/mouse/pointer_pixels.h"

namespace {

using pointer_test::pointerShows;

// Performs one scripted step at an idle poll once the program has taken
// the mouse change before it.
class StepHost : public machine::Host {
public:
    void poll(bool idle) override {
        const bool mousePending = TEventQueue::eventCount > 0 ||
                                  TEventQueue::curMouse.where != TEventQueue::lastMouse.where ||
                                  TEventQueue::curMouse.buttons != TEventQueue::lastMouse.buttons;
        if (!idle || steps.empty() || mousePending) return;
        auto step = std::move(steps.front());
        steps.pop_front();
        step();
    }
    void keepAlive() override {}
    bool quitRequested() const override { return false; }

    std::deque<std::function<void()>> steps;
};

struct AppDeleter {
    void operator()(TGraphApp* app) const { delete app; }
};

class DragPointerTest : public apptest::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        machine::setHost(&stepHost);
        app.reset(new TGraphApp(smGraphics, nullptr));
        ASSERT_EQ(graphicsMode, 1);
        // Screen cells (10, 6)-(40, 16).
        window = new TWindow(TRect(10, 5, 40, 15), "Drag", 1);
        app->deskTop->insert(window);
    }
    void TearDown() override {
        app.reset();
        MachineTest::TearDown();
    }

    // The mouse to the middle of screen cell (col, row), these buttons held.
    void mouse(int col, int row, uint8_t buttons) {
        stepHost.steps.push_back([=] { machine::mouseInput(col * 8 + 4, row * charHeight + charHeight / 2, buttons); });
    }
    void then(std::function<void()> check) { stepHost.steps.push_back(std::move(check)); }

    void run() {
        for (int guard = 0; guard < 10000 && !stepHost.steps.empty(); ++guard) {
            TEvent event{};
            app->getEvent(event);
            if (event.what != evNothing) app->handleEvent(event);
        }
        for (int settle = 0; settle < 10; ++settle) {  // the release's own events
            TEvent event{};
            app->getEvent(event);
            if (event.what != evNothing) app->handleEvent(event);
        }
        EXPECT_TRUE(stepHost.steps.empty()) << "the script did not run through";
    }

    StepHost stepHost;
    std::unique_ptr<TGraphApp, AppDeleter> app;
    TWindow* window = nullptr;
};

TEST_F(DragPointerTest, TheSlotsAreTheDragsPointers) {
    EXPECT_EQ(&TGraphApp::moveShape, &dragMoveShape);
    EXPECT_EQ(&TGraphApp::resizeShape, &dragResizeShape);
}

TEST_F(DragPointerTest, MoveShowsTheMoveSlotAndThenTheNormalPointer) {
    TGraphApp::setMoveShape(12);
    TGraphApp::setPointerShape(0);
    mouse(20, 6, 1);  // the title bar
    mouse(24, 9, 1);
    then([] { EXPECT_TRUE(pointerShows(12)) << "\"+ 1\" while the window is moved"; });
    mouse(24, 9, 0);
    run();
    EXPECT_EQ(window->origin, makePoint(14, 8));
    EXPECT_TRUE(pointerShows(0));
}

TEST_F(DragPointerTest, ResizeShowsTheResizeSlotAndThenTheNormalPointer) {
    TGraphApp::setResizeShape(9);
    TGraphApp::setPointerShape(5);
    mouse(39, 15, 1);  // the lower-right corner
    mouse(45, 20, 1);
    then([] { EXPECT_TRUE(pointerShows(9)); });
    mouse(45, 20, 0);
    run();
    EXPECT_EQ(window->size, makePoint(36, 15));
    EXPECT_TRUE(pointerShows(5));
}

}  // namespace
