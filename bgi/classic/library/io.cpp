// io.h's basics over the host's file descriptors.
#define LUMORA_NO_CLASSIC_MAIN
#include "bgi/classic/io.h"

#undef access

#include <sys/stat.h>

#include <cerrno>

#include "bgi/classic/dos_files.h"
#include "bgi/classic/library/host_path.h"

extern "C" {

int lumora_classic_access(const char* path, int mode) {
    // Bits other than read, write and execute are refused before the path is looked at.
    if ((mode & ~(R_OK | W_OK | X_OK)) != 0) {
        errno = EINVAL;
        return -1;
    }
    const auto host = classic::hostPath(path);
    if (!host || ::access(host->c_str(), mode) != 0) return -1;
    // The superuser may write anything; a read-only file is still one.
    if ((mode & W_OK) != 0 && classic::readOnlyFile(*host)) {
        errno = EACCES;
        return -1;
    }
    return 0;
}

long filelength(int handle) {
    struct stat st;
    if (fstat(handle, &st) != 0) return -1;
    return static_cast<long>(st.st_size);
}

// Moves by nothing to learn the position, so it fails on handles that cannot seek, such as pipes.
long tell(int handle) { return static_cast<long>(lseek(handle, 0, SEEK_CUR)); }

int eof(int handle) {
    struct stat st;
    const off_t at = lseek(handle, 0, SEEK_CUR);
    if (at < 0 || fstat(handle, &st) != 0) return -1;
    // A position beyond the end, which lseek allows, counts as the end too.
    return at >= st.st_size ? 1 : 0;
}

int getftime(int handle, struct ftime* ftimep) {
    unsigned date = 0, time = 0;
    if (ftimep == nullptr) {
        errno = EFAULT;
        return -1;
    }
    // errno is already set here by _dos_getftime.
    if (_dos_getftime(handle, &date, &time) != 0) return -1;
    ftimep->ft_tsec = time & 0x1F;
    ftimep->ft_min = (time >> 5) & 0x3F;
    ftimep->ft_hour = (time >> 11) & 0x1F;
    ftimep->ft_day = date & 0x1F;
    ftimep->ft_month = (date >> 5) & 0x0F;
    ftimep->ft_year = (date >> 9) & 0x7F;
    return 0;
}

// Packs the fields back into DOS words for _dos_setftime. For 14:30:10 that is 5 + 30 * 32 + 14 *
// 2048 = 29637. Seconds are held halved, so odd ones cannot be set.
int setftime(int handle, struct ftime* ftimep) {
    if (ftimep == nullptr) {
        errno = EFAULT;
        return -1;
    }
    const unsigned time = ftimep->ft_tsec | ftimep->ft_min << 5 | ftimep->ft_hour << 11;
    const unsigned date = ftimep->ft_day | ftimep->ft_month << 5 | ftimep->ft_year << 9;
    return _dos_setftime(handle, date, time) == 0 ? 0 : -1;
}

int chsize(int handle, long size) {
    if (size < 0) {
        errno = EINVAL;
        return -1;
    }
    // The file position does not move, so after cutting it may lie beyond the new end, where eof
    // gives 1.
    return ftruncate(handle, static_cast<off_t>(size)) == 0 ? 0 : -1;
}

int setmode(int handle, int mode) {
    // Asks for the handle's flags only to see that it is open. This comes first so that a closed
    // handle gives EBADF even with a bad mode.
    if (fcntl(handle, F_GETFL) < 0) return -1;
    if (mode != O_TEXT && mode != O_BINARY) {
        errno = EINVAL;
        return -1;
    }
    return O_TEXT;
}

}  // extern "C"
