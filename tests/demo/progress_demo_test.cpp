// The wait demonstration run through its entry point on virtual time: one
// timer tick per idle poll, a script acting at chosen values of the bar.
#include <functional>
#include <map>
#include <vector>

#include "demo/progress_demo.h"
#include "host/png_file.h"
#include "machine/keyboard.h"
#include "machine/timer.h"
#include "tests/demo/graphic_window_fixture.h"
#include "tests/mouse/pointer_pixels.h"

namespace {

using pointer_test::pointerShows;

constexpr uint16_t kAltX = 0x2D00, kAltF3 = 0x6A00;

// Moves time on by one tick at every idle poll; `act` runs first, with the
// dialog on the desktop (null once it is gone).
class TickingHost : public machine::Host {
public:
    void poll(bool idle) override {
        if (!idle) return;
        if (act) act();
        machine::advanceTicks(1);
        ++polls;
    }
    void keepAlive() override {}
    bool quitRequested() const override { return false; }

    std::function<void()> act;
    int polls = 0;
};

class ProgressDemoTest : public demotest::GraphicWindowTest {
protected:
    void SetUp() override {
        GraphicWindowTest::SetUp();
        machine::setHost(&ticking);
        make();
        ASSERT_EQ(graphicsMode, 1);
    }

    TWaitDialog* dialog() const { return dynamic_cast<TWaitDialog*>(app->deskTop->first()); }

    // Runs the demonstration; `atValue[v]` runs once at the first idle poll
    // after the bar shows v (0: before the first step is over).
    unsigned long run(std::map<unsigned long, std::function<void()>> atValue) {
        ticking.act = [&]() {
            TWaitDialog* d = dialog();
            ASSERT_NE(d, nullptr) << "idle poll without the dialog";
            const unsigned long v = d->bar->current;
            EXPECT_GE(v, last) << "the bar went back";
            EXPECT_LE(v, last + 1) << "the bar skipped a value";
            last = v;
            auto it = atValue.find(v);
            if (it == atValue.end()) return;
            auto action = std::move(it->second);
            atValue.erase(it);
            action();
        };
        const unsigned long reached = runProgressDemo(*app);
        ticking.act = nullptr;
        EXPECT_TRUE(atValue.empty()) << "the bar never showed " << atValue.begin()->first;
        EXPECT_EQ(dialog(), nullptr) << "the dialog outlived the demonstration";
        return reached;
    }

    // Screen pixel at the centre of the Cancel button.
    TPoint cancelCentre() const {
        const TRect r = dialog()->cancelButton->getBounds();
        const TPoint o = dialog()->origin;
        const TPoint d = app->deskTop->origin;
        return TPoint{short((d.x + o.x + (r.a.x + r.b.x) / 2) * charWidth + 4),
                      short((d.y + o.y + r.a.y) * charHeight + charHeight / 2)};
    }

    TickingHost ticking;
    unsigned long last = 0;
};

TEST_F(ProgressDemoTest, RunsToTheEndInStepsOfAtLeast200msUnderTheWaitPointer) {
    selectShape(5);
    const uint32_t start = machine::ticks();
    int waitChecks = 0;
    std::map<unsigned long, std::function<void()>> script;
    for (unsigned long v : {0ul, 1ul, 50ul, 99ul})
        script[v] = [&]() {
            EXPECT_TRUE(pointerShows(TGraphApp::waitShape));
            ++waitChecks;
        };
    script[50] = [&, check = script[50]]() {
        check();
        machine::Frame frame;
        machine::renderFrame(frame);
        std::string error;
        EXPECT_TRUE(host::writePng("progress_demo.png", frame, &error)) << error;
    };
    EXPECT_EQ(run(std::move(script)), 100u);
    EXPECT_EQ(waitChecks, 4);
    // 200 ms is more than three ticks of 54.9 ms and less than four.
    const uint32_t elapsed = machine::ticks() - start;
    EXPECT_GE(elapsed, 400u);
    EXPECT_LE(elapsed, 404u);
    EXPECT_TRUE(pointerShows(5)) << "the pointer from before is back";
}

// Each cancelling way stops before the current step's value is shown, and
// the command is consumed: nothing is left for the program's own loop.
TEST_F(ProgressDemoTest, CancelStopsAtOnceAndConsumesTheCommand) {
    struct Way {
        const char* name;
        std::function<void()> press;
    };
    const Way ways[] = {
        {"Esc", [] { machine::pushKey(apptest::kEsc); }},
        {"Alt-X", [] { machine::pushKey(kAltX); }},
        {"Alt-F3", [] { machine::pushKey(kAltF3); }},
        {"C", [] { machine::pushKey(0x2E63); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        selectShape(3);
        last = 0;
        EXPECT_EQ(run({{30, way.press}}), 30u);
        EXPECT_TRUE(pointerShows(3));
        TEvent event;
        app->getEvent(event);
        EXPECT_EQ(event.what, evNothing);
    }
}

TEST_F(ProgressDemoTest, ClickingCancelStopsIt) {
    TPoint at{};
    bool released = false;
    EXPECT_EQ(run({{12,
                    [&] {
                        at = cancelCentre();
                        machine::mouseInput(at.x, at.y, 1);
                        // The button follows the mouse in its own loop: release at its next poll.
                        ticking.act = [&] {
                            released = true;
                            machine::mouseInput(at.x, at.y, 0);
                            ticking.act = nullptr;
                        };
                    }}}),
              12u);
    EXPECT_TRUE(released);
}

TEST_F(ProgressDemoTest, AnimationsGoOnStepping) {
    struct Counter : TAnimated {
        void step() override { ++steps; }
        int steps = 0;
    } counter;
    ASSERT_TRUE(app->addAnimated(&counter));
    const uint32_t start = machine::ticks();
    EXPECT_EQ(run({}), 100u);
    app->removeAnimated(&counter);
    // One pass per clock change: about one per tick.
    EXPECT_GE(counter.steps, int(machine::ticks() - start) - 1);
}

TEST_F(ProgressDemoTest, OverTheCancelButtonThePointerIsTheNormalOne) {
    selectShape(6);
    TPoint at{};
    EXPECT_EQ(run({{5, [&] { at = cancelCentre(); machine::mouseInput(at.x, at.y, 0); }},
                   {6, [&] { EXPECT_TRUE(pointerShows(TGraphApp::pointerShape)) << "on the button"; }},
                   {7, [&] { machine::mouseInput(at.x, at.y - 3 * charHeight, 0); }},
                   {8, [&] {
                        EXPECT_TRUE(pointerShows(TGraphApp::waitShape)) << "off the button";
                        machine::mouseInput(at.x, at.y, 0);
                    }},
                   {9, [&] { EXPECT_TRUE(pointerShows(TGraphApp::pointerShape)) << "back on the button"; }}}),
              100u);
    EXPECT_TRUE(pointerShows(6)) << "after the demonstration, with the mouse where the button was";
    EXPECT_TRUE(TGraphApp::waitShape == shapeTable[14] && TGraphApp::pointerShape == shapeTable[0])
        << "the application's slots are not changed";
}

// A keyboard move (Ctrl+F5) drops mouse moves: the pointer must not keep
// the Cancel button's normal shape after the mouse left it meanwhile.
TEST_F(ProgressDemoTest, KeyboardMoveLeavesNoNormalPointerOffTheButton) {
    constexpr uint16_t kCtrlF5 = 0x6200, kEnter = 0x1C0D;
    TPoint at{};
    std::vector<std::function<void()>> steps = {
        [&] { at = cancelCentre(); machine::mouseInput(at.x, at.y, 0); },
        [&] { EXPECT_TRUE(pointerShows(TGraphApp::pointerShape)) << "on the button"; },
        [&] { machine::pushKey(kCtrlF5); },
        [&] {
            ASSERT_NE(dialog(), nullptr);
            EXPECT_TRUE(dialog()->state & sfDragging);
            EXPECT_TRUE(pointerShows(TGraphApp::waitShape)) << "during the move";
            machine::mouseInput(at.x, at.y - 3 * charHeight, 0);
        },
        [&] { machine::pushKey(kEnter); },
        [&] {
            ASSERT_NE(dialog(), nullptr);
            EXPECT_FALSE(dialog()->state & sfDragging);
            EXPECT_TRUE(pointerShows(TGraphApp::waitShape)) << "after the move, off the button";
            machine::pushKey(apptest::kEsc);
        },
    };
    size_t next = 0;
    ticking.act = [&] {
        if (next < steps.size()) steps[next++]();
    };
    EXPECT_LT(runProgressDemo(*app), 100u);
    ticking.act = nullptr;
    EXPECT_EQ(next, steps.size());
}

}  // namespace
