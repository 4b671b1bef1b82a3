// DOS paths on the host's file system, the one mapping every DOS-era call
// (dir.h, io.h, dos.h, the old C++ file streams) and the framework's file
// dialogs go through.
//
// The rules:
// - There is one drive, C: (drive number 2 counting A: as 0, 3 counting A:
//   as 1).  Its root C:\ is the host's root /, and its current folder is
//   the process's, so "C:\TMP\A.TXT" is /tmp/a.txt and "A.TXT" is a.txt in
//   the current folder.  A path naming another drive is invalid.
// - Backslashes and slashes both separate; a path without a drive is on C:.
// - Each name of a path that does not exist as spelled is looked up without
//   regard to case (ASCII letters only; other bytes, UTF-8 included, must
//   match exactly) and, when exactly one host name matches, that one is
//   used.  Otherwise the name stays as spelled, so a file created through
//   the path gets the name the program gave.
// - Names are the host's, shown as they are: long, mixed-case and UTF-8
//   names are not turned into 8.3 ones.
#pragma once
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace machine {

// The drive letter every path is on.
inline constexpr char dosDriveLetter = 'C';

// Whether a drive letter (either case) names a drive: only C.
bool dosDriveValid(char letter);

// The host path a DOS path names (relative stays relative), or nullopt for
// another drive.  Wildcards are left as they are.
std::optional<std::string> dosToHost(std::string_view dosPath);

// The full DOS form of a host path: "C:\" then its names from the root,
// backslash-separated, "." and ".." taken out by name as DOS does.  A
// relative path is taken from the current folder.
std::string hostToDos(std::string_view hostPath);

// The full DOS form of a DOS path ("C:\...", no "." or ".." left, no
// trailing backslash but the root's), or nullopt for another drive.  Names
// keep the case given; no lookup is made.
std::optional<std::string> dosFullPath(std::string_view dosPath);

// The current folder's full DOS form, "C:\" at the root.
std::string dosCurrentFolder();

// DOS wildcard match, without regard to ASCII case: '*' any run of
// characters, '?' any one; a name without a dot also matches as if it
// ended with one, so "*.*" matches every name, "*." those without an
// extension and "READ*.*" "README".
bool dosWildcardMatch(std::string_view pattern, std::string_view name);

// The attribute bits (FA_* of dos_limits.h) DOS would give a host file:
// FA_DIREC for a folder, FA_ARCH for a regular file, FA_SYSTEM for anything
// else (FIFO, device, socket), FA_HIDDEN for a name starting with a dot,
// FA_RDONLY when the owner may not write.  nullopt when it does not exist.
std::optional<unsigned> dosAttributes(const std::string& hostPath);

// A time as DOS packs it, in local time: date in the high word (years from
// 1980 << 9 | month << 5 | day), time in the low (hours << 11 | minutes << 5
// | seconds / 2).  Times before 1980 give 1 January 1980.
uint32_t dosPackedTime(std::time_t when);

struct DosFoundFile {
    std::string name;
    unsigned attributes = 0;
    int64_t size = 0;
    std::time_t modified = 0;
};

// What findfirst/findnext walk for `dosPattern` (a folder, then a name with
// wildcards) and `attributes`: the folder's entries whose names match,
// sorted by name with "." and ".." first (they are left out at the root,
// as DOS has none there).  As DOS did, normal files always come; folders,
// hidden and system files only when `attributes` asks for them.  There is
// no volume label.  nullopt when the folder cannot be read or the drive is
// invalid.
std::optional<std::vector<DosFoundFile>> dosFindFiles(std::string_view dosPattern, unsigned attributes);

}  // namespace machine
