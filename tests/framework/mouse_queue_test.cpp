// The mouse layer over the machine's driver: cell conversion, the ring of
// button changes filled at interrupt time, double clicks, auto-repeat,
// suspend and resume, and running without a mouse.
#include "tests/framework/fixture.h"

#include "machine/mouse_driver.h"
#include "machine/timer.h"

namespace {

using namespace tvtest;

// Feeds raw mouse states into the simulated machine and checks what the event queue makes of them.
// Two sides meet here: input() acts as the hardware and changes curMouse and the ring at once,
// while poll() plays the event loop and takes at most one event per call. The fixture builds the
// mouse, screen and queue objects by hand, with no application around them, so a test sees only
// mouse events and decides itself when the clock moves. NoMouseTest instead starts a whole
// application on a machine configured without a mouse.
class MouseQueueTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        mouse = std::make_unique<TMouse>();
        screen = std::make_unique<TScreen>();
        queue = std::make_unique<TEventQueue>();
    }
    void TearDown() override {
        // Teardown runs opposite to construction. The explicit resets matter because the members
        // would otherwise live until the fixture's destructor, which runs after
        // FrameworkTest::TearDown().
        queue.reset();
        screen.reset();
        mouse.reset();
        FrameworkTest::TearDown();
    }
    // The host reports frame pixels; text mode 3 on a VGA has 16-row cells.
    static void input(int col, int row, uchar buttons) {
        // Aims at the middle of the cell: column 10, row 5 becomes pixel (84, 88).
        machine::mouseInput(col * 8 + 4, row * 16 + 8, buttons);
    }
    static TEvent poll() {
        TEvent e{};
        TEventQueue::getMouseEvent(e);
        return e;
    }

    std::unique_ptr<TMouse> mouse;
    std::unique_ptr<TScreen> screen;
    std::unique_ptr<TEventQueue> queue;
};

TEST_F(MouseQueueTest, DriverPositionsBecomeCellsEightUnitsEach) {
    ASSERT_NE(THWMouse::mousePresent, 0);
    struct Case {
        int col, row;
    } cases[] = {{0, 0}, {1, 1}, {79, 24}, {40, 12}};
    for (auto c : cases) {
        input(c.col, c.row, 0);
        MouseEventType me{};
        THWMouse::getEvent(me);
        EXPECT_EQ(me.where, makePoint(c.col, c.row));
        EXPECT_EQ(TEventQueue::curMouse.where, makePoint(c.col, c.row));
    }
    // The range ends at the last cell: beyond it the driver clamps.
    machine::mouseInput(2000, 2000, 0);
    // Clamping gives column 79 and row 24; in driver units of eight per cell on both axes that is
    // x = 632 and y = 192.
    EXPECT_EQ(TEventQueue::curMouse.where, makePoint(79, 24));
    EXPECT_EQ(machine::mouseDriverState().x, 79 * 8);
    EXPECT_EQ(machine::mouseDriverState().y, 24 * 8);
}

TEST_F(MouseQueueTest, MovementAloneRecordsNothingAndReportsAMove) {
    input(10, 5, 0);
    EXPECT_EQ(TEventQueue::eventCount, 0);
    // A move sets this flag but takes no slot in the ring.
    EXPECT_EQ(TEventQueue::mouseIntFlag, 1);
    TEvent e = poll();
    EXPECT_EQ(e.what, evMouseMove);
    EXPECT_EQ(e.mouse.eventFlags, meMouseMoved);
    EXPECT_EQ(e.mouse.where, makePoint(10, 5));
    EXPECT_EQ(poll().what, evNothing);
}

TEST_F(MouseQueueTest, PressAndReleaseBetweenPollsAreBothSeen) {
    input(10, 5, 0);
    // Takes the move out of the way, so that the polls below see button changes only.
    poll();
    input(10, 5, mbLeftButton);
    machine::advanceTicks(3);
    input(10, 5, 0);
    // Each button change stores the state being left, so a press and a release make two records.
    ASSERT_EQ(TEventQueue::eventCount, 2);
    // The record of the unpressed state yields nothing, the record of the
    // pressed state (stamped at the release) the press, the current state
    // the release.
    EXPECT_EQ(poll().what, evNothing);
    TEvent down = poll();
    EXPECT_EQ(down.what, evMouseDown);
    EXPECT_EQ(down.mouse.buttons, mbLeftButton);
    // The press came at tick 0, but its record was stored three ticks later, at the release.
    EXPECT_EQ(TEventQueue::downTicks, 3);
    EXPECT_EQ(poll().what, evMouseUp);
    EXPECT_EQ(poll().what, evNothing);
}

TEST_F(MouseQueueTest, SeventeenthChangeWhileSixteenAreQueuedIsLost) {
    // Even steps press and odd steps release, so the seventeenth change is a press.
    for (int i = 0; i < 17; ++i) input(3, 3, (i % 2 == 0) ? mbLeftButton : 0);
    EXPECT_EQ(TEventQueue::eventCount, 16);
    int downs = 0, ups = 0;
    // Forty polls are more than enough to drain 16 records and the current state.
    for (int i = 0; i < 40; ++i) {
        TEvent e = poll();
        downs += e.what == evMouseDown;
        ups += e.what == evMouseUp;
    }
    // 16 records plus the current (pressed) state: 8 presses with 8
    // releases between them, and the last press from the current state.
    EXPECT_EQ(downs, 8);
    // The records alternate unpressed and pressed and end on a pressed one: eight presses with
    // seven releases between them. The current state is pressed as well, so it adds no event.
    EXPECT_EQ(ups, 7);
    EXPECT_EQ(TEventQueue::curMouse.buttons, mbLeftButton);
}

// Press and release at a cell at tick t (relative to the start).
void clickAt(int col, int row, int tick) {
    while (machine::ticks() < uint32_t(tick)) machine::advanceTicks(1);
    // Only the press is sent; the caller releases the button with input(..., 0).
    machine::mouseInput(col * 8 + 4, row * 16 + 8, mbLeftButton);
}

TEST_F(MouseQueueTest, DoubleClickNeedsSameButtonsSameCellWithinTheDelay) {
    struct Case {
        int secondCol, gap;
        bool doubleClick;
    } cases[] = {{7, 8, true}, {7, 9, false}, {8, 8, false}, {7, 0, true}};
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << "gap " << c.gap << " col " << c.secondCol);
        // Twenty ticks of distance exceed the longest gap that still pairs (8), so the last press
        // of one case cannot form a double click with the first press of the next.
        const int start = int(machine::ticks()) + 20;
        clickAt(7, 7, start);
        // Skips the move and the empty records that may come before the press.
        while (poll().what != evMouseDown) {
        }
        input(7, 7, 0);
        // The release has to be consumed before the second press, or the loop after it would start
        // on old events.
        while (poll().what != evMouseUp) {
        }
        clickAt(c.secondCol, 7, start + c.gap);
        TEvent e;
        do e = poll(); while (e.what != evMouseDown);
        // A gap of 8 ticks still counts and 9 does not; at 8 ticks a neighbouring column is enough
        // to break the pair.
        EXPECT_EQ((e.mouse.eventFlags & meDoubleClick) != 0, c.doubleClick);
        input(c.secondCol, 7, 0);
        while (poll().what != evMouseUp) {
        }
    }
}

TEST_F(MouseQueueTest, ThirdQuickPressIsAnOrdinaryPress) {
    bool flags[3];
    for (int i = 0; i < 3; ++i) {
        input(4, 4, mbLeftButton);
        TEvent e;
        do e = poll(); while (e.what != evMouseDown);
        flags[i] = (e.mouse.eventFlags & meDoubleClick) != 0;
        input(4, 4, 0);
        while (poll().what != evMouseUp) {
        }
        // One tick between presses keeps all three well within the double-click delay, so timing
        // cannot be what makes the third one ordinary.
        machine::advanceTicks(1);
    }
    EXPECT_FALSE(flags[0]);
    EXPECT_TRUE(flags[1]);
    EXPECT_FALSE(flags[2]);
}

// First after more than repeatDelay ticks, then whenever more than one tick
// has passed since the last repeat.
TEST_F(MouseQueueTest, HeldButtonRepeatsAfterTheDelay) {
    input(2, 2, mbLeftButton);
    while (poll().what != evMouseDown) {
    }
    std::vector<int> autoTicks;
    for (int t = 1; t <= 13; ++t) {
        machine::advanceTicks(1);
        // One poll per tick. The press was at tick 0 and the delay is 8, so tick 9 is the first
        // one past it; at tick 10 only one tick has gone by since the repeat, at tick 11 two.
        if (poll().what == evMouseAuto) autoTicks.push_back(t);
    }
    EXPECT_EQ(autoTicks, (std::vector<int>{9, 11, 13}));
}

TEST_F(MouseQueueTest, ReversedButtonsSwapLeftAndRight) {
    TEventQueue::mouseReverse = True;
    input(2, 2, mbLeftButton);
    TEvent e;
    do e = poll(); while (e.what != evMouseDown);
    // The flag is static and outlives the fixture, so it is put back for the tests that follow.
    TEventQueue::mouseReverse = False;
    EXPECT_EQ(e.mouse.buttons, mbRightButton);
}

TEST_F(MouseQueueTest, SuspendRemovesTheHandlerAndResumeResetsTheDriver) {
    input(5, 5, 0);
    TEventQueue::suspend();
    EXPECT_EQ(THWMouse::mousePresent, 0);
    EXPECT_EQ(THWMouse::handlerInstalled, 0);
    EXPECT_LT(machine::mouseDriverState().hideCounter, 0) << "pointer hidden";
    input(20, 20, 0);
    EXPECT_EQ(TEventQueue::curMouse.where, makePoint(5, 5)) << "no handler while suspended";

    TEventQueue::resume();
    EXPECT_NE(THWMouse::mousePresent, 0);
    EXPECT_EQ(machine::mouseDriverState().hideCounter, 0) << "pointer shown again";
    EXPECT_EQ(TEventQueue::curMouse.where, makePoint(0, 0)) << "the reset moved it home";
    // A position arriving again shows that resume installed the handler anew.
    input(20, 20, 0);
    EXPECT_EQ(TEventQueue::curMouse.where, makePoint(20, 20));
}

TEST_F(MouseQueueTest, HideAndShowNest) {
    THWMouse::hide();
    THWMouse::hide();
    THWMouse::show();
    // Hides are counted: two hides and one show leave -1, and the pointer returns only when the
    // counter is back at 0.
    EXPECT_EQ(machine::mouseDriverState().hideCounter, -1);
    THWMouse::show();
    EXPECT_EQ(machine::mouseDriverState().hideCounter, 0);
}

class NoMouseTest : public FrameworkTest {
protected:
    machine::Settings settings() const override {
        machine::Settings s;
        s.mouse = false;
        return s;
    }
};

TEST_F(NoMouseTest, EverythingWorksWithoutMouseEvents) {
    TestApp& app = start<TestApp>();
    EXPECT_EQ(THWMouse::mousePresent, 0);
    EXPECT_EQ(TEventQueue::mouseEvents, 0);
    // Both calls must be harmless when no driver answers.
    THWMouse::hide();
    THWMouse::show();
    machine::mouseInput(100, 100, mbLeftButton);
    TEvent e{};
    TEventQueue::getMouseEvent(e);
    EXPECT_EQ(e.what, evNothing);
    // The keyboard still works: Alt-X reaches the application as cmQuit and ends it.
    key(kbAltX);
    runUntilIdle(app);
    EXPECT_EQ(app.commands, std::vector<ushort>{cmQuit});
    EXPECT_EQ(app.endState, cmQuit);
}

}  // namespace

namespace {

TEST_F(MouseQueueTest, WheelNotchesComeWhereThePointerIsBetweenTheButtonEvents) {
    input(10, 5, 0);
    poll();  // the move
    // Pressed, rolled twice, released, all before the program looks.
    input(10, 5, mbLeftButton);
    machine::mouseWheel(2);
    input(12, 6, mbLeftButton);
    machine::mouseWheel(-1);
    input(12, 6, 0);
    struct Seen {
        ushort what;
        TPoint where;
        short wheel;
    };
    std::vector<Seen> seen;
    for (int i = 0; i < 8; i++) {
        const TEvent e = poll();
        if (e.what != evNothing)
            seen.push_back({e.what, e.mouse.where, e.what == evMouseWheel ? e.mouse.wheel : short(0)});
    }
    ASSERT_GE(seen.size(), 4u);
    std::vector<Seen> wheels;
    for (const Seen& s : seen)
        if (s.what == evMouseWheel) wheels.push_back(s);
    ASSERT_EQ(wheels.size(), 2u);
    EXPECT_EQ(wheels[0].where, makePoint(10, 5));
    EXPECT_EQ(wheels[0].wheel, 2);
    EXPECT_EQ(wheels[1].where, makePoint(12, 6));
    EXPECT_EQ(wheels[1].wheel, -1);
    // The buttons are told as if no wheel had turned: one press, one
    // release, and the release where it happened.
    int downs = 0, ups = 0;
    for (const Seen& s : seen) {
        downs += s.what == evMouseDown;
        ups += s.what == evMouseUp;
        if (s.what == evMouseUp) {
            EXPECT_EQ(s.where, makePoint(12, 6));
        }
    }
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(poll().what, evNothing);
}

}  // namespace
