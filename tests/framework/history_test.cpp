// History lists and the drop-down beside an input line: what is kept and
// in which order, the store's size, and the drop-down by keyboard and
// mouse.
#include "tests/framework/dialog_support.h"

namespace {

using namespace tvtest;

std::vector<std::string> listOf(uchar id) {
    std::vector<std::string> out;
    for (int i = 0; i < historyCount(id); ++i) out.push_back(historyStr(id, i));
    return out;
}

using History = AppTest;  // the application starts the store

TEST_F(History, NewestFirstWithoutRepeatsPerList) {
    historyAdd(1, "alpha");
    historyAdd(1, "beta");
    historyAdd(2, "other");
    historyAdd(1, "alpha");  // moves to the front
    historyAdd(1, "");       // not kept
    EXPECT_EQ(listOf(1), (std::vector<std::string>{"alpha", "beta"}));
    EXPECT_EQ(listOf(2), (std::vector<std::string>{"other"}));
    EXPECT_EQ(historyStr(1, 2), nullptr);
    EXPECT_EQ(historyStr(1, -1), nullptr);
    EXPECT_EQ(historyCount(3), 0);
    clearHistory();
    EXPECT_EQ(historyCount(1), 0);
}

TEST_F(History, AFullStoreDropsTheOldestOfAnyList) {
    // 1024 bytes; each 97-character string costs 100.
    const std::string filler(97, 'x');
    for (int i = 0; i < 10; ++i) historyAdd(uchar(1 + i % 2), (std::to_string(i) + filler).substr(0, 97).c_str());
    EXPECT_EQ(historyCount(1) + historyCount(2), 10);
    historyAdd(3, filler.c_str());
    EXPECT_EQ(historyCount(1) + historyCount(2), 9) << "the oldest string went";
    EXPECT_EQ(listOf(1).back().substr(0, 1), "2") << "string 0 was the oldest";
    const std::string huge(2000, 'y');
    historyAdd(4, huge.c_str());
    EXPECT_EQ(historyCount(4), 0) << "a string larger than the store is not kept";
    EXPECT_EQ(historyCount(3), 1);
}

TEST_F(History, InitHistoryTakesTheSizeSet) {
    historySize = 20;
    initHistory();
    historyAdd(1, "123456789012345");  // 18 bytes
    historyAdd(1, "abc");              // 6 more: the first goes
    EXPECT_EQ(listOf(1), (std::vector<std::string>{"abc"}));
    historySize = 1024;
    initHistory();
    EXPECT_EQ(historyCount(1), 0);
}

class HistoryDropDownTest : public ControlsTest {
protected:
    // A dialog at screen (10, 2): a line at (3, 2)..(23, 3) with its arrow
    // at (23, 2), and a button to move the focus to.
    void open() {
        d = dialogAt(10, 1, 40, 16);
        input = new TInputLine(TRect(3, 2, 23, 3), 30);
        d->insert(input);
        d->insert(new THistory(TRect(23, 2, 26, 3), input, 7));
        d->insert(new TButton(TRect(3, 12, 13, 14), "O~K~", cmOK, bfDefault));
        d->selectNext(False);
        app->deskTop->insert(d);
    }
    TDialog* d = nullptr;
    TInputLine* input = nullptr;
};

TEST_F(HistoryDropDownTest, TheArrowIsDrawnInItsColours) {
    open();
    EXPECT_EQ(dtext(23, 2, 3), "\xDE\x19\xDD");
    EXPECT_EQ(dattr(23, 2), 0x72) << "sides: green half blocks on the gray dialog";
    EXPECT_EQ(dattr(24, 2), 0x20) << "arrow: black on green";
}

TEST_F(HistoryDropDownTest, DownOpensTheListAndEnterTakesTheFocusedString) {
    historyAdd(7, "first");
    historyAdd(7, "second");
    open();
    type("typed");
    key(kbDown);
    then([&] {
        // The drop-down over the line: the text just typed is recorded at
        // the top, and the string before it is focused.
        EXPECT_EQ(dtext(4, 2, 5), "typed");
        EXPECT_EQ(dtext(4, 3, 6), "second");
        EXPECT_EQ(dtext(4, 4, 5), "first");
        EXPECT_EQ(dattr(4, 3), 0x2F) << "the focused string";
        EXPECT_EQ(dattr(4, 2), 0x1F) << "the others";
        EXPECT_EQ(dch(2, 1), 0xC9) << "its frame one column left of the line";
    });
    key(kbDown);
    key(kbEnter);
    runUntilIdle(*app);
    EXPECT_STREQ(input->data, "first");
    EXPECT_EQ(listOf(7), (std::vector<std::string>{"typed", "second", "first"}));
    EXPECT_EQ(dtext(4, 3, 6), std::string(6, ' ')) << "the drop-down is gone";
}

TEST_F(HistoryDropDownTest, EscKeepsTheTextAndAClickOpensToo) {
    historyAdd(7, "kept");
    open();
    type("mine");
    click(dx + 24, dy + 2);
    then([&] { EXPECT_EQ(dtext(4, 3, 4), "kept"); });
    key(kbEsc);
    runUntilIdle(*app);
    EXPECT_STREQ(input->data, "mine");
    // Double-clicking a string takes it.
    click(dx + 24, dy + 2);
    then([&] { EXPECT_EQ(dtext(4, 3, 4), "kept"); });
    click(dx + 6, dy + 3);
    click(dx + 6, dy + 3);
    runUntilIdle(*app);
    EXPECT_STREQ(input->data, "kept");
}

TEST_F(HistoryDropDownTest, LeavingTheLineRecordsItsText) {
    open();
    type("remember me");
    key(kbTab);
    runUntilIdle(*app);
    EXPECT_EQ(listOf(7), (std::vector<std::string>{"remember me"}));
    message(d, evBroadcast, cmRecordHistory, nullptr);
    EXPECT_EQ(historyCount(7), 1) << "recorded once";
}

}  // namespace
