// Help topics folded to a width with their references placed on the
// folded lines, the index, help files written and read back, damaged help
// files refused with the stream error, and the viewer's keys and mouse.
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "tests/framework/fixture.h"
#include "tests/framework/temp_folder.h"

namespace {

using namespace tvtest;

TParagraph* para(const std::string& text, bool wrap) {
    auto* p = new TParagraph;
    p->wrap = Boolean(wrap);
    p->size = ushort(text.size());
    p->text = new char[text.size() + 1];
    std::memcpy(p->text, text.c_str(), text.size() + 1);
    return p;
}

TCrossRef ref(int context, int offset, int length) {
    TCrossRef r;
    r.ref = context;
    r.offset = offset;
    r.length = uchar(length);
    return r;
}

// Puts a topic of one paragraph into `f` under each of `contexts`.
void putTopic(THelpFile& f, std::initializer_list<int> contexts, const std::string& text, bool wrap,
              std::initializer_list<TCrossRef> refs = {}) {
    THelpTopic t;
    t.addParagraph(para(text, wrap));
    for (const TCrossRef& r : refs) t.addCrossRef(r);
    for (int c : contexts) f.recordPositionInIndex(c);
    f.putTopic(&t);
}

std::vector<std::string> linesOf(THelpTopic& t) {
    std::vector<std::string> out;
    char buf[256];
    for (int i = 1; i <= t.numLines(); ++i) out.push_back(t.getLine(i, buf, sizeof buf));
    return out;
}

// "The quick brown fox jumps over the lazy dog.\n" folded, then two lines
// kept as they are.
const std::string wrapped = "The quick brown fox jumps over the lazy dog.\n";
const std::string kept = " keep  this line as it is, however narrow\n second\n";

TEST(HelpTopic, WrappingParagraphsFoldAtBlanksAndOthersKeepTheirLines) {
    THelpTopic t;
    t.addParagraph(para(wrapped, true));
    t.addParagraph(para(kept, false));
    t.setWidth(16);
    EXPECT_EQ(linesOf(t), (std::vector<std::string>{"The quick brown ", "fox jumps over ", "the lazy dog.",
                                                   " keep  this line as it is, however narrow", " second"}));
    // A wider view refolds; a word longer than the width is cut.
    t.setWidth(30);
    EXPECT_EQ(linesOf(t)[0], "The quick brown fox jumps over ");
    EXPECT_EQ(t.numLines(), 4);
    THelpTopic word;
    word.addParagraph(para("abcdefghijkl mn\n", true));
    word.setWidth(4);
    EXPECT_EQ(linesOf(word), (std::vector<std::string>{"abcd", "efgh", "ijkl ", "mn"}));
    // With no width set, only line ends end lines.
    THelpTopic unset;
    unset.addParagraph(para(wrapped, true));
    EXPECT_EQ(linesOf(unset), (std::vector<std::string>{wrapped.substr(0, wrapped.size() - 1)}));
    // Past the last line, and a buffer too small for the line.
    char small[6];
    EXPECT_STREQ(t.getLine(99, small, sizeof small), "");
    EXPECT_STREQ(t.getLine(1, small, sizeof small), "The q");
}

TEST(HelpTopic, CrossReferencesArePlacedOnTheFoldedLines) {
    THelpTopic t;
    t.addParagraph(para(wrapped, true));
    t.addParagraph(para(kept, false));
    // "quick" (offset 5), "lazy" (36), "second" in the kept block: its
    // paragraph starts at offset 46, "second" one blank into its line 2.
    t.addCrossRef(ref(7, 5, 5));
    t.addCrossRef(ref(8, 36, 4));
    const int second = int(wrapped.size() + kept.find("second")) + 1;
    t.addCrossRef(ref(9, second, 6));
    struct Case {
        int width, i, x, y, context;
    };
    const Case cases[] = {{16, 0, 4, 1, 7}, {16, 1, 4, 3, 8}, {16, 2, 1, 5, 9},
                          {30, 1, 4, 2, 8}, {80, 1, 35, 1, 8}, {80, 2, 1, 3, 9}};
    for (const Case& c : cases) {
        t.setWidth(c.width);
        TPoint loc{};
        uchar length = 0;
        int context = 0;
        t.getCrossRef(c.i, loc, length, context);
        EXPECT_EQ(loc.x, c.x) << "width " << c.width << " ref " << c.i;
        EXPECT_EQ(loc.y, c.y) << "width " << c.width << " ref " << c.i;
        EXPECT_EQ(context, c.context);
        char buf[256];
        // The line there shows the reference's text at its column.
        EXPECT_EQ(std::string(t.getLine(loc.y, buf, sizeof buf)).substr(size_t(loc.x), length),
                  std::string(c.i == 0 ? "quick" : c.i == 1 ? "lazy" : "second"));
    }
}

TEST(HelpIndex, PositionsOfContextsNotAddedAreMinusOne) {
    THelpIndex index;
    EXPECT_EQ(index.position(0), -1);
    index.add(3, 100);
    index.add(25, 200);
    EXPECT_EQ(index.position(3), 100);
    EXPECT_EQ(index.position(25), 200);
    EXPECT_EQ(index.position(4), -1);
    EXPECT_EQ(index.position(-1), -1);
    EXPECT_EQ(index.position(30000), -1);
    EXPECT_GE(index.size, 26);
    index.add(3, 150);
    EXPECT_EQ(index.position(3), 150);
}

// A help file of two topics written through THelpFile as a compiler does:
// context 2 and 5 name the first, 9 the second.
const std::string noHelp = "| No help available in this context.";

class HelpFileTest : public ::testing::Test {
protected:
    void write(const char* name) {
        THelpFile f(*new fpstream(name, ios::in | ios::out | ios::binary));
        EXPECT_FALSE(f.stream->fail());
        putTopic(f, {2, 5}, "First topic, see the second.\n", true, {ref(9, 22, 6)});
        putTopic(f, {9}, " Second topic.\n", false);
    }
    static std::string bytes(const char* name) {
        std::ifstream in(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void put(const char* name, const std::string& b) {
        std::ofstream(name, std::ios::binary | std::ios::trunc).write(b.data(), std::streamsize(b.size()));
    }
    // The topic's lines joined by '|'; the topic is deleted.
    static std::string shown(THelpTopic* t) {
        std::string s;
        const std::vector<std::string> lines = linesOf(*t);
        for (size_t i = 0; i < lines.size(); ++i) s += (i == 0 ? "" : "|") + lines[i];
        delete t;
        return s;
    }
    TempFolder folder;
};

TEST_F(HelpFileTest, TopicsComeBackByEachOfTheirContexts) {
    write("a.hlp");
    THelpFile f(*new fpstream("a.hlp", ios::in | ios::binary));
    ASSERT_FALSE(f.stream->fail());
    EXPECT_EQ(shown(f.getTopic(2)), "First topic, see the second.");
    EXPECT_EQ(shown(f.getTopic(5)), "First topic, see the second.");
    THelpTopic* t = f.getTopic(2);
    ASSERT_EQ(t->getNumCrossRefs(), 1);
    TPoint loc{};
    uchar length = 0;
    int context = 0;
    t->setWidth(40);
    t->getCrossRef(0, loc, length, context);
    EXPECT_EQ(context, 9);
    EXPECT_EQ(shown(f.getTopic(context)), " Second topic.");
    delete t;
    // A context without a topic, and the stream is still good after it.
    EXPECT_EQ(shown(f.getTopic(3)), noHelp);
    EXPECT_EQ(shown(f.getTopic(60000)), noHelp);
    EXPECT_FALSE(f.stream->fail());
    EXPECT_EQ(shown(f.getTopic(9)), " Second topic.");
}

// Byte places in the file write() makes: the header (magic, length,
// index place), the first topic from 12.
TEST_F(HelpFileTest, DamagedFilesFailTheStreamAndShowNoTopic) {
    write("good.hlp");
    const std::string good = bytes("good.hlp");
    uint32_t indexPos = 0;
    std::memcpy(&indexPos, good.data() + 8, 4);
    const std::string topicName = "THelpTopic";
    const size_t firstSize = good.find(topicName) + topicName.size() + 2;  // count, then size
    auto with = [&](size_t at, std::string b) {
        std::string s = good;
        s.replace(at, b.size(), b);
        return s;
    };
    struct Case {
        const char* what;
        std::string bytes;
        int context;  // the topic asked for
    };
    const std::string le16 = "\xFF\x7F";
    const Case cases[] = {
        {"not a help file", "plain text, not a help file at all", 2},
        {"bad magic", with(0, "FBHG"), 2},
        {"length field wrong", with(4, std::string("\x01\x00\x00\x00", 4)), 2},
        {"index before the header", with(8, std::string("\x04\x00\x00\x00", 4)), 2},
        {"index past the end", with(8, std::string("\xFF\xFF\x00\x00", 4)), 2},
        {"index not an index", with(indexPos + 3, "X"), 2},
        {"index a null pointer", with(indexPos, std::string(1, '\0')), 2},
        {"index entry into the header", with(indexPos + 17, std::string("\x04\x00\x00\x00", 4)), 2},
        {"index entry past the topics", with(indexPos + 17, std::string("\x00\x10\x00\x00", 4)), 2},
        {"cut in the index", good.substr(0, good.size() - 3), 2},
        {"extra bytes after the index", good + "xx", 2},
        {"topic of an unknown class", with(15, "Q"), 2},
        {"paragraph size negative", with(firstSize, std::string("\x00\x80", 2)), 2},
        {"paragraph size past the topic", with(firstSize, le16), 2},
        {"wrap flag not 0 or 1", with(firstSize + 2, "\x07"), 2},
        {"zero byte in the text", with(firstSize + 6, std::string(1, '\0')), 2},
        {"reference offset outside the text", with(good.find("second.\n") + 8 + 4, "\x60"), 2},
        {"topic as a reference to an object read before", with(12, std::string("\x01\x01\x00", 3)), 2},
    };
    for (const Case& c : cases) {
        put("bad.hlp", c.bytes);
        THelpFile f(*new fpstream("bad.hlp", ios::in | ios::binary));
        const bool failedOpen = f.stream->fail();
        THelpTopic* t = f.getTopic(c.context);
        EXPECT_TRUE(failedOpen || f.stream->fail()) << c.what;
        EXPECT_EQ(shown(t), noHelp) << c.what;
        // A damaged file is never written to.
        EXPECT_FALSE(f.modified) << c.what;
    }
    // Every cut of the file is refused.
    for (size_t n = 1; n < good.size(); ++n) {
        put("cut.hlp", good.substr(0, n));
        THelpFile f(*new fpstream("cut.hlp", ios::in | ios::binary));
        EXPECT_TRUE(f.stream->fail()) << "cut at " << n;
    }
}

// The viewer in its window on an application with the help colours.
class HelpApp : public TestApp {
public:
    HelpApp() : TProgInit(&TestApp::initStatusLine, &TestApp::initMenuBar, &TApplication::initDeskTop) {}
    TPalette& getPalette() const override {
        static TPalette color(cpAppColor cHelpColor, sizeof(cpAppColor cHelpColor) - 1);
        return color;
    }
};

class HelpViewerTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        app = &start<HelpApp>();
        THelpFile f(*new fpstream("v.hlp", ios::in | ios::out | ios::binary));
        // References: "Second" at offset 7, "Third" at 19.
        putTopic(f, {10}, "Go to Second or to Third.\n", true, {ref(20, 7, 6), ref(30, 19, 5)});
        putTopic(f, {20}, "The second topic; back to First.\n", true, {ref(10, 27, 5)});
        putTopic(f, {30}, "Third.\n", true);
    }
    THelpViewer* open(ushort context) {
        auto* w = new THelpWindow(new THelpFile(*new fpstream("v.hlp", ios::in | ios::binary)), context);
        app->deskTop->insert(w);
        // The window is centred on the desktop (rows 1-23): 50 by 18 from screen (15, 3).
        EXPECT_EQ(w->origin.x, 15);
        EXPECT_EQ(w->origin.y, 2);
        return static_cast<THelpViewer*>(w->current);
    }
    void keyTo(TView* v, ushort code) {
        TEvent e{};
        e.what = evKeyDown;
        e.keyDown.keyCode = code;
        v->handleEvent(e);
    }
    void mouseTo(TView* v, int col, int row, bool dbl) {
        TEvent e{};
        e.what = evMouseDown;
        e.mouse.where = TPoint{short(col), short(row)};
        e.mouse.buttons = mbLeftButton;
        e.mouse.eventFlags = dbl ? meDoubleClick : 0;
        v->handleEvent(e);
    }
    // The viewer's first cell: inside the frame by 2 columns and 1 row.
    static constexpr int vx = 17, vy = 4;
    static constexpr uchar normal = 0x30, keyword = 0x3E, selKeyword = 0x1E;
    TempFolder folder;
    HelpApp* app = nullptr;
};

TEST_F(HelpViewerTest, TabSelectsReferencesInTurnAndEnterFollowsTheSelectedOne) {
    THelpViewer* v = open(10);
    EXPECT_EQ(text(vx, vy, 25), "Go to Second or to Third.");
    EXPECT_EQ(attr(vx, vy), normal);
    EXPECT_EQ(attr(vx + 6, vy), selKeyword);  // the first reference starts selected
    EXPECT_EQ(attr(vx + 18, vy), keyword);
    keyTo(v, kbTab);
    EXPECT_EQ(v->selected, 2);
    EXPECT_EQ(attr(vx + 6, vy), keyword);
    EXPECT_EQ(attr(vx + 18, vy), selKeyword);
    keyTo(v, kbTab);  // round to the first
    EXPECT_EQ(v->selected, 1);
    keyTo(v, kbShiftTab);  // and back to the last
    EXPECT_EQ(v->selected, 2);
    keyTo(v, kbEnter);
    EXPECT_EQ(text(vx, vy, 6), "Third.");
    EXPECT_EQ(v->selected, 0);  // a topic without references selects none
    keyTo(v, kbEnter);          // and Enter does nothing there
    EXPECT_EQ(text(vx, vy, 6), "Third.");
    keyTo(v, kbAltF1);  // back to the topic before
    EXPECT_EQ(text(vx, vy, 25), "Go to Second or to Third.");
}

TEST_F(HelpViewerTest, AClickSelectsAReferenceAndADoubleClickFollowsIt) {
    THelpViewer* v = open(10);
    mouseTo(v, vx + 20, vy, false);
    EXPECT_EQ(v->selected, 2);
    EXPECT_EQ(text(vx, vy, 6), "Go to ");
    mouseTo(v, vx + 2, vy, true);  // not on a reference: nothing
    EXPECT_EQ(v->selected, 2);
    mouseTo(v, vx + 8, vy, true);
    EXPECT_EQ(text(vx, vy, 32), "The second topic; back to First.");
    mouseTo(v, vx + 28, vy, true);
    EXPECT_EQ(text(vx, vy, 25), "Go to Second or to Third.");
}
}  // namespace
