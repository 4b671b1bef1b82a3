// List boxes in a modeless dialog, cell by cell: the items, the focus and
// its colours, keys, the mouse on items and on the scroll bar, the
// broadcasts, the data record, columns, and typing in a sorted list.
#include <cstdio>

#include "tests/framework/dialog_support.h"

namespace {

using namespace tvtest;

namespace colour {
constexpr uchar normal = 0x30, focused = 0x2F, selected = 0x3E, divider = 0x31, bar = 0x13;
}

// Records the broadcasts that reach the dialog's subviews.
class Recorder : public TView {
public:
    Recorder() : TView(TRect(0, 0, 0, 0)) { eventMask |= evBroadcast; }
    void handleEvent(TEvent& event) override {
        if (event.what == evBroadcast) seen.push_back({event.message.command, event.message.infoPtr});
    }
    int count(ushort command, void* from) const {
        int n = 0;
        for (const auto& s : seen) n += s.first == command && s.second == from;
        return n;
    }
    std::vector<std::pair<ushort, void*>> seen;
};

TStringCollection* numbered(int n, const char* format = "Item %02d") {
    auto* c = new TStringCollection(n, 4);
    for (int i = 0; i < n; i++) {
        char s[32];
        std::snprintf(s, sizeof s, format, i);
        c->insert(newStr(s));
    }
    return c;
}

class ListBoxTest : public ControlsTest {
protected:
    // At screen (10, 4): a list of 20 items at (3, 2), 20 cells wide and 6
    // rows high, its bar in the column right of it, an OK button.
    template <class Box = TListBox>
    Box* openDialog(TCollection* items, ushort columns = 1) {
        d = dialogAt(10, 3, 50, 14);
        bar = new TScrollBar(TRect(23, 2, 24, 8));
        d->insert(bar);
        Box* box = new Box(TRect(3, 2, 23, 8), columns, bar);
        box->newList(items);
        list = box;
        d->insert(list);
        d->insert(new TButton(TRect(30, 10, 40, 12), "O~K~", cmOK, bfDefault));
        recorder = new Recorder;
        d->insert(recorder);
        list->select();
        app->deskTop->insert(d);
        return box;
    }
    void TearDown() override {
        if (list != nullptr) TObject::destroy(list->list());
        ControlsTest::TearDown();
    }
    std::string row(int r) { return dtext(4, 2 + r, 19); }

    TDialog* d = nullptr;
    TScrollBar* bar = nullptr;
    TListBox* list = nullptr;
    Recorder* recorder = nullptr;
};

TEST_F(ListBoxTest, ItemsTheFocusedOneAndTheBar) {
    openDialog(numbered(20));
    for (int r = 0; r < 6; r++) {
        char s[32];
        std::snprintf(s, sizeof s, "Item %02d            ", r);
        EXPECT_EQ(row(r), s);
    }
    EXPECT_EQ(dattr(3, 2), colour::focused);
    EXPECT_EQ(dattr(22, 2), colour::focused) << "the whole width of the row";
    EXPECT_EQ(dattr(3, 3), colour::normal);
    // The bar: arrows at the ends, the indicator on the first cell of the
    // page area.
    EXPECT_EQ(dch(23, 2), 0x1E);
    EXPECT_EQ(dch(23, 3), 0xFE);
    for (int r = 4; r < 7; r++) EXPECT_EQ(dch(23, r), 0xB1);
    EXPECT_EQ(dch(23, 7), 0x1F);
    EXPECT_EQ(dattr(23, 4), colour::bar);
    EXPECT_EQ(bar->maxVal, 19);
    // Another control focused: the focused item is drawn as a selected one.
    key(kbTab);
    runUntilIdle(*app);
    EXPECT_EQ(dattr(3, 2), colour::selected);
    EXPECT_EQ(dattr(3, 3), colour::normal);
}

TEST_F(ListBoxTest, KeysMoveTheFocusAndScrollItIntoView) {
    openDialog(numbered(20));
    struct Step {
        ushort key;
        short focused, top;
    };
    const Step steps[] = {{kbDown, 1, 0},      {kbEnd, 5, 0},   {kbPgDn, 11, 6},
                          {kbCtrlPgDn, 19, 14}, {kbDown, 19, 14}, {kbHome, 14, 14},
                          {kbPgUp, 8, 8},      {kbUp, 7, 7},    {kbCtrlPgUp, 0, 0},
                          {kbUp, 0, 0},        {kbPgDn, 6, 1}};
    for (const Step& s : steps) {
        key(s.key);
        then([this, s] {
            EXPECT_EQ(list->focused, s.focused) << std::hex << s.key;
            EXPECT_EQ(list->topItem, s.top) << std::hex << s.key;
            EXPECT_EQ(bar->value, s.focused) << "the bar follows the focus";
        });
    }
    runUntilIdle(*app);
    EXPECT_EQ(row(0).substr(0, 7), "Item 01");
    EXPECT_EQ(row(5).substr(0, 7), "Item 06");
    EXPECT_EQ(dattr(3, 7), colour::focused);
    EXPECT_EQ(dch(23, 3 + (6 * 3 + 9) / 19), 0xFE) << "indicator moved with the value";
}

TEST_F(ListBoxTest, MouseOnItemsAndOnTheBar) {
    openDialog(numbered(20));
    dclick(8, 5);
    runUntilIdle(*app);
    EXPECT_EQ(list->focused, 3);
    // The down arrow steps by one, the page area below the indicator by a
    // page less one row.
    dclick(23, 7);
    runUntilIdle(*app);
    EXPECT_EQ(list->focused, 4);
    dclick(23, 6);
    runUntilIdle(*app);
    EXPECT_EQ(list->focused, 9);
    EXPECT_EQ(list->topItem, 4);
    dclick(23, 2);
    runUntilIdle(*app);
    EXPECT_EQ(list->focused, 8);
    // Dragging the indicator to the last cell of the page area.
    dpress(23, 3 + (8 * 3 + 9) / 19);
    dmove(23, 6, mbLeftButton);
    drelease(23, 6);
    runUntilIdle(*app);
    EXPECT_EQ(bar->value, 19);
    EXPECT_EQ(list->focused, 19);
    EXPECT_GT(recorder->count(cmScrollBarClicked, bar), 0);
    EXPECT_GT(recorder->count(cmScrollBarChanged, bar), 0);
    // Dragging over the items moves the focus along with the mouse.
    dpress(8, 2);
    dmove(8, 4, mbLeftButton);
    then([this] { EXPECT_EQ(list->focused, 16); });
    drelease(8, 4);
    runUntilIdle(*app);
    EXPECT_EQ(list->focused, 16);
    EXPECT_EQ(recorder->count(cmListItemSelected, list), 0) << "single clicks select nothing";
}

TEST_F(ListBoxTest, TheWheelMovesTheFocusOfTheListUnderThePointer) {
    openDialog(numbered(20));
    dmove(8, 4, 0);
    wheel(3);
    then([this] { EXPECT_EQ(list->focused, 3); });
    wheel(-1);
    then([this] { EXPECT_EQ(list->focused, 2); });
    wheel(30);
    then([this] {
        EXPECT_EQ(list->focused, 19);
        EXPECT_EQ(list->topItem, 14);
    });
    // Over the bar it steps the bar, and the focus follows the bar.
    dmove(23, 4, 0);
    wheel(-2);
    then([this] { EXPECT_EQ(list->focused, 17); });
    // Over the dialog's empty part nothing scrolls.
    dmove(40, 4, 0);
    wheel(5);
    runUntilIdle(*app);
    EXPECT_EQ(list->focused, 17);
    EXPECT_EQ(row(3).substr(0, 7), "Item 17");
}

TEST_F(ListBoxTest, HeldBelowTheListTheFocusWalksOnWithTheAutoRepeat) {
    openDialog(numbered(20));
    dpress(8, 7);
    dmove(8, 9, mbLeftButton);
    for (int i = 0; i < 40; i++) ticks(1);
    then([this] {
        EXPECT_GT(list->focused, 6);
        EXPECT_LT(list->focused, 19) << "one step in several repeats";
        EXPECT_EQ(list->topItem, list->focused - 5) << "scrolled along";
    });
    drelease(8, 9);
    runUntilIdle(*app);
}

TEST_F(ListBoxTest, DoubleClickAndSpaceSelectTheFocusedItem) {
    openDialog(numbered(20));
    dclick(8, 4);
    ticks(2);
    dclick(8, 4);
    runUntilIdle(*app);
    EXPECT_EQ(list->focused, 2);
    EXPECT_EQ(recorder->count(cmListItemSelected, list), 1);
    keys({kbDown});
    type(" ");
    runUntilIdle(*app);
    EXPECT_EQ(list->focused, 3);
    EXPECT_EQ(recorder->count(cmListItemSelected, list), 2);
}

TEST_F(ListBoxTest, TheDataRecordIsTheListAndTheFocusedItem) {
    openDialog(numbered(20));
    EXPECT_EQ(list->dataSize(), sizeof(TListBoxRec));
    TListBoxRec rec{nullptr, 99};
    TCollection* first = list->list();
    list->getData(&rec);
    EXPECT_EQ(rec.items, first);
    EXPECT_EQ(rec.selection, 0);
    // Another list, its item 12 focused; the list it replaces is destroyed
    // (the leak check would see it otherwise).
    TListBoxRec next{numbered(15, "New %02d"), 12};
    list->setData(&next);
    EXPECT_EQ(list->range, 15);
    EXPECT_EQ(list->focused, 12);
    EXPECT_EQ(bar->maxVal, 14);
    EXPECT_EQ(row(5).substr(0, 6), "New 12");
    list->getData(&rec);
    EXPECT_EQ(rec.items, next.items);
    EXPECT_EQ(rec.selection, 12);
    // Past the end is brought back to the last item.
    TListBoxRec far{next.items, 40};
    list->setData(&far);
    EXPECT_EQ(list->focused, 14);
}

TEST_F(ListBoxTest, AnEmptyListSaysSoAndKeysDoNothing) {
    openDialog(new TStringCollection(4, 4));
    EXPECT_EQ(row(0).substr(0, 7), "<empty>");
    EXPECT_EQ(row(1), std::string(19, ' '));
    keys({kbDown, kbEnd, kbCtrlPgDn});
    type(" ");
    runUntilIdle(*app);
    EXPECT_EQ(list->focused, 0);
    EXPECT_EQ(recorder->count(cmListItemSelected, list), 0);
}

TEST_F(ListBoxTest, ColumnsFillDownwardsWithADividerBetween) {
    openDialog(numbered(20), 2);
    // Two columns of 11 cells (10 / 2 + 1 for the divider) over 20 cells.
    EXPECT_EQ(dtext(4, 2, 9), "Item 00  ");
    EXPECT_EQ(dtext(3 + 11 + 1, 2, 7), "Item 06");
    EXPECT_EQ(dch(3 + 10, 2), 0xB3);
    EXPECT_EQ(dattr(3 + 10, 2), colour::divider);
    keys({kbRight, kbDown});
    runUntilIdle(*app);
    EXPECT_EQ(list->focused, 7);
    EXPECT_EQ(dattr(3 + 11, 3), colour::focused);
    key(kbRight);  // off the second column: the view moves on by a column
    runUntilIdle(*app);
    EXPECT_EQ(list->focused, 13);
    EXPECT_EQ(list->topItem, 6);
    dclick(3 + 2, 4);  // first column, third row
    runUntilIdle(*app);
    EXPECT_EQ(list->focused, 8);
}

// A list box whose selected items are the even ones: they draw in the
// selected colour.
class EvenSelected : public TListBox {
public:
    using TListBox::TListBox;
    Boolean isSelected(short item) override { return Boolean(item % 2 == 0); }
};

TEST_F(ListBoxTest, SelectedItemsHaveTheirOwnColour) {
    openDialog<EvenSelected>(numbered(6));
    key(kbDown);
    runUntilIdle(*app);
    EXPECT_EQ(dattr(3, 2), colour::selected);
    EXPECT_EQ(dattr(3, 3), colour::focused);
    EXPECT_EQ(dattr(3, 4), colour::selected);
    EXPECT_EQ(dattr(3, 5), colour::normal);
}

TEST_F(ListBoxTest, SortedListBoxFindsTheTypedPrefix) {
    auto* fruit = new TStringCollection(8, 4);
    for (const char* s : {"apple", "apricot", "banana", "blueberry", "cherry", "damson", "fig.tree",
                          "fig.leaf"})
        fruit->insert(newStr(s));
    openDialog<TSortedListBox>(fruit);
    struct Step {
        const char* typed;
        short focused;
    };
    // Backspace ('\b') searches for the shorter prefix again, and an
    // emptied one leaves the focus; 'x' matches nothing and leaves prefix
    // and focus.
    const Step steps[] = {{"b", 2}, {"l", 3}, {"\b", 2}, {"\b", 2}, {"c", 4}, {"x", 4},
                          {"\b", 4}, {"a", 0}, {"p", 0}, {"r", 1}, {"\b", 0}, {"\b", 0},
                          {"\b", 0}, {"f", 6}, {".", 6}, {"t", 7}};
    for (const Step& s : steps) {
        if (s.typed[0] == '\b') key(kbBack);
        else if (s.typed[0] == '.') key(0x342E);
        else type(s.typed);
        then([this, s] { EXPECT_EQ(list->focused, s.focused) << "after " << s.typed; });
    }
    runUntilIdle(*app);
    EXPECT_EQ(dtext(4, 2 + 5, 8), "fig.tree") << "a sorted list: fig.leaf is item 6";
    EXPECT_EQ(list->cursor.x, 1 + 5) << "after the prefix fig.t";
    EXPECT_EQ(list->cursor.y, 5);
    // An arrow starts a new search.
    keys({kbUp});
    then([this] { EXPECT_EQ(list->cursor.x, 1) << "no prefix"; });
    type("d");
    runUntilIdle(*app);
    EXPECT_EQ(list->focused, 5);
    EXPECT_EQ(list->cursor.x, 2);
}

}  // namespace
