/*
 * Lets the user name a file, and decides whether that name may close the dialog or should open
 * another folder instead. getFileName completes the typed text into a full path from `directory`
 * and `wildCard`; valid then inspects it, and for a wildcard or a folder that can be reached it
 * updates those members as needed, refills the list and refuses to close. What the list shows and
 * how the next name is completed therefore change together. A double click in the list joins the
 * same path as cmOK.
 */
#include "framework/dialogs/file_dialog.h"

#include <cstring>
#include <string>

#include "framework/controls/controls.h"
#include "framework/dialogs/path_functions.h"
#include "framework/dialogs/path_parts.h"
#include "framework/history/history.h"
#include "framework/lists/scroll_bar.h"

namespace {

void copyPath(char* dest, const std::string& s) {
    // Longer text is cut so that the terminator still fits in MAXPATH.
    const size_t n = std::min(s.size(), size_t(MAXPATH - 1));
    std::memcpy(dest, s.data(), n);
    dest[n] = '\0';
}

std::string trimmed(const char* s) {
    std::string t(s);
    const size_t first = t.find_first_not_of(' ');
    // A string of blanks has no last non-blank to measure to.
    if (first == std::string::npos) return "";
    return t.substr(first, t.find_last_not_of(' ') - first + 1);
}

bool relativePath(const std::string& p) {
    // A drive in front or a leading slash settles it: NOTES.TXT is relative, D:NOTES.TXT and
    // \NOTES.TXT are not.
    return !(p.size() >= 2 && p[1] == ':') && !(!p.empty() && (p[0] == '\\' || p[0] == '/'));
}

}  // namespace

TFileDialog::TFileDialog(const char* aWildCard, const char* aTitle, const char* inputName, ushort aOptions,
                         uchar histId)
    : TWindowInit(&TFileDialog::initFrame), TDialog(TRect(15, 1, 64, 20), aTitle) {
    options |= ofCentered;
    copyPath(wildCard, aWildCard != nullptr ? aWildCard : "*.*");

    fileName = new TFileInputLine(TRect(3, 3, 31, 4), MAXPATH);
    copyPath(fileName->data, std::string(wildCard).substr(0, size_t(fileName->maxLen)));
    insert(fileName);
    insert(new TLabel(TRect(2, 2, 3 + cstrlen(inputName != nullptr ? inputName : ""), 3), inputName, fileName));
    insert(new THistory(TRect(31, 3, 34, 4), fileName, histId));

    auto* bar = new TScrollBar(TRect(3, 14, 34, 15));
    insert(bar);
    fileList = new TFileList(TRect(3, 6, 34, 14), bar);
    insert(fileList);
    insert(new TLabel(TRect(2, 5, 8, 6), "~F~iles", fileList));

    struct Choice {
        ushort option;
        const char* title;
        ushort command;
    };
    const Choice choices[] = {{fdOpenButton, "~O~pen", cmFileOpen},
                              {fdOKButton, "O~K~", cmFileOpen},
                              {fdReplaceButton, "~R~eplace", cmFileReplace},
                              {fdClearButton, "~C~lear", cmFileClear}};
    // The first button is the default; each takes three rows.
    ushort flag = bfDefault;
    TRect r(35, 3, 46, 5);
    for (const Choice& c : choices) {
        if ((aOptions & c.option) == 0) continue;
        // With fdOpenButton and fdHelpButton the rows start at 3 for Open, 6 for Cancel and 9 for
        // Help.
        insert(new TButton(r, c.title, c.command, flag));
        flag = bfNormal;
        r.move(0, 3);
    }
    // If no option put a button above, `flag` is still bfDefault and Cancel becomes the default.
    insert(new TButton(r, "Cancel", cmCancel, flag));
    if ((aOptions & fdHelpButton) != 0) {
        r.move(0, 3);
        insert(new TButton(r, "Help", cmHelp, bfNormal));
    }

    insert(new TFileInfoPane(TRect(1, 16, 48, 18)));
    selectNext(False);
    if ((aOptions & fdNoLoadDir) == 0) readDirectory();
}

TFileDialog::~TFileDialog() { delete[] directory; }

void TFileDialog::shutDown() {
    fileName = nullptr;
    fileList = nullptr;
    TDialog::shutDown();
}

void TFileDialog::setDirectory(const char* dir) {
    // The old string is freed before the copy is made, so `dir` must not point into `directory`.
    delete[] directory;
    directory = newStr(dir);
}

void TFileDialog::readDirectory() {
    fileList->readDirectory(wildCard);
    char cur[MAXPATH];
    getCurDir(cur);
    setDirectory(cur);
}

void TFileDialog::handleEvent(TEvent& event) {
    TDialog::handleEvent(event);
    if (event.what == evCommand) {
        switch (event.message.command) {
        case cmFileOpen:
        case cmFileReplace:
        case cmFileClear:
            endModal(event.message.command);
            clearEvent(event);
            break;
        default:
            break;
        }
    } else if (event.what == evBroadcast && event.message.command == cmFileDoubleClicked) {
        // Choosing an entry is pressing the default button.
        event.what = evCommand;
        event.message.command = cmOK;
        putEvent(event);
        clearEvent(event);
    }
}

void TFileDialog::getFileName(char* s) {
    std::string buf = trimmed(fileName != nullptr ? fileName->data : "");
    // The folder is joined without a separator, so `directory` has to end in a backslash.
    if (relativePath(buf)) buf = std::string(directory != nullptr ? directory : "") + buf;
    char full[MAXPATH];
    copyPath(full, buf);
    fexpand(full);
    buf = full;
    // A name without extension, or no name, takes the wildcard's.
    const dialog_paths::PathParts p = dialog_paths::splitPath(buf);
    // With the wildcard *.TXT, a typed N* becomes N*.TXT. An existing folder is not completed, so
    // that valid can recognise it.
    if ((p.name.empty() || p.ext.empty()) && !isDir(buf.c_str())) {
        const dialog_paths::PathParts w = dialog_paths::splitPath(wildCard);
        if (p.name.empty() && p.ext.empty()) buf = p.folder + w.name + w.ext;
        else if (p.name.empty()) buf = p.folder + w.name + p.ext;
        else if (isWild(p.name.c_str())) buf = p.folder + p.name + w.ext;
    }
    copyPath(s, buf);
}

void TFileDialog::getData(void* rec) { getFileName(static_cast<char*>(rec)); }

void TFileDialog::setData(void* rec) {
    TDialog::setData(rec);
    if (*static_cast<char*>(rec) != '\0' && isWild(static_cast<char*>(rec))) {
        // The result is ignored: this call is made for its effect of filling the list, and
        // cmFileInit keeps valid from moving the selection to the list.
        valid(cmFileInit);
        fileName->select();
    }
}

Boolean TFileDialog::checkDirectory(const char* str) {
    if (pathValid(str)) return True;
    messageBox("Invalid drive or directory.", mfError | mfOKButton);
    fileName->select();
    return False;
}

Boolean TFileDialog::valid(ushort command) {
    if (!TDialog::valid(command)) return False;
    // These commands do not use the name, so it is not checked.
    if (command == cmValid || command == cmCancel || command == cmFileClear) return True;
    char name[MAXPATH];
    getFileName(name);
    if (isWild(name)) {
        const dialog_paths::PathParts p = dialog_paths::splitPath(name);
        if (checkDirectory(p.folder.c_str())) {
            setDirectory(p.folder.c_str());
            copyPath(wildCard, p.name + p.ext);
            if (command != cmFileInit) fileList->select();
            fileList->readDirectory(directory, wildCard);
        }
        return False;
    }
    if (isDir(name)) {
        if (checkDirectory(name)) {
            std::string dir = name;
            // TFileList::readDirectory appends the wildcard directly to the folder, so the
            // backslash is needed.
            if (dir.back() != '\\') dir += '\\';
            setDirectory(dir.c_str());
            if (command != cmFileInit) fileList->select();
            fileList->readDirectory(directory, wildCard);
        }
        return False;
    }
    if (validFileName(name)) return True;
    messageBox("Invalid file name.", mfError | mfOKButton);
    return False;
}
