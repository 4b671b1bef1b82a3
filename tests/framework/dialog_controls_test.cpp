// Parameter text, multi-state check boxes, the pop-up menu and the input
// box, on the text screen.
#include "tests/framework/dialog_support.h"

namespace {

using namespace tvtest;

using DialogControlsTest = ControlsTest;

TEST_F(DialogControlsTest, ParamTextShowsWhatItWasLastSet) {
    TDialog* d = dialogAt(10, 3, 40, 8);
    auto* p = new TParamText(TRect(2, 2, 38, 3));
    d->insert(p);
    app->deskTop->insert(d);
    EXPECT_EQ(dtext(2, 2, 36), std::string(36, ' '));
    // The format works as in printf, and the new text is on the screen without running the event
    // loop. It is 12 characters plus the 7 of the path, 19 in all, so the 20th cell read below is
    // blank.
    p->setText("%d files in %s", 12, "C:\\WORK");
    EXPECT_EQ(dtext(2, 2, 20), "12 files in C:\\WORK ");
    EXPECT_EQ(p->getTextLen(), 19);
    p->setText("%s", std::string(300, 'x').c_str());
    EXPECT_EQ(p->getTextLen(), 255) << "at most 255 characters";
    // Room for the 255 characters and the terminating zero.
    char s[256];
    p->getText(s);
    EXPECT_EQ(std::strlen(s), 255u);
    EXPECT_EQ(dattr(2, 2), gray::staticText);
}

// The items share one long, two bits each with the first item lowest, and a state is also the
// index of its mark in " X-".
class MultiCheckTest : public ControlsTest {
protected:
    void open() {
        d = dialogAt(10, 3, 40, 8);
        // Three states of two bits each: blank, a check, a dash.
        boxes = new TMultiCheckBoxes(TRect(2, 2, 30, 5), items({"~R~ead", "~W~rite", "~E~xec"}), 3, cfTwoBits, " X-");
        d->insert(boxes);
        d->insert(new TButton(TRect(30, 5, 38, 7), "O~K~", cmOK, bfDefault));
        // Leaves the boxes focused on their first item, which the tests that press Space rely on.
        d->selectNext(False);
        app->deskTop->insert(d);
    }
    // The view starts at column 2 and an item opens with a blank and a bracket, so its mark is at
    // column 4.
    std::string marks() { return std::string{char(dch(4, 2)), char(dch(4, 3)), char(dch(4, 4))}; }
    long value() {
        // Starts at a value no test expects, so a getData that wrote nothing would show.
        long v = -1;
        boxes->getData(&v);
        return v;
    }
    TDialog* d = nullptr;
    TMultiCheckBoxes* boxes = nullptr;
};

TEST_F(MultiCheckTest, EachItemShowsItsStateAndPressingStepsItBack) {
    open();
    EXPECT_EQ(dtext(2, 2, 10), " [ ] Read ");
    EXPECT_EQ(boxes->dataSize(), sizeof(long));
    // 2 + 4 + 0 = 6: each item's state is shifted by twice its index.
    long v = 2 | 1 << 2 | 0 << 4;  // Read a dash, Write a check
    boxes->setData(&v);
    EXPECT_EQ(marks(), "-X ");
    // Space on the focused first item: 2 -> 1 -> 0 -> 2 (selRange - 1).
    const char expected[] = {'X', ' ', '-'};
    for (char e : expected) {
        key(charKey(' '));
        // Run after each key, so that every state on the way is seen on the screen and not just
        // the last.
        runUntilIdle(*app);
        EXPECT_EQ(char(dch(4, 2)), e);
    }
    // Three presses go full circle, and Write's bits are untouched.
    EXPECT_EQ(value(), 2 | 1 << 2);
    // The hot key presses its item too.
    alt('e');
    runUntilIdle(*app);
    EXPECT_EQ(marks(), "-X-");
    // Exec stepped back from 0, which wraps to 2: 2 + 4 + 32 = 38.
    EXPECT_EQ(value(), 2 | 1 << 2 | 2 << 4);
}

TEST_F(MultiCheckTest, StatesBeyondTheRangeStepIntoIt) {
    open();
    // Two bits can hold 3, but with three states only 0 to 2 have a mark.
    long v = 3;  // a state the box does not show as chosen
    boxes->setData(&v);
    key(charKey(' '));
    runUntilIdle(*app);
    EXPECT_EQ(value(), 2) << "3 - 1 is out of range, so the last state";
}

class MenuPopupTest : public ControlsTest {
protected:
    // The items are built from the inside out, each taking the next one as its last argument, so
    // the menu reads Cut, Copy, Paste. The fixture holds the menu, and a further call frees the
    // previous one: the popup using it must be destroyed by then.
    TMenuPopup* make() {
        auto* m = new TMenu(*new TMenuItem("~C~ut", cmCut, kbShiftDel, hcNoContext, "Shift-Del",
                                           new TMenuItem("C~o~py", cmCopy, kbCtrlIns, hcNoContext, "Ctrl-Ins",
                                                         new TMenuItem("~P~aste", cmPaste, kbShiftIns, hcNoContext, "Shift-Ins"))));
        menu.reset(m);
        return new TMenuPopup(TRect(10, 5, 60, 20), m);
    }
    std::unique_ptr<TMenu> menu;
};

TEST_F(MenuPopupTest, SizedByItsItemsAndPlacedAtTheCorner) {
    TMenuPopup* p = make();
    EXPECT_EQ(p->origin.x, 10);
    EXPECT_EQ(p->origin.y, 5);
    EXPECT_EQ(p->size.y, 5) << "three items and the frame";
    // "Paste" has 5 characters and "Shift-Del" 9, so the width is 22, far less than the 50 columns
    // offered.
    EXPECT_EQ(p->size.x, 5 + 6 + 9 + 2) << "the longest name, the key text and the margins";
    // At the bottom right corner of the bounds it moves up and left.
    auto* m = new TMenu(*new TMenuItem("~A~", cmCut, kbNoKey));
    // One item and the frame need 3 rows where the bounds have 2. The bottom edge stays at 22, so
    // the top moves up from 20 to 19.
    TMenuPopup far(TRect(70, 20, 80, 22), m);
    EXPECT_EQ(far.origin.y, 22 - 3);
    EXPECT_EQ(far.origin.x + far.size.x, 80);
    delete m;
    TObject::destroy(p);
}

TEST_F(MenuPopupTest, ExecutedItReturnsTheCommandPicked) {
    struct Case {
        const char* name;
        std::vector<ushort> keys;
        ushort command;
    };
    const Case cases[] = {
        {"Enter on the first", {kbEnter}, cmCut},
        {"Down and Enter", {kbDown, kbEnter}, cmCopy},
        {"a letter", {charKey('p')}, cmPaste},
        {"a shortcut", {kbCtrlIns}, cmCopy},
        {"Esc", {kbEsc}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMenuPopup* p = make();
        // Queued ahead of the keys, so it looks at the popup while it is still open. The row adds
        // the desktop's first row, the popup's origin and its frame.
        then([&] { EXPECT_EQ(text(10 + 3, 1 + 5 + 1, 3), "Cut"); });
        for (ushort k : c.keys) key(k);
        // Returns once a queued key picks an item or closes the popup; Esc picks nothing and gives
        // 0.
        EXPECT_EQ(app->deskTop->execView(p), c.command);
        TObject::destroy(p);
        ASSERT_FALSE(host.stuck);
    }
}

// No execView is waiting for a result here, so the choice has to arrive at the application as a
// command.
TEST_F(MenuPopupTest, ModelessItsShortcutsSendCommands) {
    TMenuPopup* p = make();
    app->deskTop->insert(p);
    key(kbShiftIns);
    runUntilIdle(*app);
    ASSERT_FALSE(app->commands.empty());
    EXPECT_EQ(app->commands.back(), cmPaste);
}

class InputBoxTest : public ControlsTest {
protected:
    // The 60 x 8 box centred on the 80 x 23 desktop: screen columns 10 to
    // 69, rows 8 to 15.
    static constexpr int boxX = 10, boxY = 8;
};

TEST_F(InputBoxTest, ShowsTheTextGivenAndReturnsTheTextTyped) {
    char s[21] = "old";
    // Runs inside inputBox, which does not return until the box closes, so the check and the keys
    // are queued before the call.
    then([&] {
        EXPECT_NE(text(boxX, boxY, 60).find(" Rename "), std::string::npos);
        EXPECT_EQ(text(boxX + 2, boxY + 2, 9), " New name") << text(boxX, boxY + 2, 60);
        // 8 is the length of "New name" without its tildes, and the 1 is the blank cell at the
        // start of the input line.
        EXPECT_EQ(text(boxX + 4 + 8 + 1, boxY + 2, 3), "old");
        EXPECT_NE(text(boxX, boxY + 4, 60).find("OK"), std::string::npos);
        EXPECT_NE(text(boxX, boxY + 4, 60).find("Cancel"), std::string::npos);
    });
    type("fresh");  // replaces the selected text
    key(kbEnter);
    EXPECT_EQ(inputBox("Rename", "New ~n~ame", s, 20), cmOK);
    EXPECT_STREQ(s, "fresh");
    type("gone");
    key(kbEsc);
    EXPECT_EQ(inputBox("Rename", "New ~n~ame", s, 20), cmCancel);
    EXPECT_STREQ(s, "fresh") << "a cancelled box leaves the text";
}

// A limit of 5 takes four characters and the zero, just filling the array; the keys after "d" are
// dropped.
TEST_F(InputBoxTest, TheLimitCountsTheTerminatingZero) {
    char s[5] = "";
    type("abcdefg");
    key(kbEnter);
    EXPECT_EQ(inputBox("T", "L", s, 5), cmOK);
    EXPECT_STREQ(s, "abcd");
}

}  // namespace
