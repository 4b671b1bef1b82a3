// The stream forms of the file dialog, the change-folder dialog and their
// parts.  The lists of files and folders are no part of them: a dialog
// read looks at the disk again, as a new one does.
#include <algorithm>
#include <memory>

#include "framework/controls/button.h"
#include "framework/controls/input_line.h"
#include "framework/dialogs/chdir_dialog.h"
#include "framework/dialogs/file_dialog.h"
#include "framework/streams/view_pointers.h"

LUMORA_REGISTER_STREAMABLE(TFileCollection, RFileCollection)
LUMORA_REGISTER_STREAMABLE(TDirCollection, RDirCollection)
LUMORA_REGISTER_STREAMABLE(TFileInputLine, RFileInputLine)
LUMORA_REGISTER_STREAMABLE(TFileList, RFileList)
LUMORA_REGISTER_STREAMABLE(TFileInfoPane, RFileInfoPane)
LUMORA_REGISTER_STREAMABLE(TFileDialog, RFileDialog)
LUMORA_REGISTER_STREAMABLE(TDirListBox, RDirListBox)
LUMORA_REGISTER_STREAMABLE(TChDirDialog, RChDirDialog)

// The collections: a file's attributes, time, size and name; a folder
// row's text and folder.
TFileCollection::TFileCollection(StreamableInit) : TFileCollection(0, 16) {}
void TFileCollection::write(opstream& os) { TSortedCollection::write(os); }
void* TFileCollection::read(ipstream& is) { return TSortedCollection::read(is); }
void TFileCollection::writeItem(void* item, opstream& os) {
    const auto* r = static_cast<const TSearchRec*>(item);
    os << r->attr << r->time << r->size << r->name;
}
void* TFileCollection::readItem(ipstream& is) {
    auto* r = new TSearchRec{};
    is >> r->attr >> r->time >> r->size;
    is.readString(r->name, sizeof r->name);
    return r;
}

TDirCollection::TDirCollection(StreamableInit) : TDirCollection(0, 8) {}
void TDirCollection::write(opstream& os) { TCollection::write(os); }
void* TDirCollection::read(ipstream& is) { return TCollection::read(is); }
void TDirCollection::writeItem(void* item, opstream& os) {
    auto* e = static_cast<TDirEntry*>(item);
    os << e->text() << e->dir();
}
void* TDirCollection::readItem(ipstream& is) {
    std::unique_ptr<char[]> text(is.readString()), dir(is.readString());
    return new TDirEntry(text ? text.get() : "", dir ? dir.get() : "");
}

TFileInputLine::TFileInputLine(StreamableInit) : TInputLine(streamableInit) { eventMask |= evBroadcast; }
void TFileInputLine::write(opstream& os) { TInputLine::write(os); }
void* TFileInputLine::read(ipstream& is) { return TInputLine::read(is); }

TFileInfoPane::TFileInfoPane(StreamableInit) : TFileInfoPane(TRect(0, 0, 0, 0)) {}
void TFileInfoPane::write(opstream& os) { TView::write(os); }
void* TFileInfoPane::read(ipstream& is) {
    TView::read(is);
    file_block = TSearchRec{};
    return this;
}

// A list of files or folders reads as the list viewer, empty until its
// dialog reads the folder.
TFileList::TFileList(StreamableInit) : TFileList(TRect(0, 0, 0, 0), nullptr) {}
void TFileList::write(opstream& os) { TListViewer::write(os); }
void* TFileList::read(ipstream& is) {
    TListViewer::read(is);
    range = focused = topItem = 0;
    return this;
}

// The folder list keeps its folder and current row.
TDirListBox::TDirListBox(StreamableInit) : TDirListBox(TRect(0, 0, 0, 0), nullptr) {}
void TDirListBox::write(opstream& os) {
    TListViewer::write(os);
    os << dir;
}
void* TDirListBox::read(ipstream& is) {
    TListViewer::read(is);
    range = focused = topItem = 0;
    is.readString(dir, sizeof dir);
    return this;
}

// TFileDialog: the dialog, its wildcard, which views are its name line and
// its list; then the folder is read.
TFileDialog::TFileDialog(StreamableInit) : TWindowInit(nullptr), TDialog(streamableInit) { wildCard[0] = '\0'; }

void TFileDialog::write(opstream& os) {
    TDialog::write(os);
    os << wildCard;
    writeSubViewPtr(os, this, fileName);
    writeSubViewPtr(os, this, fileList);
}

void* TFileDialog::read(ipstream& is) {
    TDialog::read(is);
    is.readString(wildCard, sizeof wildCard);
    readSubViewPtr(is, this, fileName, true);
    readSubViewPtr(is, this, fileList, true);
    if (!is.fail()) readDirectory();
    return this;
}

// TChDirDialog: the dialog and its parts; then the current folder's tree.
TChDirDialog::TChDirDialog(StreamableInit) : TWindowInit(nullptr), TDialog(streamableInit) {}

void TChDirDialog::write(opstream& os) {
    TDialog::write(os);
    writeSubViewPtr(os, this, dirList);
    writeSubViewPtr(os, this, dirInput);
    writeSubViewPtr(os, this, okButton);
    writeSubViewPtr(os, this, chDirButton);
}

void* TChDirDialog::read(ipstream& is) {
    TDialog::read(is);
    readSubViewPtr(is, this, dirList, true);
    readSubViewPtr(is, this, dirInput, true);
    readSubViewPtr(is, this, okButton);
    readSubViewPtr(is, this, chDirButton);
    if (!is.fail()) setUpDialog();
    return this;
}
