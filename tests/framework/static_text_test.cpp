// Static text cell by cell: line breaks, centring by a leading character
// 3, word wrapping, words longer than the view, and its colour.
#include "tests/framework/dialog_support.h"

namespace {

using namespace tvtest;

// Puts static text into a dialog and reads the drawn cells back. The first test runs a table of
// texts through views of differing widths, each four rows high, and compares all four rows, blanks
// included. The second checks that the view owns its text.
class StaticTextTest : public ControlsTest {};

TEST_F(StaticTextTest, BreaksCentresAndWraps) {
    struct Case {
        const char* name;
        int width;
        const char* text;
        std::vector<std::string> rows;
    };
    // Centring halves the free space and rounds down: Title in 20 columns gets (20 - 5) / 2 = 7
    // blanks before it and 8 after. In the message box text the blank after character 3 counts as
    // text: 33 characters in 35 columns get one blank plus their own.
    const Case cases[] = {
        {"line breaks, centred lines", 20, "\3Title\n\3A demo\nleft\n",
         {"       Title        ", "       A demo       ", "left                ", std::string(20, ' ')}},
        {"words wrap at the last blank that fits", 10, "one two three four",
         {"one two   ", "three four", std::string(10, ' '), std::string(10, ' ')}},
        {"a centred paragraph stays centred when it wraps", 9, "\3one two three",
         {" one two ", "  three  ", std::string(9, ' '), std::string(9, ' ')}},
        {"centring ends at the line break", 9, "\3ab\ncd",
         {"   ab    ", "cd       ", std::string(9, ' '), std::string(9, ' ')}},
        {"a word wider than the view is cut", 5, "abcdefgh ij",
         {"abcde", "fgh  ", "ij   ", "     "}},
        {"blanks before a line's first word stay, at a wrap they go", 8, "  in   out more",
         {"  in    ", "out more", "        ", "        "}},
        {"lines past the bottom are not shown", 6, "a\nb\nc\nd\ne\nf",
         {"a     ", "b     ", "c     ", "d     "}},
        {"an empty line between breaks", 6, "a\n\nb", {"a     ", "      ", "b     ", "      "}},
        {"the message box text", 35, "\3 Sorry, cannot insert more Moving Graphics.",
         {"  Sorry, cannot insert more Moving ", "             Graphics.             ",
          std::string(35, ' '), std::string(35, ' ')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDialog* d = dialogAt(10, 3, 50, 10);
        d->insert(new TStaticText(TRect(2, 2, 2 + c.width, 6), c.text));
        app->deskTop->insert(d);
        for (int row = 0; row < 4; ++row) EXPECT_EQ(dtext(2, 2 + row, c.width), c.rows[row]) << row;
        EXPECT_EQ(dattr(2, 2), gray::staticText);
        // The bottom right cell has the colour too, so the view paints its whole area and not just
        // the text.
        EXPECT_EQ(dattr(2 + c.width - 1, 5), gray::staticText);
        // The next case opens its dialog at the same place.
        TObject::destroy(d);
    }
}

TEST_F(StaticTextTest, TextIsKeptAsACopy) {
    char text[] = "\3changing";
    auto* view = new TStaticText(TRect(0, 0, 12, 1), text);
    // Index 0 holds the centring character, so this alters the first letter of the caller's array.
    text[1] = 'X';
    char shown[256];
    view->getText(shown);
    EXPECT_STREQ(shown, "\3changing");
    TDialog* d = dialogAt(10, 3, 20, 5);
    d->insert(view);
    view->moveTo(2, 2);
    app->deskTop->insert(d);
    // Eight letters in 12 columns leave two blanks on each side.
    EXPECT_EQ(dtext(2, 2, 12), "  changing  ");
}

}  // namespace
