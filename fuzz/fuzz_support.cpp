/*
 * Reports broken invariants and aborts, and gives the process its own temporary folder.
 */
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_target.h"

namespace fuzz {

void broken(const char* what) {
    std::fprintf(stderr, "fuzz: invariant broken: %s\n", what);
    std::abort();
}

void enterScratchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/lumora-fuzz-XXXXXX";
    // mkdtemp writes the final name into path, so chdir must follow it.
    if (::mkdtemp(path.data()) == nullptr || ::chdir(path.c_str()) != 0) broken("no scratch folder");
}

}  // namespace fuzz
