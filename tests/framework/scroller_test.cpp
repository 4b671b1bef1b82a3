// Scroll bars and scrollers in a window: the indicator's place, the
// value's limits, the bars' keys and mouse parts, and a scroller whose
// view of a larger area follows its bars.
#include "tests/framework/dialog_support.h"

namespace {

using namespace tvtest;

// Shows a letter pattern of the whole area shifted by delta, so that a
// cell tells which part of the area it shows.
class Pattern : public TScroller {
public:
    using TScroller::TScroller;
    static char at(int x, int y) { return char('A' + (x + 2 * y) % 26); }
    void draw() override {
        for (int y = 0; y < size.y; y++) {
            TDrawBuffer b;
            for (int x = 0; x < size.x; x++) b.moveChar(ushort(x), at(x + delta.x, y + delta.y), getColor(1), 1);
            writeLine(0, short(y), size.x, 1, b);
        }
        draws++;
    }
    int draws = 0;
};

class ScrollerTest : public ControlsTest {
protected:
    // A window at screen (5, 4), 30 by 12, with both standard bars taking
    // keys and a scroller over its interior (28 by 10) of a 40 by 30 area.
    void SetUp() override {
        ControlsTest::SetUp();
        w = new TWindow(TRect(5, 3, 35, 15), "Scroll", 1);
        vbar = w->standardScrollBar(sbVertical | sbHandleKeyboard);
        hbar = w->standardScrollBar(sbHorizontal | sbHandleKeyboard);
        TRect r = w->getExtent();
        r.grow(-1, -1);
        scroller = new Pattern(r, hbar, vbar);
        w->insert(scroller);
        scroller->setLimit(40, 30);
        app->deskTop->insert(w);
    }
    // The scroller's first cell on the screen.
    static constexpr int sx = 6, sy = 5;
    void expectShows(int dx, int dy) {
        EXPECT_EQ(scroller->delta.x, dx);
        EXPECT_EQ(scroller->delta.y, dy);
        EXPECT_EQ(ch(sx, sy), uchar(Pattern::at(dx, dy)));
        EXPECT_EQ(ch(sx + 27, sy + 9), uchar(Pattern::at(dx + 27, dy + 9)));
    }

    TWindow* w = nullptr;
    TScrollBar* vbar = nullptr;
    TScrollBar* hbar = nullptr;
    Pattern* scroller = nullptr;
};

TEST_F(ScrollerTest, TheLimitGivesTheBarsTheirRangesAndPages) {
    EXPECT_EQ(hbar->maxVal, 40 - 28);
    EXPECT_EQ(vbar->maxVal, 30 - 10);
    EXPECT_EQ(hbar->pgStep, 27);
    EXPECT_EQ(vbar->pgStep, 9);
    // The bars sit on the frame: the vertical one right, the horizontal
    // one at the bottom, two cells in from each corner.
    EXPECT_EQ(ch(34, 5), 0x1E);
    EXPECT_EQ(ch(34, 14), 0x1F);
    EXPECT_EQ(ch(7, 15), 0x11);
    EXPECT_EQ(ch(32, 15), 0x10);
    expectShows(0, 0);
    // A limit smaller than the view: nothing to scroll, the bar's area
    // has no indicator.
    scroller->setLimit(10, 5);
    EXPECT_EQ(vbar->maxVal, 0);
    EXPECT_EQ(ch(34, 7), 0xB2);
    scroller->setLimit(40, 30);
}

TEST_F(ScrollerTest, KeysTheBarsTakeScrollTheView) {
    struct Step {
        ushort key;
        int dx, dy;
    };
    const Step steps[] = {{kbDown, 0, 1},      {kbPgDn, 0, 10},    {kbPgDn, 0, 19},  {kbPgDn, 0, 20},
                          {kbUp, 0, 19},       {kbCtrlPgUp, 0, 0}, {kbRight, 1, 0},  {kbCtrlRight, 28, 0},
                          {kbLeft, 11, 0},     {kbHome, 0, 0},     {kbEnd, 12, 0},   {kbCtrlPgDn, 12, 20},
                          {kbCtrlLeft, 0, 20}};
    for (const Step& s : steps) {
        key(s.key);
        then([this, s] {
            SCOPED_TRACE(testing::Message() << std::hex << s.key);
            // The horizontal bar's value stops at its maximum of 12.
            expectShows(std::min(s.dx, 12), s.dy);
        });
    }
    runUntilIdle(*app);
}

TEST_F(ScrollerTest, ArrowsPageAreasAndTheIndicatorWithTheMouse) {
    click(34, 14);  // down arrow
    runUntilIdle(*app);
    expectShows(0, 1);
    click(34, 12);  // page area below the indicator
    runUntilIdle(*app);
    expectShows(0, 10);
    click(34, 5);   // up arrow
    runUntilIdle(*app);
    expectShows(0, 9);
    // Held on the right arrow, the bar repeats.
    press(32, 15);
    for (int i = 0; i < 12; i++) ticks(1);
    release(32, 15);
    runUntilIdle(*app);
    EXPECT_GT(scroller->delta.x, 1);
    // The indicator dragged to the top end of the vertical bar.
    const int pos = vbar->getPos();
    press(34, 5 + pos);
    mouse(34, 6, mbLeftButton);
    release(34, 6);
    runUntilIdle(*app);
    EXPECT_EQ(vbar->value, 0);
    EXPECT_EQ(scroller->delta.y, 0);
}

TEST_F(ScrollerTest, TheWheelScrollsTheViewOrTheBarUnderThePointer) {
    mouse(sx + 4, sy + 4);
    wheel(3);
    then([this] { expectShows(0, 3); });
    wheel(-5);
    then([this] { expectShows(0, 0); });
    mouse(20, 15);  // over the horizontal bar
    wheel(4);
    runUntilIdle(*app);
    expectShows(4, 0);
}

TEST_F(ScrollerTest, ScrollToMovesBothBarsWithOneDraw) {
    const int before = scroller->draws;
    scroller->scrollTo(7, 4);
    EXPECT_EQ(scroller->draws, before + 1);
    EXPECT_EQ(hbar->value, 7);
    EXPECT_EQ(vbar->value, 4);
    expectShows(7, 4);
    scroller->scrollTo(99, -5);
    expectShows(12, 0);
}

TEST_F(ScrollerTest, TheBarsHideWhileTheWindowIsNotActive) {
    EXPECT_TRUE(vbar->getState(sfVisible));
    auto* other = new FilledWindow(TRect(40, 3, 70, 15), "Other", 2, '.');
    app->deskTop->insert(other);
    EXPECT_FALSE(vbar->getState(sfVisible));
    EXPECT_FALSE(hbar->getState(sfVisible));
    w->select();
    EXPECT_TRUE(vbar->getState(sfVisible));
    EXPECT_TRUE(hbar->getState(sfVisible));
}

// Tells which broadcasts a bar sent.
class Listener : public TView {
public:
    Listener() : TView(TRect(0, 0, 0, 0)) { eventMask |= evBroadcast; }
    void handleEvent(TEvent& event) override {
        if (event.what == evBroadcast && event.message.command == cmScrollBarChanged) changes++;
    }
    int changes = 0;
};

TEST_F(ScrollerTest, ParamsAreClampedAndOnlyAValueChangeIsBroadcast) {
    auto* g = new TWindow(TRect(40, 3, 70, 20), "Bar", 2);
    auto* listener = new Listener;
    g->insert(listener);
    auto* bar = new TScrollBar(TRect(28, 1, 29, 11));  // ten cells: eight between the arrows
    g->insert(bar);
    app->deskTop->insert(g);
    struct Case {
        int value, min, max;
        int expValue, expMax, expPos;
    };
    // The indicator's cell is 1 + value's share of the 7 steps, rounded.
    const Case cases[] = {{0, 0, 100, 0, 100, 1},   {50, 0, 100, 50, 100, 5}, {100, 0, 100, 100, 100, 8},
                          {150, 0, 100, 100, 100, 8}, {-5, 0, 100, 0, 100, 1}, {5, 10, 3, 10, 10, 1},
                          {3, 1, 8, 3, 8, 3},         {20, 10, 30, 20, 30, 5}};
    int last = bar->value;
    int expectedChanges = 0;
    for (const Case& c : cases) {
        bar->setParams(c.value, c.min, c.max, 4, 1);
        expectedChanges += bar->value != last;
        last = bar->value;
        EXPECT_EQ(bar->value, c.expValue) << c.value;
        EXPECT_EQ(bar->maxVal, c.expMax) << c.value;
        EXPECT_EQ(bar->getPos(), c.expPos) << c.value << " of " << c.min << ".." << c.max;
        // Nothing to scroll (min = max) shows no indicator.
        EXPECT_EQ(ch(40 + 28, 5 + c.expPos), bar->minVal == bar->maxVal ? 0xB2 : 0xFE);
    }
    EXPECT_EQ(listener->changes, expectedChanges);
    EXPECT_GT(expectedChanges, 3);
}

}  // namespace
