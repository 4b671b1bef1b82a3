// dir.h over the machine's DOS paths.
#define LUMORA_NO_CLASSIC_MAIN
#include "bgi/classic/dir.h"

#undef mkdir
#undef chdir
#undef rmdir

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "bgi/classic/library/host_path.h"
#include "machine/dos_path.h"

namespace {

// A walk's entries, read whole at findfirst (so the order is the name
// order and a file made during the walk does not show up half-way).  The
// block keeps the walk's number and its place; a walk abandoned before its
// end stays here until kWalks newer ones have pushed it out.
struct Walk {
    // Matched against the number kept in the caller's block. Numbers come from a counter, so a
    // block of a dropped walk finds nothing instead of a newer walk's files.
    uint32_t id;
    std::vector<machine::DosFoundFile> files;
};
constexpr size_t kWalks = 64;
std::deque<Walk> walks;
uint32_t nextWalk = 1;

// Marks a block that holds a place. Without it readPlace refuses the block, so findnext does not
// take stray bytes for a walk number.
constexpr char kMagic[4] = {'L', 'w', 'l', 'k'};

// Stored as raw bytes right after the four mark bytes, so ff_reserved must have room for both. It
// is copied with memcpy because that spot need not be aligned for a uint32_t.
struct Place {
    uint32_t id;
    uint32_t index;
};

void writePlace(ffblk* block, Place place) {
    std::memcpy(block->ff_reserved, kMagic, sizeof kMagic);
    std::memcpy(block->ff_reserved + 4, &place, sizeof place);
}

bool readPlace(const ffblk* block, Place& place) {
    if (std::memcmp(block->ff_reserved, kMagic, sizeof kMagic) != 0) return false;
    std::memcpy(&place, block->ff_reserved + 4, sizeof place);
    return true;
}

Walk* findWalk(uint32_t id) {
    for (Walk& w : walks)
        if (w.id == id) return &w;
    return nullptr;
}

void dropWalk(uint32_t id) {
    for (auto it = walks.begin(); it != walks.end(); ++it)
        if (it->id == id) {
            walks.erase(it);
            return;
        }
}

// Copies at most size - 1 characters and ends the text with a zero: size 4 and "ABCDE" give "ABC".
// A null target is skipped, which lets fnsplit's callers leave out parts. The size must be at
// least 1, since size - 1 would wrap at 0.
void copyCut(char* to, size_t size, std::string_view from) {
    if (to == nullptr) return;
    const size_t n = from.size() < size - 1 ? from.size() : size - 1;
    if (n > 0) std::memcpy(to, from.data(), n);
    to[n] = '\0';
}

// Shared end of findfirst and findnext: gives the entry at the place, then stores the place after
// it in the block. The block holds no pointer, so a copy of it can carry on the walk.
int fill(ffblk* block, Place place) {
    Walk* walk = findWalk(place.id);
    // Entries too long for ff_name cannot be given; none is on Linux.
    while (walk != nullptr && place.index < walk->files.size() &&
           walk->files[place.index].name.size() >= sizeof block->ff_name)
        ++place.index;
    if (walk == nullptr || place.index >= walk->files.size()) {
        // A finished walk is dropped at once instead of waiting to be pushed out. Another findnext
        // on the same block then finds no walk and fails with ENOENT again.
        if (walk != nullptr) dropWalk(place.id);
        errno = ENOENT;
        return -1;
    }
    const machine::DosFoundFile& file = walk->files[place.index];
    const uint32_t packed = machine::dosPackedTime(file.modified);
    block->ff_attrib = static_cast<char>(file.attributes);
    block->ff_ftime = packed & 0xFFFF;
    block->ff_fdate = packed >> 16;
    block->ff_fsize = static_cast<long>(file.size);
    copyCut(block->ff_name, sizeof block->ff_name, file.name);
    // The index counts from the entry really given, after any skipped ones, so those are not
    // looked at again.
    writePlace(block, Place{place.id, place.index + 1});
    return 0;
}

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// Runs a host call on the host path of a DOS path.
template <typename Call>
int onHostPath(const char* path, Call call) {
    const auto host = classic::hostPath(path);
    return host && call(host->c_str()) == 0 ? 0 : -1;
}

// Holds searchpath's answer after it returns. The next successful search overwrites it, so a
// caller that needs the path longer must copy it.
std::string searched;

}  // namespace

extern "C" {

int findfirst(const char* pathname, ffblk* block, int attrib) {
    if (pathname == nullptr || block == nullptr) {
        errno = EFAULT;
        return -1;
    }
    auto files = machine::dosFindFiles(pathname, static_cast<unsigned>(attrib));
    // Wipes the old mark before the search result is known, so findnext after a failed findfirst
    // reports ENOENT and does not resume an earlier walk.
    std::memset(block->ff_reserved, 0, sizeof block->ff_reserved);
    if (!files || files->empty()) {
        errno = ENOENT;
        return -1;
    }
    // Makes room before adding, so the list stays within kWalks. The walk started first goes, even
    // if it is still in use; its next findnext then fails with ENOENT.
    if (walks.size() >= kWalks) walks.pop_front();
    const uint32_t id = nextWalk++;
    walks.push_back(Walk{id, std::move(*files)});
    return fill(block, Place{id, 0});
}

int findnext(ffblk* block) {
    Place place;
    if (block == nullptr || !readPlace(block, place)) {
        errno = ENOENT;
        return -1;
    }
    return fill(block, place);
}

// Splits without changing the text, so the parts joined again give the path. "C:\TC\*.CPP" becomes
// "C:", "\TC\", "*" and ".CPP", with all five flags set. The folder part keeps its last separator
// and the extension its dot.
int fnsplit(const char* path, char* drive, char* dir, char* name, char* ext) {
    const std::string_view p = path != nullptr ? path : "";
    int flags = p.find_first_of("*?") != std::string_view::npos ? WILDCARDS : 0;
    size_t at = 0;
    std::string_view drivePart;
    if (p.size() >= 2 && p[1] == ':') {
        drivePart = p.substr(0, 2);
        at = 2;
    }
    size_t lastSeparator = std::string_view::npos;
    for (size_t i = at; i < p.size(); ++i)
        if (isSeparator(p[i])) lastSeparator = i;
    const size_t nameStart = lastSeparator == std::string_view::npos ? at : lastSeparator + 1;
    const std::string_view dirPart = p.substr(at, nameStart - at);
    std::string_view last = p.substr(nameStart);
    std::string_view extPart;
    // "." and ".." are folder names and stay whole in the name part. Otherwise the last dot
    // decides: "A.TAR.GZ" gives "A.TAR" and ".GZ".
    if (last != "." && last != "..") {
        const size_t dot = last.rfind('.');
        if (dot != std::string_view::npos) {
            extPart = last.substr(dot);
            last = last.substr(0, dot);
        }
    }
    // The flags look at the full parts, before copyCut shortens them, so they do not depend on
    // which buffers the caller passed.
    if (!drivePart.empty()) flags |= DRIVE;
    if (!dirPart.empty()) flags |= DIRECTORY;
    if (!last.empty()) flags |= FILENAME;
    if (!extPart.empty()) flags |= EXTENSION;
    copyCut(drive, MAXDRIVE, drivePart);
    copyCut(dir, MAXDIR, dirPart);
    copyCut(name, MAXFILE, last);
    copyCut(ext, MAXEXT, extPart);
    return flags;
}

// Adds the punctuation that is missing: "C", "TC", "A" and "CPP" give "C:TC\A.CPP". Null or empty
// parts are left out. The target needs room for MAXPATH characters, and a longer result is cut.
void fnmerge(char* path, const char* drive, const char* dir, const char* name, const char* ext) {
    if (path == nullptr) return;
    std::string out;
    if (drive != nullptr && *drive != '\0') {
        out += drive[0];
        out += ':';
    }
    if (dir != nullptr && *dir != '\0') {
        out += dir;
        if (!isSeparator(out.back())) out += '\\';
    }
    if (name != nullptr) out += name;
    if (ext != nullptr && *ext != '\0') {
        if (*ext != '.') out += '.';
        out += ext;
    }
    copyCut(path, MAXPATH, out);
}

int getcurdir(int drive, char* directory) {
    // Drive 0 means the current one; otherwise only the number of the machine's single drive is
    // accepted, counting A as 1, so C is 3.
    if (directory == nullptr || (drive != 0 && drive != machine::dosDriveLetter - 'A' + 1)) {
        errno = EINVAL;
        return -1;
    }
    const std::string full = machine::dosCurrentFolder();
    const std::string_view below = std::string_view(full).substr(3);  // after "C:\"
    // Too long a folder is refused, not cut, because a cut path would name a different folder.
    if (below.size() >= MAXDIR) {
        errno = ERANGE;
        return -1;
    }
    copyCut(directory, MAXDIR, below);
    return 0;
}

// Counts from A as 0, so C is 2, while getcurdir counts A as 1.
int getdisk(void) { return machine::dosDriveLetter - 'A'; }

// The requested drive is ignored, as there is only one. The result is a count of drives: 3 when
// the letter is C.
int setdisk(int) { return machine::dosDriveLetter - 'A' + 1; }

char* searchpath(const char* file) {
    if (file == nullptr || *file == '\0') return nullptr;
    // The empty entry stands for the name as given and is tried first. PATH folders are added only
    // for a bare name, one without a separator or colon.
    std::vector<std::string> folders = {""};
    const bool bare = std::strpbrk(file, "\\/:") == nullptr;
    if (bare)
        if (const char* path = std::getenv("PATH")) {
            // The host's PATH separates with ':', a DOS one with ';'.
            std::string_view rest = path;
            while (!rest.empty()) {
                const size_t end = rest.find_first_of(":;");
                const std::string_view folder = rest.substr(0, end);
                if (!folder.empty()) folders.emplace_back(folder);
                if (end == std::string_view::npos) break;
                rest.remove_prefix(end + 1);
            }
        }
    for (const std::string& folder : folders) {
        const std::string dosName = folder.empty() ? std::string(file) : folder + "/" + file;
        const auto host = machine::dosToHost(dosName);
        struct stat st;
        // Folders and other things that are not regular files are passed over, and the search goes
        // on in the next folder.
        if (!host || stat(host->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        searched = machine::hostToDos(*host);
        return searched.data();
    }
    return nullptr;
}

int lumora_classic_mkdir(const char* path) {
    return onHostPath(path, [](const char* host) { return ::mkdir(host, 0777); });
}
int lumora_classic_chdir(const char* path) { return onHostPath(path, [](const char* host) { return ::chdir(host); }); }
int lumora_classic_rmdir(const char* path) { return onHostPath(path, [](const char* host) { return ::rmdir(host); }); }

// The size must also cover the closing zero: "C:\TC" needs 6. With a null buffer the result comes
// from malloc, size bytes long, and the caller must free it.
char* lumora_classic_getcwd(char* buffer, int size) {
    const std::string full = machine::dosCurrentFolder();
    if (size <= 0 || full.size() >= size_t(size)) {
        errno = ERANGE;
        return nullptr;
    }
    if (buffer == nullptr) {
        buffer = static_cast<char*>(std::malloc(size_t(size)));
        if (buffer == nullptr) {
            errno = ENOMEM;
            return nullptr;
        }
    }
    std::memcpy(buffer, full.c_str(), full.size() + 1);
    return buffer;
}

}  // extern "C"
