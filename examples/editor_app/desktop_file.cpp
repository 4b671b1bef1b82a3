// The editor's desktop in a file: a mark saying what the file is, the
// palette (its length and entries), the number of windows and each window
// as an object, from the one furthest back to the front one.  An editor
// window reads its file again from the disk, so what is kept is where
// each window is and which file it shows, not the text.
#include <cstring>
#include <memory>
#include <vector>

#include "options.h"

const char* const desktopFile = "EDITOR.DSK";

namespace {

const char* const mark = "Lumora editor desktop";

// The windows of the desktop but the clipboard's, front one first.
std::vector<TWindow*> savedWindows(TDeskTop* deskTop) {
    std::vector<TWindow*> windows;
    deskTop->forEach(
        [](TView* v, void* list) {
            auto* w = dynamic_cast<TWindow*>(v);
            if (w == nullptr) return;
            if (auto* e = dynamic_cast<TEditWindow*>(w); e != nullptr && e->editor->isClipboard()) return;
            static_cast<std::vector<TWindow*>*>(list)->push_back(w);
        },
        &windows);
    return windows;
}

void refuse(const char* why) { messageBox(why, mfError | mfOKButton); }

}  // namespace

bool saveDesktop(TGraphApp& app, const char* fileName) {
    const std::vector<TWindow*> windows = savedWindows(app.deskTop);
    ofpstream os(fileName, ios::out | ios::binary);
    const TPalette& palette = app.getPalette();
    os << mark << palette.data[0];
    os.writeBytes(palette.data + 1, palette.data[0]);
    os << static_cast<ushort>(windows.size());
    for (auto w = windows.rbegin(); w != windows.rend(); ++w) os << *w;
    if (!os.good()) {
        refuse("Could not write the desktop file.");
        return false;
    }
    return true;
}

bool retrieveDesktop(TGraphApp& app, const char* fileName) {
    ifpstream is(fileName, ios::in | ios::binary);
    if (!is.good()) {
        refuse("There is no saved desktop.");
        return false;
    }
    char what[64];
    is.readString(what, sizeof what);
    const uchar length = is.readByte();
    std::vector<char> entries(length);
    is.readBytes(entries.data(), length);
    const ushort count = is.readWord();
    if (is.fail() || std::strcmp(what, mark) != 0 || length != app.getPalette().data[0]) {
        refuse("The file is not a saved desktop.");
        return false;
    }
    // The windows read first, so a damaged file leaves the desktop as it is.
    std::vector<TWindow*> read;
    for (ushort i = 0; i < count; ++i) {
        TWindow* w = nullptr;
        is >> w;
        if (w == nullptr) break;
        read.push_back(w);
    }
    if (is.fail() || read.size() != count) {
        for (TWindow* w : read) TObject::destroy(w);
        refuse("The saved desktop is damaged.");
        return false;
    }
    for (TWindow* w : savedWindows(app.deskTop)) {
        if (!w->valid(cmClose)) {
            for (TWindow* r : read) TObject::destroy(r);
            return false;
        }
        TObject::destroy(w);
    }
    for (TWindow* w : read) app.deskTop->insert(w);
    usePalette(app, TPalette(entries.data(), length));
    return true;
}
