// DOS's EXIT for the host's shells: a private folder, put first on the
// child's PATH, holding EXIT, Exit and every other spelling but the shell's
// own "exit".  Not in builds that cannot run processes.
#pragma once
#include <string>

namespace machine {

// Removes the EXIT folders that instances which ended without cleaning up
// (a crash, a kill) left in $TMPDIR (else /tmp): only the current user's,
// and only where the process that made the folder is gone.
void removeAbandonedExitFolders();

class ExitCommands {
public:
    // Makes the folder under $TMPDIR (else /tmp), named after the process
    // so that a later instance knows whether it is abandoned; empty path()
    // when it cannot be made, and the shells then only know their own "exit".
    ExitCommands();
    ~ExitCommands();  // removes the folder
    ExitCommands(const ExitCommands&) = delete;
    ExitCommands& operator=(const ExitCommands&) = delete;

    const std::string& path() const { return folder_; }

private:
    std::string folder_;
};

}  // namespace machine
