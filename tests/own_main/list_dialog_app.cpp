// A graphics-mode program with its own main and a dialog of lists: a sorted
// list box over a string collection with its scroll bar, and a window with
// a scroller over a larger page of numbered lines.
//   list_dialog_app [T]     T: on the text screen
#include <cctype>
#include <cstdio>
#include <cstring>

#include "app/graph_app.h"
#include "framework/tv.h"

// Numbered lines, wider and longer than the window, shifted by delta.
class TPage : public TScroller {
public:
    using TScroller::TScroller;
    void draw() override {
        for (int y = 0; y < size.y; y++) {
            char line[96];
            std::snprintf(line, sizeof line, "Line %02d of the page, column by column 0123456789", y + delta.y);
            TDrawBuffer b;
            b.moveChar(0, ' ', getColor(1), size.x);
            const int len = int(std::strlen(line));
            if (delta.x < len) b.moveStr(0, line + delta.x, getColor(1));
            writeLine(0, short(y), size.x, 1, b);
        }
    }
};

class TListApp : public TGraphApp {
public:
    explicit TListApp(ushort mode)
        : TProgInit(&TListApp::initStatusLine, &TListApp::initMenuBar, &TListApp::initDeskTop),
          TGraphApp(mode, nullptr) {
        auto* page = new TWindow(TRect(44, 2, 78, 14), "Page", 2);
        TScrollBar* v = page->standardScrollBar(sbVertical | sbHandleKeyboard);
        TScrollBar* h = page->standardScrollBar(sbHorizontal | sbHandleKeyboard);
        TRect r = page->getExtent();
        r.grow(-1, -1);
        auto* scroller = new TPage(r, h, v);
        page->insert(scroller);
        scroller->setLimit(52, 40);
        deskTop->insert(page);

        auto* d = new TDialog(TRect(2, 2, 40, 18), "Fruit");
        auto* bar = new TScrollBar(TRect(25, 3, 26, 13));
        d->insert(bar);
        fruit = new TStringCollection(32, 8);
        for (const char* s : {"apple", "apricot", "banana", "blackberry", "blueberry", "cherry", "clementine",
                              "damson", "date", "elderberry", "fig", "gooseberry", "grape", "kiwi", "lemon",
                              "lime", "mango", "melon", "nectarine", "orange", "peach", "pear", "plum",
                              "quince", "raspberry", "strawberry"})
            fruit->insert(newStr(s));
        list = new TSortedListBox(TRect(3, 3, 25, 13), 1, bar);
        list->newList(fruit);
        d->insert(new TLabel(TRect(2, 2, 20, 3), "~F~ruit", list));
        d->insert(list);
        d->insert(new TButton(TRect(27, 3, 37, 5), "O~K~", cmOK, bfDefault));
        d->selectNext(False);
        deskTop->insert(d);
    }
    // The list box leaves its collection to the program.
    ~TListApp() override { TObject::destroy(fruit); }
    static TMenuBar* initMenuBar(TRect r) {
        r.b.y = short(r.a.y + 1);
        return new TMenuBar(r, *new TSubMenu("~F~ile", kbAltF) + stdFileMenuItems() +
                                   *new TSubMenu("~W~indow", kbAltW) + stdWindowMenuItems());
    }
    static TStatusLine* initStatusLine(TRect r) {
        r.a.y = short(r.b.y - 1);
        return new TStatusLine(r, *new TStatusDef(0, 0xFFFF) +
                                      *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) + stdStatusKeys());
    }

private:
    TSortedListBox* list;
    TStringCollection* fruit;
};

int main(int argc, char** argv) {
    const bool text = argc > 1 && std::toupper(static_cast<unsigned char>(argv[1][0])) == 'T';
    TListApp app(text ? smCO80 : smGraphics);
    app.run();
    app.shutDown();
    return 0;
}
