// Writes the stream seeds: a dialog with each control, a window with a
// scroller and a list, a lone validator, a resource file, and one of each
// other kind of view (menus, status line, desktop, editors, outline,
// terminal, list boxes, the file and colour dialogs), into the folder
// given.
#include <string>

#include "framework/tv.h"

namespace {

// The stream closes when this returns, so the file is complete before the next step. The object
// stays the caller's.
void save(const std::string& path, TStreamable* t) {
    ofpstream os(path.c_str(), ios::out | ios::binary);
    os << t;
}

// Takes the view over: it is destroyed with its subviews once written, so the caller must not
// touch it afterwards.
void saveView(const std::string& path, TView* v) {
    save(path, v);
    TObject::destroy(v);
}

// newStr gives the collection heap copies that it can free itself. The collection sorts as it
// inserts, so "one", "two", "three" are stored as one, three, two.
TStringCollection* strings(std::initializer_list<const char*> list) {
    auto* c = new TStringCollection(4, 4);
    for (const char* s : list) c->insert(newStr(s));
    return c;
}

void moreViews(const std::string& dir) {
    // Each item joins the submenu before it, so Open, the separator and Exit all land under File.
    auto* bar = new TMenuBar(TRect(0, 0, 80, 1),
                             *new TSubMenu("~F~ile", kbAltF) +
                                 *new TMenuItem("~O~pen", cmOpen, kbF3, 1001, "F3") + newLine() +
                                 *new TMenuItem("E~x~it", cmQuit, kbAltX, 1002, "Alt-X"));
    saveView(dir + "/menubar.stm", bar);
    saveView(dir + "/statusline.stm",
             new TStatusLine(TRect(0, 24, 80, 25),
                             *new TStatusDef(0, 0xFFFF) + *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) +
                                 *new TStatusItem(nullptr, kbF10, cmMenu)));
    // A pop-up shows a menu the program keeps.
    auto* menu = new TMenu(*new TMenuItem("~C~ut", cmCut, kbShiftDel));
    saveView(dir + "/popup.stm", new TMenuPopup(TRect(5, 5, 30, 12), menu));
    // The pop-up is already gone, destroyed in saveView, so nothing still points to the menu.
    delete menu;

    auto* desk = new TDeskTop(TRect(0, 1, 80, 24));
    desk->insert(new TEditWindow(TRect(0, 0, 60, 20), "NOTES.TXT", 1));
    desk->insert(new TWindow(TRect(10, 5, 40, 15), "Plain", 2));
    saveView(dir + "/desktop.stm", desk);

    auto* w = new TWindow(TRect(0, 0, 70, 22), "Views", 3);
    // The window owns this bar; the outline only keeps a pointer to it.
    TScrollBar* v = w->standardScrollBar(sbVertical);
    // A node takes its children, then its next sibling: Root holds Leaf and Next, and Deep lies
    // under Leaf.
    w->insert(new TOutline(TRect(1, 1, 20, 10), nullptr, v,
                           new TNode("Root", new TNode("Leaf", new TNode("Deep"), new TNode("Next")), nullptr)));
    auto* term = new TTerminal(TRect(21, 1, 50, 10), nullptr, nullptr, 128);
    // The 26 characters fit the 128-byte buffer, so no line is dropped to make room.
    otstream(term) << "terminal text\nsecond line\n" << std::flush;
    w->insert(term);
    auto* box = new TSortedListBox(TRect(51, 1, 68, 10), 1, nullptr);
    box->newList(strings({"one", "two", "three"}));
    w->insert(box);
    auto* memo = new TMemo(TRect(1, 11, 30, 16), nullptr, nullptr, nullptr, 100);
    // The length is given by hand and counts the line break: 9 + 2 + 8 = 19.
    memo->insertText("memo text\r\nline two", 19, False);
    w->insert(memo);
    auto* input = new TInputLine(TRect(31, 11, 50, 12), 20);
    input->setValidator(new TStringLookupValidator(strings({"red", "green"})));
    w->insert(input);
    // The history points to the input line, which must therefore exist first and be in the same
    // window.
    w->insert(new THistory(TRect(50, 11, 53, 12), input, 4));
    auto* param = new TParamText(TRect(31, 13, 60, 14));
    param->setText("%d of %d", 3, 7);
    w->insert(param);
    // Each box has three states, drawn as space, minus and X. The two bits per box hold their
    // values 0 to 2.
    w->insert(new TMultiCheckBoxes(TRect(31, 15, 60, 17), new TSItem("~A~", new TSItem("~B~", nullptr)), 3,
                                   cfTwoBits, " -X"));
    w->insert(new TBackground(TRect(1, 17, 20, 20), '\xB1'));
    // Not saveView, because the list must be fetched from the box before the window is destroyed.
    save(dir + "/views.stm", w);
    // A list box does not free its list. The pointer is taken while the box lives, and the list is
    // destroyed after the window that shows it.
    TCollection* list = box->list();
    TObject::destroy(w);
    TObject::destroy(list);

    TPalette pal("\x71\x70\x78\x74", 4);
    // An item joins the latest group: Color goes under Desktop, Normal and Selected under Menus.
    // Their indexes 1 to 3 lie within the four palette entries.
    saveView(dir + "/colors.stm",
             new TColorDialog(&pal, &(*new TColorGroup("Desktop") + *new TColorItem("Color", 1) +
                                      *new TColorGroup("Menus") + *new TColorItem("Normal", 2) +
                                      *new TColorItem("Selected", 3))));
    // Made without reading a folder, so the seeds are the same wherever
    // they are made.
    saveView(dir + "/filedialog.stm", new TFileDialog("*.TXT", "Open", "~N~ame", fdOpenButton | fdNoLoadDir, 1));
    saveView(dir + "/chdir.stm", new TChDirDialog(cdNoLoadDir, 2));
}

}  // namespace

int main(int argc, char** argv) {
    // Without exactly one folder argument nothing is written.
    if (argc != 2) return 2;
    const std::string dir = argv[1];
    auto* d = new TDialog(TRect(0, 0, 50, 16), "Seed");
    auto* input = new TInputLine(TRect(12, 2, 40, 3), 30);
    // Each # takes a digit, so 123-4567 is complete; True turns on auto-fill, which can supply the
    // dash.
    input->setValidator(new TPXPictureValidator("###-####", True));
    d->insert(input);
    d->insert(new TLabel(TRect(2, 2, 11, 3), "~N~ame", input));
    d->insert(new TStaticText(TRect(2, 4, 40, 5), "Some words"));
    d->insert(new TCheckBoxes(TRect(2, 6, 20, 8), new TSItem("~O~ne", new TSItem("~T~wo", nullptr))));
    d->insert(new TRadioButtons(TRect(22, 6, 40, 8), new TSItem("~A~", new TSItem("~B~", nullptr))));
    d->insert(new TButton(TRect(2, 12, 14, 14), "O~K~", cmOK, bfDefault));
    auto* range = new TInputLine(TRect(2, 10, 30, 11), 10);
    // The negative lower bound makes the validator admit a minus sign as well as digits.
    range->setValidator(new TRangeValidator(-5, 500));
    d->insert(range);
    save(dir + "/dialog.stm", d);
    delete d;
    auto* w = new TWindow(TRect(1, 1, 30, 10), "Window", 3);
    TScrollBar* v = w->standardScrollBar(sbVertical);
    auto* scroller = new TScroller(TRect(1, 1, 10, 8), nullptr, v);
    w->insert(scroller);
    scroller->setLimit(10, 40);
    auto* list = new TListViewer(TRect(10, 1, 27, 8), 2, nullptr, v);
    // The list shares its bar with the scroller, and the later call decides the bar's range:
    // setLimit gives 0 to 33 (40 lines less 7 visible), then this gives 0 to 4.
    list->setRange(5);
    w->insert(list);
    save(dir + "/window.stm", w);
    delete w;
    // A local object, since writing does not take it over; it is stored twice, alone and as a
    // resource.
    TFilterValidator f("abc");
    save(dir + "/filter.stm", &f);
    // The resource file owns the stream and writes its index when destroyed at the end of main.
    TResourceFile res(new fpstream((dir + "/app.res").c_str(), ios::in | ios::out | ios::binary));
    res.put(&f, "FILTER");
    // Each string takes a length byte and its text, so the two use 8 of the 100 bytes. Consecutive
    // keys share one index record.
    TStrListMaker strings(100, 4);
    strings.put(1, const_cast<char*>("one"));
    strings.put(2, const_cast<char*>("two"));
    res.put(&strings, "STRINGS");
    moreViews(dir);
    return 0;
}
