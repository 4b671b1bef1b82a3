// The parts of the file dialog: the list of a folder's files and
// folders, the file name line that follows its focus, and the pane that
// tells about the focused entry.
#pragma once
#include "framework/dialogs/file_collection.h"
#include "framework/dialogs/file_commands.h"
#include "framework/controls/input_line.h"
#include "framework/lists/list_box.h"

class TFileList : public TSortedListBox {
public:
    LUMORA_STREAMABLE(TFileList)
    // Two columns of names.
    TFileList(const TRect& bounds, TScrollBar* aScrollBar);
    // Deletes the list it shows.
    ~TFileList() override;

    // Each focus change is broadcast to the owner (cmFileFocused, the
    // entry); choosing an entry broadcasts cmFileDoubleClicked.
    void focusItem(short item) override;
    void selectItem(short item) override;
    // A folder's name ends with a backslash.
    void getText(char* dest, short item, short maxLen) override;
    void newList(TFileCollection* aList);
    // Reads the files of folder `dir` ("C:\WORK\") that match `wildCard`,
    // its folders and "..".
    void readDirectory(const char* dir, const char* wildCard);
    // The same for a path that may hold a folder ("SRC\*.CPP").
    void readDirectory(const char* wildCard);
    // The list is no part of the dialog's data record.
    ushort dataSize() override;
    void getData(void* rec) override;
    void setData(void* rec) override;
    TFileCollection* list() { return static_cast<TFileCollection*>(items); }

    // Beyond this many entries the rest is left out with a message.
    static const int maxEntries = 16000;
    static const char* tooManyFiles;

private:
    void* getKey(const char* s) override;
    TSearchRec searchKey{};
};

class TFileInputLine : public TInputLine {
public:
    LUMORA_STREAMABLE(TFileInputLine)
    TFileInputLine(const TRect& bounds, short aMaxLen);

    // While not selected, shows the name of each entry the list focuses;
    // a folder's name gets a backslash and the dialog's wildcard.
    void handleEvent(TEvent& event) override;
};

class TFileInfoPane : public TView {
public:
    LUMORA_STREAMABLE(TFileInfoPane)
    explicit TFileInfoPane(const TRect& bounds);

    // The dialog's folder and wildcard on the first line; the focused
    // entry's name, size and date on the second.
    void draw() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;

    TSearchRec file_block{};

    static const char* const months[13];
    static const char* pmText;
    static const char* amText;
};
