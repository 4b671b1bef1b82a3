// DOS paths mapped onto the host's file system (see dos_path.h).
#include "machine/dos_path.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "machine/dos_limits.h"

namespace machine {

namespace {

// Translates between drive-letter paths and host paths, and lists host folders the way findfirst
// expects. Going to the host, names are looked up on disk so that a different letter case still
// finds the file; going to DOS, the work is purely textual, a list of names from the root joined
// with backslashes. Entry points that accept a drive strip it first and give nullopt for a foreign
// one. Searching builds on the rest: the folder part is converted, then each entry is matched,
// given attributes and sorted.
bool isSeparator(char c) { return c == '\\' || c == '/'; }

// Folds ASCII letters only, whatever the locale, so the bytes of a UTF-8 name pass through
// unchanged and must match exactly.
char foldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalFolded(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (foldCase(a[i]) != foldCase(b[i])) return false;
    return true;
}

bool hasWildcard(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

// Takes a leading drive off `path`; false when it names another drive.
bool takeDrive(std::string_view& path) {
    // A drive without a separator after it leaves a relative path: "X:foo", X being the valid
    // drive, becomes "foo". The view is shortened only on success.
    if (path.size() >= 2 && path[1] == ':') {
        if (!dosDriveValid(path[0])) return false;
        path.remove_prefix(2);
    }
    return true;
}

struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

// The one entry of `folder` equal to `name` but for case, if exactly one.
std::optional<std::string> uniqueFoldedMatch(const std::string& folder, std::string_view name) {
    DirHandle dir(opendir(folder.empty() ? "." : folder.c_str()));
    if (!dir) return std::nullopt;
    std::optional<std::string> found;
    while (const dirent* entry = readdir(dir.get())) {
        if (!equalFolded(entry->d_name, name)) continue;
        // With both "Readme" and "README" in the folder, "readme" is ambiguous; neither is picked,
        // and the caller keeps the spelling it was given.
        if (found) return std::nullopt;
        found = entry->d_name;
    }
    return found;
}

bool exists(const std::string& path) {
    struct stat st;
    // lstat rather than stat: a dangling link still occupies its name, so its exact spelling
    // counts as present.
    return lstat(path.c_str(), &st) == 0;
}

std::string currentHostFolder() {
    std::string buffer(256, '\0');
    for (;;) {
        if (getcwd(buffer.data(), buffer.size()) != nullptr) {
            buffer.resize(buffer.find('\0'));
            return buffer;
        }
        // A folder removed under the process, or unreachable: DOS's answer
        // would be the root.
        if (errno != ERANGE) return "/";
        // ERANGE means only that the buffer was too small, so it doubles until the path fits.
        buffer.resize(buffer.size() * 2);
    }
}

// The names of `path` from the root, "." and ".." applied by name.
void applyNames(std::string_view path, std::vector<std::string_view>& names) {
    // The names pushed are views into `path`, so its storage must outlive the list. A ".." at the
    // root is dropped, and since no link is followed, "a/link/.." is simply "a".
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = start;
        while (end < path.size() && !isSeparator(path[end])) ++end;
        const std::string_view name = path.substr(start, end - start);
        if (name == "..") {
            if (!names.empty()) names.pop_back();
        } else if (!name.empty() && name != ".") {
            names.push_back(name);
        }
        start = end + 1;
    }
}

std::string joinDos(const std::vector<std::string_view>& names) {
    std::string out = std::string(1, dosDriveLetter) + ":\\";
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += '\\';
        out += names[i];
    }
    return out;
}

}  // namespace

bool dosDriveValid(char letter) { return foldCase(letter) == foldCase(dosDriveLetter); }

std::optional<std::string> dosToHost(std::string_view path) {
    if (!takeDrive(path)) return std::nullopt;
    std::string host;
    size_t start = 0;
    if (!path.empty() && isSeparator(path[0])) {
        host = "/";
        start = 1;
    }
    // Once a name is missing nothing below it exists: no more lookups.
    bool lookUp = true;
    while (start <= path.size()) {
        size_t end = start;
        while (end < path.size() && !isSeparator(path[end])) ++end;
        const std::string_view name = path.substr(start, end - start);
        const bool last = end >= path.size();
        if (!name.empty()) {
            std::string spelled = host + std::string(name);
            if (lookUp && name != "." && name != ".." && !hasWildcard(name) && !exists(spelled)) {
                if (auto match = uniqueFoldedMatch(host, name)) {
                    spelled = host + *match;
                } else {
                    // The missing name keeps the caller's spelling, so a file about to be created
                    // gets the name as typed.
                    lookUp = false;
                }
            }
            host = std::move(spelled);
            if (!last) host += '/';
        }
        start = end + 1;
    }
    // An empty path, or a bare drive, means the current folder.
    return host.empty() ? std::string(".") : host;
}

std::string hostToDos(std::string_view hostPath) {
    std::vector<std::string_view> names;
    // Declared outside the block because `names` holds views into it until joinDos has copied
    // them.
    std::string base;
    if (hostPath.empty() || hostPath[0] != '/') {
        base = currentHostFolder();
        applyNames(base, names);
    }
    applyNames(hostPath, names);
    return joinDos(names);
}

std::optional<std::string> dosFullPath(std::string_view path) {
    if (!takeDrive(path)) return std::nullopt;
    std::vector<std::string_view> names;
    std::string base;
    if (path.empty() || !isSeparator(path[0])) {
        base = currentHostFolder();
        applyNames(base, names);
    }
    applyNames(path, names);
    return joinDos(names);
}

std::string dosCurrentFolder() { return hostToDos(currentHostFolder()); }

bool dosWildcardMatch(std::string_view pattern, std::string_view name) {
    // Iterative glob with one backtrack point: linear in practice, never
    // exponential however many stars a pattern has.
    auto match = [&](std::string_view text) {
        // `starP` is the last star seen and `starT` where the text it covers ends. On a mismatch
        // the star takes one more character and matching resumes after it: for "*.TXT" against
        // "a.b.txt", the first dot fails at "b", and the star grows to "a.b".
        size_t p = 0, t = 0, starP = std::string_view::npos, starT = 0;
        while (t < text.size()) {
            if (p < pattern.size() && pattern[p] == '*') {
                starP = p++;
                starT = t;
            } else if (p < pattern.size() && (pattern[p] == '?' || foldCase(pattern[p]) == foldCase(text[t]))) {
                ++p;
                ++t;
            } else if (starP != std::string_view::npos) {
                p = starP + 1;
                t = ++starT;
            } else {
                return false;
            }
        }
        while (p < pattern.size() && pattern[p] == '*') ++p;
        return p == pattern.size();
    };
    if (match(name)) return true;
    // A name without a dot is tried again with one appended, so "*.*" also finds "readme".
    return name.find('.') == std::string_view::npos && match(std::string(name) + ".");
}

std::optional<unsigned> dosAttributes(const std::string& hostPath) {
    struct stat st;
    if (stat(hostPath.c_str(), &st) != 0) return std::nullopt;
    unsigned attributes = S_ISDIR(st.st_mode) ? FA_DIREC : S_ISREG(st.st_mode) ? FA_ARCH : FA_SYSTEM;
    // Read-only reflects the owner's write bit, not whether this process may write.
    if ((st.st_mode & S_IWUSR) == 0) attributes |= FA_RDONLY;
    const size_t slash = hostPath.find_last_of('/');
    const std::string_view name = std::string_view(hostPath).substr(slash == std::string::npos ? 0 : slash + 1);
    if (name.size() > 1 && name[0] == '.' && name != "..") attributes |= FA_HIDDEN;
    return attributes;
}

uint32_t dosPackedTime(std::time_t when) {
    std::tm local{};
    // Times that cannot be converted or precede 1980 become 1 January 1980, midnight, the earliest
    // date the format holds.
    if (localtime_r(&when, &local) == nullptr || local.tm_year < 80) return (1u << 5 | 1u) << 16;
    // The year field has seven bits, so years after 2107 are held at 2107 rather than spilling out
    // of it.
    const unsigned years = std::min(local.tm_year - 80, 127);
    const unsigned date = years << 9 | static_cast<unsigned>(local.tm_mon + 1) << 5 | static_cast<unsigned>(local.tm_mday);
    // Seconds are stored halved. 13:45:30 packs as 13 << 11 | 45 << 5 | 15 = 28079; a leap second
    // is first cut to 59.
    const unsigned time = static_cast<unsigned>(local.tm_hour) << 11 | static_cast<unsigned>(local.tm_min) << 5 |
                          static_cast<unsigned>(std::min(local.tm_sec, 59)) / 2;
    return date << 16 | time;
}

// Gives nullopt when the drive is foreign or the folder cannot be opened, but an empty list when
// nothing matches.
std::optional<std::vector<DosFoundFile>> dosFindFiles(std::string_view dosPattern, unsigned attributes) {
    std::string_view pattern = dosPattern;
    if (!takeDrive(pattern)) return std::nullopt;
    size_t cut = pattern.size();
    while (cut > 0 && !isSeparator(pattern[cut - 1])) --cut;
    const std::string_view folderPart = pattern.substr(0, cut);
    const std::string_view namePart = pattern.substr(cut);
    std::string folder = ".";
    if (!folderPart.empty()) {
        auto host = dosToHost(folderPart);
        if (!host) return std::nullopt;
        folder = *host;
    }
    DirHandle dir(opendir(folder.c_str()));
    if (!dir) return std::nullopt;
    std::string prefix = folder;
    if (prefix.back() != '/') prefix += '/';
    struct stat folderStat, rootStat;
    // The root has no "." or "..", as on DOS.
    const bool atRoot = stat(folder.c_str(), &folderStat) == 0 && stat("/", &rootStat) == 0 &&
                        folderStat.st_dev == rootStat.st_dev && folderStat.st_ino == rootStat.st_ino;
    std::vector<DosFoundFile> found;
    if (namePart.empty()) return found;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        const bool dots = name == "." || name == "..";
        if (dots && atRoot) continue;
        if (!dosWildcardMatch(namePart, name)) continue;
        DosFoundFile file;
        file.name = name;
        const std::string hostName = prefix + file.name;
        struct stat st;
        if (stat(hostName.c_str(), &st) != 0) continue;  // a dangling link
        file.attributes = *dosAttributes(hostName);
        // Folder, hidden and system entries appear only if asked for, while plain files are listed
        // whatever is asked. With `attributes` 0, a folder leaves 0x10 after the mask and is
        // skipped; read-only and archive bits exclude nothing.
        if ((file.attributes & (FA_DIREC | FA_HIDDEN | FA_SYSTEM) & ~attributes) != 0) continue;
        file.size = S_ISREG(st.st_mode) ? static_cast<int64_t>(st.st_size) : 0;
        file.modified = st.st_mtime;
        found.push_back(std::move(file));
    }
    // readdir promises no order; sorting makes results repeatable, with "." and ".." first and the
    // rest in byte order, so capitals precede small letters.
    std::sort(found.begin(), found.end(), [](const DosFoundFile& a, const DosFoundFile& b) {
        const int rankA = a.name == "." ? 0 : a.name == ".." ? 1 : 2;
        const int rankB = b.name == "." ? 0 : b.name == ".." ? 1 : 2;
        return rankA != rankB ? rankA < rankB : a.name < b.name;
    });
    return found;
}

}  // namespace machine
