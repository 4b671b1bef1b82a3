// Buttons in a modeless dialog on the desktop, cell by cell: the raised
// and pressed looks, the ways to press one, the default button's hand-over
// to a focused button, disabling by the command set, markers.
#include "tests/framework/dialog_support.h"

namespace {

using namespace tvtest;

const ushort cmFirst = 210, cmSecond = 211;

class ButtonTest : public ControlsTest {
protected:
    // A dialog at screen (10, 4) with a check box, an input line and two
    // buttons: "~F~irst" (default, at 3, 6) and "~S~econd" (at 16, 6).
    void openDialog(ushort secondFlags = bfNormal) {
        d = dialogAt(10, 3, 40, 10);
        checks = new TCheckBoxes(TRect(3, 2, 20, 3), newSItem("~X~ray", nullptr));
        d->insert(checks);
        input = new TInputLine(TRect(22, 2, 36, 3), 20);
        d->insert(input);
        first = new TButton(TRect(3, 6, 13, 8), "~F~irst", cmFirst, bfDefault);
        d->insert(first);
        second = new TButton(TRect(16, 6, 28, 8), "~S~econd", cmSecond, secondFlags);
        d->insert(second);
        d->selectNext(False);  // the check box
        app->deskTop->insert(d);
    }

    // The command events that reached the application, in order.
    std::vector<ushort> commands() const {
        std::vector<ushort> own;
        for (ushort c : app->commands)
            if (c == cmFirst || c == cmSecond) own.push_back(c);
        return own;
    }

    // Expects the raised look of a button at dialog (x, y), `width` wide,
    // with `title` starting at column `titleAt` of the button.
    void expectRaised(int x, int y, int width, const std::string& title, int titleAt, uchar face) {
        const int s = width - 1;
        EXPECT_EQ(dcell(x, y), ' ' | gray::buttonShadow << 8);
        for (int i = 1; i < s; ++i) {
            if (i == titleAt) continue;  // the hot key
            EXPECT_EQ(dattr(x + i, y), face) << i;
        }
        EXPECT_EQ(dtext(x + titleAt, y, int(title.size())), title);
        EXPECT_EQ(dattr(x + titleAt, y), gray::buttonShortcut) << "the hot key";
        EXPECT_EQ(dcell(x + s, y), 0xDC | gray::buttonShadow << 8);
        EXPECT_EQ(dcell(x, y + 1), ' ' | gray::buttonShadow << 8);
        EXPECT_EQ(dcell(x + 1, y + 1), ' ' | gray::buttonShadow << 8);
        for (int i = 2; i <= s; ++i) EXPECT_EQ(dcell(x + i, y + 1), 0xDF | gray::buttonShadow << 8) << i;
    }

    TDialog* d = nullptr;
    TCheckBoxes* checks = nullptr;
    TInputLine* input = nullptr;
    TButton* first = nullptr;
    TButton* second = nullptr;
};

TEST_F(ButtonTest, RaisedLookWithCentredTitleAndShadow) {
    openDialog();
    // Width 10: the face is columns 1 to 8, the title centred on it
    // rounding to the left.
    expectRaised(3, 6, 10, "First", 2, gray::buttonDefault);
    expectRaised(16, 6, 12, "Second", 3, gray::buttonNormal);
    EXPECT_EQ(dattr(4 + 16, 6), gray::buttonNormal) << "after the hot key";
}

TEST_F(ButtonTest, LeftJustifiedTitleStartsAfterOneBlank) {
    openDialog(bfLeftJust);
    expectRaised(16, 6, 12, "Second", 2, gray::buttonNormal);
}

TEST_F(ButtonTest, ThePressIsShownWhileTheMouseIsOnTheButton) {
    openDialog();
    dpress(18, 6);
    then([&] {
        // Pressed in: the face moves one column right over its shadow.
        EXPECT_EQ(dcell(16, 6), ' ' | gray::buttonShadow << 8);
        EXPECT_EQ(dcell(17, 6), ' ' | gray::buttonShadow << 8);
        EXPECT_EQ(dtext(20, 6, 6), "Second");
        EXPECT_EQ(dcell(27, 6), ' ' | gray::buttonNormal << 8);
        for (int i = 0; i < 12; ++i) EXPECT_EQ(dcell(16 + i, 7), ' ' | gray::buttonShadow << 8) << i;
    });
    dmove(35, 4, mbLeftButton);  // off the button: raised again
    then([&] { expectRaised(16, 6, 12, "Second", 3, gray::buttonNormal); });
    dmove(27, 6, mbLeftButton);  // the shadow column counts while pressed
    then([&] { EXPECT_EQ(dtext(20, 6, 6), "Second"); });
    drelease(27, 6);
    runUntilIdle(*app);
    EXPECT_EQ(commands(), std::vector<ushort>{cmSecond});
    expectRaised(16, 6, 12, "Second", 3, gray::buttonNormal);
}

TEST_F(ButtonTest, OnlyAPressAndReleaseOnTheFaceCounts) {
    struct Case {
        const char* name;
        int pressX, pressY, releaseX, releaseY;
        bool pressed;
    };
    const Case cases[] = {
        {"press and release inside", 20, 6, 21, 6, true},
        {"moved off and released", 20, 6, 20, 9, false},
        {"released off without a move first", 20, 6, 20, 9, false},
        {"press on the left shadow column", 16, 6, 16, 6, false},
        {"press on the right shadow column", 27, 6, 27, 6, false},
        {"press on the bottom shadow", 20, 7, 20, 7, false},
    };
    openDialog();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app->commands.clear();
        dpress(c.pressX, c.pressY);
        if (std::string(c.name).starts_with("moved")) dmove(c.releaseX, c.releaseY, mbLeftButton);
        drelease(c.releaseX, c.releaseY);
        ticks(20);  // no double click with the next case
        runUntilIdle(*app);
        EXPECT_EQ(commands().size(), c.pressed ? 1u : 0u);
    }
    EXPECT_EQ(d->current, checks) << "a click does not take the focus";
}

TEST_F(ButtonTest, KeyboardPresses) {
    struct Case {
        const char* name;
        std::function<void()> script;
        std::vector<ushort> expected;
    };
    const Case cases[] = {
        {"Alt+letter with the input line focused",
         [this] {
             key(kbTab);
             alt('S');
         },
         {cmSecond}},
        {"plain letter after the focused check box passed it on", [this] { type("s"); }, {cmSecond}},
        {"plain letter taken by the focused input line",
         [this] {
             key(kbTab);
             type("s");
         },
         {}},
        {"Space on the focused button",
         [this] {
             keys({kbTab, kbTab, kbTab});
             type(" ");
         },
         {cmSecond}},
        {"Enter presses the default button", [this] { key(kbEnter); }, {cmFirst}},
        {"Enter presses the focused button",
         [this] {
             keys({kbTab, kbTab, kbTab});
             key(kbEnter);
         },
         {cmSecond}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openDialog();
        app->commands.clear();
        c.script();
        runUntilIdle(*app);
        EXPECT_EQ(commands(), c.expected);
        TObject::destroy(d);
    }
}

TEST_F(ButtonTest, AFocusedButtonTakesTheDefaultAndGivesItBack) {
    openDialog();
    keys({kbTab, kbTab, kbTab});  // to Second
    runUntilIdle(*app);
    ASSERT_EQ(d->current, second);
    expectRaised(3, 6, 10, "First", 2, gray::buttonNormal);
    EXPECT_EQ(dattr(16 + 4, 6), gray::buttonSelected);

    key(kbTab);  // to the check box: First is the default again
    runUntilIdle(*app);
    expectRaised(3, 6, 10, "First", 2, gray::buttonDefault);
    expectRaised(16, 6, 12, "Second", 3, gray::buttonNormal);

    // Focusing the default button itself keeps it default, drawn selected.
    keys({kbTab, kbTab});
    runUntilIdle(*app);
    ASSERT_EQ(d->current, first);
    EXPECT_EQ(dattr(3 + 1, 6), gray::buttonSelected);
    key(kbEnter);
    runUntilIdle(*app);
    EXPECT_EQ(commands(), std::vector<ushort>{cmFirst});
}

TEST_F(ButtonTest, DisabledWhileItsCommandIsDisabled) {
    TView::disableCommand(cmSecond);
    openDialog();
    EXPECT_TRUE(second->getState(sfDisabled));
    EXPECT_EQ(dattr(16 + 1, 6), gray::buttonDisabled);
    EXPECT_EQ(dattr(16 + 3, 6), gray::buttonDisabled) << "no hot-key colour";
    alt('S');
    type("s");
    dclick(20, 6);
    runUntilIdle(*app);
    EXPECT_TRUE(commands().empty());

    // Enabled again, the button follows at the next idle broadcast.
    TView::enableCommand(cmSecond);
    ticks(1);
    runUntilIdle(*app);
    EXPECT_FALSE(second->getState(sfDisabled));
    EXPECT_EQ(dattr(16 + 1, 6), gray::buttonNormal);
    alt('S');
    runUntilIdle(*app);
    EXPECT_EQ(commands(), std::vector<ushort>{cmSecond});
}

// Records the broadcasts that reach the dialog.
class BroadcastSpy : public TView {
public:
    BroadcastSpy() : TView(TRect(0, 0, 0, 0)) { eventMask |= evBroadcast; }
    void handleEvent(TEvent& event) override {
        if (event.what == evBroadcast && event.message.command >= 200) {
            commands.push_back(event.message.command);
            sources.push_back(event.message.infoPtr);
        }
    }
    std::vector<ushort> commands;
    std::vector<void*> sources;
};

TEST_F(ButtonTest, ABroadcastButtonTellsItsDialogInsteadOfTheProgram) {
    openDialog(bfBroadcast);
    auto* spy = new BroadcastSpy;
    d->insert(spy);
    alt('S');
    runUntilIdle(*app);
    EXPECT_TRUE(commands().empty());
    EXPECT_EQ(spy->commands, std::vector<ushort>{cmSecond});
    EXPECT_EQ(spy->sources, std::vector<void*>{second});
}

TEST_F(ButtonTest, MarkersShowTheStateWithoutColours) {
    TView::showMarkers = True;
    openDialog();
    TView::showMarkers = False;
    // Plain button: blanks at the edges, brackets on the face, no shadow.
    EXPECT_EQ(dtext(16, 6, 12), " [ Second ] ");
    EXPECT_EQ(dtext(16, 7, 12), std::string(12, ' '));
    // The default button's edges are arrows pointing in.
    EXPECT_EQ(dtext(3, 6, 10), "\x1A[First ]\x1B");
}

}  // namespace
