// Radio buttons and check boxes in a modeless dialog, cell by cell: items
// laid out in columns, marks, the keyboard (arrows, Space, hot keys) and
// the mouse, and the one 16-bit data value.
#include "tests/framework/dialog_support.h"

namespace {

using namespace tvtest;

class ClusterTest : public ControlsTest {
protected:
    // At screen (10, 4): five radio buttons in two columns of three rows
    // at (3, 2), two check boxes at (3, 6), and an OK button.
    void openDialog() {
        d = dialogAt(10, 3, 50, 12);
        radios = new TRadioButtons(TRect(3, 2, 40, 5),
                                   items({"~A~lpha", "~B~eta", "~G~amma", "~D~elta long", "~E~psilon"}));
        d->insert(radios);
        checks = new TCheckBoxes(TRect(3, 6, 20, 8), items({"~X~ray", "~Y~ankee"}));
        d->insert(checks);
        d->insert(new TButton(TRect(30, 8, 40, 10), "O~K~", cmOK, bfDefault));
        d->selectNext(False);
        app->deskTop->insert(d);
    }
    ushort valueOf(TCluster* c) {
        ushort v = 0xFFFF;
        c->getData(&v);
        return v;
    }
    // The column where item texts of the second radio column start: the
    // first column is as wide as "Alpha" plus the icon and one gap.
    static constexpr int secondColumn = 3 + 5 + 6;

    TDialog* d = nullptr;
    TRadioButtons* radios = nullptr;
    TCheckBoxes* checks = nullptr;
};

TEST_F(ClusterTest, ItemsFillColumnsOfSizeYRowsWithTheirIcons) {
    openDialog();
    // Focused radio buttons: item 0 selected and marked.
    EXPECT_EQ(dtext(3, 2, 10), " (\x07) Alpha");
    EXPECT_EQ(dtext(3, 3, 9), " ( ) Beta");
    EXPECT_EQ(dtext(3, 4, 10), " ( ) Gamma");
    EXPECT_EQ(dtext(secondColumn, 2, 15), " ( ) Delta long");
    EXPECT_EQ(dtext(secondColumn, 3, 12), " ( ) Epsilon");
    EXPECT_EQ(dtext(secondColumn, 4, 10), std::string(10, ' '));
    EXPECT_EQ(dattr(3, 2), gray::clusterSelected);
    EXPECT_EQ(dattr(3 + 5, 2), gray::clusterShortcut) << "hot key of the selected item";
    EXPECT_EQ(dattr(3 + 6, 2), gray::clusterSelected);
    EXPECT_EQ(dattr(3, 3), gray::clusterNormal);
    EXPECT_EQ(dattr(3 + 5, 3), gray::clusterShortcut);
    EXPECT_EQ(dattr(39, 4), gray::clusterNormal) << "the rest of the view is blank";
    // Unfocused check boxes, nothing marked.
    EXPECT_EQ(dtext(3, 6, 9), " [ ] Xray");
    EXPECT_EQ(dattr(3, 6), gray::clusterNormal);
    EXPECT_EQ(dtext(3, 7, 11), " [ ] Yankee");
    EXPECT_EQ(dattr(19, 7), gray::clusterNormal);
    EXPECT_EQ(dattr(3, 8), gray::frameActive) << "below the view is the dialog's interior";
}

TEST_F(ClusterTest, ArrowsMoveTheSelectionAndARadioButtonFollowsIt) {
    openDialog();
    struct Step {
        ushort key;
        ushort value;
    };
    // Down wraps from the last item to the first, Right goes to the same
    // row of the next column and from the last column to the next row.
    const Step steps[] = {{kbDown, 1}, {kbDown, 2}, {kbDown, 3}, {kbDown, 4}, {kbDown, 0},
                          {kbUp, 4},   {kbLeft, 1}, {kbRight, 4}, {kbRight, 2}, {kbRight, 0},
                          {kbLeft, 4}, {kbLeft, 1}, {kbLeft, 3}};
    for (const Step& s : steps) {
        key(s.key);
        then([this, s] { EXPECT_EQ(valueOf(radios), s.value) << std::hex << s.key; });
    }
    runUntilIdle(*app);
    // The mark and the cursor are on item 3.
    EXPECT_EQ(dtext(secondColumn, 2, 5), " (\x07) ");
    EXPECT_EQ(dtext(3, 2, 5), " ( ) ");
}

TEST_F(ClusterTest, SpaceAndHotKeysPressItems) {
    openDialog();
    key(kbTab);  // to the check boxes
    type(" ");   // Xray on
    then([this] { EXPECT_EQ(valueOf(checks), 1); });
    type("y");   // Yankee on, by its plain hot key while focused
    then([this] { EXPECT_EQ(valueOf(checks), 3); });
    type(" ");   // the selection moved to Yankee: off again
    then([this] { EXPECT_EQ(valueOf(checks), 1); });
    alt('G');    // Gamma from elsewhere: focuses the radio buttons
    then([this] {
        EXPECT_EQ(valueOf(radios), 2);
        EXPECT_EQ(d->current, radios);
    });
    type("e");   // Epsilon by its plain hot key
    then([this] { EXPECT_EQ(valueOf(radios), 4); });
    alt('Y');    // Alt+hot key focuses the check boxes and toggles
    runUntilIdle(*app);
    EXPECT_EQ(valueOf(checks), 3);
    EXPECT_EQ(d->current, checks);
    EXPECT_EQ(dtext(3, 6, 5), " [X] ");
    EXPECT_EQ(dtext(3, 7, 5), " [X] ");
}

TEST_F(ClusterTest, APlainHotKeyReachesAnUnfocusedClusterAfterTheFocusedView) {
    openDialog();
    type("x");  // the radio buttons have no X: the check boxes take it
    runUntilIdle(*app);
    EXPECT_EQ(valueOf(checks), 1);
    EXPECT_EQ(d->current, checks);
}

TEST_F(ClusterTest, TheMouseChoosesTheItemReleasedOn) {
    openDialog();
    dclick(secondColumn + 7, 3);  // Epsilon's text
    then([this] { EXPECT_EQ(valueOf(radios), 4); });
    ticks(20);
    dclick(4, 7);  // Yankee's box: focuses the check boxes too
    then([this] {
        EXPECT_EQ(valueOf(checks), 2);
        EXPECT_EQ(d->current, checks);
    });
    ticks(20);
    // Pressed on Xray, released on Yankee: nothing is pressed.
    dpress(4, 6);
    drelease(4, 7);
    ticks(20);
    // A click below the last item of a column chooses nothing.
    dclick(secondColumn + 2, 4);
    runUntilIdle(*app);
    EXPECT_EQ(valueOf(checks), 2);
    EXPECT_EQ(valueOf(radios), 4);
}

TEST_F(ClusterTest, DataIsOneWordAndSetDataMovesTheRadioSelection) {
    openDialog();
    EXPECT_EQ(radios->dataSize(), 2);
    EXPECT_EQ(checks->dataSize(), 2);
    ushort v = 3;
    radios->setData(&v);
    v = 2;
    checks->setData(&v);
    EXPECT_EQ(dtext(secondColumn, 2, 5), " (\x07) ");
    EXPECT_EQ(dattr(secondColumn, 2), gray::clusterSelected) << "the selection follows the value";
    EXPECT_EQ(dtext(3, 7, 5), " [X] ");
    key(kbDown);
    runUntilIdle(*app);
    EXPECT_EQ(valueOf(radios), 4);

    // The dialog's record is the two words in insertion order.
    ushort record[2] = {0, 0};
    ASSERT_EQ(d->dataSize(), sizeof record);
    d->getData(record);
    EXPECT_EQ(record[0], 4);
    EXPECT_EQ(record[1], 2);
}

TEST_F(ClusterTest, DisabledItemsAreSkippedAndGreyed) {
    openDialog();
    radios->setButtonState(0x02, False);  // Beta
    EXPECT_EQ(dattr(3, 3), gray::clusterDisabled);
    key(kbDown);
    then([this] { EXPECT_EQ(valueOf(radios), 2); });
    alt('B');
    runUntilIdle(*app);
    EXPECT_EQ(valueOf(radios), 2);
}

TEST_F(ClusterTest, TheCursorSitsInTheSelectedItemsMark) {
    openDialog();
    key(kbRight);  // Delta
    runUntilIdle(*app);
    EXPECT_EQ(radios->cursor.x, secondColumn - 3 + 2);
    EXPECT_EQ(radios->cursor.y, 0);
    EXPECT_TRUE(radios->getState(sfCursorVis));
}

TEST_F(ClusterTest, MarkersFrameTheSelectedItemWithoutColours) {
    TView::showMarkers = True;
    openDialog();
    TView::showMarkers = False;
    EXPECT_EQ(dch(3, 2), 0xAF);
    EXPECT_EQ(dch(secondColumn - 1, 2), 0xAE) << "just before the next column";
    EXPECT_EQ(dch(3, 6), ' ') << "unfocused: no markers";
}

TEST_F(ClusterTest, ViewsWithoutHeightOrItemsStayUsable) {
    TDialog* d = dialogAt(10, 3, 30, 8);
    auto* flat = new TRadioButtons(TRect(3, 2, 20, 2), items({"~A~", "~B~"}));
    d->insert(flat);
    auto* empty = new TCheckBoxes(TRect(3, 4, 20, 5), nullptr);
    d->insert(empty);
    app->deskTop->insert(d);
    flat->focus();
    keys({kbDown, kbRight, kbLeft});
    dclick(4, 4);
    type(" ");
    runUntilIdle(*app);
    ushort v = 7;
    empty->getData(&v);
    EXPECT_EQ(v, 0) << "an empty group has nothing to press";
    EXPECT_EQ(dtext(3, 4, 5), std::string(5, ' '));
}

}  // namespace
