// Labels: the caption with its hot key, focusing the linked view by key
// or click, and the highlight that follows the link's focus.
#include "tests/framework/dialog_support.h"

namespace {

using namespace tvtest;

class LabelTest : public ControlsTest {
protected:
    // At screen (10, 4): "~N~ame" over an input line, "~K~ind" over radio
    // buttons, and "~O~ff" linked to a view that cannot be focused.
    void openDialog() {
        d = dialogAt(10, 3, 40, 12);
        name = new TInputLine(TRect(3, 3, 20, 4), 20);
        d->insert(name);
        nameLabel = new TLabel(TRect(2, 2, 10, 3), "~N~ame", name);
        d->insert(nameLabel);
        kind = new TRadioButtons(TRect(3, 6, 20, 8), newSItem("~A~", newSItem("~B~", nullptr)));
        d->insert(kind);
        d->insert(new TLabel(TRect(2, 5, 10, 6), "~K~ind", kind));
        plain = new TView(TRect(25, 6, 30, 7));
        d->insert(plain);
        d->insert(new TLabel(TRect(24, 5, 30, 6), "~O~ff", plain));
        d->selectNext(False);
        app->deskTop->insert(d);
    }

    TDialog* d = nullptr;
    TInputLine* name = nullptr;
    TLabel* nameLabel = nullptr;
    TRadioButtons* kind = nullptr;
    TView* plain = nullptr;
};

TEST_F(LabelTest, LitWhileItsLinkHasTheFocus) {
    openDialog();
    // The input line has the focus: its label is lit.
    EXPECT_EQ(dtext(2, 2, 8), " Name   ");
    EXPECT_EQ(dattr(2, 2), gray::labelLight);
    EXPECT_EQ(dattr(3, 2), gray::labelShortcut);
    EXPECT_EQ(dattr(4, 2), gray::labelLight);
    EXPECT_EQ(dtext(2, 5, 8), " Kind   ");
    EXPECT_EQ(dattr(4, 5), gray::labelNormal);
    EXPECT_EQ(dattr(3, 5), gray::labelShortcut);

    key(kbTab);
    runUntilIdle(*app);
    EXPECT_EQ(dattr(4, 2), gray::labelNormal);
    EXPECT_EQ(dattr(4, 5), gray::labelLight);
}

TEST_F(LabelTest, HotKeysAndClicksFocusTheLink) {
    openDialog();
    key(kbTab);
    alt('N');  // Alt+letter from the radio buttons
    then([this] { EXPECT_EQ(d->current, name); });
    type("k");  // typed into the focused input line, not a hot key there
    then([this] {
        EXPECT_EQ(d->current, name);
        EXPECT_STREQ(name->data, "k");
    });
    key(kbTab);
    type("n");  // the radio buttons pass it on: the label takes it
    then([this] { EXPECT_EQ(d->current, name); });
    dclick(5, 5);  // a click on "Kind"
    then([this] { EXPECT_EQ(d->current, kind); });
    ticks(20);
    alt('O');  // linked to a view that cannot take the focus
    dclick(25, 5);
    runUntilIdle(*app);
    EXPECT_EQ(d->current, kind);
    EXPECT_EQ(kind->dataSize(), 2);
    ushort v = 9;
    kind->getData(&v);
    EXPECT_EQ(v, 0) << "focusing by the label presses nothing";
}

TEST_F(LabelTest, MarkersShowTheLight) {
    TView::showMarkers = True;
    openDialog();
    TView::showMarkers = False;
    EXPECT_EQ(dch(2, 2), 0xAF) << "lit";
    EXPECT_EQ(dch(2, 5), ' ');
}

}  // namespace
