// The EXIT commands: each hangs up the shell that ran it, which then ends
// as on a closed terminal, so a nested shell is left one level at a time.
#include "machine/exit_commands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace machine {
namespace {

constexpr const char* kScript =
    "#!/bin/sh\n"
    "# DOS's EXIT: ends the command interpreter that ran it.\n"
    "kill -HUP \"$PPID\"\n";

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

}  // namespace

ExitCommands::ExitCommands() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/lumora-exit-XXXXXX";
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
