// The file dialog: a file name line with its history, the list of a
// folder's files and folders, a pane about the focused entry, and the
// buttons its options ask for.  Its data record is the file name, a
// MAXPATH buffer; getData gives the full path chosen.
#pragma once
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/file_list.h"

class TFileDialog : public TDialog {
public:
    LUMORA_STREAMABLE(TFileDialog)
    // aWildCard: the files shown first ("*.*"); inputName: the label of
    // the name line ("~N~ame"); histId: the name line's history list.
    TFileDialog(const char* aWildCard, const char* aTitle, const char* inputName, ushort aOptions, uchar histId);
    ~TFileDialog() override;

    void getData(void* rec) override;
    // The full path of the name typed or chosen, completed from the
    // folder shown and the wildcard's extension.
    virtual void getFileName(char* s);
    void handleEvent(TEvent& event) override;
    void setData(void* rec) override;
    // A wildcard or a folder in the name line shows that folder instead
    // of closing; an invalid name is refused with a message.
    Boolean valid(ushort command) override;
    void shutDown() override;

    TFileInputLine* fileName = nullptr;
    TFileList* fileList = nullptr;
    char wildCard[MAXPATH];
    const char* directory = nullptr;

private:
    void readDirectory();
    Boolean checkDirectory(const char* str);
    void setDirectory(const char* dir);
};
