// Three-phase routing of focused events (pre-process, focused view,
// post-process), positional routing of mouse events, broadcasts, and
// getColor through the palettes of nested owners.
#include "tests/framework/fixture.h"

namespace {

using namespace tvtest;

class Recorder : public TView {
public:
    Recorder(const TRect& r, std::vector<std::string>& log, const char* name, ushort opts,
             bool eat = false)
        : TView(r), log(log), name(name), eat(eat) {
        options |= opts;
        eventMask |= evBroadcast;
    }
    void handleEvent(TEvent& event) override {
        TView::handleEvent(event);
        // The framework's own broadcasts (focus changes, the idle
        // command-set broadcast) are not what these tests look at.
        const bool own = event.what == evBroadcast && event.message.command < 300;
        if (event.what != evNothing && !own) {
            log.push_back(name);
            if (eat) clearEvent(event);
        }
    }
    std::vector<std::string>& log;
    std::string name;
    bool eat;
};

class RoutingTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        window = new TWindow(TRect(0, 0, 40, 12), "Routing", 0);
        // Inserted back to front: post, focused, other, pre (front-most).
        post = new Recorder(TRect(1, 1, 10, 2), log, "post", ofPostProcess);
        focused = new Recorder(TRect(1, 2, 10, 3), log, "focused", ofSelectable);
        other = new Recorder(TRect(1, 3, 10, 4), log, "other", ofSelectable);
        pre = new Recorder(TRect(1, 4, 10, 5), log, "pre", ofPreProcess);
        window->insert(post);
        window->insert(focused);
        window->insert(other);
        window->insert(pre);
        app->insertWindow(window);
        focused->select();
        log.clear();
    }
    TWindow* window = nullptr;
    Recorder *post = nullptr, *focused = nullptr, *other = nullptr, *pre = nullptr;
    std::vector<std::string> log;
};

TEST_F(RoutingTest, KeysGoPreProcessThenFocusedThenPostProcess) {
    ASSERT_EQ(window->current, focused);
    key('q');
    runUntilIdle(*app);
    EXPECT_EQ(log, (std::vector<std::string>{"pre", "focused", "post"}));
}

TEST_F(RoutingTest, CommandsFollowTheSameOrderAndStopWhenCleared) {
    focused->eat = true;
    TEvent e{};
    e.what = evCommand;
    e.message.command = 300;
    window->handleEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"pre", "focused"}));
    EXPECT_EQ(e.what, evNothing);
}

TEST_F(RoutingTest, PreProcessViewCanTakeTheEventFirst) {
    pre->eat = true;
    key('q');
    runUntilIdle(*app);
    EXPECT_EQ(log, std::vector<std::string>{"pre"});
}

TEST_F(RoutingTest, MouseGoesToTheViewUnderItAndFirstSelects) {
    // Window at desktop (0, 0), so view row r is screen row r + 1.
    click(3, 3 + 1);
    runUntilIdle(*app);
    EXPECT_EQ(window->current, other);
    EXPECT_TRUE(log.empty()) << "the first click only selects";
    focused->options |= ofFirstClick;
    click(3, 2 + 1);
    runUntilIdle(*app);
    EXPECT_EQ(window->current, focused);
    EXPECT_EQ(log, std::vector<std::string>{"focused"});
}

TEST_F(RoutingTest, DisabledViewsGetNoFocusedOrPositionalEvents) {
    pre->setState(sfDisabled, True);
    key('q');
    runUntilIdle(*app);
    EXPECT_EQ(log, (std::vector<std::string>{"focused", "post"}));
}

TEST_F(RoutingTest, BroadcastsReachEveryView) {
    message(window, evBroadcast, 301, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"pre", "other", "focused", "post"}));
}

TEST_F(RoutingTest, MessageReturnsWhoAnswered) {
    other->eat = true;
    EXPECT_EQ(message(window, evBroadcast, 302, nullptr), other);
    other->eat = false;
    EXPECT_EQ(message(window, evBroadcast, 302, nullptr), nullptr);
}

TEST_F(RoutingTest, TabMovesTheFocusAmongSelectableViews) {
    key(kbTab);
    runUntilIdle(*app);
    EXPECT_NE(window->current, focused);
    EXPECT_TRUE(window->current->getState(sfFocused));
    EXPECT_FALSE(focused->getState(sfFocused));
}

// getColor maps an index through the view's palette and each owner's.
TEST_F(RoutingTest, ColoursMapThroughNestedPalettes) {
    class Mapped : public TView {
    public:
        using TView::TView;
        TPalette& getPalette() const override {
            static TPalette p("\x03\x01\x08", 3);
            return p;
        }
    };
    auto* v = new Mapped(TRect(1, 6, 5, 7));
    window->insert(v);
    // View 1 -> 3 -> blue window 3 (0Ah) -> application 0Ah = 1Ah.
    EXPECT_EQ(v->getColor(1), 0x1A);
    // View 2 -> 1 -> window 1 (08h) -> 17h; view 3 -> 8, the window's last.
    EXPECT_EQ(v->getColor(2), 0x17);
    EXPECT_EQ(v->getColor(3), 0x1F);
    EXPECT_EQ(v->getColor(0x0201), 0x171A);
    EXPECT_EQ(v->getColor(4), TView::errorAttr) << "beyond the view's palette";
    window->palette = wpGrayWindow;
    EXPECT_EQ(v->getColor(1), 0x7A);
    window->palette = wpCyanWindow;
    EXPECT_EQ(v->getColor(2), 0x37);
    TProgram::appPalette = apMonochrome;
    EXPECT_EQ(v->getColor(2), 0x07);
    TProgram::appPalette = apColor;
    window->palette = wpBlueWindow;
    // A plain view without a palette of its own passes indexes through.
    auto* plain = new TView(TRect(1, 7, 5, 8));
    window->insert(plain);
    EXPECT_EQ(plain->getColor(6), 0x1E);
}

}  // namespace
