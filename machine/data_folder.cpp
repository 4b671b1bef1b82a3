#include "machine/data_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace machine {
namespace {

namespace fs = std::filesystem;

// With an error_code, a path that cannot be examined counts as no folder instead of throwing.
bool isFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

fs::path executableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

// Said once per process: the program goes on without the files.
void sayMissing(const std::string& why) {
    static bool said = false;
    if (said) return;
    said = true;
    std::fprintf(stderr,
                 "lumora: %s; going on without it: text in the bitmap font, no about box "
                 "animation (LUMORA_DATA=DIR names the folder)\n",
                 why.c_str());
}

// Why `path` is no folder: "does not exist", "is a FIFO, not a folder", ...
std::string notAFolder(const char* path) {
    struct stat st {};
    if (::stat(path, &st) != 0) return errno == ENOENT ? "does not exist" : std::string("cannot be looked at (") + std::strerror(errno) + ")";
    const char* kind = S_ISREG(st.st_mode)    ? "a file"
                       : S_ISFIFO(st.st_mode) ? "a FIFO"
                       : S_ISSOCK(st.st_mode) ? "a socket"
                       : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device"
                                                                   : "something else";
    return std::string("is ") + kind + ", not a folder";
}

std::string& packageFolder() {
    static std::string folder;
    return folder;
}

// Once for each value: dataFolder() is asked for every file looked up.
void sayEnvironmentUnusable(const char* value) {
    static std::string said;
    if (said == value) return;
    said = value;
    std::fprintf(stderr, "lumora: LUMORA_DATA=%s %s; looking in the usual places\n", value, notAFolder(value).c_str());
}

}  // namespace

std::string dataFolder() {
    if (const char* env = std::getenv("LUMORA_DATA"); env && *env) {
        if (isFolder(env)) return env;
        sayEnvironmentUnusable(env);
    }
    const fs::path exe = executableFolder();
    if (!exe.empty()) {
        for (const fs::path& candidate : {exe / "data", exe / ".." / "share" / "lumora"})
            if (isFolder(candidate)) return candidate.lexically_normal().string();
    }
    // The installation the program was built against, as it was then.
    if (!packageFolder().empty() && isFolder(packageFolder())) return packageFolder();
#if defined(LUMORA_DATA_DIR) && !defined(LUMORA_NO_BUILD_TREE_DATA)
    // Test programs live deeper in the build tree than its data folder.
    if (isFolder(LUMORA_DATA_DIR)) return LUMORA_DATA_DIR;
#endif
#ifdef LUMORA_INSTALL_DATA_DIR
    // Programs built against an installation, wherever they are.
    if (isFolder(LUMORA_INSTALL_DATA_DIR)) return LUMORA_INSTALL_DATA_DIR;
#endif
    std::string looked = (exe / "data").string() + ", " + (exe / ".." / "share" / "lumora").lexically_normal().string();
    if (!packageFolder().empty()) looked += ", " + packageFolder();
#ifdef LUMORA_INSTALL_DATA_DIR
    looked += std::string(", ") + LUMORA_INSTALL_DATA_DIR;
#endif
    sayMissing("no data folder found (looked in " + looked + ")");
    return {};
}

extern "C" void lumora_package_data_file(const char* path) {
    if (!path || !*path) return;
    packageFolder() = fs::path(path).parent_path().lexically_normal().string();
}

std::string findDataFile(const std::string& name) {
    // An empty name must stop here: joined to the folder, it would yield the folder itself.
    if (name.empty() || name.front() == '/' || ::access(name.c_str(), F_OK) == 0) return name;
    const std::string folder = dataFolder();
    if (folder.empty()) return name;
    const std::string there = (fs::path(folder) / name).string();
    return ::access(there.c_str(), F_OK) == 0 ? there : name;
}

}  // namespace machine
