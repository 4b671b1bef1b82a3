// The EXIT commands: each ends the shell that ran it, so a nested shell is
// left one level at a time.  SIGPIPE, as a hang-up would have its parent
// shell print "Hangup".
#include "machine/exit_commands.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

namespace machine {
namespace {

constexpr const char* kScript =
    "#!/bin/sh\n"
    "# DOS's EXIT: ends the command interpreter that ran it, by the one\n"
    "# signal shells do not report when it ends a child shell.\n"
    "kill -PIPE \"$PPID\"\n";

// Every upper and lower case spelling of "exit" but the all-lower one,
// which is the shell's own command.
std::vector<std::string> spellings() {
    std::vector<std::string> names;
    for (int mask = 1; mask < 16; ++mask) {
        std::string name = "exit";
        for (int i = 0; i < 4; ++i)
            if (mask & (1 << i)) name[i] = char(std::toupper(static_cast<unsigned char>(name[i])));
        names.push_back(name);
    }
    return names;
}

constexpr std::string_view kPrefix = "lumora-exit-";

std::string temporaryFolder() {
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
}

// The process a folder name "lumora-exit-PID-XXXXXX" names; 0 for any other.
pid_t ownerPid(std::string_view name) {
    if (!name.starts_with(kPrefix)) return 0;
    name.remove_prefix(kPrefix.size());
    long pid = 0;
    size_t i = 0;
    for (; i < name.size() && i < 10 && name[i] >= '0' && name[i] <= '9'; ++i) pid = pid * 10 + (name[i] - '0');
    return i > 0 && i < name.size() && name[i] == '-' && pid > 0 && pid <= 0x7FFFFFFF ? pid_t(pid) : 0;
}

}  // namespace

void removeAbandonedExitFolders() {
    const std::string folder = temporaryFolder();
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> abandoned;
    while (const dirent* entry = ::readdir(dir)) {
        const pid_t pid = ownerPid(entry->d_name);
        if (pid == 0 || pid == ::getpid()) continue;
        const std::string path = folder + "/" + entry->d_name;
        struct stat st {};
        // A real folder of ours (never a link), whose process no longer exists
        // (EPERM: it runs, as another user).
        if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) continue;
        if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
        abandoned.push_back(path);
    }
    ::closedir(dir);
    for (const std::string& path : abandoned) {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
}

ExitCommands::ExitCommands() {
    std::string pattern = temporaryFolder() + "/" + std::string(kPrefix) + std::to_string(::getpid()) + "-XXXXXX";
    if (!::mkdtemp(pattern.data())) return;
    for (const std::string& name : spellings()) {
        const std::string file = pattern + "/" + name;
        std::ofstream(file) << kScript;
        ::chmod(file.c_str(), 0755);
    }
    folder_ = pattern;
}

ExitCommands::~ExitCommands() {
    if (folder_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

}  // namespace machine
