// The C library's file-name calls on DOS paths (classic_files.h).  Built
// with LUMORA_NO_CLASSIC_FILES, so the calls below are the host's.
#include "bgi/classic/classic_files.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "bgi/classic/library/host_path.h"
#include "machine/dos_limits.h"

namespace {

constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

// Whether an fopen mode writes.
bool writes(const char* mode) { return mode != nullptr && (std::strchr(mode, '+') != nullptr || (*mode != 'r' && *mode != 0)); }

// The host permissions of a file the program creates: the usual ones, or
// read-only ones when the era's mode has no write permission.
mode_t createMode(int mode) { return (mode & S_IWRITE) != 0 ? 0666 : 0444; }

// The mode that follows the flags when they create a file.
int modeArgument(int flags, va_list arguments) { return (flags & O_CREAT) != 0 ? va_arg(arguments, int) : 0; }

int openHost(const char* path, int flags, int mode) {
    const auto host = classic::hostPath(path);
    if (!host) return -1;
    if ((flags & O_ACCMODE) != O_RDONLY && classic::readOnlyFile(*host)) {
        errno = EACCES;
        return -1;
    }
    int fd;
    do {
        fd = (flags & O_CREAT) != 0 ? ::open(host->c_str(), flags, createMode(mode)) : ::open(host->c_str(), flags);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Deleting a file: refused for a read-only one, as DOS did.
int deleteHost(const char* path) {
    const auto host = classic::hostPath(path);
    if (!host) return -1;
    if (classic::readOnlyFile(*host)) {
        errno = EACCES;
        return -1;
    }
    return ::unlink(host->c_str());
}

}  // namespace

extern "C" {

FILE* lumora_classic_fopen(const char* path, const char* mode) {
    const auto host = classic::hostPath(path);
    if (!host) return nullptr;
    if (writes(mode) && classic::readOnlyFile(*host)) {
        errno = EACCES;
        return nullptr;
    }
    return std::fopen(host->c_str(), mode);
}

FILE* lumora_classic_freopen(const char* path, const char* mode, FILE* stream) {
    if (path == nullptr) return std::freopen(nullptr, mode, stream);
    const auto host = classic::hostPath(path);
    if (!host) {
        // As a failed reopen does: the stream is closed either way.
        if (stream != nullptr) std::fclose(stream);
        return nullptr;
    }
    if (writes(mode) && classic::readOnlyFile(*host)) {
        if (stream != nullptr) std::fclose(stream);
        errno = EACCES;
        return nullptr;
    }
    return std::freopen(host->c_str(), mode, stream);
}

int lumora_classic_remove(const char* path) { return deleteHost(path); }

int lumora_classic_unlink(const char* path) { return deleteHost(path); }

int lumora_classic_rename(const char* from, const char* to) {
    const auto source = classic::hostPath(from);
    if (!source) return -1;
    const auto target = classic::hostPath(to);
    if (!target) return -1;
    struct stat st;
    if (::lstat(target->c_str(), &st) == 0) {
        errno = EACCES;
        return -1;
    }
    return std::rename(source->c_str(), target->c_str());
}

int lumora_classic_open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const int mode = modeArgument(flags, arguments);
    va_end(arguments);
    return openHost(path, flags, mode);
}

int lumora_classic__open(const char* path, int flags) { return openHost(path, flags & O_ACCMODE, 0); }

int lumora_classic_sopen(const char* path, int flags, int share, ...) {
    (void)share;
    va_list arguments;
    va_start(arguments, share);
    const int mode = modeArgument(flags, arguments);
    va_end(arguments);
    return openHost(path, flags, mode);
}

int lumora_classic_creat(const char* path, int mode) { return openHost(path, O_WRONLY | O_CREAT | O_TRUNC, mode); }

int lumora_classic__creat(const char* path, int attrib) {
    return openHost(path, O_RDWR | O_CREAT | O_TRUNC, (attrib & FA_RDONLY) != 0 ? S_IREAD : S_IREAD | S_IWRITE);
}

int lumora_classic_chmod(const char* path, int mode) {
    const auto host = classic::hostPath(path);
    if (!host) return -1;
    struct stat st;
    if (::stat(host->c_str(), &st) != 0) return -1;
    mode_t bits = st.st_mode & 07777;
    if ((mode & S_IWRITE) != 0) bits |= S_IWUSR;
    else bits &= ~kWriteBits;
    return ::chmod(host->c_str(), bits);
}

int lumora_classic_stat(const char* path, struct stat* buffer) {
    const auto host = classic::hostPath(path);
    return host ? ::stat(host->c_str(), buffer) : -1;
}

}  // extern "C"
