// Windows on the desktop, checked cell by cell in text memory: frames,
// titles, icons, shadows, clipping by views in front and by the owners,
// the buffered window's cache and what a moved window uncovers.
#include "tests/framework/fixture.h"

namespace {

using namespace tvtest;

constexpr uchar activeFrame = 0x1F, iconColor = 0x1A, passiveFrame = 0x17;
constexpr uchar desktopChar = 0xB0, desktopAttr = 0x71;

class WindowDrawTest : public AppTest {
protected:
};

// Counts its draws, so that a redraw from the window's cache shows.
class CountingView : public TView {
public:
    explicit CountingView(const TRect& r) : TView(r) {}
    void draw() override {
        ++draws;
        TDrawBuffer b;
        b.moveChar(0, 'c', 0x2E, size.x);
        writeLine(0, 0, size.x, size.y, b);
    }
    int draws = 0;
};

TEST_F(WindowDrawTest, StartScreenHasMenuBarDesktopAndStatusLine) {
    EXPECT_EQ(line(0).substr(0, 15), "  File  Window ");
    EXPECT_EQ(attr(0, 0), 0x70);
    EXPECT_EQ(attr(2, 0), 0x74);  // the highlighted letter
    EXPECT_EQ(attr(3, 0), 0x70);
    for (int row = 1; row <= 23; ++row) {
        EXPECT_EQ(ch(0, row), desktopChar);
        EXPECT_EQ(attr(79, row), desktopAttr);
    }
    EXPECT_EQ(line(24).substr(0, 35), " Alt-X Exit  Alt-F3 Close  F6 Next ");
    EXPECT_EQ(attr(1, 24), 0x74);
    EXPECT_EQ(attr(6, 24), 0x70);
    EXPECT_EQ(attr(20, 24), 0x78) << "cmClose is disabled without a window";
}

TEST_F(WindowDrawTest, ActiveWindowFrameTitleIconsAndShadow) {
    app->insertWindow(new FilledWindow(TRect(5, 3, 35, 13), "One", 1, '.'));
    // Screen rows 4..13, columns 5..34.
    EXPECT_EQ(cell(5, 4), 0xC9 | activeFrame << 8);
    EXPECT_EQ(cell(34, 4), 0xBB | activeFrame << 8);
    EXPECT_EQ(cell(6, 4), 0xCD | activeFrame << 8);
    EXPECT_EQ(text(7, 4, 3), "[\xFE]");
    EXPECT_EQ(attr(7, 4), activeFrame);
    EXPECT_EQ(attr(8, 4), iconColor);
    EXPECT_EQ(text(30, 4, 3), "[\x18]");
    EXPECT_EQ(attr(31, 4), iconColor);
    EXPECT_EQ(ch(28, 4), '1');
    EXPECT_EQ(text(17, 4, 5), " One ");
    EXPECT_EQ(attr(18, 4), activeFrame);
    EXPECT_EQ(cell(5, 8), 0xBA | activeFrame << 8);
    EXPECT_EQ(cell(6, 8), '.' | passiveFrame << 8);
    EXPECT_EQ(cell(5, 13), 0xC8 | activeFrame << 8);
    EXPECT_EQ(cell(33, 13), 0xC4 | iconColor << 8);
    EXPECT_EQ(cell(34, 13), 0xD9 | iconColor << 8);

    // Shadow: two columns right from the second row down, one row below
    // from the third column on; the desktop's characters in 08h.
    EXPECT_EQ(cell(35, 4), desktopChar | desktopAttr << 8);
    for (int row = 5; row <= 14; ++row) {
        EXPECT_EQ(cell(35, row), desktopChar | 0x08 << 8) << row;
        EXPECT_EQ(cell(36, row), desktopChar | 0x08 << 8) << row;
        EXPECT_EQ(cell(37, row), desktopChar | desktopAttr << 8) << row;
    }
    EXPECT_EQ(cell(6, 14), desktopChar | desktopAttr << 8);
    EXPECT_EQ(cell(7, 14), desktopChar | 0x08 << 8);
    EXPECT_EQ(attr(20, 24), 0x78) << "the status line follows at idle time";
    runUntilIdle(*app);
    EXPECT_EQ(attr(20, 24), 0x70) << "cmClose enabled with a window";
}

TEST_F(WindowDrawTest, OverlappingWindowsPassiveBehindActiveInFront) {
    app->insertWindow(new FilledWindow(TRect(5, 3, 35, 13), "One", 1, '1'));
    app->insertWindow(new FilledWindow(TRect(20, 6, 50, 16), "Two", 2, '2'));
    // The back window turned passive: single line, no icons.
    EXPECT_EQ(cell(5, 4), 0xDA | passiveFrame << 8);
    EXPECT_EQ(cell(8, 4), 0xC4 | passiveFrame << 8);
    EXPECT_EQ(text(17, 4, 5), " One ");
    EXPECT_EQ(attr(18, 4), passiveFrame);
    EXPECT_EQ(cell(5, 13), 0xC0 | passiveFrame << 8);
    // The front window covers it from (20, 7) on.
    EXPECT_EQ(cell(19, 7), '1' | passiveFrame << 8);
    EXPECT_EQ(cell(20, 7), 0xC9 | activeFrame << 8);
    EXPECT_EQ(cell(21, 8), '2' | passiveFrame << 8);
    EXPECT_EQ(cell(34, 6), 0xB3 | passiveFrame << 8);
    EXPECT_EQ(text(32, 7, 5), " Two ");
    EXPECT_EQ(cell(40, 7), 0xCD | activeFrame << 8);
    // The back window's shadow shows right of it above the front window.
    EXPECT_EQ(cell(35, 5), desktopChar | 0x08 << 8);
    EXPECT_EQ(cell(35, 6), desktopChar | 0x08 << 8);
    EXPECT_EQ(cell(38, 7), 0xCD | activeFrame << 8);
}

TEST_F(WindowDrawTest, ShadowsFallOnWindowsBehindAndCountOnce) {
    app->insertWindow(new FilledWindow(TRect(5, 3, 45, 18), "Back", 0, 'b'));
    app->insertWindow(new FilledWindow(TRect(10, 5, 30, 10), "Mid", 0, 'm'));
    app->insertWindow(new FilledWindow(TRect(12, 7, 31, 11), "Top", 0, 't'));
    // Mid (screen 10..29 x 6..10) shadows columns 30-31 from row 7 and row
    // 11 from column 12; Top (12..30 x 8..11) shadows 31-32 from row 9 and
    // row 12 from column 14.  Where both fall the cell is shadowed once.
    EXPECT_EQ(cell(31, 7), 'b' | 0x08 << 8);          // Mid's alone
    EXPECT_EQ(cell(31, 9), 'b' | 0x08 << 8);          // Mid's and Top's
    EXPECT_EQ(cell(32, 9), 'b' | 0x08 << 8);          // Top's alone
    EXPECT_EQ(cell(33, 9), 'b' | passiveFrame << 8);  // none
    EXPECT_EQ(cell(12, 11), 0xC8 | activeFrame << 8);  // Top covers Mid's shadow row
    EXPECT_EQ(cell(14, 12), 'b' | 0x08 << 8);
    EXPECT_EQ(cell(13, 12), 'b' | passiveFrame << 8);
    EXPECT_EQ(cell(11, 11), 'b' | passiveFrame << 8);
    EXPECT_EQ(cell(31, 11), 'b' | 0x08 << 8) << "Mid's bottom shadow and Top's side shadow";
    // Mid's frame right of Top is visible, passive.
    EXPECT_EQ(cell(11, 8), 'm' | passiveFrame << 8);
}

TEST_F(WindowDrawTest, WritesAreClippedToTheOwnersAndTheScreen) {
    // Partly outside the desktop to the right and below.
    app->insertWindow(new FilledWindow(TRect(70, 18, 100, 30), "Far", 0, 'f'));
    EXPECT_EQ(cell(70, 19), 0xC9 | activeFrame << 8);
    EXPECT_EQ(cell(79, 19), 0xCD | activeFrame << 8);
    EXPECT_EQ(cell(71, 23), 'f' | passiveFrame << 8);
    // Nothing spills into the next row or onto the status line.
    EXPECT_EQ(cell(0, 20), desktopChar | desktopAttr << 8);
    EXPECT_EQ(cell(0, 24), ' ' | 0x70 << 8);
    EXPECT_EQ(text(70, 24, 10), std::string(10, ' '));
    EXPECT_EQ(attr(75, 24), 0x70);
}

TEST_F(WindowDrawTest, MovedWindowUncoversWhatWasBehindItAndItsShadow) {
    auto* back = new FilledWindow(TRect(5, 3, 35, 13), "One", 1, '1');
    auto* front = new FilledWindow(TRect(20, 6, 50, 16), "Two", 2, '2');
    app->insertWindow(back);
    app->insertWindow(front);
    front->moveTo(40, 10);
    // The back window shows again where the front one was.
    EXPECT_EQ(cell(20, 7), '1' | passiveFrame << 8);
    EXPECT_EQ(cell(34, 7), 0xB3 | passiveFrame << 8);
    // The old shadow and the desktop under the old place are restored.
    EXPECT_EQ(cell(45, 9), desktopChar | desktopAttr << 8);
    EXPECT_EQ(cell(25, 17), desktopChar | desktopAttr << 8);
    // And the window stands at its new place with its shadow.
    EXPECT_EQ(cell(40, 11), 0xC9 | activeFrame << 8);
    EXPECT_EQ(cell(70, 12), desktopChar | 0x08 << 8);
    EXPECT_EQ(cell(42, 21), desktopChar | 0x08 << 8);
}

TEST_F(WindowDrawTest, BufferedWindowIsRedrawnFromItsCache) {
    auto* back = new TWindow(TRect(5, 3, 35, 13), "Cached", 0);
    auto* counter = new CountingView(TRect(1, 1, 29, 9));
    back->insert(counter);
    app->insertWindow(back);
    auto* front = new FilledWindow(TRect(10, 5, 30, 10), "Front", 0, 'x');
    app->insertWindow(front);
    const int drawsBefore = counter->draws;
    EXPECT_EQ(cell(11, 7), 'x' | passiveFrame << 8);
    ASSERT_NE(back->buffer, nullptr);

    front->moveTo(50, 12);
    EXPECT_EQ(cell(11, 7), 'c' | 0x2E << 8) << "uncovered cells come from the cache";
    EXPECT_EQ(counter->draws, drawsBefore) << "the subview was not drawn again";

    counter->drawView();
    EXPECT_EQ(counter->draws, drawsBefore + 1);
    EXPECT_EQ(back->buffer[2 * 30 + 6], 'c' | 0x2E << 8);
}

TEST_F(WindowDrawTest, LockedGroupWritesOnlyToItsCacheUntilUnlocked) {
    auto* w = new TWindow(TRect(5, 3, 35, 13), "Locked", 0);
    auto* counter = new CountingView(TRect(1, 1, 29, 9));
    w->insert(counter);
    app->insertWindow(w);
    w->lock();
    auto* inner = new CountingView(TRect(2, 2, 6, 3));
    struct Painter : CountingView {
        using CountingView::CountingView;
        void draw() override {
            TDrawBuffer b;
            b.moveChar(0, 'L', 0x4F, size.x);
            writeLine(0, 0, size.x, 1, b);
        }
    };
    auto* painter = new Painter(TRect(2, 2, 6, 3));
    delete inner;
    w->insert(painter);
    EXPECT_EQ(ch(7, 6), 'c') << "nothing reaches the screen while locked";
    EXPECT_EQ(w->buffer[2 * 30 + 2], 'L' | 0x4F << 8);
    w->unlock();
    EXPECT_EQ(cell(7, 6), 'L' | 0x4F << 8);
}

TEST_F(WindowDrawTest, HiddenViewsWriteNothing) {
    auto* w = new FilledWindow(TRect(5, 3, 35, 13), "Gone", 0, 'g');
    app->insertWindow(w);
    w->hide();
    EXPECT_EQ(cell(6, 5), desktopChar | desktopAttr << 8);
    w->frame->drawView();
    EXPECT_EQ(cell(5, 4), desktopChar | desktopAttr << 8);
    w->show();
    EXPECT_EQ(cell(6, 5), 'g' | passiveFrame << 8);
}

TEST_F(WindowDrawTest, WritesUnderThePointerHideItFirst) {
    // The driver keeps the cell under its text pointer and puts it back
    // when the pointer goes: a write under a shown pointer would be undone.
    mouse(12, 8);
    runUntilIdle(*app);
    ASSERT_EQ(TEventQueue::curMouse.where, makePoint(12, 8));
    app->insertWindow(new FilledWindow(TRect(5, 3, 35, 13), "Under", 0, 'u'));
    EXPECT_EQ(cell(12, 8), 'u' | passiveFrame << 8);
    EXPECT_EQ(cell(5, 4), 0xC9 | activeFrame << 8);
}

// A draw buffer holds maxViewWidth cells; a wider view gets those and no
// cell from beyond the buffer.
TEST_F(WindowDrawTest, ViewsWiderThanADrawBufferWriteOnlyWhatItHolds) {
    app->insertWindow(new FilledWindow(TRect(-70, 2, 80, 12), "Wide", 0, 'w'));
    // Window column c is screen column c - 70; the background starts at
    // window column 1, so its cell 131 is the last one drawn.
    EXPECT_EQ(cell(10, 5), 'w' | passiveFrame << 8);
    EXPECT_EQ(cell(131 + 1 - 70, 5), 'w' | passiveFrame << 8);
    EXPECT_EQ(cell(0, 3), 0xCD | activeFrame << 8);
}

TEST_F(WindowDrawTest, WriteCharAndWriteStrMapTheirColours) {
    class Writer : public TView {
    public:
        using TView::TView;
        void draw() override {
            writeChar(0, 0, '*', 2, 3);
            writeStr(4, 0, "ab", 6);
        }
    };
    auto* w = new TWindow(TRect(5, 3, 35, 13), "Write", 0);
    w->insert(new Writer(TRect(1, 1, 20, 2)));
    app->insertWindow(w);
    // Window palette 2 -> application 9 (1Fh); 6 -> 0Dh (1Eh).
    EXPECT_EQ(cell(6, 5), '*' | 0x1F << 8);
    EXPECT_EQ(cell(8, 5), '*' | 0x1F << 8);
    EXPECT_EQ(cell(10, 5), 'a' | 0x1E << 8);
    EXPECT_EQ(cell(11, 5), 'b' | 0x1E << 8);
}

}  // namespace
