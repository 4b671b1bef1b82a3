// Terminal views (a ring of lines shown from its end, written through
// otstream) and outlines (the tree's graph, keys, the mouse, broadcasts).
#include "framework/outlines/outline.h"
#include "framework/terminal/terminal.h"
#include "tests/framework/dialog_support.h"

namespace {

using namespace tvtest;

// The scrolled area's size, which the views keep to themselves.
class PeekTerminal : public TTerminal {
public:
    using TTerminal::TTerminal;
    TPoint area() const { return limit; }
};

class PeekOutline : public TOutline {
public:
    using TOutline::TOutline;
    TPoint area() const { return limit; }
};

class TerminalTest : public ControlsTest {
protected:
    // A window whose interior is screen (1..38, 2..7): 38 x 6 cells.
    PeekTerminal* open(ushort bufSize) {
        TWindow* w = new TWindow(TRect(0, 0, 40, 8), "Log", 1);
        TScrollBar* v = w->standardScrollBar(sbVertical | sbHandleKeyboard);
        TRect r = w->getExtent();
        r.grow(-1, -1);
        term = new PeekTerminal(r, nullptr, v, bufSize);
        w->insert(term);
        app->deskTop->insert(w);
        return term;
    }
    std::string row(int r) { return text(1, 2 + r, 20); }
    void run() { runUntilIdle(*app); }
    PeekTerminal* term = nullptr;
};

TEST_F(TerminalTest, ShowsTheLastLinesWrittenAndForgetsTheOldestWhenFull) {
    open(4096);
    otstream out(term);
    for (int i = 1; i <= 9; ++i) out << "line " << i << std::endl;
    run();
    // Nine lines and the empty one after the last line end; six shown.
    EXPECT_EQ(term->area().y, 10);
    EXPECT_EQ(row(0), "line 5              ");
    EXPECT_EQ(row(4), "line 9              ");
    EXPECT_EQ(row(5), "                    ");
    // Text without a line end goes on the last line.
    out << "partial" << std::flush;
    out << " and more";
    out.flush();
    run();
    EXPECT_EQ(row(5), "partial and more    ");

    // A small ring keeps only what fits, whole lines first out.
    open(32);
    otstream small(term);
    small << "aaaa\nbbbb\ncccc\ndddd\neeee\nffff\ngggg\n";
    small.flush();
    run();
    EXPECT_LT(term->area().y, 8);
    EXPECT_EQ(row(term->area().y - 2 - term->delta.y), "gggg                ");
    std::string shown;
    for (int r = 0; r < 6; ++r) shown += row(r);
    EXPECT_EQ(shown.find("aaaa"), std::string::npos);
}

TEST_F(TerminalTest, ScrollsBackWithItsScrollBar) {
    open(4096);
    otstream out(term);
    for (int i = 1; i <= 30; ++i) out << "n" << i << "\n";
    out.flush();
    run();
    // Thirty lines and the empty one after the last line end.
    EXPECT_EQ(row(0), "n26                 ");
    keys({kbCtrlPgUp});
    run();
    EXPECT_EQ(row(0), "n1                  ");
}



class OutlineTest : public ControlsTest {
protected:
    // Root "top" with a, b (with b1, b2 collapsed) and c; a second root "other".
    PeekOutline* open() {
        TNode* b = new TNode("b", new TNode("b1", nullptr, new TNode("b2")), new TNode("c"), False);
        TNode* top = new TNode("top", new TNode("a", nullptr, b), new TNode("other"));
        TWindow* w = new TWindow(TRect(0, 0, 30, 10), "Tree", 1);
        TRect r = w->getExtent();
        r.grow(-1, -1);
        outline = new PeekOutline(r, nullptr, nullptr, top);
        w->insert(outline);
        app->deskTop->insert(w);
        outline->select();
        return outline;
    }
    std::string row(int r) { return text(1, 2 + r, 12); }
    void run() { runUntilIdle(*app); }
    PeekOutline* outline = nullptr;
};

class SelectionWatcher : public TView {
public:
    SelectionWatcher() : TView(TRect(0, 0, 0, 0)) { eventMask |= evBroadcast; }
    void handleEvent(TEvent& event) override {
        if (event.what == evBroadcast && event.message.command == cmOutlineItemSelected) ++selections;
    }
    int selections = 0;
};

TEST_F(OutlineTest, DrawsTheBranchesAndFollowsKeys) {
    open();
    run();
    // Graph characters of code page 437: tee, corner, bar, horizontal.
    EXPECT_EQ(row(0), "\xC3\xC4\xC4top      ");
    EXPECT_EQ(row(1), "\xB3  \xC3\xC4\xC4" "a     ");
    EXPECT_EQ(row(2), "\xB3  \xC3\xC4+b     ");  // collapsed: +
    EXPECT_EQ(row(3), "\xB3  \xC0\xC4\xC4" "c     ");
    EXPECT_EQ(row(4), "\xC0\xC4\xC4other    ");
    EXPECT_EQ(outline->area().y, 5);
    // Down twice to b, + expands it, - collapses, * expands everything.
    keys({kbDown, kbDown});
    type("+");
    run();
    EXPECT_EQ(outline->foc, 2);
    EXPECT_EQ(row(3), "\xB3  \xB3  \xC3\xC4\xC4" "b1 ");
    EXPECT_EQ(row(4), "\xB3  \xB3  \xC0\xC4\xC4" "b2 ");
    EXPECT_EQ(outline->area().y, 7);
    type("-");
    run();
    EXPECT_EQ(outline->area().y, 5);
    keys({kbCtrlPgUp});
    type("*");
    run();
    EXPECT_EQ(outline->area().y, 7);
    keys({kbCtrlPgDn});
    run();
    EXPECT_EQ(outline->foc, 6);
    EXPECT_STREQ(outline->getNode(outline->foc)->text, "other");
}

TEST_F(OutlineTest, MouseFocusesTogglesOnTheGraphAndSelectsOnDoubleClick) {
    open();
    SelectionWatcher* watcher = new SelectionWatcher;
    outline->owner->insert(watcher);
    outline->select();
    run();
    click(8, 5);  // the text of "c"
    run();
    EXPECT_EQ(outline->foc, 3);
    click(5, 4);  // the + of "b"
    run();
    EXPECT_EQ(outline->foc, 2);
    EXPECT_TRUE(outline->getNode(2)->expanded);
    EXPECT_EQ(outline->area().y, 7);
    key(kbEnter);
    run();
    EXPECT_EQ(watcher->selections, 1);
}

}  // namespace
