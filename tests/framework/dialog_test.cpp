// Dialogs run on the desktop and operated through the keyboard and the
// mouse: the data record through executeDialog, the keys that end a modal
// dialog, focus order, palettes and modeless dialogs.
#include <cstddef>

#include "tests/framework/dialog_support.h"

namespace {

using namespace tvtest;

// executeDialog copies this as raw bytes to and from the controls in the order they are inserted:
// the text first, then the radio buttons' word, then the check boxes' word. Labels and buttons
// take no bytes, so a new data control needs a field at the matching place.
struct Record {
    char name[12];
    ushort colour;
    ushort style;
};
static_assert(sizeof(Record) == 16, "the record must match the controls' data back to back");

class DialogTest : public ControlsTest {
protected:
    // "Options": a name, three colours, two styles, OK and Cancel, at
    // screen cell (10, 4).
    TDialog* optionsDialog(int nameLength = sizeof Record::name) {
        TDialog* d = dialogAt(10, 3, 50, 17, "Options");
        name = new TInputLine(TRect(3, 3, 25, 4), nameLength);
        d->insert(name);
        d->insert(new TLabel(TRect(2, 2, 10, 3), "~N~ame", name));
        colours = new TRadioButtons(TRect(3, 6, 20, 9),
                                    newSItem("~R~ed", newSItem("~G~reen", newSItem("~B~lue", nullptr))));
        d->insert(colours);
        d->insert(new TLabel(TRect(2, 5, 12, 6), "~C~olour", colours));
        styles = new TCheckBoxes(TRect(22, 6, 40, 8), newSItem("~I~talic", newSItem("~U~nderline", nullptr)));
        d->insert(styles);
        d->insert(new TLabel(TRect(21, 5, 30, 6), "~S~tyle", styles));
        ok = new TButton(TRect(10, 13, 20, 15), "O~K~", cmOK, bfDefault);
        d->insert(ok);
        cancel = new TButton(TRect(22, 13, 32, 15), "Cancel", cmCancel, bfNormal);
        d->insert(cancel);
        d->selectNext(False);
        return d;
    }

    // Set anew by each optionsDialog call and owned by the dialog. After executeDialog has
    // destroyed it they serve only as addresses to compare.
    TInputLine* name = nullptr;
    TRadioButtons* colours = nullptr;
    TCheckBoxes* styles = nullptr;
    TButton* ok = nullptr;
    TButton* cancel = nullptr;
};

TEST_F(DialogTest, ExecuteDialogSetsTheRecordLetsItBeEditedAndReadsItBack) {
    Record rec{"abc", 1, 2};
    TDialog* d = optionsDialog();
    then([&] {
        // Set in: the name selected whole, Green and Underline marked.
        EXPECT_EQ(dtext(4, 3, 3), "abc");
        EXPECT_EQ(dattr(4, 3), gray::inputSelected);
        EXPECT_EQ(dtext(3, 7, 5), " (\x07) ");
        EXPECT_EQ(dtext(3, 6, 5), " ( ) ");
        EXPECT_EQ(dtext(22, 7, 5), " [X] ");
        EXPECT_EQ(dtext(22, 6, 5), " [ ] ");
        EXPECT_EQ(d->current, name);
    });
    key(kbEnd);
    type("de");
    key(kbTab);
    key(kbDown);  // Green -> Blue
    key(kbTab);
    key(charKey(' '));  // Italic on
    then([&] {
        EXPECT_EQ(dtext(4, 3, 5), "abcde");
        EXPECT_EQ(dtext(3, 8, 5), " (\x07) ");
        EXPECT_EQ(dtext(22, 6, 5), " [X] ");
        EXPECT_EQ(d->current, styles);
    });
    key(kbEnter);
    const ushort result = app->executeDialog(d, &rec);
    EXPECT_EQ(result, cmOK);
    EXPECT_STREQ(rec.name, "abcde");
    EXPECT_EQ(rec.colour, 2);
    EXPECT_EQ(rec.style, 3);
    // The dialog is gone and the desktop shows again.
    EXPECT_EQ(ch(30, 10), 0xB0);
}

// A record laid out as the era's compilers did, byte by byte: a line of
// odd length puts the clusters' words at odd offsets, and each control
// reads and writes only its own bytes there.
#pragma pack(push, 1)
struct PackedRecord {
    char name[7];
    ushort colour;
    ushort style;
    char guard;
};
#pragma pack(pop)
static_assert(sizeof(PackedRecord) == 12);

TEST_F(DialogTest, ARecordOfOddSizedFieldsIsTransferredWithoutGaps) {
    PackedRecord rec{"abcdef", 2, 1, '#'};
    TDialog* d = optionsDialog(sizeof PackedRecord::name);
    EXPECT_EQ(d->dataSize(), offsetof(PackedRecord, guard));
    then([&] {
        EXPECT_EQ(dtext(4, 3, 6), "abcdef");
        EXPECT_EQ(dtext(3, 8, 5), " (\x07) ");
        EXPECT_EQ(dtext(22, 6, 5), " [X] ");
        EXPECT_EQ(dtext(22, 7, 5), " [ ] ");
    });
    key(kbTab);
    key(kbUp);  // Blue -> Green
    key(kbTab);
    key(kbDown);
    key(charKey(' '));  // Underline on
    key(kbEnter);
    EXPECT_EQ(app->executeDialog(d, &rec), cmOK);
    EXPECT_STREQ(rec.name, "abcdef");
    // Copied out first: a reference to a packed field is misaligned.
    EXPECT_EQ(ushort(rec.colour), 1);
    EXPECT_EQ(ushort(rec.style), 3);
    EXPECT_EQ(rec.guard, '#') << "nothing written past the controls' data";
}

// However the dialog is cancelled, the record keeps what it had.
TEST_F(DialogTest, CancellingLeavesTheRecordUnread) {
    struct Way {
        const char* name;
        std::function<void()> script;
    };
    const Way ways[] = {
        {"Esc", [this] { key(kbEsc); }},
        {"Cancel clicked", [this] { dclick(26, 13); }},
        {"Cancel by Space after Shift+Tab twice",
         [this] {
             shifted(kbShiftTab);  // back to the name
             shifted(kbShiftTab);  // round to the last control
             key(charKey(' '));
         }},
        {"close icon", [this] { dclick(3, 0); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Record rec{"keep", 0, 0};
        TDialog* d = optionsDialog();
        type("new");
        key(kbTab);
        // By now the script has put "new" and Green into the controls, so a record read back by
        // mistake would differ from "keep" and 0.
        key(kbDown);
        way.script();
        EXPECT_EQ(app->executeDialog(d, &rec), cmCancel);
        // The fixture ends a waiting loop by setting quit, which stays set, so further rounds
        // would prove nothing.
        ASSERT_FALSE(host.stuck) << "ended by the fixture, not by the script";
        EXPECT_STREQ(rec.name, "keep");
        EXPECT_EQ(rec.colour, 0);
        EXPECT_TRUE(host.actions.empty());
    }
}

TEST_F(DialogTest, EachEndingCommandEndsTheModalDialogWithItself) {
    const ushort commands[] = {cmOK, cmCancel, cmYes, cmNo};
    for (ushort command : commands) {
        SCOPED_TRACE(command);
        TDialog* d = dialogAt(20, 5, 30, 8);
        d->insert(new TButton(TRect(3, 3, 13, 5), "~P~ress", command, bfNormal));
        d->insert(new TButton(TRect(15, 3, 25, 5), "~O~ther", 300, bfNormal));
        d->selectNext(False);
        alt('O');  // a command the dialog does not end on
        alt('P');
        EXPECT_EQ(app->deskTop->execView(d), command);
        ASSERT_FALSE(host.stuck);
        // execView leaves the dialog alive, unlike executeDialog, so the test destroys it.
        TObject::destroy(d);
    }
}

TEST_F(DialogTest, TabAndShiftTabWalkTheControlsInInsertionOrder) {
    Record rec{"", 0, 0};
    TDialog* d = optionsDialog();
    std::vector<TView*> seen;
    auto record = [&] { seen.push_back(d->current); };
    then(record);
    for (int i = 0; i < 5; ++i) {
        key(kbTab);
        then(record);
    }
    shifted(kbShiftTab);
    then(record);
    key(kbEsc);
    app->executeDialog(d, &rec);
    // Seven samples: the start, five Tabs, of which the fifth wraps from Cancel to the name, and
    // Shift+Tab wrapping back. Labels are passed over because they cannot be selected.
    const std::vector<TView*> expected = {name, colours, styles, ok, cancel, name, cancel};
    EXPECT_EQ(seen, expected);
}

TEST_F(DialogTest, ThePaletteChoosesTheColours) {
    struct Case {
        short palette;
        uchar frame, text;
    };
    const Case cases[] = {{dpGrayDialog, 0x7F, 0x70}, {dpBlueDialog, 0x1F, 0x1E}, {dpCyanDialog, 0x3F, 0x3E}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.palette);
        TDialog* d = dialogAt(20, 5, 30, 8);
        // Set before the insertion below, which draws the dialog at once with no event loop
        // running.
        d->palette = c.palette;
        d->insert(new TStaticText(TRect(2, 2, 20, 3), "Hello"));
        app->deskTop->insert(d);
        EXPECT_EQ(dattr(0, 0), c.frame);  // the top-left corner
        EXPECT_EQ(dch(0, 0), 0xC9);
        EXPECT_EQ(dtext(2, 2, 5), "Hello");
        EXPECT_EQ(dattr(2, 2), c.text);
        TObject::destroy(d);
    }
    TDialog plain(TRect(0, 0, 20, 6), "x");
    EXPECT_EQ(plain.palette, dpGrayDialog);
    EXPECT_EQ(plain.flags, wfMove | wfClose);
}

// A view that refuses to let the dialog close with anything but Cancel.
class Refusing : public TView {
public:
    explicit Refusing(const TRect& r) : TView(r) {}
    Boolean valid(ushort command) override {
        ++asked;
        return command == cmCancel;
    }
    int asked = 0;
};

TEST_F(DialogTest, OkWaitsForValidSubviewsWhileCancelAlwaysCloses) {
    TDialog* d = dialogAt(20, 5, 30, 8);
    auto* refusing = new Refusing(TRect(1, 1, 2, 2));
    d->insert(refusing);
    d->insert(new TButton(TRect(3, 3, 13, 5), "O~K~", cmOK, bfDefault));
    d->selectNext(False);
    key(kbEnter);
    then([&] {
        EXPECT_GE(refusing->asked, 1);
        EXPECT_EQ(dch(0, 0), 0xC9) << "the dialog is still open";
    });
    key(kbEsc);
    // Getting cmCancel shows that the earlier cmOK did not end the loop.
    EXPECT_EQ(app->deskTop->execView(d), cmCancel);
    EXPECT_TRUE(d->valid(cmCancel));
    EXPECT_FALSE(d->valid(cmOK));
    TObject::destroy(d);
}

TEST_F(DialogTest, AModelessDialogStaysOpenOnItsOwnCommandsAndClosesByItsWindowCommands) {
    TDialog* d = dialogAt(20, 5, 30, 8, "Modeless");
    d->insert(new TButton(TRect(3, 3, 13, 5), "O~K~", cmOK, bfDefault));
    // Inserted, not executed: there is no modal loop for cmOK to end.
    app->deskTop->insert(d);
    key(kbEnter);
    alt('K');
    runUntilIdle(*app);
    EXPECT_EQ(dch(0, 0), 0xC9);
    EXPECT_EQ(app->deskTop->current, d);
    // Enter presses the default button and Alt+K its shortcut, one cmOK each; TestApp logs both.
    const size_t oks = std::count(app->commands.begin(), app->commands.end(), cmOK);
    EXPECT_EQ(oks, 2u) << "cmOK passes on to the application";

    // The status line turns Alt+F3 into cmClose, which the active window answers by closing.
    key(kbAltF3);
    runUntilIdle(*app);
    EXPECT_EQ(ch(19, 5), 0xB0) << "the dialog is closed";
    EXPECT_NE(app->deskTop->current, d);
}

}  // namespace
