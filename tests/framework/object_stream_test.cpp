// Object streams: numbers and strings in the era's layout, shared objects
// written once, a dialog written and read back as the same views with the
// same data, and corrupt streams refused whole.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "framework/tv.h"
#include "tests/framework/file_bytes.h"
#include "tests/framework/fixture.h"
#include "tests/framework/temp_folder.h"

namespace {

using tvtest::FrameworkTest;
using tvtest::TestApp;

using tvtest::fileBytes;
using tvtest::putBytes;

// A streamable object that is not a view, pointed to twice.
class Note : public TObject, public TStreamable {
public:
    // Both the registration below and streamableName() use this one string, so the class name
    // written to a stream is the one looked up when it is read.
    static const char* const name;
    // Gives an empty note that read() then fills in; the reader needs a way to make the object
    // before it knows the contents.
    static TStreamable* build() { return new Note; }
    std::string text;

protected:
    const char* streamableName() const override { return name; }
    void write(opstream& os) override { os << text.c_str(); }
    void* read(ipstream& is) override {
        // readString() hands over a new[] array, or null for a null string, so the array form of
        // unique_ptr frees it and the next line turns null into an empty text.
        std::unique_ptr<char[]> s(is.readString());
        text = s ? s.get() : "";
        return this;
    }
};
const char* const Note::name = "Note";
// Constructed at program start, before the tests run; a stream naming a class that is not
// registered is refused, as CorruptStreamsAreRefused checks.
TStreamableClass RNote(Note::name, Note::build, __DELTA(Note));

// Two pointers to one note; the pair owns nothing (the test does).
class NotePair : public TObject, public TStreamable {
public:
    static const char* const name;
    static TStreamable* build() { return new NotePair; }
    Note* a = nullptr;
    Note* b = nullptr;

protected:
    const char* streamableName() const override { return name; }
    // The order must match read(). When both pointers lead to the same note, the second is written
    // as a reference to the first, not as another copy.
    void write(opstream& os) override { os << a << b; }
    void* read(ipstream& is) override {
        is >> a >> b;
        return this;
    }
};
const char* const NotePair::name = "NotePair";
TStreamableClass RNotePair(NotePair::name, NotePair::build, __DELTA(NotePair));

class ObjectStreamTest : public FrameworkTest {
protected:
    // Each test has its own folder but uses this one file for every stream it writes, so a writer
    // must be closed before the file is read or written again.
    std::string path() const { return (folder.root / "stream.bin").string(); }
    tvtest::TempFolder folder;
};

TEST_F(ObjectStreamTest, NumbersAndStringsKeepTheirValuesAndTheEraLayout) {
    // 300 characters do not fit a single length byte, so this string exercises the longer form of
    // the length.
    const std::string longText(300, 'x');
    {
        ofpstream os(path().c_str(), ios::out | ios::binary);
        // The reads below must follow this order and these types exactly. int and unsigned take
        // two bytes here and the two longs four, whatever their size in memory.
        os << 'c' << uchar(200) << short(-2) << ushort(0xBEEF) << -1234 << 40000u << -70000L << 0xDEADBEEFUL
           << 1.5f << 3.141592653589793 << "hi" << (const char*)nullptr << "" << longText.c_str();
        ASSERT_TRUE(os.good());
    }
    // -1234 is 0xFB2E in 16 bits, so its low byte 2E comes first; it starts at 1 + 1 + 2 + 2 = 6.
    const std::string bytes = fileBytes(path());
    // A 16-bit int, little-endian, right after the byte, byte and two words.
    EXPECT_EQ(bytes.substr(6, 2), std::string("\x2e\xfb", 2));
    // "hi" as a length byte and its characters, the null string as 0xFF.
    const std::size_t hi = 1 + 1 + 2 + 2 + 2 + 2 + 4 + 4 + 4 + 8;
    // The numbers take 30 bytes: "hi" fills 30 to 32 and the null marker stands at 33.
    EXPECT_EQ(bytes.substr(hi, 4), std::string("\x02hi\xff", 4));

    ifpstream is(path().c_str(), ios::in | ios::binary);
    char c = 0;
    uchar u = 0;
    short s = 0;
    ushort us = 0;
    int i = 0;
    unsigned ui = 0;
    long l = 0;
    unsigned long ul = 0;
    float f = 0;
    double d = 0;
    is >> c >> u >> s >> us >> i >> ui >> l >> ul >> f >> d;
    EXPECT_EQ(c, 'c');
    EXPECT_EQ(u, 200);
    EXPECT_EQ(s, -2);
    EXPECT_EQ(us, 0xBEEF);
    EXPECT_EQ(i, -1234);
    EXPECT_EQ(ui, 40000u);
    EXPECT_EQ(l, -70000L);
    EXPECT_EQ(ul, 0xDEADBEEFUL);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, 3.141592653589793);
    // Declarators of one declaration are initialised left to right, so the four strings come in
    // the order written. As function arguments they would have no such order.
    std::unique_ptr<char[]> a(is.readString()), n(is.readString()), e(is.readString()), big(is.readString());
    EXPECT_STREQ(a.get(), "hi");
    // Null and empty stay distinct: null comes back as null, the empty string as a real array
    // holding just its terminator.
    EXPECT_EQ(n, nullptr);
    EXPECT_STREQ(e.get(), "");
    EXPECT_EQ(std::string(big.get()), longText);
    EXPECT_TRUE(is.good());
}

TEST_F(ObjectStreamTest, NumberTooWideForItsFieldFailsTheStream) {
    // One value past each field: 70000 exceeds 16 bits, -3000000000 lies below the 32-bit minimum
    // of -2147483648, and 0x1FFFFFFFF needs 33 bits. The unary plus turns each lambda into a plain
    // function pointer, giving the list a single element type.
    for (auto put : {+[](opstream& os) { os << 70000; }, +[](opstream& os) { os << -3000000000L; },
                     +[](opstream& os) { os << 0x1FFFFFFFFUL; }}) {
        // A fresh stream for each value, since a failure left from the one before would make the
        // check pass by itself.
        ofpstream os(path().c_str(), ios::out | ios::binary);
        put(os);
        EXPECT_TRUE(os.fail());
    }
}

TEST_F(ObjectStreamTest, ObjectPointedToTwiceIsWrittenOnceAndReadAsOne) {
    Note note;
    // Forty equal letters cannot be mistaken for a class name, so the first and last place found
    // in the file agree only if the text is stored once.
    note.text = std::string(40, 'n');
    NotePair pair;
    pair.a = pair.b = &note;
    {
        ofpstream os(path().c_str(), ios::out | ios::binary);
        os << &pair;
    }
    EXPECT_EQ(fileBytes(path()).find(note.text), fileBytes(path()).rfind(note.text));
    ifpstream is(path().c_str(), ios::in | ios::binary);
    NotePair* back = nullptr;
    is >> back;
    ASSERT_TRUE(is.good());
    ASSERT_NE(back, nullptr);
    // Compares addresses, not texts: two equal copies of the note would fail here.
    EXPECT_EQ(back->a, back->b);
    ASSERT_NE(back->a, nullptr);
    EXPECT_EQ(back->a->text, note.text);
    // a and b are the same note and the pair does not own it, so it is deleted once; deleting b as
    // well would free it twice.
    delete back->a;
    delete back;
}

// The protected members the round trip compares.
struct Peek : TLabel, TInputLine {
    static constexpr TView* TLabel::*link = &Peek::link;
    static constexpr TValidator* TInputLine::*validator = &Peek::validator;
};

// A dialog with one of each control, a label linked to the input line.
TDialog* sampleDialog() {
    // The size is 50 x 16, which the stream holds as 32 00 10 00; the "absurd size" case searches
    // for those bytes, so changing these bounds breaks it. The caller owns the dialog.
    auto* d = new TDialog(TRect(5, 3, 55, 19), "Settings");
    d->helpCtx = 1234;
    d->insert(new TStaticText(TRect(2, 2, 30, 3), "Static words"));
    // Made before the label, which takes a pointer to it as its link.
    auto* input = new TInputLine(TRect(12, 4, 40, 5), 30);
    input->setValidator(new TRangeValidator(1, 999));
    d->insert(input);
    d->insert(new TLabel(TRect(2, 4, 11, 5), "~N~umber", input));
    d->insert(new TCheckBoxes(TRect(2, 6, 20, 8), new TSItem("~O~ne", new TSItem("~T~wo", nullptr))));
    d->insert(new TRadioButtons(TRect(22, 6, 40, 9),
                                new TSItem("~A~", new TSItem("~B~", new TSItem("~C~", nullptr)))));
    d->insert(new TButton(TRect(2, 12, 14, 14), "O~K~", cmOK, bfDefault));
    d->insert(new TInputLine(TRect(2, 10, 30, 11), 20));
    // The fields follow the order in which the controls holding data were inserted: the 30-byte
    // line, the check boxes, the radio buttons, the 20-byte line. Static text, label and button
    // add nothing. Both arrays have even lengths, so no padding shifts the fields. 2 sets the
    // second check box (bit 1), 1 picks the second radio button.
    struct {
        char number[30];
        ushort checks;
        ushort radio;
        char free[20];
    } rec = {"42", 2, 1, "free text"};
    d->setData(&rec);
    d->selectNext(False);
    return d;
}

TEST_F(ObjectStreamTest, DialogReadBackIsTheSameViewsWithTheSameData) {
    std::unique_ptr<TDialog> original(sampleDialog());
    {
        ofpstream os(path().c_str(), ios::out | ios::binary);
        os << original.get();
        ASSERT_TRUE(os.good());
    }
    ifpstream is(path().c_str(), ios::in | ios::binary);
    TDialog* raw = nullptr;
    is >> raw;
    ASSERT_TRUE(is.good());
    std::unique_ptr<TDialog> copy(raw);
    ASSERT_NE(copy, nullptr);

    EXPECT_EQ(copy->getBounds(), original->getBounds());
    EXPECT_STREQ(copy->title, "Settings");
    EXPECT_EQ(copy->helpCtx, 1234);
    EXPECT_EQ(copy->flags, original->flags);
    ASSERT_NE(copy->frame, nullptr);
    EXPECT_EQ(copy->frame->owner, copy.get());
    // Compared by position in the group, since the pointers themselves differ between original and
    // copy.
    EXPECT_EQ(copy->indexOf(copy->current), original->indexOf(original->current));

    // The same subviews in the same order, each of the same class and place.
    TView* a = original->first();
    TView* b = copy->first();
    // Walks both groups in step and stops at the shorter one; the two null checks after the loop
    // prove that they have equally many views.
    for (; a != nullptr && b != nullptr; a = a->nextView(), b = b->nextView()) {
        EXPECT_EQ(typeid(*a), typeid(*b));
        EXPECT_EQ(a->getBounds(), b->getBounds());
        EXPECT_EQ(a->options, b->options);
    }
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(b, nullptr);

    ASSERT_EQ(copy->dataSize(), original->dataSize());
    // Zero-filled, so bytes that getData leaves untouched compare equal. The sizes were asserted
    // equal first.
    std::string dataA(original->dataSize(), '\0'), dataB(copy->dataSize(), '\0');
    original->getData(dataA.data());
    copy->getData(dataB.data());
    EXPECT_EQ(dataA, dataB);

    // The label still leads to the input line: its link is the view at the
    // same place.
    TLabel* label = nullptr;
    for (TView* v = copy->first(); v != nullptr; v = v->nextView())
        if (auto* l = dynamic_cast<TLabel*>(v)) label = l;
    ASSERT_NE(label, nullptr);
    // The link is a plain TView pointer, so the cast also proves that it leads to an input line
    // and not to some other view.
    auto* input = dynamic_cast<TInputLine*>(label->*Peek::link);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->owner, copy.get());
    EXPECT_STREQ(input->data, "42");
    // With its range validator: 42 passes, 0 does not.
    TValidator* validator = input->*Peek::validator;
    ASSERT_NE(validator, nullptr);
    // 0 lies just below the range of 1 to 999 given in sampleDialog(), and 999 is its last valid
    // value.
    EXPECT_FALSE(validator->isValid("0"));
    EXPECT_TRUE(validator->isValid("999"));
}

TEST_F(ObjectStreamTest, DialogReadBackDrawsAsTheOriginal) {
    auto& app = start<TestApp>();
    TDialog* original = sampleDialog();
    {
        // Written before the dialog joins the desktop, so the stream holds it without an owner.
        ofpstream os(path().c_str(), ios::out | ios::binary);
        os << original;
    }
    app.deskTop->insert(original);
    std::vector<std::string> before;
    for (int row = 0; row < 25; ++row) before.push_back(line(row));
    // Takes the original off the desktop, so the rows compared below can only show the copy.
    TObject::destroy(original);

    ifpstream is(path().c_str(), ios::in | ios::binary);
    TDialog* copy = nullptr;
    is >> copy;
    ASSERT_NE(copy, nullptr);
    app.deskTop->insert(copy);
    for (int row = 0; row < 25; ++row) EXPECT_EQ(line(row), before[row]) << "row " << row;
}

// The bytes of the sample dialog, for the corruption cases.
std::string dialogBytes(const std::string& path) {
    std::unique_ptr<TDialog> d(sampleDialog());
    {
        ofpstream os(path.c_str(), ios::out | ios::binary);
        os << d.get();
    }
    return fileBytes(path);
}

// The bytes of any object written alone, which is then deleted.
std::string bytesOf(const std::string& path, TView* v) {
    {
        ofpstream os(path.c_str(), ios::out | ios::binary);
        os << v;
    }
    TObject::destroy(v);
    return fileBytes(path);
}

// Replaces the last occurrence, while the lambda in CorruptStreamsAreRefused takes the first. If
// the bytes are missing, the test fails and the string returns unchanged, as replacing at npos
// would throw.
std::string replacedIn(std::string s, const std::string& from, const std::string& to) {
    const std::size_t at = s.rfind(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? s : s.replace(at, from.size(), to);
}

// Keeps zero bytes inside the literal; building a string from the bare pointer would stop at the
// first one.
std::string w(const char* bytes, std::size_t n) { return std::string(bytes, n); }

TMenuBar* nestedMenuBar(int depth) {
    TMenuItem* inner = new TMenuItem("~L~eaf", 300, kbNoKey);
    // Each pass wraps what exists so far in one more submenu: depth 2 gives Sub > Sub > Leaf.
    for (int i = 0; i < depth; ++i) inner = new TMenuItem("~S~ub", kbNoKey, new TMenu(*inner));
    return new TMenuBar(TRect(0, 0, 40, 1), new TMenu(*inner));
}

TOutline* deepOutline(int depth) {
    TNode* n = new TNode("leaf");
    // The previous node becomes the only child of the new one, so depth 70 gives 71 levels with
    // the leaf at the bottom.
    for (int i = 0; i < depth; ++i) n = new TNode("branch", n, nullptr);
    return new TOutline(TRect(0, 0, 30, 10), nullptr, nullptr, n);
}

// The cases of the forms of the menus, outlines, editors, terminals,
// clusters, lists and the colour dialog.
std::vector<std::pair<const char*, std::string>> moreCorruptions(const std::string& path) {
    std::vector<std::pair<const char*, std::string>> cases;
    cases.emplace_back("submenus nested past the limit", bytesOf(path, nestedMenuBar(40)));
    const std::string bar = bytesOf(path, new TMenuBar(TRect(0, 0, 40, 1), new TMenu(*new TMenuItem("~O~pen", cmOpen, kbF3))));
    // The bytes are the mark 1, the length 6 and the six characters of the title; only the mark
    // changes.
    cases.emplace_back("a menu item mark neither 0 nor 1", replacedIn(bar, "\x01\x06~O~pen", "\x07\x06~O~pen"));
    // The tail is the mark 0 ending the items, the default item as a two-byte 1, and the closing
    // bracket. 5 points past the only item.
    cases.emplace_back("a default menu item past the last", replacedIn(bar, w("\x00\x01\x00]", 4), w("\x00\x05\x00]", 4)));
    cases.emplace_back("an outline nested past the limit", bytesOf(path, deepOutline(70)));
    // Three states are asked for, but " X" has characters for two.
    cases.emplace_back("multi-state boxes with fewer characters than states",
                       bytesOf(path, new TMultiCheckBoxes(TRect(0, 0, 20, 2), new TSItem("~A~", nullptr), 3, cfTwoBits, " X")));
    // The text fills the ten-byte buffer exactly. The patch raises the length to 11 and adds a
    // character, so length and text still agree and only the buffer is too small.
    auto* memo = new TMemo(TRect(0, 0, 20, 5), nullptr, nullptr, nullptr, 10);
    memo->insertText("0123456789", 10, False);
    cases.emplace_back("a memo's text longer than its buffer",
                       replacedIn(bytesOf(path, memo), w("\x0a\x00" "0123456789", 12), w("\x0b\x00" "0123456789X", 13)));
    // The stream ends with the editor's two-byte place among the window's views and the bracket,
    // hence the three bytes cut off. Place 0 means no view.
    const std::string edit = bytesOf(path, new TEditWindow(TRect(0, 0, 40, 12), nullptr, 1));
    cases.emplace_back("an edit window's editor past its views", edit.substr(0, edit.size() - 3) + w("\x09\x00]", 3));
    cases.emplace_back("an edit window without its editor", edit.substr(0, edit.size() - 3) + w("\x00\x00]", 3));
    const std::string selector = bytesOf(path, new TColorSelector(TRect(0, 0, 12, 4), TColorSelector::csForeground));
    cases.emplace_back("a colour selector of a third kind", selector.substr(0, selector.size() - 2) + "\x02]");
    TPalette pal("\x71\x70", 2);
    const std::string colors = bytesOf(path, new TColorDialog(&pal, &(*new TColorGroup("G") + *new TColorItem("I", 1))));
    // The sample's place is the first of the eight places the dialog
    // writes after its views, before the group shown first.
    std::string noSample = colors;
    // Eight two-byte places make 16, and the group and closing bracket take the last 2 bytes, so
    // the sample's place starts 18 bytes from the end.
    noSample.replace(colors.size() - 2 - 16, 2, w("\x00\x00", 2));
    cases.emplace_back("a colour dialog without its sample", noSample);
    auto* term = new TTerminal(TRect(0, 0, 20, 5), nullptr, nullptr, 16);
    // The flush pushes the ten characters into the terminal before its bytes are taken.
    otstream(term) << "0123456789" << std::flush;
    cases.emplace_back("a terminal's text as long as its buffer",
                       replacedIn(bytesOf(path, term), w("\x10\x00\x0a\x00", 4), w("\x0a\x00\x0a\x00", 4)));
    // A list box shows its items as strings; a resource file's index holds
    // places in the file.
    auto* box = new TListBox(TRect(0, 0, 20, 5), 1, nullptr);
    auto* index = new TResourceCollection(4, 4);
    box->newList(index);
    cases.emplace_back("a list box's strings a resource index", bytesOf(path, box));
    // bytesOf() has already destroyed the box, which does not take its list along, so the index is
    // freed here, after its last use.
    TObject::destroy(index);
    return cases;
}

// The caller deletes the result. The failure state is handed out separately because the stream is
// closed on return.
TView* readView(const std::string& path, bool& failed) {
    ifpstream is(path.c_str(), ios::in | ios::binary);
    TView* v = nullptr;
    is >> v;
    failed = is.fail();
    return v;
}

TEST_F(ObjectStreamTest, TruncatedStreamFailsAndGivesNoObject) {
    const std::string whole = dialogBytes(path());
    // Tries every proper prefix, from the empty file to the one lacking just the last byte.
    for (std::size_t n = 0; n < whole.size(); ++n) {
        putBytes(path(), whole.substr(0, n));
        bool failed = false;
        TView* v = readView(path(), failed);
        EXPECT_TRUE(failed) << n;
        EXPECT_EQ(v, nullptr) << n;
        delete v;
    }
}

TEST_F(ObjectStreamTest, CorruptStreamsAreRefused) {
    const std::string whole = dialogBytes(path());
    // Tag 2 announces a new object: bracket, length of the class name, name. The first match is
    // where the dialog's first subview begins.
    const std::size_t firstSub = whole.find("\x02[\x06TFrame");
    ASSERT_NE(firstSub, std::string::npos);
    // Starts from the whole stream each time, so each case carries a single damage.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = whole;
        const std::size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Tag 1 is followed by the two-byte number of an object already met: 5 when nothing has been
    // read, 1 for the dialog itself. In the validator case the length byte changes with the name,
    // 15 to 11, so the class name itself still reads properly. The absurd height is 0x7FFF, or
    // 32767 rows.
    const Case cases[] = {
        {"an unknown pointer tag", std::string("\x07", 1) + whole.substr(1)},
        {"a class nobody registered", replaced("TDialog", "TDialoX")},
        {"no opening bracket", replaced("\x02[", std::string("\x02(", 2))},
        {"a number of no object read yet", std::string("\x01\x05\x00", 3)},
        // The frame's place taken by a second pointer to the dialog itself:
        // a view of its own group.
        {"a view owned twice", whole.substr(0, firstSub) + std::string("\x01\x01\x00", 3) + whole.substr(firstSub)},
        {"a static text where a validator goes", replaced("[\x0fTRangeValidator", "[\x0bTStaticText\x00\x00\x00\x00")},
        {"a view of absurd size", replaced(std::string("\x32\x00\x10\x00", 4), std::string("\x32\x00\xff\x7f", 4))},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    for (auto& [what, bytes] : moreCorruptions(path())) all.push_back({what, bytes});
    for (const Case& c : all) {
        putBytes(path(), c.bytes);
        bool failed = false;
        TView* v = readView(path(), failed);
        EXPECT_TRUE(failed) << c.what;
        EXPECT_EQ(v, nullptr) << c.what;
        delete v;
    }
}

}  // namespace

namespace {

// Gives access to a protected member: named through a derived class, it yields a pointer to member
// of TScroller that works on any scroller. No object of this struct is made.
struct ScrollerBars : TScroller {
    static constexpr TScrollBar* TScroller::*v = &ScrollerBars::vScrollBar;
};

// Scrollers and lists find their scroll bars again among the window's
// views, with the bars' settings.
TEST_F(ObjectStreamTest, ScrollBarsOfScrollersAndListsAreTheirPeersAgain) {
    auto* w = new TWindow(TRect(0, 0, 40, 12), "Lists", 1);
    TScrollBar* v = w->standardScrollBar(sbVertical | sbHandleKeyboard);
    TScrollBar* h = w->standardScrollBar(sbHorizontal);
    auto* scroller = new TScroller(TRect(1, 1, 20, 10), h, v);
    w->insert(scroller);
    // The limit comes before scrolling because a scroll bar clamps its value to its range; without
    // it 7 and 9 would not hold. The same goes for setRange() before focusItem() below.
    scroller->setLimit(100, 50);
    scroller->scrollTo(7, 9);
    ASSERT_EQ(scroller->delta, TPoint({7, 9}));
    auto* bar = new TScrollBar(TRect(38, 1, 39, 10));
    w->insert(bar);
    auto* list = new TListViewer(TRect(20, 1, 38, 10), 2, nullptr, bar);
    list->setRange(30);
    list->focusItem(12);
    w->insert(list);
    {
        ofpstream os(path().c_str(), ios::out | ios::binary);
        os << w;
    }
    // With the original gone, whatever is found below was built from the stream.
    TObject::destroy(w);

    ifpstream is(path().c_str(), ios::in | ios::binary);
    TWindow* raw = nullptr;
    is >> raw;
    ASSERT_TRUE(is.good());
    std::unique_ptr<TWindow> copy(raw);
    TScroller* s = nullptr;
    TListViewer* l = nullptr;
    for (TView* p = copy->first(); p != nullptr; p = p->nextView()) {
        if (auto* x = dynamic_cast<TScroller*>(p)) s = x;
        if (auto* x = dynamic_cast<TListViewer*>(p)) l = x;
    }
    ASSERT_NE(s, nullptr);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(s->delta, TPoint({7, 9}));
    EXPECT_EQ(l->focused, 12);
    EXPECT_EQ(l->range, 30);
    EXPECT_EQ(l->numCols, 2);
    ASSERT_NE(l->vScrollBar, nullptr);
    EXPECT_EQ(l->vScrollBar->owner, copy.get());
    EXPECT_EQ(l->vScrollBar->value, 12);
    // The list was made without a horizontal bar, and a missing peer must come back as null.
    EXPECT_EQ(l->hScrollBar, nullptr);
    // The scroller moves its own bars, the ones read with it.
    s->scrollTo(3, 4);
    // The bar was read with value 9, so finding 4 after the scroll shows that the scroller drives
    // this very bar.
    TScrollBar* sv = s->*ScrollerBars::v;
    ASSERT_NE(sv, nullptr);
    EXPECT_EQ(sv->owner, copy.get());
    EXPECT_EQ(sv->value, 4);
}

}  // namespace
