/*
 * Reads a folder into a sorted list and keeps two other views in step with it. Focusing an entry
 * broadcasts its record through the owner; the name line takes the name from it and the
 * information pane copies the whole record, and neither needs to know the list. Choosing an entry
 * sends a second broadcast, which the file dialog turns into cmOK. The name line and the pane look
 * to an owning TFileDialog for the wildcard, and manage without it if the owner is of another
 * class.
 */
#include "framework/dialogs/file_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "framework/dialogs/file_dialog.h"
#include "framework/dialogs/path_functions.h"
#include "framework/dialogs/path_parts.h"
#include "framework/dialogs/msgbox.h"
#include "machine/dos_path.h"

// --- the list ---------------------------------------------------------------------

const char* TFileList::tooManyFiles = "Too many files.";

namespace {

TSearchRec* newRecord(const machine::DosFoundFile& f) {
    auto* r = new TSearchRec{};
    r->attr = uchar(f.attributes);
    r->time = long(machine::dosPackedTime(f.modified));
    r->size = long(f.size);
    std::snprintf(r->name, sizeof r->name, "%s", f.name.c_str());
    return r;
}

// What an empty folder focuses: no entry.
TSearchRec noFile{};

}  // namespace

TFileList::TFileList(const TRect& bounds, TScrollBar* aScrollBar) : TSortedListBox(bounds, 2, aScrollBar) {}

TFileList::~TFileList() {
    if (items != nullptr) TObject::destroy(items);
    items = nullptr;
}

void TFileList::focusItem(short item) {
    TSortedListBox::focusItem(item);
    if (list() != nullptr && item >= 0 && item < list()->getCount())
        message(owner, evBroadcast, cmFileFocused, list()->at(item));
}

void TFileList::selectItem(short item) {
    if (list() != nullptr && item >= 0 && item < list()->getCount())
        message(owner, evBroadcast, cmFileDoubleClicked, list()->at(item));
}

void TFileList::getText(char* dest, short item, short maxLen) {
    *dest = '\0';
    if (list() == nullptr || item < 0 || item >= list()->getCount() || maxLen <= 0) return;
    const TSearchRec* r = list()->at(item);
    std::string s = r->name;
    if ((r->attr & FA_DIREC) != 0) s += '\\';
    std::strncpy(dest, s.c_str(), size_t(maxLen));
    dest[maxLen] = '\0';
}

void TFileList::newList(TFileCollection* aList) {
    TSortedListBox::newList(aList);
    // An empty list has no entry for focusItem to broadcast, so the blank record is sent to clear
    // what the other views show.
    if (aList == nullptr || aList->getCount() == 0) message(owner, evBroadcast, cmFileFocused, &noFile);
}

// The key is matched by TFileCollection::compare, which puts files before folders, so the
// attribute set here decides which of the two groups a prefix is looked up in. The key is a member
// and each call overwrites it.
void* TFileList::getKey(const char* s) {
    // A prefix typed with Shift, or starting with a dot, looks among the
    // folders.
    searchKey.attr = (shiftState & 0x03) != 0 || *s == '.' ? FA_DIREC : 0;
    std::snprintf(searchKey.name, sizeof searchKey.name, "%s", s);
    return &searchKey;
}

void TFileList::readDirectory(const char* dir, const char* wildCard) {
    auto* files = new TFileCollection(16, 16);
    const std::string folder = dir != nullptr ? dir : "";
    bool tooMany = false;
    auto add = [&](const machine::DosFoundFile& f) {
        // Files are read first, so when they reach the limit no folder gets in, not even "..".
        if (files->getCount() >= maxEntries) {
            tooMany = true;
            return;
        }
        files->insert(newRecord(f));
    };
    if (const auto found = machine::dosFindFiles(folder + (wildCard != nullptr ? wildCard : "*.*"), FA_RDONLY | FA_ARCH)) {
        for (const auto& f : *found)
            if ((f.attributes & FA_DIREC) == 0) add(f);
    }
    // Folders are read with *.* in a pass of their own, so the wildcard *.C does not hide them.
    // The attribute tests keep each pass to its own kind, so no entry comes in by both.
    if (const auto found = machine::dosFindFiles(folder + "*.*", FA_DIREC)) {
        for (const auto& f : *found)
            if ((f.attributes & FA_DIREC) != 0 && f.name != ".") add(f);
    }
    newList(files);
    if (tooMany) messageBox(tooManyFiles, mfOKButton | mfWarning);
}

void TFileList::readDirectory(const char* wildCard) {
    char path[MAXPATH];
    std::snprintf(path, sizeof path, "%s", wildCard != nullptr ? wildCard : "*.*");
    fexpand(path);
    const dialog_paths::PathParts p = dialog_paths::splitPath(path);
    readDirectory(p.folder.c_str(), (p.name + p.ext).c_str());
}

// The list takes no room in the dialog's data record.
ushort TFileList::dataSize() { return 0; }
void TFileList::getData(void*) {}
void TFileList::setData(void*) {}

// --- the name line ----------------------------------------------------------------

TFileInputLine::TFileInputLine(const TRect& bounds, short aMaxLen) : TInputLine(bounds, aMaxLen) {
    eventMask |= evBroadcast;
}

void TFileInputLine::handleEvent(TEvent& event) {
    TInputLine::handleEvent(event);
    // A selected line is being edited, so a broadcast must not overwrite the typed text.
    if (event.what != evBroadcast || event.message.command != cmFileFocused || (state & sfSelected) != 0) return;
    const auto* r = static_cast<const TSearchRec*>(event.message.infoPtr);
    if (r == nullptr) return;
    std::string text = r->name;
    if ((r->attr & FA_DIREC) != 0) {
        text += '\\';
        // SRC with the wildcard *.C becomes SRC\*.C, which TFileDialog::valid takes as a wildcard
        // and opens as that folder.
        if (const auto* dialog = dynamic_cast<const TFileDialog*>(owner)) text += dialog->wildCard;
    }
    std::snprintf(data, size_t(maxLen) + 1, "%s", text.c_str());
    drawView();
}

// --- the information pane ---------------------------------------------------------

const char* const TFileInfoPane::months[13] = {"",    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* TFileInfoPane::pmText = "pm";
const char* TFileInfoPane::amText = "am";

namespace {
const char cpInfoPane[] = "\x1E";
}

TFileInfoPane::TFileInfoPane(const TRect& bounds) : TView(bounds) { eventMask |= evBroadcast; }

TPalette& TFileInfoPane::getPalette() const {
    static TPalette palette(cpInfoPane, sizeof(cpInfoPane) - 1);
    return palette;
}

void TFileInfoPane::draw() {
    const ushort color = getColor(1);
    TDrawBuffer b;
    std::string path;
    if (const auto* dialog = dynamic_cast<const TFileDialog*>(owner)) {
        char full[MAXPATH];
        std::snprintf(full, sizeof full, "%s%s", dialog->directory != nullptr ? dialog->directory : "", dialog->wildCard);
        fexpand(full);
        path = full;
        // A long path shows its end, where the folder's own name is.
        const size_t room = size_t(std::max(4, size.x - 2));
        // With room 18, a path of 30 characters becomes three dots and its last 15.
        if (path.size() > room) path = "..." + path.substr(path.size() - (room - 3));
    }
    b.moveChar(0, ' ', color, size.x);
    b.moveStr(1, path.c_str(), color);
    writeLine(0, 0, size.x, 1, b);

    // Name at the left; size and date at the right, where a long name
    // stops.
    b.moveChar(0, ' ', color, size.x);
    if (file_block.name[0] != '\0') {
        const unsigned date = unsigned(file_block.time) >> 16, time = unsigned(file_block.time) & 0xFFFF;
        const unsigned month = (date >> 5) & 0x0F, day = date & 0x1F, year = (date >> 9) + 1980;
        unsigned hour = time >> 11;
        const unsigned minute = (time >> 5) & 0x3F;
        // Chosen before the hour is reduced: 13 gives 1 pm, and 0 gives 12 am.
        const char* half = hour >= 12 ? pmText : amText;
        hour %= 12;
        if (hour == 0) hour = 12;
        char right[64];
        char sizeText[24] = "";
        if ((file_block.attr & FA_DIREC) == 0) std::snprintf(sizeText, sizeof sizeText, "%ld", file_block.size);
        // The four month bits can hold 13 to 15, which would overrun the table, so they show the
        // blank entry. %10s pads a folder's empty size, which keeps the date in its column.
        std::snprintf(right, sizeof right, "%10s  %s %2u, %4u %2u:%02u%s", sizeText, months[month <= 12 ? month : 0], day,
                      year, hour, minute, half);
        const int rightLen = int(std::strlen(right));
        const int rightAt = std::max(1, size.x - 1 - rightLen);
        std::string name = file_block.name;
        if ((file_block.attr & FA_DIREC) != 0) name += '\\';
        // The name starts in column 1 and ends by rightAt - 2, so one blank stays before the size
        // and date.
        if (int(name.size()) > rightAt - 2) name.resize(size_t(std::max(0, rightAt - 2)));
        b.moveStr(1, name.c_str(), color);
        b.moveStr(ushort(rightAt), right, color);
    }
    writeLine(0, 1, size.x, 1, b);
    b.moveChar(0, ' ', color, size.x);
    if (size.y > 2) writeLine(0, 2, size.x, size.y - 2, b);
}

void TFileInfoPane::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmFileFocused && event.message.infoPtr != nullptr) {
        // The record is copied, so the pane can redraw after the list has been replaced.
        file_block = *static_cast<const TSearchRec*>(event.message.infoPtr);
        drawView();
    }
}
