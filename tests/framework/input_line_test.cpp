// The input line in a modeless dialog: editing keys, the maximum length,
// insert and overwrite modes with their cursors, selection by Shift+arrows
// and by the mouse, scrolling, and the data record.
#include <cstring>

#include "machine/registers.h"
#include "tests/framework/dialog_support.h"

namespace {

using namespace tvtest;

class InputLineTest : public ControlsTest {
protected:
    // At screen (10, 4): the line at (3, 2), 12 cells wide (10 for text),
    // holding up to 20 characters; a second line below it.
    void openDialog() {
        d = dialogAt(10, 3, 40, 8);
        line = new TInputLine(TRect(3, 2, 15, 3), 21);
        d->insert(line);
        other = new TInputLine(TRect(3, 4, 15, 5), 10);
        d->insert(other);
        d->selectNext(False);
        app->deskTop->insert(d);
    }
    std::string data() const { return line->data; }
    // The ten text cells of the line.
    std::string shown() { return dtext(4, 2, 10); }

    struct BiosCursor {
        int col, row;
        ushort shape;
    };
    static BiosCursor biosCursor() {
        machine::REGS r{};
        r.h.ah = 0x03;
        machine::int86(0x10, &r, &r);
        return {r.h.dl, r.h.dh, r.x.cx};
    }

    TDialog* d = nullptr;
    TInputLine* line = nullptr;
    TInputLine* other = nullptr;
};

TEST_F(InputLineTest, EditingKeys) {
    openDialog();
    struct Step {
        const char* what;
        std::function<void()> keys;
        const char* data;
        int curPos;
    };
    const Step steps[] = {
        {"typing", [this] { type("hello"); }, "hello", 5},
        {"Left twice and a letter inserts", [this] { keys({kbLeft, kbLeft}); type("X"); }, "helXlo", 4},
        {"Home, Del", [this] { keys({kbHome, kbDel}); }, "elXlo", 0},
        {"Right, Backspace", [this] { keys({kbRight, kbBack}); }, "lXlo", 0},
        {"End, Backspace", [this] { keys({kbEnd, kbBack}); }, "lXl", 3},
        {"Del at the end does nothing", [this] { key(kbDel); }, "lXl", 3},
        {"Backspace at the start does nothing", [this] { keys({kbHome, kbBack}); }, "lXl", 0},
        {"Ctrl+S and Ctrl+D move like the arrows", [this] { keys({kbCtrlD, kbCtrlD, kbCtrlS}); type("y"); }, "lyXl", 2},
        {"Ctrl+Y clears", [this] { key(kbCtrlY); }, "", 0},
    };
    for (const Step& s : steps) {
        s.keys();
        then([this, &s] {
            SCOPED_TRACE(s.what);
            EXPECT_EQ(data(), s.data);
            EXPECT_EQ(line->curPos, s.curPos);
            EXPECT_EQ(shown(), (s.data + std::string(10, ' ')).substr(0, 10));
            EXPECT_EQ(line->cursor.x, s.curPos + 1);
        });
    }
    runUntilIdle(*app);
}

TEST_F(InputLineTest, ColoursOfFocusedAndUnfocusedLines) {
    openDialog();
    type("ab");
    runUntilIdle(*app);
    EXPECT_EQ(dcell(3, 2), ' ' | gray::inputNormal << 8);
    EXPECT_EQ(dcell(4, 2), 'a' | gray::inputNormal << 8);
    EXPECT_EQ(dcell(14, 2), ' ' | gray::inputNormal << 8);
    EXPECT_EQ(dattr(4, 4), gray::inputNormal);
}

TEST_F(InputLineTest, TheMaximumLengthStopsTypingAndTheViewScrolls) {
    openDialog();
    type("abcdefghijklmnopqrstuvwxy");  // 25 characters, 20 fit
    runUntilIdle(*app);
    EXPECT_EQ(data(), "abcdefghijklmnopqrst");
    EXPECT_EQ(line->curPos, 20);
    // The cursor after the last character stays in view, on the last cell.
    EXPECT_EQ(line->firstPos, 10);
    EXPECT_EQ(shown(), "klmnopqrst");
    EXPECT_EQ(line->cursor.x, 11);
    EXPECT_EQ(dcell(3, 2), 0x11 | gray::inputArrows << 8) << "more text to the left";
    EXPECT_EQ(dcell(14, 2), ' ' | gray::inputNormal << 8);

    key(kbHome);
    runUntilIdle(*app);
    EXPECT_EQ(line->firstPos, 0);
    EXPECT_EQ(shown(), "abcdefghij");
    EXPECT_EQ(dcell(3, 2), ' ' | gray::inputNormal << 8);
    EXPECT_EQ(dcell(14, 2), 0x10 | gray::inputArrows << 8) << "more text to the right";

    // Overwriting at the maximum length still replaces characters.
    key(kbIns);
    type("Z");
    runUntilIdle(*app);
    EXPECT_EQ(data(), "Zbcdefghijklmnopqrst");
}

TEST_F(InputLineTest, InsAndOverwriteModesWithTheirCursors) {
    openDialog();
    type("abc");
    keys({kbHome});
    then([this] {
        const BiosCursor c = biosCursor();
        EXPECT_EQ(c.col, 10 + 4);
        EXPECT_EQ(c.row, 4 + 2);
        EXPECT_NE(c.shape >> 8, 0) << "an underline cursor while inserting";
    });
    key(kbIns);
    then([this] {
        EXPECT_TRUE(line->getState(sfCursorIns));
        EXPECT_EQ(biosCursor().shape >> 8, 0) << "a block cursor while overwriting";
    });
    type("XY");
    then([this] { EXPECT_EQ(data(), "XYc"); });
    key(kbEnd);
    type("d");  // past the end overwrite appends
    key(kbIns);
    keys({kbHome});
    type("i");
    runUntilIdle(*app);
    EXPECT_FALSE(line->getState(sfCursorIns));
    EXPECT_EQ(data(), "iXYcd");
    EXPECT_NE(biosCursor().shape >> 8, 0);
}

// Moving the dialog redraws it and resets the cursor of the dialog itself;
// the group hands that on to its current view, so the cursor moves along.
TEST_F(InputLineTest, TheCursorMovesWithADraggedDialog) {
    openDialog();
    keys({kbHome});
    then([this] {
        EXPECT_EQ(biosCursor().col, 10 + 4);
        EXPECT_EQ(biosCursor().row, 4 + 2);
    });
    press(20, 4);  // the title bar
    mouse(25, 7, mbLeftButton);
    release(25, 7);
    runUntilIdle(*app);
    ASSERT_EQ(d->origin, (TPoint{15, 6}));
    const BiosCursor c = biosCursor();
    EXPECT_EQ(c.col, 15 + 4);
    EXPECT_EQ(c.row, 7 + 2);
    EXPECT_NE(c.shape, 0x2000) << "the cursor is shown";
}

TEST_F(InputLineTest, ShiftArrowsSelectAndTypingReplacesTheSelection) {
    openDialog();
    type("abcdef");
    key(kbHome);
    shifted(kbRight);
    shifted(kbRight);
    shifted(kbRight);
    then([this] {
        EXPECT_EQ(line->selStart, 0);
        EXPECT_EQ(line->selEnd, 3);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(dattr(4 + i, 2), gray::inputSelected) << i;
        EXPECT_EQ(dattr(7, 2), gray::inputNormal);
    });
    shifted(kbLeft);  // the selection shrinks from the cursor's end
    then([this] { EXPECT_EQ(line->selEnd, 2); });
    type("Z");
    then([this] {
        EXPECT_EQ(data(), "Zcdef");
        EXPECT_EQ(line->selStart, line->selEnd) << "typing ends the selection";
    });
    // From the end, Shift+Home takes everything before the cursor, and
    // the keypad's Shift+digit codes select instead of typing digits.
    key(kbEnd);
    key(0x4B34, kbLeftShift);  // Shift+keypad 4
    then([this] {
        EXPECT_EQ(data(), "Zcdef");
        EXPECT_EQ(line->selStart, 4);
        EXPECT_EQ(line->selEnd, 5);
    });
    shifted(kbHome);
    then([this] {
        EXPECT_EQ(line->selStart, 0);
        EXPECT_EQ(line->selEnd, 5);
    });
    key(kbDel);
    runUntilIdle(*app);
    EXPECT_EQ(data(), "");
}

// Only the keypad's cursor keys select with Shift held; its gray + and -
// are characters whichever Shift key is down.
TEST_F(InputLineTest, ShiftedGrayPlusAndMinusAreTyped) {
    openDialog();
    type("a");
    key(kbGrayPlus, kbLeftShift);
    key(kbGrayMinus, kbRightShift);
    runUntilIdle(*app);
    EXPECT_EQ(data(), "a+-");
    EXPECT_EQ(line->curPos, 3);
    EXPECT_EQ(line->selStart, line->selEnd);
}

TEST_F(InputLineTest, GainingTheFocusSelectsAllAndTypingReplacesIt) {
    openDialog();
    type("first");
    key(kbTab);
    key(kbTab);
    then([this] {
        EXPECT_EQ(line->selStart, 0);
        EXPECT_EQ(line->selEnd, 5);
        EXPECT_EQ(dattr(4, 2), gray::inputSelected);
    });
    type("new");
    runUntilIdle(*app);
    EXPECT_EQ(data(), "new");
}

TEST_F(InputLineTest, TheMouseSelectsAndPlacesTheCursor) {
    openDialog();
    type("abcdefgh");
    runUntilIdle(*app);
    dpress(5, 2);  // on 'b'
    dmove(8, 2, mbLeftButton);
    then([this] {
        EXPECT_EQ(line->selStart, 1);
        EXPECT_EQ(line->selEnd, 4);
        EXPECT_EQ(dattr(5, 2), gray::inputSelected);
        EXPECT_EQ(dattr(8, 2), gray::inputNormal);
    });
    dmove(4, 2, mbLeftButton);  // back past the anchor
    drelease(4, 2);
    runUntilIdle(*app);
    EXPECT_EQ(line->selStart, 0);
    EXPECT_EQ(line->selEnd, 1);
    EXPECT_EQ(line->curPos, 0);

    ticks(20);
    dclick(13, 2);  // past the text: the cursor goes to its end
    runUntilIdle(*app);
    EXPECT_EQ(line->curPos, 8);
    EXPECT_EQ(line->selStart, line->selEnd);

    ticks(20);
    dclick(6, 2);
    dclick(6, 2);  // a double click selects everything
    runUntilIdle(*app);
    EXPECT_EQ(line->selStart, 0);
    EXPECT_EQ(line->selEnd, 8);
}

TEST_F(InputLineTest, AClickOnAnUnfocusedLineFocusesItAndPlacesTheCursor) {
    openDialog();
    const char text[] = "0123456789";
    other->setData(const_cast<char*>(text));
    dclick(6, 4);
    runUntilIdle(*app);
    EXPECT_EQ(d->current, other);
    EXPECT_EQ(other->curPos, 2);
    EXPECT_EQ(other->selStart, other->selEnd);
}

TEST_F(InputLineTest, HoldingTheMouseOnAnArrowScrolls) {
    openDialog();
    type("abcdefghijklmnopqrst");
    runUntilIdle(*app);
    ASSERT_EQ(line->firstPos, 10);
    dpress(3, 2);  // the left arrow: one column at once
    then([this] { EXPECT_EQ(line->firstPos, 9); });
    for (int i = 0; i < 40; ++i) ticks(1);  // and one per auto-repeat, down to the start
    drelease(3, 2);
    runUntilIdle(*app);
    EXPECT_EQ(line->firstPos, 0);
    EXPECT_EQ(shown(), "abcdefghij");
    EXPECT_EQ(line->curPos, 20) << "scrolling leaves the cursor where it was";

    ticks(20);
    dclick(14, 2);  // the right arrow
    runUntilIdle(*app);
    EXPECT_EQ(line->firstPos, 1);
    EXPECT_EQ(shown(), "bcdefghijk");
}

TEST_F(InputLineTest, DataRecordIsTheTextWithItsTerminator) {
    openDialog();
    EXPECT_EQ(line->dataSize(), 21);
    EXPECT_EQ(line->maxLen, 20);
    char in[21];
    std::memset(in, 'q', sizeof in);  // no terminator: setData adds it
    line->setData(in);
    EXPECT_EQ(data(), std::string(20, 'q'));
    EXPECT_EQ(line->selEnd, 20) << "set data is selected";

    char out[21];
    std::memset(out, '#', sizeof out);
    std::strcpy(in, "xy");
    line->setData(in);
    line->getData(out);
    EXPECT_STREQ(out, "xy");
}

}  // namespace
