#include <string>
#include <typeinfo>
#include <vector>

#include "demo/chart_views.h"
#include "demo/circle_view.h"
#include "demo/moving_view.h"
#include "tests/demo/graphic_window_fixture.h"

namespace {

using demotest::GraphicWindowTest;

struct WindowCase {
    ushort command;
    const char* title;
    TRect bounds;
    uchar flags;
    // Children after the frame: type, bounds, growMode.
    std::vector<std::tuple<const std::type_info*, TRect, uchar>> children;
};

std::vector<WindowCase> windowCases() {
    const auto button = std::make_tuple(&typeid(TButton), TRect(38, 8, 48, 10), uchar(0));
    const auto input = std::make_tuple(&typeid(TInputLine), TRect(2, 8, 36, 9), uchar(0));
    auto pair = [&](const std::type_info& view) {
        return std::vector<std::tuple<const std::type_info*, TRect, uchar>>{
            button, input, {&view, TRect(2, 2, 24, 6), 0}, {&view, TRect(26, 2, 48, 6), 0}};
    };
    const uchar grow = gfGrowHiX | gfGrowHiY;
    return {
        {cmPopGraphics, "Graphics", TRect(0, 0, 50, 11), wfMove | wfClose, pair(typeid(TCircleView))},
        {cmPopBarChart, "Bar Chart", TRect(0, 0, 50, 11), wfMove | wfClose, pair(typeid(TBarChart))},
        {cmPopTextTest, "Text Test", TRect(0, 0, 50, 11), wfMove | wfClose, pair(typeid(TTextTest))},
        {cmPopPieChart, "Pie Chart", TRect(0, 0, 35, 11), wfMove | wfClose | wfGrow,
         {{&typeid(TPieChart), TRect(1, 1, 34, 10), grow}}},
        {cmPopMovement, "Moving Graphics", TRect(0, 0, 50, 11), wfMove | wfClose | wfGrow,
         {{&typeid(TMovingView), TRect(1, 1, 49, 10), grow}}},
    };
}

TEST_F(GraphicWindowTest, EachCommandOpensItsWindowInFrontAtTheDesktopCorner) {
    make();
    // Nothing buffers a graphic view's cells: the desktop no more than the
    // windows.
    EXPECT_EQ(app->deskTop->options & ofBuffered, 0);
    EXPECT_EQ(app->deskTop->buffer, nullptr);
    int opened = 0;
    for (const WindowCase& c : windowCases()) {
        SCOPED_TRACE(c.title);
        open(c.command);
        ++opened;
        EXPECT_EQ(windowCount(), opened);
        TDialog* d = front();
        ASSERT_NE(d, nullptr);
        EXPECT_STREQ(d->title, c.title);
        EXPECT_EQ(d->getBounds(), c.bounds);
        EXPECT_EQ(d->flags, c.flags);
        EXPECT_EQ(d->options & ofBuffered, 0);
        EXPECT_EQ(d->buffer, nullptr);
        EXPECT_NE(d->state & sfSelected, 0);
        const std::vector<TView*> list = children(d);
        ASSERT_EQ(list.size(), c.children.size() + 1);
        EXPECT_NE(dynamic_cast<TFrame*>(list[0]), nullptr);
        for (size_t i = 0; i < c.children.size(); ++i) {
            const auto& [type, bounds, growMode] = c.children[i];
            EXPECT_EQ(typeid(*list[i + 1]), *type) << i;
            EXPECT_EQ(list[i + 1]->getBounds(), bounds) << i;
            EXPECT_EQ(list[i + 1]->growMode, growMode) << i;
        }
    }
}

TEST_F(GraphicWindowTest, PairWindowsHoldTheButtonAndInputLineTheyShare) {
    make();
    open(cmPopBarChart);
    auto* button = child<TButton>(front(), 0);
    auto* input = child<TInputLine>(front(), 0);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->maxLen, 31) << "32 bytes with the terminating zero";
    // cmOK in a modeless dialog closes nothing.
    TEvent ok;
    ok.what = evCommand;
    ok.message.command = cmOK;
    ok.message.infoPtr = nullptr;
    front()->handleEvent(ok);
    EXPECT_EQ(windowCount(), 1);
}

// The window is inserted into a desktop that draws straight to the screen:
// its views' painting is what stays there, not a flush of cached cells.
TEST_F(GraphicWindowTest, FreshWindowShowsItsGraphics) {
    make();
    open(cmPopBarChart);
    for (int i = 0; i < 2; ++i) {
        auto* bars = child<TBarChart>(front(), i);
        ASSERT_NE(bars, nullptr);
        EXPECT_EQ(viewPixel(bars, 20, 60), 9) << i;   // inside the first bar
        EXPECT_EQ(viewPixel(bars, 160, 60), 12) << i;  // inside the fourth
        EXPECT_EQ(viewPixel(bars, 2, 60), 0) << i;     // cleared, left of the bars
    }
}

// Closing the window in front gives the one behind its graphics back where
// they were covered; the text parts come back through the shadow compare.
TEST_F(GraphicWindowTest, ClosingTheWindowInFrontRepaintsTheOneBehind) {
    make();
    open(cmPopBarChart);
    TDialog* behind = front();
    auto* right = child<TBarChart>(behind, 1);
    const display_test::Picture before = display_test::snapshot(480);
    open(cmPopPieChart);  // covers the left view and part of the right one
    EXPECT_NE(viewPixel(right, 20, 60), 9);
    TObject::destroy(front());
    EXPECT_EQ(front(), behind);
    EXPECT_EQ(display_test::differences(before, display_test::snapshot(480)), "");
}

TEST_F(GraphicWindowTest, FiveMovingWindowsAtMostAndClosingOneFreesASlot) {
    make(smCO80);  // the error box is then readable in text memory
    for (int i = 0; i < TDemoApp::maxAnimated; ++i) open(cmPopMovement);
    EXPECT_EQ(windowCount(), 5);
    host.screensAtIdle.clear();

    open(cmPopMovement);
    EXPECT_EQ(windowCount(), 5) << "the sixth opens nothing";
    ASSERT_FALSE(host.screensAtIdle.empty()) << "no box waited for an answer";
    const std::string& box = host.screensAtIdle.front();
    // The box's width wraps the line.
    EXPECT_NE(box.find("Sorry, cannot insert more Moving"), std::string::npos) << box;
    EXPECT_NE(box.find("Graphics."), std::string::npos) << box;
    EXPECT_NE(box.find("Error"), std::string::npos) << box;
    EXPECT_NE(box.find("OK"), std::string::npos) << box;

    // The rejected view is gone and was never stepped; the five still are.
    std::vector<TMovingView*> views;
    for (TView* p = app->deskTop->first(); p != nullptr; p = p->nextView())
        if (auto* w = dynamic_cast<TDialog*>(p)) views.push_back(child<TMovingView>(w, 0));
    ASSERT_EQ(views.size(), 5u);

    TObject::destroy(front());
    host.screensAtIdle.clear();
    open(cmPopMovement);
    EXPECT_EQ(windowCount(), 5);
    EXPECT_TRUE(host.screensAtIdle.empty()) << "a slot was free: no box";
}

// Plain views keep what the unbuffered desktop cannot cache for them: a
// buffered window opened, moved and closed over the desktop leaves the
// screen as it was.
TEST_F(GraphicWindowTest, PlainWindowOpenedMovedAndClosedLeavesTheDesktopAsItWas) {
    make();
    const display_test::Picture start = display_test::snapshot(480);
    auto* w = new TWindow(TRect(5, 3, 40, 12), "Plain", 1);
    app->deskTop->insert(w);
    EXPECT_NE(display_test::differences(start, display_test::snapshot(480)), "");
    w->moveTo(20, 8);
    TObject::destroy(w);
    EXPECT_EQ(display_test::differences(start, display_test::snapshot(480)), "");
}

// Each new window opens over the others at the same corner and takes the
// focus; the one that had it keeps its place behind.
TEST_F(GraphicWindowTest, NewWindowsStackAtTheCorner) {
    make();
    open(cmPopGraphics);
    TDialog* first = front();
    open(cmPopTextTest);
    TDialog* second = front();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->getBounds(), second->getBounds());
    EXPECT_EQ(second->nextView(), first);
    EXPECT_NE(second->state & sfSelected, 0);
    EXPECT_EQ(first->state & sfSelected, 0);
}

}  // namespace
