#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_target.h"

namespace fuzz {

void broken(const char* what) {
    std::fprintf(stderr, "fuzz: invariant broken: %s\n", what);
    std::abort();
}

void enterScratchFolder() {
    // One folder for the process, emptied for each input: a fuzzer runs
    // millions of inputs, and a folder for each would use up the disk's
    // inodes.
    static std::string path;
    if (path.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        std::string made = std::string(tmp && *tmp ? tmp : "/tmp") + "/lumora-fuzz-XXXXXX";
        if (::mkdtemp(made.data()) == nullptr) broken("no scratch folder");
        path = made;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        });
    }
    if (::chdir(path.c_str()) != 0) broken("no scratch folder");
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(path, ec))
        std::filesystem::remove_all(entry.path(), ec);
}

}  // namespace fuzz
