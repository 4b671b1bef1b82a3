/*
 * Answers the file dialogs' questions about DOS paths and expands paths in place. Splitting and
 * character checks work on the text alone, while drives, folders and full paths go through the
 * machine:: functions, and isDir then asks the host's stat. validFileName builds on splitPath and
 * pathValid, which itself ends in driveValid or isDir.
 */
#include "framework/dialogs/path_functions.h"

#include <sys/stat.h>

#include <cstring>
#include <string>

#include "framework/dialogs/path_parts.h"
#include "machine/dos_path.h"

namespace dialog_paths {

PathParts splitPath(std::string_view path) {
    PathParts p;
    // A colon ends the folder too, so "C:A.TXT" splits into "C:", "A" and ".TXT".
    const size_t slash = path.find_last_of("\\/:");
    const size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    p.folder = std::string(path.substr(0, nameStart));
    const std::string_view file = path.substr(nameStart);
    // A leading dot (".profile") starts a name, not an extension.
    const size_t dot = file.find_last_of('.');
    // ".." needs its own test because its last dot is at index 1. Otherwise the last dot decides:
    // "A.TAR.GZ" gives "A.TAR" and ".GZ".
    if (dot == std::string_view::npos || dot == 0 || file == "..") {
        p.name = std::string(file);
    } else {
        p.name = std::string(file.substr(0, dot));
        p.ext = std::string(file.substr(dot));
    }
    return p;
}

}  // namespace dialog_paths

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

void writeIfFits(char* dest, const std::string& s) {
    // The size must stay below MAXPATH to leave room for the ending zero; a longer string leaves
    // `dest` unchanged.
    if (s.size() < MAXPATH) std::memcpy(dest, s.c_str(), s.size() + 1);
}

}  // namespace

Boolean driveValid(char drive) { return machine::dosDriveValid(drive); }

Boolean isWild(const char* f) { return Boolean(f != nullptr && std::strpbrk(f, "?*") != nullptr); }

Boolean isDir(const char* str) {
    if (str == nullptr || *str == '\0') return False;
    const auto host = machine::dosToHost(str);
    if (!host) return False;
    struct stat st;
    // An empty host path stands for the current folder, which stat needs spelled as ".".
    return Boolean(stat(host->empty() ? "." : host->c_str(), &st) == 0 && S_ISDIR(st.st_mode));
}

Boolean pathValid(const char* path) {
    if (path == nullptr || *path == '\0') return False;
    const auto full = machine::dosFullPath(path);
    if (!full) return False;
    // The root, "C:\", needs only its drive.
    if (full->size() <= 3) return driveValid((*full)[0]);
    return isDir(full->c_str());
}

Boolean validFileName(const char* fileName) {
    if (fileName == nullptr) return False;
    const dialog_paths::PathParts p = dialog_paths::splitPath(fileName);
    const std::string name = p.name + p.ext;
    if (name.empty() || name == "." || name == "..") return False;
    for (const char c : name) {
        // Without the cast, UTF-8 bytes could be negative where char is signed and be refused as
        // control characters. Backslash, slash and colon need no test, as splitPath leaves them in
        // the folder.
        if (static_cast<unsigned char>(c) < 0x20 || std::strchr("*?\"<>|", c) != nullptr) return False;
    }
    // A bare name has no folder to check.
    if (!p.folder.empty() && !pathValid(p.folder.c_str())) return False;
    return True;
}

void getCurDir(char* dir) {
    std::string cur = machine::dosCurrentFolder();
    if (cur.empty() || !isSeparator(cur.back())) cur += '\\';
    if (cur.size() < MAXPATH) std::memcpy(dir, cur.c_str(), cur.size() + 1);
    else *dir = '\0';
}

void fexpand(char* rpath) {
    if (rpath == nullptr || *rpath == '\0') {
        // An empty path becomes the current folder, so `rpath` needs room for MAXPATH bytes even
        // then.
        if (rpath != nullptr) getCurDir(rpath);
        return;
    }
    const size_t len = std::strlen(rpath);
    // Noted before expansion, so that a path given as a folder still ends with a separator if the
    // full form lacks one.
    const bool trailing = isSeparator(rpath[len - 1]);
    auto full = machine::dosFullPath(rpath);
    if (!full) return;
    if (trailing && !isSeparator(full->back())) *full += '\\';
    writeIfFits(rpath, *full);
}
