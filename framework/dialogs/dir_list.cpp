/*
 * Builds the rows of a folder tree from a path and shows them in a list box. newDirectory makes
 * the whole list anew: the root, one row for each name on the path, then the sorted subfolders of
 * the last one. `cur` marks the row of the folder itself, and a chosen row is reported to the
 * owner, which has newDirectory run again for the folder it picks.
 */
#include "framework/dialogs/dir_list.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "framework/controls/button.h"
#include "framework/dialogs/chdir_dialog.h"
#include "machine/dos_path.h"

TDirEntry::TDirEntry(const char* txt, const char* dir) : displayText(newStr(txt)), directory(newStr(dir)) {}

TDirEntry::~TDirEntry() {
    delete[] displayText;
    delete[] directory;
}

void TDirCollection::freeItem(void* item) { delete static_cast<TDirEntry*>(item); }

const char* TDirListBox::pathDir = "\xC0\xC4\xC2";
const char* TDirListBox::firstDir = "\xC0\xC2\xC4";
const char* TDirListBox::middleDir = " \xC3\xC4";
const char* TDirListBox::lastDir = " \xC0\xC4";
const char* TDirListBox::onlyDir = "\xC0\xC4\xC4";

TDirListBox::TDirListBox(const TRect& bounds, TScrollBar* aScrollBar) : TListBox(bounds, 1, aScrollBar) {}

TDirListBox::~TDirListBox() {
    if (items != nullptr) TObject::destroy(items);
    items = nullptr;
}

void TDirListBox::getText(char* dest, short item, short maxLen) {
    *dest = '\0';
    if (list() == nullptr || item < 0 || item >= list()->getCount() || maxLen <= 0) return;
    std::strncpy(dest, list()->at(item)->text(), size_t(maxLen));
    // The terminator goes to index maxLen, so `dest` needs maxLen + 1 characters.
    dest[maxLen] = '\0';
}

Boolean TDirListBox::isSelected(short item) { return Boolean(item == cur); }

void TDirListBox::selectItem(short item) {
    if (list() != nullptr && item >= 0 && item < list()->getCount())
        message(owner, evCommand, cmChangeDir, list()->at(item));
}

void TDirListBox::newDirectory(const char* str) {
    std::snprintf(dir, sizeof dir, "%s", str != nullptr ? str : "");
    auto* tree = new TDirCollection(8, 8);
    // A path that cannot be resolved falls back to the root of the DOS drive.
    const std::string full = machine::dosFullPath(dir).value_or(std::string(1, machine::dosDriveLetter) + ":\\");

    // The root, then one row per name of the path.
    std::string path = full.substr(0, 3);
    tree->insert(new TDirEntry(path.c_str(), path.c_str()));
    std::vector<std::string> names;
    // For C:\WORK\SRC, `start` takes 3, 8 and 12, giving WORK and SRC. A trailing backslash adds
    // no empty name, because the loop stops when `start` reaches the end.
    for (size_t start = 3; start < full.size();) {
        size_t end = full.find('\\', start);
        if (end == std::string::npos) end = full.size();
        names.push_back(full.substr(start, end - start));
        start = end + 1;
    }
    std::string indent;
    for (const std::string& name : names) {
        if (path.back() != '\\') path += '\\';
        path += name;
        tree->insert(new TDirEntry((indent + pathDir + name).c_str(), path.c_str()));
        indent += "  ";
    }
    // Taken before the subfolders are added, while the last row is still the folder itself.
    cur = ushort(tree->getCount() - 1);

    // The folders inside the current one.
    std::vector<std::string> subs;
    if (const auto found = machine::dosFindFiles(path + (path.back() == '\\' ? "" : "\\") + "*.*", FA_DIREC)) {
        for (const auto& f : *found)
            if ((f.attributes & FA_DIREC) != 0 && f.name != "." && f.name != "..") subs.push_back(f.name);
    }
    // In order without regard to case, as the file list shows them.
    std::sort(subs.begin(), subs.end(), [](const std::string& a, const std::string& b) {
        const int c = strcasecmp(a.c_str(), b.c_str());
        // Names that differ only in case still need a fixed order.
        return c != 0 ? c < 0 : a < b;
    });
    for (size_t i = 0; i < subs.size(); ++i) {
        // One subfolder gets onlyDir; three get firstDir, middleDir and lastDir.
        const char* piece = subs.size() == 1 ? onlyDir : i == 0 ? firstDir : i + 1 == subs.size() ? lastDir : middleDir;
        const std::string sub = path + (path.back() == '\\' ? "" : "\\") + subs[i];
        tree->insert(new TDirEntry((indent + piece + subs[i]).c_str(), sub.c_str()));
    }
    newList(tree);
    focusItem(short(cur));
}

void TDirListBox::setState(ushort aState, Boolean enable) {
    TListBox::setState(aState, enable);
    // Losing the focus passes False as `enable`, which gives up the default role again.
    if ((aState & sfFocused) != 0) {
        if (auto* dialog = dynamic_cast<TChDirDialog*>(owner); dialog != nullptr && dialog->chDirButton != nullptr)
            dialog->chDirButton->makeDefault(enable);
    }
}
