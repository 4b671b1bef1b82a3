// Support types and the group's list: rectangles, draw buffers, tilde
// strings, command sets, Alt keys, insertion order, data records, growMode.
#include <cstring>

#include "tests/framework/fixture.h"

namespace {

using namespace tvtest;

// The far corner is exclusive: (2, 3, 10, 8) holds columns 2 to 9 and rows 3 to 7, so (9, 7) is
// its last cell. Each operation works on a copy, as it changes the rectangle it is called on and r
// must stay as the reference.
TEST(Rect, ExclusiveCornerOperations) {
    TRect r(2, 3, 10, 8);
    EXPECT_TRUE(r.contains(makePoint(2, 3)));
    EXPECT_TRUE(r.contains(makePoint(9, 7)));
    EXPECT_FALSE(r.contains(makePoint(10, 7)));
    EXPECT_FALSE(r.contains(makePoint(9, 8)));
    TRect i = r;
    i.intersect(TRect(5, 0, 20, 5));
    EXPECT_EQ(i, TRect(5, 3, 10, 5));
    TRect u = r;
    u.Union(TRect(0, 5, 4, 12));
    EXPECT_EQ(u, TRect(0, 3, 10, 12));
    // These two share no cell. Only isEmpty() is asked, not what corners the result has.
    TRect e = r;
    e.intersect(TRect(20, 20, 30, 30));
    EXPECT_TRUE(e.isEmpty());
    TRect m = r;
    m.move(-2, 1);
    EXPECT_EQ(m, TRect(0, 4, 8, 9));
    // A positive delta pushes both sides out and a negative one pulls them in: columns 0..8 become
    // -1..9, rows 4..9 become 5..8.
    m.grow(1, -1);
    EXPECT_EQ(m, TRect(-1, 5, 9, 8));
    EXPECT_NE(m, r);
}

// A cell holds the character in its low byte and the attribute in its high byte, so 'a' | 0x17 <<
// 8 is 0x1761. The steps build on each other: each expected value depends on what earlier moves
// left in the cell.
TEST(DrawBuffer, MovesKeepWhatAZeroLeaves) {
    TDrawBuffer b;
    b.moveChar(0, 'a', 0x17, 5);
    EXPECT_EQ(b.data[4], 'a' | 0x17 << 8);
    b.moveChar(1, 0, 0x20, 2);  // attribute only
    EXPECT_EQ(b.data[1], 'a' | 0x20 << 8);
    b.moveChar(2, 'z', 0, 2);  // character only
    // Cell 2 got attribute 0x20 from the move before, while cell 3 still has 0x17 from the first
    // fill; both keep theirs because the attribute passed is zero.
    EXPECT_EQ(b.data[2], 'z' | 0x20 << 8);
    EXPECT_EQ(b.data[3], 'z' | 0x17 << 8);
    b.moveStr(0, "xy", 0);
    EXPECT_EQ(b.data[0], 'x' | 0x17 << 8);
    b.moveBuf(3, "PQ", 0x4E, 2);
    EXPECT_EQ(b.data[4], 'Q' | 0x4E << 8);
    b.putAttribute(0, 0x70);
    b.putChar(1, '#');
    EXPECT_EQ(b.data[0], 'x' | 0x70 << 8);
    // The 0x20 dates from the attribute-only move: moveStr() with attribute 0 changed this cell to
    // 'y' and left its colour, and putChar() does the same.
    EXPECT_EQ(b.data[1], '#' | 0x20 << 8);
}

TEST(DrawBuffer, TildeStringsHighlightBetweenMarkers) {
    TDrawBuffer b;
    // The low byte 0x70 colours plain text and the high byte 0x74 the text between tildes. Tildes
    // take no cell, so the ten characters fill cells 1 to 10, with the highlighted x in cell 8.
    b.moveCStr(1, "~A~lt-X E~x~it", 0x7470);
    const char* shown = "Alt-X Exit";
    for (int i = 0; i < 10; ++i) EXPECT_EQ(char(b.data[1 + i]), shown[i]);
    EXPECT_EQ(b.data[1] >> 8, 0x74);
    EXPECT_EQ(b.data[2] >> 8, 0x70);
    EXPECT_EQ(b.data[8] >> 8, 0x74);
    EXPECT_EQ(b.data[9] >> 8, 0x70);
    // Fourteen characters less four tildes.
    EXPECT_EQ(cstrlen("~A~lt-X E~x~it"), 10);
    EXPECT_EQ(cstrlen(""), 0);
    EXPECT_EQ(cstrlen(nullptr), 0);
}

TEST(DrawBuffer, WritesPastTheEndAreDropped) {
    TDrawBuffer b;
    // Only two of the ten cells fit. The string below starts on the last cell, so just its 'l'
    // lands, over the 'e'.
    b.moveChar(maxViewWidth - 2, 'e', 0x07, 10);
    b.moveStr(maxViewWidth - 1, "long text", 0x07);
    EXPECT_EQ(b.data[maxViewWidth - 1], 'l' | 0x07 << 8);
}

TEST(CommandSet, SetOperations) {
    TCommandSet a, b;
    a += 3;
    a += 200;
    b += 200;
    b += 7;
    EXPECT_TRUE(a.has(3));
    EXPECT_FALSE(a.has(7));
    EXPECT_FALSE(a.has(300)) << "beyond the set";
    EXPECT_TRUE((a & b).has(200));
    EXPECT_FALSE((a & b).has(3));
    EXPECT_TRUE((a | b).has(7));
    a -= 3;
    a -= 200;
    EXPECT_TRUE(a.isEmpty());
    TCommandSet c = b;
    EXPECT_EQ(c, b);
    // Taking a set away from an equal one leaves nothing.
    c.disableCmd(b);
    EXPECT_TRUE(c.isEmpty());
}

TEST(Keys, CtrlLettersBothWays) {
    // In alphabetical order, since the loop uses one index for both the letter and its key.
    const ushort ctrlKeys[] = {kbCtrlA, kbCtrlB, kbCtrlC, kbCtrlD, kbCtrlE, kbCtrlF, kbCtrlG, kbCtrlH, kbCtrlI,
                               kbCtrlJ, kbCtrlK, kbCtrlL, kbCtrlM, kbCtrlN, kbCtrlO, kbCtrlP, kbCtrlQ, kbCtrlR,
                               kbCtrlS, kbCtrlT, kbCtrlU, kbCtrlV, kbCtrlW, kbCtrlX, kbCtrlY, kbCtrlZ};
    for (int i = 0; i < 26; i++) {
        const char letter = char('A' + i);
        EXPECT_EQ(getCtrlCode(uchar(letter)), ctrlKeys[i]) << letter;
        // In ASCII a small letter is 32 above its capital. Both give the same code, and the way
        // back yields the capital.
        EXPECT_EQ(getCtrlCode(uchar(letter + 32)), ctrlKeys[i]) << "lower case " << letter;
        EXPECT_EQ(getCtrlChar(ctrlKeys[i]), letter);
    }
    // Zero is the answer for a character or key that has no Ctrl-letter partner.
    EXPECT_EQ(getCtrlCode('1'), 0);
    EXPECT_EQ(getCtrlChar(kbAltX), 0);
    EXPECT_EQ(getCtrlChar(kbEsc), 0);
}

TEST(Keys, AltLettersAndControlArrows) {
    EXPECT_EQ(getAltChar(kbAltX), 'X');
    EXPECT_EQ(getAltChar(kbAltF), 'F');
    EXPECT_EQ(getAltChar(kbAlt1), '1');
    EXPECT_EQ(getAltChar(kbAltSpace), '\xF0');
    EXPECT_EQ(getAltChar(kbEnter), 0);
    EXPECT_EQ(getAltChar(kbF10), 0);
    EXPECT_EQ(getAltCode('x'), kbAltX);
    EXPECT_EQ(getAltCode('0'), kbAlt0);
    EXPECT_EQ(ctrlToArrow(kbCtrlS), kbLeft);
    EXPECT_EQ(ctrlToArrow(kbCtrlX), kbDown);
    // A key without an arrow equivalent comes back unchanged, not as zero.
    EXPECT_EQ(ctrlToArrow(kbEnter), kbEnter);
}

// A view with a record of a chosen size. It fills its part with its tag and keeps what it is
// given, so a test can tell which bytes of the group's record belong to which view.
class DataView : public TView {
public:
    DataView(const TRect& r, char tag, ushort bytes) : TView(r), tag(tag), bytes(bytes) {}
    ushort dataSize() override { return bytes; }
    void getData(void* rec) override { std::memset(rec, tag, bytes); }
    // The length is given because the bytes are a slice of a larger record, with no terminator of
    // their own.
    void setData(void* rec) override { received.assign(static_cast<char*>(rec), bytes); }
    char tag;
    ushort bytes;
    std::string received;
};

class GroupTest : public FrameworkTest {};

TEST_F(GroupTest, SubviewListIsFrontMostFirst) {
    TGroup g(TRect(0, 0, 20, 10));
    auto* a = new TView(TRect(0, 0, 1, 1));
    auto* b = new TView(TRect(0, 0, 1, 1));
    auto* c = new TView(TRect(0, 0, 1, 1));
    g.insert(a);
    g.insert(b);
    // With a null target the view goes to the back, while insert() puts it in front. The order is
    // now b, a, c.
    g.insertBefore(c, nullptr);  // behind everything
    EXPECT_EQ(g.first(), b);
    EXPECT_EQ(b->nextView(), a);
    EXPECT_EQ(a->nextView(), c);
    EXPECT_EQ(c->nextView(), nullptr);
    EXPECT_EQ(g.last, c);
    EXPECT_EQ(a->prevView(), b);
    // Positions count from 1 at the front.
    EXPECT_EQ(g.indexOf(a), 2);
    a->makeFirst();
    EXPECT_EQ(g.first(), a);
    g.remove(b);
    EXPECT_EQ(b->owner, nullptr);
    EXPECT_EQ(a->nextView(), c);
    // remove() unlinked the view and cleared its owner without deleting it, so that is left to the
    // test.
    delete b;
}

// The record runs from the back of the list to the front, the reverse of nextView() order, because
// each insert() goes in front of the earlier views.
TEST_F(GroupTest, DataRecordsFollowInsertionOrder) {
    TGroup g(TRect(0, 0, 20, 10));
    auto* first = new DataView(TRect(0, 0, 1, 1), 'a', 2);
    auto* second = new DataView(TRect(0, 0, 1, 1), 'b', 3);
    auto* third = new DataView(TRect(0, 0, 1, 1), 'c', 1);
    g.insert(first);
    g.insert(second);
    g.insert(third);
    EXPECT_EQ(g.dataSize(), 6);
    // One byte more than the record's six (2 + 3 + 1), left zero so that the result reads as a
    // string.
    char rec[7] = {};
    g.getData(rec);
    EXPECT_STREQ(rec, "aabbbc");
    char in[] = "123456";
    g.setData(in);
    EXPECT_EQ(first->received, "12");
    EXPECT_EQ(second->received, "345");
    EXPECT_EQ(third->received, "6");
}

TEST_F(GroupTest, CentredViewsAndGrowModes) {
    TGroup g(TRect(0, 0, 40, 20));
    auto* centred = new TView(TRect(0, 0, 10, 4));
    // Set before insert(), which does the centring: (40 - 10) / 2 = 15 and (20 - 4) / 2 = 8.
    centred->options |= ofCentered;
    g.insert(centred);
    EXPECT_EQ(centred->origin, makePoint(15, 8));

    auto* right = new TView(TRect(30, 2, 38, 4));
    // Both vertical edges follow the owner's right side, so the view moves by the 40 added columns
    // and keeps its width.
    right->growMode = gfGrowLoX | gfGrowHiX;
    auto* stretch = new TView(TRect(1, 1, 39, 19));
    // Only the far corner follows: 39 + 40 = 79 and 19 + 20 = 39.
    stretch->growMode = gfGrowHiX | gfGrowHiY;
    auto* rel = new TView(TRect(10, 5, 20, 10));
    // Relative growth scales the edges with the owner instead of adding the difference. The owner
    // doubles, so each coordinate doubles too.
    rel->growMode = gfGrowAll | gfGrowRel;
    g.insert(right);
    g.insert(stretch);
    g.insert(rel);
    g.changeBounds(TRect(0, 0, 80, 40));
    EXPECT_EQ(right->getBounds(), TRect(70, 2, 78, 4));
    EXPECT_EQ(stretch->getBounds(), TRect(1, 1, 79, 39));
    EXPECT_EQ(rel->getBounds(), TRect(20, 10, 40, 20));
}

TEST_F(GroupTest, DestroyRunsTheShutDownPass) {
    auto& app = start<TestApp>();
    auto* w = new FilledWindow(TRect(5, 3, 35, 13), "Gone", 0, 'g');
    app.insertWindow(w);
    TObject::destroy(w);
    EXPECT_EQ(TProgram::deskTop->current, nullptr);
    // This was the window's first interior cell. The desktop starts on screen row 1, so window row
    // 3 is screen row 4.
    EXPECT_EQ(cell(6, 5), 0xB0 | 0x71 << 8);
}

}  // namespace

namespace {

using namespace tvtest;

class ArrangeTest : public AppTest {
protected:
    // Tiling and cascading take only windows with ofTileable. The bounds given here don't matter,
    // as both set new ones.
    TWindow* tileable(const char* title) {
        auto* w = new FilledWindow(TRect(0, 0, 20, 8), title, 0, '.');
        w->options |= ofTileable;
        app->insertWindow(w);
        return w;
    }
};

TEST_F(ArrangeTest, TileSplitsTheDesktopAndCascadeStaggers) {
    TWindow* a = tileable("A");
    TWindow* b = tileable("B");
    app->tile();
    // Desktop 80 x 23: two windows side by side.
    EXPECT_EQ(b->getBounds(), TRect(0, 0, 40, 23));
    EXPECT_EQ(a->getBounds(), TRect(40, 0, 80, 23));
    app->cascade();
    // The back window fills the desktop and the one before it starts one cell further right and
    // down; both keep the far corner.
    EXPECT_EQ(b->getBounds(), TRect(1, 1, 80, 23));
    EXPECT_EQ(a->getBounds(), TRect(0, 0, 80, 23));
    // Desktop (1, 1) is screen (1, 2), the front window's top left corner.
    EXPECT_EQ(cell(1, 2), 0xC9 | 0x1F << 8) << "the front window drawn last, on top";
}

}  // namespace
