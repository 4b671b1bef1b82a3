// Menus by F10, Alt+letter, arrows, Enter, Esc, hot keys and the mouse;
// items disabled by the command set; the status line's hot keys, clicks
// and help-context ranges.
#include <algorithm>

#include "tests/framework/fixture.h"

namespace {

using namespace tvtest;

// The high four bits of an attribute are the background and the low four the text colour.
// Highlighting changes only the background: normal 0x70 becomes 0x20, disabled 0x78 becomes 0x28,
// and a hot letter goes from 0x74 to 0x24.
constexpr uchar normal = 0x70, selected = 0x20, disabled = 0x78, selectedDisabled = 0x28;

class MenuTest : public AppTest {
protected:
    // Finds the command anywhere in the record, so it says nothing about order or extra commands.
    // Tests that must rule those out compare the whole vector instead.
    bool got(ushort command) const {
        return std::find(app->commands.begin(), app->commands.end(), command) !=
               app->commands.end();
    }
    // The File box drops from the bar at (0, 1)-(17, 7): items on rows 2,
    // 3 and 5, a separator on row 4.
    void expectFileBoxOpen(int selectedRow) {
        EXPECT_EQ(text(0, 1, 17), " \xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF ");
        EXPECT_EQ(text(0, 2, 17), " \xB3 Open...  F3 \xB3 ");
        EXPECT_EQ(text(0, 4, 17), " \xC3\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xB4 ");
        EXPECT_EQ(text(0, 5, 17), " \xB3 Exit  Alt-X \xB3 ");
        // Row 4 is left out because the separator can't be highlighted. Column 5 is the third
        // letter of an item (the "e" of "Open"), and column 1 is the frame, which must stay normal
        // even beside the selected item.
        for (int row : {2, 3, 5}) {
            const uchar want = row == selectedRow ? selected : normal;
            EXPECT_EQ(attr(5, row), want) << "row " << row;
            EXPECT_EQ(attr(1, row), normal) << "the box frame";
        }
        EXPECT_EQ(attr(17, 2), 0x08) << "the box has a shadow";
    }
    void expectMenuClosed() {
        // This cell lies on the open box's second item, so finding the desktop's pattern here
        // (character 0xB0 in the low byte, attribute 0x71 in the high byte) proves the box was
        // erased. The next two checks prove the bar lost its highlight.
        EXPECT_EQ(cell(5, 3), 0xB0 | 0x71 << 8);
        EXPECT_EQ(attr(2, 0), 0x74);
        EXPECT_EQ(attr(3, 0), normal);
    }
};

TEST_F(MenuTest, F10ActivatesTheBarArrowsAndEnterChoose) {
    key(kbF10);
    then([&] {
        EXPECT_EQ(attr(1, 0), selected) << "File highlighted";
        EXPECT_EQ(attr(3, 0), selected);
        EXPECT_EQ(attr(2, 0), 0x24) << "its letter";
        EXPECT_EQ(cell(5, 3), 0xB0 | 0x71 << 8) << "no box yet";
    });
    // With only the bar active, the first Down opens the box on its first item. It takes a second
    // Down to reach row 3.
    key(kbDown);
    then([&] { expectFileBoxOpen(2); });
    key(kbDown);
    then([&] { EXPECT_EQ(attr(5, 3), selected); });
    key(kbEnter);
    runUntilIdle(*app);
    EXPECT_TRUE(got(cmTestSave));
    expectMenuClosed();
}

TEST_F(MenuTest, AltLetterOpensTheBoxAndEscClosesTheMenu) {
    key(kbAltF);
    then([&] { expectFileBoxOpen(2); });
    key(kbEsc);
    runUntilIdle(*app);
    expectMenuClosed();
    EXPECT_FALSE(got(cmTestOpen));
}

TEST_F(MenuTest, UpWrapsAndSkipsSeparators) {
    key(kbAltF);
    // The box opens on row 2, so Up wraps to row 5, and the next Up passes row 4 to land on row 3.
    key(kbUp);
    then([&] { EXPECT_EQ(attr(5, 5), selected) << "Exit, past the top"; });
    key(kbUp);
    then([&] { EXPECT_EQ(attr(5, 3), selected) << "Save, past the separator"; });
    key(kbEsc);
    runUntilIdle(*app);
}

TEST_F(MenuTest, RightMovesToTheNextBoxAndLettersChooseInIt) {
    key(kbAltF);
    key(kbRight);
    then([&] {
        EXPECT_EQ(attr(9, 0), selected) << "Window highlighted";
        // The Window box drops at column 6.
        EXPECT_EQ(text(6, 2, 8), " \xB3 Tile ");
        EXPECT_EQ(attr(10, 2), selected);
    });
    // Inside an open box a plain letter chooses at once, without Alt or Enter.
    key('a');
    runUntilIdle(*app);
    EXPECT_TRUE(got(cmTestAbout));
    expectMenuClosed();
}

TEST_F(MenuTest, ItemHotKeysWorkWithTheMenuClosed) {
    key(kbF3);
    runUntilIdle(*app);
    EXPECT_TRUE(got(cmTestOpen));
}

TEST_F(MenuTest, MouseOpensTheBoxAndChoosesAnItem) {
    click(3, 0);
    then([&] { expectFileBoxOpen(2); });
    press(5, 3);
    then([&] { EXPECT_EQ(attr(5, 3), selected) << "tracks the mouse"; });
    release(5, 3);
    runUntilIdle(*app);
    EXPECT_TRUE(got(cmTestSave));
    expectMenuClosed();
}

TEST_F(MenuTest, DraggingAlongTheBarSwitchesBoxes) {
    press(3, 0);
    // The button stays down from the press to the release. The exact comparison at the end shows
    // that passing over File and the other items sent nothing.
    mouse(9, 0, mbLeftButton);
    then([&] { EXPECT_EQ(text(6, 2, 8), " \xB3 Tile "); });
    mouse(9, 4, mbLeftButton);
    then([&] { EXPECT_EQ(attr(10, 4), selected) << "About under the mouse"; });
    release(9, 4);
    runUntilIdle(*app);
    EXPECT_EQ(app->commands, std::vector<ushort>{cmTestAbout});
}

TEST_F(MenuTest, ClickOutsideTheMenuClosesIt) {
    click(3, 0);
    click(50, 15);
    runUntilIdle(*app);
    expectMenuClosed();
    EXPECT_TRUE(app->commands.empty());
}

TEST_F(MenuTest, DisabledItemsAreGreyedAndCannotBeChosen) {
    TView::disableCommand(cmTestSave);
    runUntilIdle(*app);  // idle broadcasts the command-set change
    key(kbAltF);
    // Unlike a separator, a disabled item can still be highlighted, so Down stops on it.
    key(kbDown);
    then([&] {
        EXPECT_EQ(attr(5, 3), selectedDisabled);
        EXPECT_EQ(attr(5, 2), normal);
    });
    key(kbEnter);
    then([&] { EXPECT_EQ(attr(5, 3), selectedDisabled) << "still open"; });
    key(kbUp);
    then([&] { EXPECT_EQ(attr(5, 3), disabled); });
    key(kbEsc);
    key(kbF2);  // its hot key does nothing either
    runUntilIdle(*app);
    EXPECT_FALSE(got(cmTestSave));

    TView::enableCommand(cmTestSave);
    // The enabled command must also reach the menu through an idle pass before F2 is tried.
    runUntilIdle(*app);
    key(kbF2);
    runUntilIdle(*app);
    EXPECT_TRUE(got(cmTestSave));
}

TEST_F(MenuTest, TheBoxReturnsToItsLastItem) {
    // Down leaves the highlight on row 3 before Esc, so the reopened box must start there and not
    // on row 2.
    keys({kbAltF, kbDown, kbEsc});
    key(kbAltF);
    then([&] { EXPECT_EQ(attr(5, 3), selected); });
    key(kbEsc);
    runUntilIdle(*app);
}

// --- status line ------------------------------------------------------------

TEST_F(MenuTest, StatusLineHotKeysBecomeCommands) {
    key(kbAltX);
    runUntilIdle(*app);
    // Alt-X is shown both beside Exit in the File box and on the status line. The exact comparison
    // checks that one key press yields a single cmQuit.
    EXPECT_EQ(app->commands, std::vector<ushort>{cmQuit});
    EXPECT_EQ(app->endState, cmQuit);
}

TEST_F(MenuTest, InvisibleStatusItemsAreHotKeysToo) {
    key(kbF10);
    then([&] { EXPECT_EQ(attr(3, 0), selected) << "F10 gave cmMenu"; });
    key(kbEsc);
    runUntilIdle(*app);
    EXPECT_EQ(text(0, 24, 12), " Alt-X Exit ");
    EXPECT_EQ(text(36, 24, 10), std::string(10, ' ')) << "no text for F10, F5, Ctrl-F5";
}

TEST_F(MenuTest, DisabledStatusCommandsDoNothing) {
    key(kbAltF3);  // cmClose without a window
    key(kbF6);     // cmNext
    runUntilIdle(*app);
    EXPECT_TRUE(app->commands.empty());
}

TEST_F(MenuTest, ClickOnAStatusItemSendsItsCommand) {
    press(8, 24);
    then([&] { EXPECT_EQ(attr(8, 24), selected) << "the item under the mouse"; });
    release(8, 24);
    runUntilIdle(*app);
    EXPECT_EQ(app->commands, std::vector<ushort>{cmQuit});
    EXPECT_EQ(attr(8, 24), normal);
}

TEST_F(MenuTest, ReleaseAwayFromTheItemSendsNothing) {
    press(4, 24);
    mouse(4, 10, mbLeftButton);
    release(4, 10);
    runUntilIdle(*app);
    EXPECT_TRUE(app->commands.empty());
}

class HelpContextApp : public TApplication {
public:
    // TProgInit is a virtual base, so this most derived class must construct it. That is how its
    // own status line replaces the standard one while the menu bar and desktop stay the standard
    // ones.
    HelpContextApp()
        : TProgInit(&HelpContextApp::initStatusLine, &TApplication::initMenuBar,
                    &TApplication::initDeskTop) {}
    static TStatusLine* initStatusLine(TRect r) {
        // Keeps only the bottom row of the given rectangle: with b.y at 25, a.y becomes 24.
        r.a.y = short(r.b.y - 1);
        // The + chain runs left to right and an item joins the definition added last, so order
        // matters: F1 belongs to contexts 0 to 9 and F2 to 10 to 20.
        return new TStatusLine(
            r, *new TStatusDef(0, 9) + *new TStatusItem("~F1~ Low", kbF1, 300) +
                   *new TStatusDef(10, 20) + *new TStatusItem("~F2~ High", kbF2, 301));
    }
};

TEST_F(MenuTest, StatusDefinitionFollowsTheHelpContext) {
    // The fixture's application must go first, because the desktop and other parts of TProgram are
    // static and shared by whichever program exists.
    program.reset();
    auto& hc = start<HelpContextApp>();
    EXPECT_EQ(text(0, 24, 8), " F1 Low ");
    auto* w = new TWindow(TRect(0, 0, 30, 10), "Help", 0);
    w->helpCtx = 15;
    hc.insertWindow(w);
    runUntilIdle(hc);
    EXPECT_EQ(text(0, 24, 9), " F2 High ");
    key(kbF1);  // not in this definition
    runUntilIdle(hc);
    // Assigning the field notifies nobody; the status line picks up the new context during the
    // next run, where 3 falls back into the 0 to 9 range.
    w->helpCtx = 3;
    runUntilIdle(hc);
    EXPECT_EQ(text(0, 24, 8), " F1 Low ");
}

}  // namespace
