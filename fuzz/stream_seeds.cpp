// Writes the stream seeds: a dialog with each control, a window with a
// scroller and a list, a lone
// validator and a resource file, into the folder given.
#include <string>

#include "framework/tv.h"

namespace {

void save(const std::string& path, TStreamable* t) {
    ofpstream os(path.c_str(), ios::out | ios::binary);
    os << t;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string dir = argv[1];
    auto* d = new TDialog(TRect(0, 0, 50, 16), "Seed");
    auto* input = new TInputLine(TRect(12, 2, 40, 3), 30);
    input->setValidator(new TPXPictureValidator("###-####", True));
    d->insert(input);
    d->insert(new TLabel(TRect(2, 2, 11, 3), "~N~ame", input));
    d->insert(new TStaticText(TRect(2, 4, 40, 5), "Some words"));
    d->insert(new TCheckBoxes(TRect(2, 6, 20, 8), new TSItem("~O~ne", new TSItem("~T~wo", nullptr))));
    d->insert(new TRadioButtons(TRect(22, 6, 40, 8), new TSItem("~A~", new TSItem("~B~", nullptr))));
    d->insert(new TButton(TRect(2, 12, 14, 14), "O~K~", cmOK, bfDefault));
    auto* range = new TInputLine(TRect(2, 10, 30, 11), 10);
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
    list->setRange(5);
    w->insert(list);
    save(dir + "/window.stm", w);
    delete w;
    TFilterValidator f("abc");
    save(dir + "/filter.stm", &f);
    TResourceFile res(new fpstream((dir + "/app.res").c_str(), ios::in | ios::out | ios::binary));
    res.put(&f, "FILTER");
    TStrListMaker strings(100, 4);
    strings.put(1, const_cast<char*>("one"));
    strings.put(2, const_cast<char*>("two"));
    res.put(&strings, "STRINGS");
    return 0;
}
