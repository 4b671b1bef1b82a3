// The change-folder dialog: a folder name line with its history, the
// folder tree, and OK (change to the folder typed), Chdir (show the tree
// of the folder focused) and Revert (back to the current folder).
#pragma once
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/dir_list.h"
#include "framework/dialogs/file_commands.h"

class TButton;
class TInputLine;

class TChDirDialog : public TDialog {
public:
    LUMORA_STREAMABLE(TChDirDialog)
    TChDirDialog(ushort aOptions, ushort histId);

    // No data record: the dialog's result is the process's current folder.
    ushort dataSize() override;
    void getData(void* rec) override;
    void handleEvent(TEvent& event) override;
    void setData(void* rec) override;
    // OK changes to the folder typed, or says it cannot.
    Boolean valid(ushort command) override;
    void shutDown() override;

private:
    friend class TDirListBox;
    void setUpDialog();
    void showFolder(const char* folder);

    TInputLine* dirInput = nullptr;
    TDirListBox* dirList = nullptr;
    TButton* okButton = nullptr;
    TButton* chDirButton = nullptr;
};
