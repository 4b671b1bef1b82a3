// Every streamable view, control and validator written and read back: the
// copy is of the same class, writes the same bytes, draws the same cells,
// and holds the same data where it is more than what it draws.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "framework/tv.h"
#include "tests/framework/file_bytes.h"
#include "tests/framework/fixture.h"
#include "tests/framework/temp_folder.h"

namespace {

using tvtest::FrameworkTest;
using tvtest::TestApp;

using tvtest::fileBytes;
using tvtest::putBytes;

// The protected members the checks look at.
struct Peek : THistory, TMultiCheckBoxes, TColorDialog, TInputLine {
    // Naming a protected member through the derived class is allowed, and the result is still a
    // pointer to a member of the base. It can therefore be applied to an ordinary THistory, as in
    // h->*Peek::link; no Peek object is needed.
    static constexpr TInputLine* THistory::*link = &Peek::link;
    static constexpr ushort THistory::*historyId = &Peek::historyId;
    static constexpr char* TMultiCheckBoxes::*states = &Peek::states;
    static constexpr TColorGroupList* TColorDialog::*groups = &Peek::groups;
    static constexpr TValidator* TInputLine::*validator = &Peek::validator;
};

// The first view of exactly class T in g (g itself when it is one).
template <class T>
T* pick(TGroup* g) {
    // typeid compares the exact class, so a TSortedListBox is not taken for a TListBox as a
    // dynamic_cast alone would allow.
    if (typeid(*g) == typeid(T)) return dynamic_cast<T*>(static_cast<TView*>(g));
    // Walks the direct subviews from front to back without entering nested groups. As insert()
    // puts a view in front, the match inserted last wins; null means there was none.
    for (TView* v = g->first(); v != nullptr; v = v->nextView())
        if (typeid(*v) == typeid(T)) return dynamic_cast<T*>(v);
    return nullptr;
}

// A host for views that are not groups themselves, since the tests stream, insert and destroy
// whole groups.
TWindow* holder() { return new TWindow(TRect(0, 0, 64, 20), "Holder", 1); }

// Lists a list box shows stay the program's; the tests delete them last.
std::vector<TCollection*> programLists;

// The collection keeps its strings sorted, so the order of the arguments is not the order of the
// indexes: alpha, beta, gamma, delta, epsilon become alpha 0, beta 1, delta 2, epsilon 3, gamma 4.
TStringCollection* strings(std::initializer_list<const char*> list) {
    auto* c = new TStringCollection(4, 4);
    // The collection deletes its strings, so it must be given heap copies and not the literals.
    for (const char* s : list) c->insert(newStr(s));
    return c;
}

// Builds the chain Open, Recent, separator, Exit, with the submenu First, Second under Recent. The
// + appends Exit at the end of the chain. checkMenu() relies on this order and on these numbers.
TMenu* sampleMenu() {
    return new TMenu(*new TMenuItem("~O~pen", cmOpen, kbF3, 1001, "F3",
                                    new TMenuItem("~R~ecent", kbAltR,
                                                  new TMenu(*new TMenuItem("~F~irst", 300, kbNoKey, 1002, nullptr,
                                                                           new TMenuItem("~S~econd", 301, kbNoKey))),
                                                  1003, &newLine())) +
                     *new TMenuItem("E~x~it", cmQuit, kbAltX, 1004, "Alt-X"));
}

// Returns void because the ASSERT macros need it. A failed ASSERT leaves this function alone; the
// caller carries on with its next statement.
void checkMenu(TMenu* m) {
    ASSERT_NE(m, nullptr);
    TMenuItem* open = m->items;
    ASSERT_NE(open, nullptr);
    EXPECT_STREQ(open->name, "~O~pen");
    EXPECT_EQ(open->command, cmOpen);
    EXPECT_EQ(open->keyCode, kbF3);
    EXPECT_EQ(open->helpCtx, 1001);
    EXPECT_STREQ(open->param, "F3");
    // Compares addresses: the default must be the item in this menu's own chain, not merely one
    // with equal contents.
    EXPECT_EQ(m->deflt, open);
    TMenuItem* recent = open->next;
    ASSERT_NE(recent, nullptr);
    // Command 0 marks an item that opens a submenu, which is what makes its subMenu member
    // meaningful.
    EXPECT_EQ(recent->command, 0);
    EXPECT_EQ(recent->helpCtx, 1003);
    ASSERT_NE(recent->subMenu, nullptr);
    ASSERT_NE(recent->subMenu->items, nullptr);
    EXPECT_STREQ(recent->subMenu->items->next->name, "~S~econd");
    EXPECT_EQ(recent->subMenu->items->next->command, 301);
    ASSERT_NE(recent->next, nullptr);
    EXPECT_EQ(recent->next->name, nullptr);  // the separator
    ASSERT_NE(recent->next->next, nullptr);
    EXPECT_EQ(recent->next->next->keyCode, kbAltX);
}

// Two definitions for help contexts 0 to 999 and 1000 to 1999. Adding an item with + puts it in
// the last definition, so Alt-X lands in the second one. The item with null text has a working key
// but shows nothing.
TStatusDef& sampleStatus() {
    return *new TStatusDef(0, 999, new TStatusItem("~F10~ Menu", kbF10, cmMenu,
                                                   new TStatusItem(nullptr, kbCtrlF5, cmResize))) +
           *new TStatusDef(1000, 1999) + *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit);
}

// TNode takes text, children, next sibling and the expanded flag. Shown in full this gives the
// rows Root 0, Apples 1, Green 2, Pears 3, Second root 4. Pears is collapsed but has no children,
// so no row is hidden; it is there to carry a False flag through the stream.
TNode* sampleTree() {
    return new TNode("Root",
                     new TNode("Apples", new TNode("Green"), new TNode("Pears", nullptr, nullptr, False)),
                     new TNode("Second root"));
}

// The additions run left to right and an item joins the group added last: Desktop gets one item,
// Menus gets three. Indexes count from 0, so group 1, item 2 is "Shortcut".
TColorGroup& sampleGroups() {
    return *new TColorGroup("Desktop") + *new TColorItem("Color", 1) + *new TColorGroup("Menus") +
           *new TColorItem("Normal", 2) + *new TColorItem("Disabled", 3) + *new TColorItem("Shortcut", 4);
}

const char paletteBytes[] = "\x08\x71\x70\x78\x74\x20\x28\x24\x17";

// Each class of the table, in a group that is streamed whole (its own
// window, or the class itself when it is a group), how to pick it out of
// the group read, and what to check beyond bytes and cells.
struct FormCase {
    // Serves as the trace label and is also searched for in the written bytes, so it must be
    // spelled exactly as the class's stream name.
    const char* name;
    // Returns a new group on each call, which the caller must destroy.
    std::function<TGroup*()> make;
    // Run on the original and on the copy, so it has to choose the matching view in both. Null
    // makes the test stop.
    std::function<TView*(TGroup*)> find;
    // May be empty, as a nullptr in the table makes it; the test then relies on the comparison of
    // bytes and cells.
    std::function<void(TView* original, TView* copy)> check;
    // Done to both groups before they are drawn (a dialog given its data).
    std::function<void(TGroup*)> settle = {};
};

// Wraps pick<T>() so that tables can name a class without writing a lambda for it.
template <class T>
std::function<TView*(TGroup*)> finder() {
    return [](TGroup* g) -> TView* { return pick<T>(g); };
}

// Makes either kind of list box over the same five words, so one maker serves two rows of the
// table.
TWindow* listWindow(bool sorted) {
    TWindow* w = holder();
    TScrollBar* bar = w->standardScrollBar(sbVertical);
    TListBox* box = sorted ? new TSortedListBox(TRect(1, 1, 30, 8), 1, bar) : new TListBox(TRect(1, 1, 30, 8), 2, bar);
    TStringCollection* list = strings({"alpha", "beta", "gamma", "delta", "epsilon"});
    // The window does not delete the list, so it is noted here for TearDown() to destroy after the
    // windows are gone.
    programLists.push_back(list);
    box->newList(list);
    // Must follow newList(), which moves the focus to the first item. Index 3 is "epsilon" in
    // sorted order, and a focus other than 0 shows that the position is really kept.
    box->focusItem(3);
    w->insert(box);
    return w;
}

// Holds two input lines with different validators. The lookup line is inserted later and so lies
// in front: finder<TInputLine>() gives that one, lastInputLine() the one with the string list.
TWindow* controlsWindow() {
    TWindow* w = holder();
    auto* input = new TInputLine(TRect(2, 2, 20, 3), 30);
    input->setValidator(new TStringLookupValidator(strings({"red", "green", "blue"})));
    w->insert(input);
    // The history points at a sibling view, so reading it back has to restore a link between two
    // views of the same group.
    w->insert(new THistory(TRect(20, 2, 23, 3), input, 7));
    auto* param = new TParamText(TRect(2, 4, 30, 5));
    param->setText("%d files in %s", 12, "C:\\WORK");
    w->insert(param);
    auto* multi = new TMultiCheckBoxes(TRect(2, 6, 24, 9),
                                       new TSItem("~O~ne", new TSItem("~T~wo", new TSItem("Th~r~ee", nullptr))), 3,
                                       cfTwoBits, " -X");
    // Two bits an item, the first item lowest: 2 | 1 << 4 is 18, giving One state 2 ('X'), Two
    // state 0 (' ') and Three state 1 ('-'). All three states are thus in use.
    long value = 2 | 1 << 4;
    multi->setData(&value);
    w->insert(multi);
    auto* lookup = new TInputLine(TRect(2, 10, 20, 11), 10);
    lookup->setValidator(new TLookupValidator);
    w->insert(lookup);
    w->insert(new TBackground(TRect(30, 6, 40, 10), '\xB1'));
    return w;
}

TWindow* menuWindow() {
    TWindow* w = holder();
    // Built before the boxes because they are given the menu this bar holds.
    auto* bar = new TMenuBar(TRect(1, 1, 40, 2), sampleMenu());
    w->insert(bar);
    w->insert(new TStatusLine(TRect(1, 18, 60, 19), sampleStatus()));
    // The boxes show the bar's menu, which the bar deletes; read back,
    // each has a menu of its own, which it deletes.
    w->insert(new TMenuBox(TRect(2, 3, 20, 10), bar->menu, nullptr));
    w->insert(new TMenuPopup(TRect(30, 3, 50, 10), bar->menu));
    return w;
}

TWindow* outlineWindow() {
    TWindow* w = holder();
    TScrollBar* v = w->standardScrollBar(sbVertical);
    auto* outline = new TOutline(TRect(1, 1, 30, 10), nullptr, v, sampleTree());
    w->insert(outline);
    // Row 2 is "Green", a node two levels down, so the focus differs from its starting value of 0.
    outline->foc = 2;
    // The text written below is 11 + 20 + 5 = 36 characters, which fits the 64 byte buffer, so no
    // early line is dropped to make room.
    auto* term = new TTerminal(TRect(31, 1, 62, 10), nullptr, nullptr, 64);
    w->insert(term);
    otstream out(term);
    out << "first line\n" << "second line, longer\n" << "third" << std::flush;
    return w;
}

// Puts three kinds of editor in one window. The indicator is linked to the plain editor alone; the
// memo and the file editor get null links, so both linked and unlinked views are streamed.
TWindow* editorsWindow() {
    TWindow* w = holder();
    auto* indicator = new TIndicator(TRect(2, 19, 16, 20));
    w->insert(indicator);
    auto* editor = new TEditor(TRect(1, 1, 30, 6), nullptr, nullptr, indicator, 1000);
    // Set against its default of True, so a copy that merely kept the default would be noticed.
    editor->canUndo = False;
    w->insert(editor);
    auto* memo = new TMemo(TRect(31, 1, 62, 6), nullptr, nullptr, nullptr, 200);
    const char text[] = "A memo's text\r\nits second line";
    // The memo's data record is a ushort length followed by its whole buffer, here 2 + 200 = 202
    // bytes. setData() reads from that layout, so the 200 has to match the size given to the memo.
    std::string rec(sizeof(ushort) + 200, '\0');
    // Leaves out the literal's terminating zero: 13 characters, a two-character line end and 15
    // more make 30.
    const ushort length = sizeof text - 1;
    std::memcpy(rec.data(), &length, sizeof length);
    std::memcpy(rec.data() + sizeof length, text, length);
    memo->setData(rec.data());
    w->insert(memo);
    // Depends on the NOTES.TXT that SetUp() writes, so this maker must not run outside the
    // fixture.
    auto* file = new TFileEditor(TRect(1, 7, 62, 18), nullptr, nullptr, nullptr, "NOTES.TXT");
    // Offsets 4 up to but not including 9 select "t lin" in "First line". The two ends differ from
    // each other and from 0, so a swapped or lost one is seen.
    file->setSelect(4, 9, False);
    w->insert(file);
    return w;
}

TColorDialog* colorDialog() {
    // The first byte is the count of the eight that follow. TPalette is given the count
    // separately, so the pointer starts one byte further on.
    TPalette pal(paletteBytes + 1, 8);
    return new TColorDialog(&pal, &sampleGroups());
}

// Gives a color dialog its colors and selects "Shortcut" in "Menus". The test runs it on original
// and copy alike. The group must be a TColorDialog, because the result of the cast is used without
// a test for null.
void giveColors(TGroup* g) {
    auto* d = dynamic_cast<TColorDialog*>(g);
    uchar rec[9];
    // Here the count byte is included: 1 + 8 = 9 bytes, and the literal's terminating zero stays
    // out.
    std::memcpy(rec, paletteBytes, sizeof rec);
    d->setData(rec);
    d->setIndexes(1, 2);
}

// The input line inserted first (the one furthest back).
TView* lastInputLine(TGroup* g) {
    // Goes on past the first match, so what remains is the rearmost one; null if the group has no
    // plain input line.
    TView* last = nullptr;
    for (TView* v = g->first(); v != nullptr; v = v->nextView())
        if (typeid(*v) == typeid(TInputLine)) last = v;
    return last;
}

// The table is built anew on each call. An ASSERT that fails in a check returns from that lambda
// alone, and the test goes on to destroy both groups.
std::vector<FormCase> formCases() {
    return {
        {"TListBox", [] { return listWindow(false); }, finder<TListBox>(),
         [](TView* a, TView* b) {
             auto* x = static_cast<TListBox*>(a);
             auto* y = static_cast<TListBox*>(b);
             ASSERT_NE(y->list(), nullptr);
             EXPECT_EQ(y->list()->getCount(), 5);
             EXPECT_EQ(y->focused, x->focused);
             char text[20];
             // The limit of 19 leaves room for the terminating zero. Index 4 is "gamma" because
             // the collection is sorted.
             y->getText(text, 4, sizeof text - 1);
             EXPECT_STREQ(text, "gamma");
         }},
        {"TSortedListBox", [] { return listWindow(true); }, finder<TSortedListBox>(),
         [](TView*, TView* b) {
             auto* y = static_cast<TSortedListBox*>(b);
             ASSERT_NE(y->list(), nullptr);
             // Starts at an impossible index, so a search that never set it could not pass.
             // "delta" comes after alpha and beta, hence 2.
             ccIndex at = -1;
             EXPECT_TRUE(y->list()->search(const_cast<char*>("delta"), at));
             EXPECT_EQ(at, 2);
         }},
        {"THistory", controlsWindow, finder<THistory>(),
         [](TView*, TView* b) {
             auto* h = static_cast<THistory*>(b);
             EXPECT_EQ(h->*Peek::historyId, 7);
             ASSERT_NE(h->*Peek::link, nullptr);
             // Equal owners show that the link leads to the copy's own input line; a pointer to
             // the original's line would have the other window as its owner.
             EXPECT_EQ((h->*Peek::link)->owner, h->owner);
         }},
        {"TParamText", controlsWindow, finder<TParamText>(),
         [](TView*, TView* b) {
             char s[256];
             static_cast<TParamText*>(b)->getText(s);
             EXPECT_STREQ(s, "12 files in C:\\WORK");
         }},
        {"TMultiCheckBoxes", controlsWindow, finder<TMultiCheckBoxes>(),
         [](TView* a, TView* b) {
             long x = 0, y = 0;
             a->getData(&x);
             b->getData(&y);
             EXPECT_EQ(x, y);
             EXPECT_STREQ(static_cast<TMultiCheckBoxes*>(b)->*Peek::states, " -X");
             // Three states: pressing steps back through them.
             static_cast<TMultiCheckBoxes*>(b)->press(1);
             b->getData(&y);
             // Shifts past item 0 and masks two bits to get item 1. It goes from 0 to 2, so 18
             // becomes 18 + (2 << 2) = 26, and 26 >> 2 & 3 is 2.
             EXPECT_EQ(y >> 2 & 3, 2);
         }},
        {"TStringLookupValidator", controlsWindow, lastInputLine,
         [](TView*, TView* b) {
             // The validator hangs on the input line and is no view itself, so it is reached
             // through the line that finder or lastInputLine() gives.
             TValidator* v = static_cast<TInputLine*>(b)->*Peek::validator;
             ASSERT_NE(dynamic_cast<TStringLookupValidator*>(v), nullptr);
             EXPECT_TRUE(v->isValid("green"));
             EXPECT_FALSE(v->isValid("pink"));
         }},
        {"TLookupValidator", controlsWindow, finder<TInputLine>(),
         [](TView*, TView* b) {
             TValidator* v = static_cast<TInputLine*>(b)->*Peek::validator;
             // Compares the exact class, since TStringLookupValidator derives from
             // TLookupValidator and would pass a dynamic_cast.
             EXPECT_EQ(typeid(*v), typeid(TLookupValidator));
         }},
        {"TBackground", controlsWindow, finder<TBackground>(),
         [](TView*, TView* b) { EXPECT_EQ(static_cast<TBackground*>(b)->pattern, '\xB1'); }},
        {"TDeskTop",
         [] {
             auto* d = new TDeskTop(TRect(0, 0, 60, 18));
             d->insert(new TWindow(TRect(3, 2, 30, 10), "Inside", 2));
             // Set away from its default of False, so the flag has to come from the stream.
             d->tileColumnsFirst = True;
             return d;
         },
         finder<TDeskTop>(),
         [](TView*, TView* b) {
             auto* d = static_cast<TDeskTop*>(b);
             ASSERT_NE(d->background, nullptr);
             // The background is both a subview and a member pointer; the pointer must lead to the
             // copy's own subview.
             EXPECT_EQ(d->background->owner, d);
             EXPECT_TRUE(d->tileColumnsFirst);
             // The window was inserted after the background and so is the front view, which
             // first() returns.
             auto* w = dynamic_cast<TWindow*>(d->first());
             ASSERT_NE(w, nullptr);
             EXPECT_STREQ(w->title, "Inside");
         }},
        {"TMenuBar", menuWindow, finder<TMenuBar>(),
         [](TView*, TView* b) {
             auto* bar = static_cast<TMenuBar*>(b);
             checkMenu(bar->menu);
             // Searches the copied items by key, which shows that the menu works as well as
             // holding the right fields.
             ASSERT_NE(bar->hotKey(kbF3), nullptr);
             EXPECT_EQ(bar->hotKey(kbF3)->command, cmOpen);
         }},
        {"TMenuBox", menuWindow, finder<TMenuBox>(), [](TView*, TView* b) { checkMenu(static_cast<TMenuBox*>(b)->menu); }},
        {"TMenuPopup", menuWindow, finder<TMenuPopup>(),
         [](TView*, TView* b) { checkMenu(static_cast<TMenuPopup*>(b)->menu); }},
        {"TStatusLine", menuWindow, finder<TStatusLine>(),
         [](TView*, TView* b) {
             auto* s = static_cast<TStatusLine*>(b);
             ASSERT_NE(s->defs, nullptr);
             EXPECT_EQ(s->defs->max, 999);
             ASSERT_NE(s->defs->items, nullptr);
             EXPECT_STREQ(s->defs->items->text, "~F10~ Menu");
             ASSERT_NE(s->defs->items->next, nullptr);
             // Null and empty text are different things here: the hidden item must come back as
             // null.
             EXPECT_EQ(s->defs->items->next->text, nullptr);
             EXPECT_EQ(s->defs->items->next->command, cmResize);
             ASSERT_NE(s->defs->next, nullptr);
             EXPECT_EQ(s->defs->next->min, 1000);
             EXPECT_EQ(s->defs->next->items->keyCode, kbAltX);
             // The line shows the items of the definition chosen for the current help context.
             // This must be the copy's own first definition, compared by address.
             EXPECT_EQ(s->items, s->defs->items);
         }},
        {"TOutline", outlineWindow, finder<TOutline>(),
         [](TView*, TView* b) {
             auto* o = static_cast<TOutline*>(b);
             EXPECT_EQ(o->foc, 2);
             ASSERT_NE(o->root, nullptr);
             EXPECT_STREQ(o->root->text, "Root");
             ASSERT_NE(o->root->childList, nullptr);
             TNode* pears = o->root->childList->next;
             ASSERT_NE(pears, nullptr);
             EXPECT_STREQ(pears->text, "Pears");
             // Pears alone was made collapsed, so this flag can't pass by being a default.
             EXPECT_FALSE(pears->expanded);
             EXPECT_STREQ(o->root->childList->childList->text, "Green");
             ASSERT_NE(o->root->next, nullptr);
             EXPECT_STREQ(o->root->next->text, "Second root");
             // Five nodes shown, the last the second root.
             ASSERT_NE(o->getNode(4), nullptr);
             EXPECT_STREQ(o->getNode(4)->text, "Second root");
             // One index past the last row must give null, which proves that no extra node came
             // in.
             EXPECT_EQ(o->getNode(5), nullptr);
         }},
        {"TTerminal", outlineWindow, finder<TTerminal>(),
         [](TView*, TView* b) {
             // Writing on goes on after the text read.
             auto* t = static_cast<TTerminal*>(b);
             otstream(t) << "!" << std::flush;
             EXPECT_FALSE(t->queEmpty());
         }},
        {"TIndicator", editorsWindow, finder<TIndicator>(), nullptr},
        {"TEditor", editorsWindow, finder<TEditor>(),
         [](TView*, TView* b) {
             auto* e = static_cast<TEditor*>(b);
             EXPECT_EQ(e->bufSize, 1000u);
             EXPECT_FALSE(e->canUndo);
             ASSERT_NE(e->indicator, nullptr);
             // Same reasoning as for the history's link: the indicator must belong to the window
             // the copied editor is in.
             EXPECT_EQ(e->indicator->owner, e->owner);
         }},
        {"TMemo", editorsWindow, finder<TMemo>(),
         [](TView* a, TView* b) {
             EXPECT_EQ(static_cast<TMemo*>(b)->text(), "A memo's text\r\nits second line");
             // An ASSERT, as the two buffers are sized from these values and compared as a whole.
             ASSERT_EQ(a->dataSize(), b->dataSize());
             std::string x(a->dataSize(), '\0'), y(b->dataSize(), '\0');
             a->getData(x.data());
             b->getData(y.data());
             EXPECT_EQ(x, y);
         }},
        {"TFileEditor", editorsWindow, finder<TFileEditor>(),
         [](TView*, TView* b) {
             auto* e = static_cast<TFileEditor*>(b);
             EXPECT_STREQ(e->fileName, "NOTES.TXT");
             EXPECT_EQ(e->text(), "First line\r\nSecond line\r\n");
             EXPECT_EQ(e->selStart, 4u);
             EXPECT_EQ(e->selEnd, 9u);
         }},
        {"TEditWindow", [] { return new TEditWindow(TRect(2, 1, 50, 15), "NOTES.TXT", 3); }, finder<TEditWindow>(),
         [](TView*, TView* b) {
             auto* w = static_cast<TEditWindow*>(b);
             ASSERT_NE(w->editor, nullptr);
             EXPECT_EQ(w->editor->owner, w);
             EXPECT_EQ(w->editor->text(), "First line\r\nSecond line\r\n");
             ASSERT_NE(w->editor->vScrollBar, nullptr);
             // The editor's scroll bar is a subview of the window, not of the editor, so the link
             // has to be restored to a view beside it.
             EXPECT_EQ(w->editor->vScrollBar->owner, w);
             EXPECT_EQ(w->number, 3);
         }},
        {"TColorDialog", colorDialog, finder<TColorDialog>(),
         [](TView* a, TView* b) {
             auto* d = static_cast<TColorDialog*>(b);
             // One count byte and eight color bytes, the same layout giveColors() hands over.
             EXPECT_EQ(d->dataSize(), 9);
             std::string x(9, '\0'), y(9, '\0');
             a->getData(x.data());
             b->getData(y.data());
             EXPECT_EQ(x, y);
             uchar group = 0, item = 0;
             d->getIndexes(group, item);
             EXPECT_EQ(group, 1);
             EXPECT_EQ(item, 2);
             EXPECT_EQ((d->*Peek::groups)->getNumGroups(), 2);
         },
         giveColors},
        {"TColorGroupList", colorDialog, finder<TColorGroupList>(),
         [](TView*, TView* b) {
             char s[20];
             // Group 1 is "Menus", as indexes start at 0.
             static_cast<TColorGroupList*>(b)->getText(s, 1, sizeof s - 1);
             EXPECT_STREQ(s, "Menus");
         },
         giveColors},
        {"TColorItemList", colorDialog, finder<TColorItemList>(),
         [](TView*, TView* b) {
             char s[20];
             // The item list shows the items of the group selected by giveColors(), so index 2 is
             // "Shortcut"; with "Desktop" selected there would be just one item.
             static_cast<TColorItemList*>(b)->getText(s, 2, sizeof s - 1);
             EXPECT_STREQ(s, "Shortcut");
         },
         giveColors},
        {"TColorSelector", colorDialog, finder<TColorSelector>(),
         [](TView* a, TView* b) {
             EXPECT_EQ(static_cast<TColorSelector*>(b)->color, static_cast<TColorSelector*>(a)->color);
         },
         giveColors},
        {"TMonoSelector", colorDialog, finder<TMonoSelector>(), nullptr, giveColors},
        {"TColorDisplay", colorDialog, finder<TColorDisplay>(), nullptr, giveColors},
        {"TFileDialog", [] { return new TFileDialog("*.TXT", "Open", "~N~ame", fdOpenButton, 5); }, finder<TFileDialog>(),
         [](TView* a, TView* b) {
             auto* d = static_cast<TFileDialog*>(b);
             EXPECT_STREQ(d->wildCard, "*.TXT");
             ASSERT_NE(d->fileList, nullptr);
             ASSERT_NE(d->fileList->list(), nullptr);
             // NOTES.TXT and OTHER.TXT at least, read from the folder again.
             EXPECT_GE(d->fileList->list()->getCount(), 2);
             // Both dialogs list the same folder with the same wildcard, so the counts must agree
             // as long as no matching file is added or removed in between.
             EXPECT_EQ(d->fileList->list()->getCount(), static_cast<TFileDialog*>(a)->fileList->list()->getCount());
             ASSERT_NE(d->fileName, nullptr);
             EXPECT_EQ(d->fileName->owner, d);
         }},
        {"TFileInputLine", [] { return new TFileDialog("*.TXT", "Open", "~N~ame", fdOpenButton, 5); },
         finder<TFileInputLine>(), nullptr},
        {"TFileList", [] { return new TFileDialog("*.TXT", "Open", "~N~ame", fdOpenButton, 5); }, finder<TFileList>(),
         nullptr},
        {"TFileInfoPane", [] { return new TFileDialog("*.TXT", "Open", "~N~ame", fdOpenButton, 5); },
         finder<TFileInfoPane>(), nullptr},
        {"TChDirDialog", [] { return new TChDirDialog(cdNormal, 6); }, finder<TChDirDialog>(), nullptr},
        {"TDirListBox", [] { return new TChDirDialog(cdNormal, 6); }, finder<TDirListBox>(),
         [](TView*, TView* b) {
             auto* l = static_cast<TDirListBox*>(b);
             ASSERT_NE(l->list(), nullptr);
             EXPECT_GT(l->list()->getCount(), 0);
         }},
    };
}

class StreamFormsTest : public FrameworkTest {
protected:
    // The files must exist before a maker runs, because the file editors and file dialogs look at
    // them when they are built.
    void SetUp() override {
        FrameworkTest::SetUp();
        folder.file("OTHER.TXT", 3);
        // Binary mode keeps each line end as the two characters written here; the checks compare
        // the text character for character.
        std::ofstream(folder.root / "NOTES.TXT", std::ios::binary) << "First line\r\nSecond line\r\n";
    }
    void TearDown() override {
        // Runs after the test body has destroyed its windows, so no list box is still showing a
        // list that is deleted here.
        for (TCollection* c : programLists) TObject::destroy(c);
        // The vector is global: pointers left in it would be destroyed a second time after the
        // next test.
        programLists.clear();
        FrameworkTest::TearDown();
    }
    std::string path() const { return (folder.root / "form.stm").string(); }
    // Writes the group to the shared file, replacing what was there, and returns the file's
    // contents. The inner block closes the stream first; otherwise the last bytes might still be
    // in its buffer.
    std::string bytesOf(TGroup* g) {
        {
            ofpstream os(path().c_str(), ios::out | ios::binary);
            os << g;
            EXPECT_TRUE(os.good());
        }
        return fileBytes(path());
    }
    // Reads whatever bytesOf() wrote last, so it has to be called before another group is written.
    // The caller owns the result, which is null when the read failed.
    TGroup* readBack() {
        ifpstream is(path().c_str(), ios::in | ios::binary);
        TGroup* g = nullptr;
        is >> g;
        EXPECT_TRUE(is.good());
        return g;
    }
    // Takes a snapshot of the 25 text rows, so two drawings can be compared after the first has
    // been replaced.
    std::vector<std::string> screen() {
        std::vector<std::string> rows;
        for (int row = 0; row < 25; ++row) rows.push_back(line(row));
        return rows;
    }
    tvtest::TempFolder folder;
};

// For each row: write the original, read a copy, write the copy and compare bytes, then draw both
// in turn and compare cells. The special checks come last.
TEST_F(StreamFormsTest, EveryClassReadsBackWithItsDataAndDrawsTheSame) {
    auto& app = start<TestApp>();
    for (const FormCase& c : formCases()) {
        SCOPED_TRACE(c.name);
        TGroup* original = c.make();
        // Also leaves the file that readBack() needs. The name is looked for with its length as a
        // leading byte, so "TMenuBar" can't be found inside a longer name.
        const std::string bytes = bytesOf(original);
        // Under its own name, not as a base class.
        EXPECT_NE(bytes.find(char(std::strlen(c.name)) + std::string(c.name)), std::string::npos);
        TGroup* copy = readBack();
        // An ASSERT, since the lines below dereference the copy; a failure here ends the test for
        // the remaining rows too.
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(typeid(*copy), typeid(*original));
        // Everything the class writes survives the trip.
        EXPECT_EQ(bytesOf(copy), bytes);

        TView* a = c.find(original);
        TView* b = c.find(copy);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(a->getBounds(), b->getBounds());
        // Comes after the byte comparison, so what is set here has no part in it, and before
        // drawing, so both groups show the same data.
        if (c.settle) {
            c.settle(original);
            c.settle(copy);
        }
        app.deskTop->insert(original);
        const std::vector<std::string> drawn = screen();
        // The original has to leave the desktop before the copy is drawn, or it would be on the
        // same screen and the comparison would mean little.
        app.deskTop->remove(original);
        app.deskTop->insert(copy);
        EXPECT_EQ(screen(), drawn);
        // Taken out of the desktop before it is destroyed below, so the desktop keeps no pointer
        // to it.
        app.deskTop->remove(copy);

        // Kept until after drawing because some checks change the copy: one presses a check box,
        // another writes to the terminal.
        if (c.check) c.check(a, b);
        TObject::destroy(original);
        TObject::destroy(copy);
    }
}

// A stream cut anywhere gives no object, for each group of the table.
TEST_F(StreamFormsTest, EveryCutOfEveryFormIsRefused) {
    // One maker for each distinct group is enough here, as cutting a group's bytes covers all the
    // views inside it.
    const std::function<TGroup*()> makers[] = {
        [] { return listWindow(true); }, controlsWindow, menuWindow, outlineWindow, editorsWindow,
        [] { return new TEditWindow(TRect(2, 1, 50, 15), "NOTES.TXT", 3); }, colorDialog,
        [] { return new TFileDialog("*.TXT", "Open", "~N~ame", fdOpenButton, 5); },
        [] { return new TChDirDialog(cdNormal, 6); },
    };
    for (const auto& make : makers) {
        TGroup* g = make();
        const std::string whole = bytesOf(g);
        TObject::destroy(g);
        // Tries each length short of the whole, from the empty file at 0 to one byte missing at
        // size - 1. The full length is left out because it is the one that should succeed.
        for (std::size_t n = 0; n < whole.size(); ++n) {
            putBytes(path(), whole.substr(0, n));
            ifpstream is(path().c_str(), ios::in | ios::binary);
            TView* v = nullptr;
            is >> v;
            // The length is added to the message, so a failure tells at which byte the cut was
            // accepted.
            EXPECT_TRUE(is.fail()) << n;
            ASSERT_EQ(v, nullptr) << n;
        }
    }
}

}  // namespace

namespace {

// The file dialog's collections, which a program may keep in a stream of
// its own: the same entries in the same order.
TEST_F(StreamFormsTest, FileAndFolderCollectionsReadBackEntryForEntry) {
    // The test keeps these originals to compare against, and destroys them with the copies at the
    // end.
    auto* files = new TFileCollection(4, 4);
    files->insert(new TSearchRec{0x20, 0x5A2B3C4DL, 1234, "NOTES.TXT"});
    // 0x10 is the DOS directory attribute, so one entry is a file and the other a folder with size
    // 0.
    files->insert(new TSearchRec{0x10, 0x11223344L, 0, "SRC"});
    auto* dirs = new TDirCollection(4, 4);
    dirs->insert(new TDirEntry("C:\\", "C:\\"));
    // The leading bytes lie above 0x7F, so an entry whose characters were altered or cut on the
    // way would not match.
    dirs->insert(new TDirEntry("\xC0\xC4\xC2WORK", "C:\\WORK"));
    {
        ofpstream os(path().c_str(), ios::out | ios::binary);
        // Both collections go into one stream, and the reader must take them out in this same
        // order.
        os << files << dirs;
        ASSERT_TRUE(os.good());
    }
    ifpstream is(path().c_str(), ios::in | ios::binary);
    TFileCollection* f = nullptr;
    TDirCollection* d = nullptr;
    is >> f >> d;
    ASSERT_TRUE(is.good());
    ASSERT_NE(f, nullptr);
    ASSERT_NE(d, nullptr);
    // Checked as an ASSERT before the loop indexes both collections up to 2.
    ASSERT_EQ(f->getCount(), 2);
    for (ccIndex i = 0; i < 2; ++i) {
        EXPECT_EQ(f->at(i)->attr, files->at(i)->attr);
        EXPECT_EQ(f->at(i)->time, files->at(i)->time);
        EXPECT_EQ(f->at(i)->size, files->at(i)->size);
        EXPECT_STREQ(f->at(i)->name, files->at(i)->name);
    }
    ASSERT_EQ(d->getCount(), 2);
    EXPECT_STREQ(d->at(1)->text(), "\xC0\xC4\xC2WORK");
    EXPECT_STREQ(d->at(1)->dir(), "C:\\WORK");
    // The casts give the list a single element type; the four pointers are of two different
    // classes.
    for (TObject* o : {static_cast<TObject*>(files), static_cast<TObject*>(dirs), static_cast<TObject*>(f),
                       static_cast<TObject*>(d)})
        TObject::destroy(o);
}

}  // namespace
