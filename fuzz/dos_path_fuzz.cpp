// DOS paths as a program or a user types them: the mapping to the host,
// the full form, wildcard matching, the folder walk and dir.h's split and
// merge.  Input: a path, then after the first newline a file name.
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <string>
#include <string_view>

#include "bgi/classic/dir.h"
#include "fuzz/fuzz_target.h"
#include "machine/dos_path.h"

namespace {

void checkFullForm(const std::string& full) {
    if (full.compare(0, 3, "C:\\") != 0) fuzz::broken("a full path starts at C:\\");
    if (full.find('/') != std::string::npos) fuzz::broken("a full path has only backslashes");
    const std::string inner = full + "\\";
    if (inner.find("\\.\\") != std::string::npos || inner.find("\\..\\") != std::string::npos ||
        (full.size() > 3 && inner.find("\\\\") != std::string::npos))
        fuzz::broken("a full path has no . or .. or empty names");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        fuzz::enterScratchFolder();
        mkdir("Sub");  // dir.h's, on a DOS path
        std::ofstream("Sub/File.TXT") << "x";
        std::ofstream("readme") << "y";
        return true;
    }();
    (void)ready;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t newline = input.find('\n');
    const std::string path = input.substr(0, newline);
    const std::string name = newline == std::string::npos ? path : input.substr(newline + 1);
    const std::string cPath = path.substr(0, path.find('\0'));

    if (auto full = machine::dosFullPath(path)) checkFullForm(*full);
    (void)machine::dosToHost(path);
    checkFullForm(machine::hostToDos(path));

    if (!machine::dosWildcardMatch("*.*", name) || !machine::dosWildcardMatch("*", name))
        fuzz::broken("*.* and * match every name");
    if (name.find_first_of("*?") == std::string::npos && !machine::dosWildcardMatch(name, name))
        fuzz::broken("a name without wildcards matches itself");
    (void)machine::dosWildcardMatch(path, name);
    if (path.size() < 300) (void)machine::dosFindFiles(path, 0xFF);

    char drive[MAXDRIVE], dir[MAXDIR], file[MAXFILE], ext[MAXEXT], merged[MAXPATH];
    fnsplit(cPath.c_str(), drive, dir, file, ext);
    fnmerge(merged, drive, dir, file, ext);
    if (std::strlen(merged) >= MAXPATH) fuzz::broken("fnmerge stays in MAXPATH");
    // A path short enough for every part to fit comes back as it was.
    if (cPath.size() < MAXDIR && std::string(merged) != cPath) fuzz::broken("fnmerge undoes fnsplit");
    return 0;
}
