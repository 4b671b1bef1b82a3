// The folder tree of the change-folder dialog: the path of the current
// folder from the root, one level per row, and the folders inside it.
#pragma once
#include "framework/collections/collection.h"
#include "framework/lists/list_box.h"
#include "machine/dos_limits.h"

class TDirEntry {
public:
    TDirEntry(const char* txt, const char* dir);
    ~TDirEntry();
    TDirEntry(const TDirEntry&) = delete;
    TDirEntry& operator=(const TDirEntry&) = delete;

    // The full folder ("C:\WORK\SRC") and the row shown for it.
    char* dir() { return directory; }
    char* text() { return displayText; }

private:
    char* displayText;
    char* directory;
};

class TDirCollection : public TCollection {
public:
    LUMORA_STREAMABLE(TDirCollection)
    TDirCollection(ccIndex aLimit, ccIndex aDelta) : TCollection(aLimit, aDelta) {}

    TDirEntry* at(ccIndex index) { return static_cast<TDirEntry*>(TNSCollection::at(index)); }

private:
    void freeItem(void* item) override;
    void writeItem(void* item, opstream& os) override;
    void* readItem(ipstream& is) override;
};

class TDirListBox : public TListBox {
public:
    LUMORA_STREAMABLE(TDirListBox)
    TDirListBox(const TRect& bounds, TScrollBar* aScrollBar);
    // Deletes the tree it shows.
    ~TDirListBox() override;

    void getText(char* dest, short item, short maxLen) override;
    // The current folder's row is shown selected.
    Boolean isSelected(short item) override;
    // Choosing a row (Space, a double click) sends the owner cmChangeDir
    // with the entry.
    void selectItem(short item) override;
    // Shows the tree for folder `str` ("C:\WORK\"), its row focused.
    void newDirectory(const char* str);
    // While focused, the dialog's Chdir button is the default one.
    void setState(ushort aState, Boolean enable) override;
    TDirCollection* list() { return static_cast<TDirCollection*>(items); }

    // The line pieces before a name: on the path, the first, a middle and
    // the last subfolder, and an only subfolder.
    static const char* pathDir;
    static const char* firstDir;
    static const char* middleDir;
    static const char* lastDir;
    static const char* onlyDir;

private:
    char dir[MAXPATH] = {};
    ushort cur = 0;
};
