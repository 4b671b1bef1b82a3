/*
 * Shows a folder in two views, the name line and the tree, and makes it the process's current
 * folder when OK is accepted. Revert and Chdir only choose which folder to show, and both end in
 * showFolder. The process changes folder in valid alone, so a folder can be browsed without being
 * entered.
 */
#include "framework/dialogs/chdir_dialog.h"

#include <unistd.h>

#include <cstring>
#include <string>

#include "framework/controls/controls.h"
#include "framework/dialogs/path_functions.h"
#include "framework/history/history.h"
#include "framework/lists/scroll_bar.h"
#include "machine/dos_path.h"

TChDirDialog::TChDirDialog(ushort aOptions, ushort histId)
    : TWindowInit(&TChDirDialog::initFrame), TDialog(TRect(16, 2, 64, 20), "Change Directory") {
    options |= ofCentered;
    dirInput = new TInputLine(TRect(3, 3, 30, 4), MAXPATH);
    insert(dirInput);
    insert(new TLabel(TRect(2, 2, 17, 3), "Directory ~n~ame", dirInput));
    insert(new THistory(TRect(30, 3, 33, 4), dirInput, histId));

    auto* bar = new TScrollBar(TRect(32, 6, 33, 16));
    insert(bar);
    dirList = new TDirListBox(TRect(3, 6, 32, 16), bar);
    insert(dirList);
    insert(new TLabel(TRect(2, 5, 17, 6), "Directory ~t~ree", dirList));

    okButton = new TButton(TRect(35, 6, 45, 8), "O~K~", cmOK, bfDefault);
    insert(okButton);
    chDirButton = new TButton(TRect(35, 9, 45, 11), "~C~hdir", cmChangeDir, bfNormal);
    insert(chDirButton);
    insert(new TButton(TRect(35, 12, 45, 14), "~R~evert", cmRevert, bfNormal));
    if ((aOptions & cdHelpButton) != 0) insert(new TButton(TRect(35, 15, 45, 17), "Help", cmHelp, bfNormal));
    if ((aOptions & cdNoLoadDir) == 0) setUpDialog();
    selectNext(False);
}

ushort TChDirDialog::dataSize() { return 0; }
void TChDirDialog::getData(void*) {}
void TChDirDialog::setData(void*) {}

void TChDirDialog::shutDown() {
    // The pointers are cleared before the base class shuts down, and TDirListBox::setState tests
    // chDirButton for null before it uses it.
    dirInput = nullptr;
    dirList = nullptr;
    okButton = nullptr;
    chDirButton = nullptr;
    TDialog::shutDown();
}

// The tree of `folder`, and its name in the line (without the trailing
// backslash but the root's).
void TChDirDialog::showFolder(const char* folder) {
    std::string f = folder;
    if (f.empty() || f.back() != '\\') f += '\\';
    dirList->newDirectory(f.c_str());
    if (f.size() > 3) f.pop_back();
    std::strncpy(dirInput->data, f.c_str(), size_t(dirInput->maxLen));
    dirInput->data[dirInput->maxLen] = '\0';
    dirInput->drawView();
}

void TChDirDialog::setUpDialog() {
    char cur[MAXPATH];
    getCurDir(cur);
    showFolder(cur);
}

void TChDirDialog::handleEvent(TEvent& event) {
    TDialog::handleEvent(event);
    if (event.what != evCommand) return;
    char folder[MAXPATH];
    switch (event.message.command) {
    case cmRevert:
        getCurDir(folder);
        break;
    case cmChangeDir: {
        // With no row to take, the event stays uncleared.
        if (dirList->list() == nullptr || dirList->focused >= dirList->list()->getCount()) return;
        // The name is copied because showFolder replaces the tree that owns this entry.
        std::strncpy(folder, dirList->list()->at(dirList->focused)->dir(), MAXPATH - 1);
        folder[MAXPATH - 1] = '\0';
        if (!driveValid(folder[0])) return;
        break;
    }
    default:
        return;
    }
    showFolder(folder);
    dirList->select();
    clearEvent(event);
}

Boolean TChDirDialog::valid(ushort command) {
    if (command != cmOK) return True;
    char path[MAXPATH];
    std::strncpy(path, dirInput->data, MAXPATH - 1);
    path[MAXPATH - 1] = '\0';
    fexpand(path);
    // A path that is no folder or has no host form leaves `host` without a value, and the test
    // below stops before it is dereferenced. chdir rejects an empty string, so an empty host path
    // is passed as a dot.
    const auto host = isDir(path) ? machine::dosToHost(path) : std::nullopt;
    if (!host || chdir(host->empty() ? "." : host->c_str()) != 0) {
        messageBox("Invalid directory", mfError | mfOKButton);
        return False;
    }
    return True;
}
