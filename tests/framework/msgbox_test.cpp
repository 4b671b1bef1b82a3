// Message boxes on the desktop: the title of each kind, the text, the
// buttons of each combination and what they return, the box without
// buttons closed by Esc or its close icon.
#include "tests/framework/dialog_support.h"

namespace {

using namespace tvtest;

// The standard box, 40 x 9 centred on the 80 x 23 desktop below the menu
// bar: screen columns 20 to 59, rows 8 to 16.
constexpr int boxX = 20, boxY = 8;

class MsgBoxTest : public ControlsTest {
protected:
    std::string boxRow(int y) { return text(boxX, boxY + y, 40); }
    // Where a button's title starts on the box's button row, or npos.
    size_t buttonAt(const std::string& title) { return boxRow(6).find(title); }
};

TEST_F(MsgBoxTest, EachKindHasItsTitle) {
    struct Case {
        ushort kind;
        const char* title;
    };
    const Case cases[] = {{mfWarning, " Warning "},
                          {mfError, " Error "},
                          {mfInformation, " Information "},
                          {mfConfirmation, " Confirm "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        then([&] {
            const std::string top = boxRow(0);
            EXPECT_EQ(uchar(top[0]), 0xC9);
            EXPECT_EQ(uchar(top[39]), 0xBB);
            const size_t at = top.find(c.title);
            ASSERT_NE(at, std::string::npos) << top;
            EXPECT_EQ(at, (40 - std::strlen(c.title)) / 2) << "centred";
            EXPECT_EQ(uchar(text(boxX, boxY + 8, 1)[0]), 0xC8) << "nine rows high";
        });
        key(kbEsc);
        EXPECT_EQ(messageBox("Text", c.kind | mfOKButton), cmCancel);
        ASSERT_FALSE(host.stuck);
    }
}

TEST_F(MsgBoxTest, TheTextIsStaticTextSoCharacterThreeCentresIt) {
    then([&] {
        // The text's view starts three columns and two rows inside.
        EXPECT_EQ(text(boxX + 3, boxY + 2, 35), "  Sorry, cannot insert more Moving ");
        EXPECT_EQ(text(boxX + 3, boxY + 3, 35), "             Graphics.             ");
        EXPECT_EQ(attr(boxX + 3, boxY + 2), gray::staticText);
    });
    key(kbEnter);
    EXPECT_EQ(messageBox("\3 Sorry, cannot insert more Moving Graphics.", mfError | mfOKButton), cmOK);
}

TEST_F(MsgBoxTest, ButtonCombinationsAreCentredInOrderAndTheFirstIsFocused) {
    struct Case {
        const char* name;
        ushort buttons;
        std::vector<std::pair<std::string, int>> titles;  // title and its column in the box
    };
    // Buttons are 10 wide, 2 apart; each title is centred on its face.
    const Case cases[] = {
        {"OK", mfOKButton, {{"OK", 15 + 4}}},
        {"OK Cancel", mfOKCancel, {{"OK", 9 + 4}, {"Cancel", 21 + 2}}},
        {"Yes No", mfYesButton | mfNoButton, {{"Yes", 9 + 3}, {"No", 21 + 4}}},
        {"Yes No Cancel", mfYesNoCancel, {{"Yes", 3 + 3}, {"No", 15 + 4}, {"Cancel", 27 + 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        then([&] {
            for (const auto& [title, column] : c.titles) EXPECT_EQ(buttonAt(title), size_t(column)) << boxRow(6);
            // The first button has the focus.
            const int first = c.titles[0].second;
            EXPECT_EQ(attr(boxX + first - 1, boxY + 6), gray::buttonSelected);
        });
        key(kbEsc);
        messageBox("Question", mfConfirmation | c.buttons);
        ASSERT_FALSE(host.stuck);
    }
}

TEST_F(MsgBoxTest, EachButtonReturnsItsCommand) {
    struct Case {
        const char* name;
        std::function<void()> script;
        ushort result;
    };
    const Case cases[] = {
        {"Enter on the focused Yes", [this] { key(kbEnter); }, cmYes},
        {"N for No", [this] { type("n"); }, cmNo},
        {"Alt+Y", [this] { alt('Y'); }, cmYes},
        {"Tab Tab Space: Cancel", [this] { keys({kbTab, kbTab, charKey(' ')}); }, cmCancel},
        {"a click on No", [this] { click(boxX + 15 + 4, boxY + 6); }, cmNo},
        {"Esc", [this] { key(kbEsc); }, cmCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ticks(20);  // no double click with the case before
        c.script();
        EXPECT_EQ(messageBox("Save changes?", mfConfirmation | mfYesNoCancel), c.result);
        ASSERT_FALSE(host.stuck);
    }
    EXPECT_EQ(ch(30, 12), 0xB0) << "the box is gone";
}

TEST_F(MsgBoxTest, WithoutButtonsOnlyEscOrTheCloseIconEndIt) {
    struct Case {
        const char* name;
        std::function<void()> script;
    };
    const Case cases[] = {
        {"Esc", [this] {
             key(kbEnter);  // no default button: nothing happens
             type("o");
             key(kbEsc);
         }},
        {"close icon", [this] { click(boxX + 3, boxY); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        then([&] {
            EXPECT_EQ(boxRow(6), "\xBA" + std::string(38, ' ') + "\xBA") << "no buttons";
            EXPECT_EQ(text(boxX + 2, boxY, 3), "[\xFE]");
        });
        ticks(20);  // no double click with the case before
        c.script();
        EXPECT_EQ(messageBox("Not VGA standard mode", mfError), cmCancel);
        ASSERT_FALSE(host.stuck);
    }
}

TEST_F(MsgBoxTest, FormattedTextAndOwnRectangle) {
    then([&] { EXPECT_EQ(text(boxX + 3, boxY + 2, 7), "3 files"); });
    key(kbEnter);
    EXPECT_EQ(messageBox(mfInformation | mfOKButton, "%d files", 3), cmOK);

    // Desktop coordinates (5, 2) to (35, 12): screen rows 3 to 12.
    then([&] {
        EXPECT_EQ(ch(5, 3), 0xC9);
        EXPECT_EQ(ch(34, 12), 0xBC);
        EXPECT_EQ(text(5 + 3, 3 + 2, 5), "Small");
        EXPECT_NE(text(5, 3 + 7, 30).find("OK"), std::string::npos) << "buttons three rows from the bottom";
    });
    key(kbEnter);
    EXPECT_EQ(messageBoxRect(TRect(5, 2, 35, 12), "Small", mfWarning | mfOKButton), cmOK);
}

TEST_F(MsgBoxTest, InsertInAppRunsTheBoxInTheApplication) {
    bool inApp = false, inDesktop = true;
    then([&] {
        inApp = dynamic_cast<TDialog*>(app->current) != nullptr;
        inDesktop = dynamic_cast<TDialog*>(app->deskTop->current) != nullptr;
        // Centred on the 80 x 25 application: rows 8 to 16 again.
        EXPECT_EQ(ch(boxX, boxY), 0xC9);
    });
    key(kbEsc);
    messageBox("In the application", mfInformation | mfInsertInApp | mfOKButton);
    EXPECT_TRUE(inApp);
    EXPECT_FALSE(inDesktop);
}

}  // namespace
