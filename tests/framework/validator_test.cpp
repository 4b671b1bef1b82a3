// Validators on their own (filter, range with its data record, string
// lookup) and attached to an input line in a dialog: keys refused while
// typing, auto-fill, and the error box when the dialog closes.
#include "framework/collections/sorted_collection.h"
#include "framework/validators/picture_validator.h"
#include "tests/framework/dialog_support.h"

namespace {

using namespace tvtest;

TEST(Validator, FilterAcceptsOnlyItsCharacters) {
    TFilterValidator v("0123456789ABCDEF");
    // isValidInput() takes text it may change, so it needs arrays; isValid() accepts literals.
    char ok[] = "1F0";
    char bad[] = "1f0";
    EXPECT_TRUE(v.isValidInput(ok, False));
    EXPECT_FALSE(v.isValidInput(bad, False));
    // Empty text passes, as it holds no character outside the set.
    EXPECT_TRUE(v.isValid(""));
    EXPECT_FALSE(v.isValid("12 "));
}

TEST(Validator, RangeNeedsAWholeNumberInside) {
    struct Case {
        long min, max;
        const char* text;
        bool valid;
    };
    // Both bounds belong to the range and a leading sign is accepted. Empty text, a sign alone, or
    // anything after the digits is not a number.
    const Case cases[] = {
        {0, 100, "0", true},       {0, 100, "100", true},    {0, 100, "101", false}, {0, 100, "-1", false},
        {-5, 5, "-5", true},       {-5, 5, "+5", true},      {-5, 5, "-6", false},   {0, 100, "", false},
        {0, 100, "+", false},      {0, 100, "1-", false},    {0, 100, "5x", false},
        {0, 2147483647L, "99999999999999999999999", false},  // beyond long
    };
    for (const Case& c : cases) {
        // The cases share one check, so the trace names the text that failed.
        SCOPED_TRACE(c.text);
        TRangeValidator v(c.min, c.max);
        EXPECT_EQ(bool(v.isValid(c.text)), c.valid);
    }
    // Typing a minus sign is refused when no negative number is allowed.
    TRangeValidator positive(1, 9);
    char minus[] = "-";
    EXPECT_FALSE(positive.isValidInput(minus, False));
    TRangeValidator signedRange(-9, 9);
    EXPECT_TRUE(signedRange.isValidInput(minus, False));
}

TEST(Validator, RangeTransfersALongWhenAsked) {
    TRangeValidator v(0, 1000);
    char text[256] = "42";
    long value = -1;
    // Zero means the validator moved nothing and the caller must handle the data itself.
    EXPECT_EQ(v.transfer(text, &value, vtGetData), 0) << "without voTransfer the line moves its text";
    v.options |= voTransfer;
    // Asking for the size touches no record, hence the null pointer.
    EXPECT_EQ(v.transfer(text, nullptr, vtDataSize), sizeof(long));
    v.transfer(text, &value, vtGetData);
    EXPECT_EQ(value, 42);
    value = 977;
    v.transfer(text, &value, vtSetData);
    EXPECT_STREQ(text, "977");
}

TEST(Validator, StringLookupFindsOnlyItsStrings) {
    auto* list = new TStringCollection(4, 4);
    // newStr() makes heap copies, since the collection disposes of its strings and could not do
    // that with literals.
    for (const char* s : {"red", "green", "blue"}) list->insert(newStr(s));
    TStringLookupValidator v(list);
    EXPECT_TRUE(v.isValid("green"));
    // The whole string must match: neither another case nor a beginning is enough.
    EXPECT_FALSE(v.isValid("Green"));
    EXPECT_FALSE(v.isValid("gree"));
    v.newStringList(nullptr);
    EXPECT_FALSE(v.isValid("green")) << "no list, nothing valid";
    TLookupValidator base;
    EXPECT_TRUE(base.isValid("anything"));
}

class ValidatedLineTest : public ControlsTest {
protected:
    // A dialog at screen (10, 4) with a validated line at (3, 2) and OK.
    void open(TValidator* v, int maxLen = 20) {
        d = dialogAt(10, 3, 40, 10);
        input = new TInputLine(TRect(3, 2, 30, 3), maxLen);
        input->setValidator(v);
        d->insert(input);
        d->insert(new TButton(TRect(3, 5, 13, 7), "O~K~", cmOK, bfDefault));
        // Moves the selection to the input line, so that typed keys go there and not to the
        // button.
        d->selectNext(False);
    }
    std::string data() const { return input->data; }
    TDialog* d = nullptr;
    TInputLine* input = nullptr;
};

TEST_F(ValidatedLineTest, RefusedKeysLeaveTheTextAsItWas) {
    open(new TFilterValidator("0123456789"));
    app->deskTop->insert(d);
    type("1a2b3");
    runUntilIdle(*app);
    EXPECT_EQ(data(), "123");
    EXPECT_EQ(input->curPos, 3);
}

TEST_F(ValidatedLineTest, PictureFillsLiteralsAsTyped) {
    open(new TPXPictureValidator("##-##", True));
    app->deskTop->insert(d);
    type("12");
    // Keys are queued and handled later, so a check between two of them has to be queued as well;
    // a plain EXPECT here would run before any key arrived. The dash came by itself once "12" was
    // complete.
    then([&] { EXPECT_EQ(data(), "12-"); EXPECT_EQ(input->curPos, 3); EXPECT_EQ(dtext(4, 2, 3), "12-"); });
    // Backspace does not fill again, so the literal can be taken away.
    key(kbBack);
    then([&] { EXPECT_EQ(data(), "12"); });
    // The 3 brings back the dash that was taken away, the x is refused where a digit is due, and
    // the 4 completes the picture.
    type("3x4");
    runUntilIdle(*app);
    EXPECT_EQ(data(), "12-34");
    type("5");
    runUntilIdle(*app);
    EXPECT_EQ(data(), "12-34") << "past the picture's end";
}

TEST_F(ValidatedLineTest, APictureChecksTypingOnlyAtTheEndOfTheText) {
    open(new TPXPictureValidator("##-##", True));
    app->deskTop->insert(d);
    type("1234");
    key(kbHome);
    type("x");  // inside the text: left to valid() (voOnAppend)
    runUntilIdle(*app);
    EXPECT_EQ(data(), "x12-34");
    // Queued ahead because valid() opens the box and doesn't return until a key closes it.
    key(kbEnter);  // for the error box
    EXPECT_FALSE(input->valid(cmOK)) << "the whole text is checked on closing";
    EXPECT_FALSE(host.stuck);
}

// The script is queued first, since execView() returns only when the dialog ends: "123" becomes
// "12-3", OK is refused, the box is closed, and the 4 completes the text so that the second OK
// passes.
TEST_F(ValidatedLineTest, OkWithAnIncompleteTextShowsTheErrorBoxAndKeepsTheDialog) {
    open(new TPXPictureValidator("##-##", True));
    type("123");
    key(kbEnter);  // the default button: OK
    then([&] {
        bool found = false;
        // Searches the whole screen, so the test doesn't depend on where the box is placed.
        for (int row = 0; row < 25; ++row) found = found || line(row).find("Input does not conform to picture:") != std::string::npos;
        EXPECT_TRUE(found);
        bool title = false;
        for (int row = 0; row < 25; ++row) title = title || line(row).find(" Error ") != std::string::npos;
        EXPECT_TRUE(title);
    });
    key(kbEnter);  // closes the error box
    then([&] { EXPECT_TRUE((input->state & sfFocused) != 0) << "the line is selected again"; });
    type("4");
    key(kbEnter);
    EXPECT_EQ(app->deskTop->execView(d), cmOK);
    EXPECT_EQ(data(), "12-34");
    // The dialog outlives execView(), which is why its text could still be read above.
    TObject::destroy(d);
}

TEST_F(ValidatedLineTest, CancelIsNeverRefused) {
    open(new TRangeValidator(1, 10));
    // Typing lets 99 through, as it is made of digits; only a check on closing would find it
    // outside 1..10, and Cancel skips that check.
    type("99");
    key(kbEsc);
    EXPECT_EQ(app->deskTop->execView(d), cmCancel);
    EXPECT_FALSE(host.stuck);
    TObject::destroy(d);
}

TEST_F(ValidatedLineTest, AMalformedPictureMakesTheDialogInvalid) {
    // The opening bracket has no partner, which makes the picture itself wrong, whatever the line
    // holds.
    open(new TPXPictureValidator("[##", False));
    EXPECT_FALSE(d->valid(cmValid));
    EXPECT_EQ(app->validView(d), nullptr) << "validView refuses it (and deletes it)";
    // The dialog is gone, so the pointer must not be used again.
    d = nullptr;
}

TEST_F(ValidatedLineTest, RangeWithTransferMakesTheRecordALong) {
    auto* v = new TRangeValidator(0, 5000);
    // With this option the line's record is the validator's long instead of its text, which
    // changes dataSize(), setData() and getData() together.
    v->options |= voTransfer;
    open(v, 6);
    EXPECT_EQ(input->dataSize(), sizeof(long));
    long value = 123456789;  // wider than the line: cut to its five characters
    input->setData(&value);
    EXPECT_EQ(data(), "12345");
    value = 2048;
    input->setData(&value);
    EXPECT_EQ(data(), "2048");
    long back = 0;
    input->getData(&back);
    EXPECT_EQ(back, 2048);
    TObject::destroy(d);
}

}  // namespace
