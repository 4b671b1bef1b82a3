// dos.h's file calls over the machine's DOS paths and the host's files.
#define LUMORA_NO_CLASSIC_MAIN
#include "bgi/classic/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <ctime>

#include "bgi/classic/dir.h"
#include "bgi/classic/library/host_path.h"
#include "machine/dos_path.h"

namespace {

// DOS error numbers, which the _dos_ calls return directly. errno is set beside them with the
// host's own numbering, so the two must not be mixed.
constexpr unsigned kNoFile = 2, kNoPath = 3, kDenied = 5, kBadHandle = 6, kBadDrive = 15, kNoMore = 18,
                   kExists = 80;

// Errors without a DOS counterpart here are reported as access denied.
unsigned dosError(int error) {
    switch (error) {
    case ENOENT: return kNoFile;
    case ENOTDIR: return kNoPath;
    case EBADF: return kBadHandle;
    default: return kDenied;
    }
}

unsigned fail(unsigned code, int error) {
    errno = error;
    return code;
}

// The find calls copy whole blocks between the two types byte by byte, so their fields must also
// lie at the same offsets. This checks only the size.
static_assert(sizeof(find_t) == sizeof(ffblk), "find_t walks as an ffblk");

// Copies the block back on failure too, so the caller's copy has the same walk mark and place as
// the one findfirst or findnext left.
unsigned fromBlock(int result, const ffblk& block, find_t* found) {
    std::memcpy(found, &block, sizeof block);
    return result == 0 ? 0 : fail(kNoMore, ENOENT);
}

// A count too large for unsigned becomes the largest value instead of wrapping to a small one.
unsigned capped(unsigned long long n) { return n > UINT_MAX ? UINT_MAX : static_cast<unsigned>(n); }

bool readSpace(unsigned drive, diskfree_t* space) {
    if (drive != 0 && drive != static_cast<unsigned>(machine::dosDriveLetter - 'A' + 1)) return false;
    struct statvfs fs;
    if (statvfs(".", &fs) != 0) return false;
    // The block counts below are in f_frsize units; f_bsize stands in when that is 0. A 4096-byte
    // block is given as 8 sectors of 512 bytes.
    const unsigned long block = fs.f_frsize != 0 ? fs.f_frsize : fs.f_bsize;
    space->bytes_per_sector = 512;
    space->sectors_per_cluster = block >= 512 ? static_cast<unsigned>(block / 512) : 1;
    space->total_clusters = capped(fs.f_blocks);
    // f_bavail leaves out the blocks reserved for the superuser, so this is what an ordinary
    // program can still use.
    space->avail_clusters = capped(fs.f_bavail);
    return true;
}

}  // namespace

extern "C" {

unsigned _dos_getfileattr(const char* path, unsigned* attrib) {
    const auto host = classic::hostPath(path);
    if (!host) return fail(kNoFile, errno);
    const auto attributes = machine::dosAttributes(*host);
    if (!attributes) return fail(dosError(errno), errno);
    if (attrib != nullptr) *attrib = *attributes;
    return 0;
}

// Only the read-only bit has an effect; other attributes are ignored without an error. Setting it
// turns 0664 into 0444. Clearing it gives back the owner's write permission alone, so 0444 becomes
// 0644, not 0664.
unsigned _dos_setfileattr(const char* path, unsigned attrib) {
    const auto host = classic::hostPath(path);
    if (!host) return fail(kNoFile, errno);
    struct stat st;
    if (stat(host->c_str(), &st) != 0) return fail(dosError(errno), errno);
    mode_t mode = st.st_mode & 07777;
    if ((attrib & _A_RDONLY) != 0) mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
    else mode |= S_IWUSR;
    if (chmod(host->c_str(), mode) != 0) return fail(dosError(errno), errno);
    return 0;
}

unsigned _dos_findfirst(const char* path, unsigned attrib, find_t* found) {
    if (found == nullptr) return fail(kNoMore, EFAULT);
    // Zeroed because findfirst returns early on a null path without touching the block, and
    // fromBlock copies it out regardless.
    ffblk block{};
    return fromBlock(findfirst(path, &block, static_cast<int>(attrib)), block, found);
}

unsigned _dos_findnext(find_t* found) {
    if (found == nullptr) return fail(kNoMore, EFAULT);
    ffblk block;
    std::memcpy(&block, found, sizeof block);
    return fromBlock(findnext(&block), block, found);
}

unsigned _dos_getftime(int handle, unsigned* date, unsigned* time) {
    struct stat st;
    if (fstat(handle, &st) != 0) return fail(kBadHandle, EBADF);
    // The date is in the high 16 bits and the time in the low 16.
    const uint32_t packed = machine::dosPackedTime(st.st_mtime);
    if (date != nullptr) *date = packed >> 16;
    if (time != nullptr) *time = packed & 0xFFFF;
    return 0;
}

// Undoes the DOS packing. Date 0x5A21 has year 45, month 1 and day 1: 1 January 2025. Time 0x6000
// has hour 12 and zeros below: 12:00:00.
unsigned _dos_setftime(int handle, unsigned date, unsigned time) {
    std::tm local{};
    local.tm_year = static_cast<int>((date >> 9) & 0x7F) + 80;
    local.tm_mon = static_cast<int>((date >> 5) & 0x0F) - 1;
    local.tm_mday = static_cast<int>(date & 0x1F);
    local.tm_hour = static_cast<int>((time >> 11) & 0x1F);
    local.tm_min = static_cast<int>((time >> 5) & 0x3F);
    local.tm_sec = static_cast<int>(time & 0x1F) * 2;
    // Lets mktime work out whether summer time applied at that local time. It also normalises
    // fields out of range instead of refusing them, such as month 0.
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    if (when == static_cast<std::time_t>(-1)) return fail(kDenied, EINVAL);
    // Sets the access time as well as the modification time.
    const struct timespec times[2] = {{when, 0}, {when, 0}};
    if (futimens(handle, times) != 0) return fail(dosError(errno), errno);
    return 0;
}

unsigned _dos_open(const char* path, unsigned mode, int* handle) {
    const auto host = classic::hostPath(path);
    if (!host) return fail(kNoFile, errno);
    // Only the low two bits of the mode count, so sharing bits above them are ignored: 0x42 opens
    // for reading and writing. The value 3 falls back to reading.
    static constexpr int kAccess[4] = {O_RDONLY, O_WRONLY, O_RDWR, O_RDONLY};
    const int fd = ::open(host->c_str(), kAccess[mode & 3] | O_CLOEXEC);
    if (fd < 0) return fail(dosError(errno), errno);
    if (handle != nullptr) *handle = fd;
    return 0;
}

namespace {

// The flags make the difference between the two callers: O_TRUNC empties an existing file, O_EXCL
// refuses it, which comes back as kExists.
unsigned create(const char* path, unsigned attrib, int* handle, int flags) {
    const auto host = classic::hostPath(path);
    if (!host) return fail(kNoPath, errno);
    // Used only when the file is new, less the process's umask; an existing file keeps its
    // permissions. Even with 0444 the handle from this open can write, so a program can fill the
    // read-only file it has just made.
    const mode_t permissions = (attrib & _A_RDONLY) != 0 ? 0444 : 0666;
    const int fd = ::open(host->c_str(), O_RDWR | O_CREAT | O_CLOEXEC | flags, permissions);
    if (fd < 0) return fail(errno == EEXIST ? kExists : dosError(errno), errno);
    if (handle != nullptr) *handle = fd;
    return 0;
}

}  // namespace

unsigned _dos_creat(const char* path, unsigned attrib, int* handle) {
    return create(path, attrib, handle, O_TRUNC);
}

unsigned _dos_creatnew(const char* path, unsigned attrib, int* handle) {
    return create(path, attrib, handle, O_EXCL);
}

// Fewer bytes than asked for is still success, and 0 bytes means the end of the file, so callers
// must look at the count and not just the result.
unsigned _dos_read(int handle, void* buffer, unsigned count, unsigned* read) {
    const ssize_t n = ::read(handle, buffer, count);
    if (n < 0) return fail(dosError(errno), errno);
    if (read != nullptr) *read = static_cast<unsigned>(n);
    return 0;
}

unsigned _dos_write(int handle, const void* buffer, unsigned count, unsigned* written) {
    // A partial write also returns 0; the caller finds it by comparing written with count.
    const ssize_t n = ::write(handle, buffer, count);
    if (n < 0) return fail(dosError(errno), errno);
    if (written != nullptr) *written = static_cast<unsigned>(n);
    return 0;
}

unsigned _dos_close(int handle) { return ::close(handle) == 0 ? 0 : fail(kBadHandle, EBADF); }

// Counts A as 1, so C is 3, where dir.h's getdisk gives 2.
void _dos_getdrive(unsigned* drive) {
    if (drive != nullptr) *drive = static_cast<unsigned>(machine::dosDriveLetter - 'A' + 1);
}

void _dos_setdrive(unsigned, unsigned* drives) {
    if (drives != nullptr) *drives = static_cast<unsigned>(machine::dosDriveLetter - 'A' + 1);
}

unsigned _dos_getdiskfree(unsigned drive, diskfree_t* space) {
    if (space == nullptr || !readSpace(drive, space)) return fail(kBadDrive, EINVAL);
    return 0;
}

// Has no result, so df_sclus set to 0xFFFF is the sign of failure and the other fields are then
// left alone. Free bytes are df_avail * df_sclus * df_bsec, which can exceed 32 bits.
void getdfree(unsigned char drive, dfree* space) {
    if (space == nullptr) return;
    diskfree_t d;
    if (!readSpace(drive, &d)) {
        space->df_sclus = 0xFFFF;
        return;
    }
    space->df_avail = d.avail_clusters;
    space->df_total = d.total_clusters;
    space->df_bsec = d.bytes_per_sector;
    space->df_sclus = d.sectors_per_cluster;
}

// With func 0 it reads the attributes, with 1 it sets them first; the third argument is fetched
// only for 1.
int _chmod(const char* path, int func, ...) {
    unsigned attributes = 0;
    if (func == 1) {
        va_list args;
        va_start(args, func);
        const unsigned wanted = static_cast<unsigned>(va_arg(args, int));
        va_end(args);
        if (_dos_setfileattr(path, wanted) != 0) return -1;
    } else if (func != 0) {
        errno = EINVAL;
        return -1;
    }
    // Read back from the file after setting, so the result shows the attributes it really has, not
    // those asked for.
    if (_dos_getfileattr(path, &attributes) != 0) return -1;
    return static_cast<int>(attributes);
}

}  // extern "C"
