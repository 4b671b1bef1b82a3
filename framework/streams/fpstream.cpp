#include "framework/streams/fpstream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "machine/data_folder.h"
#include "machine/dos_path.h"

namespace {

// The open(2) flags for the classic modes: any mode with `out` creates a
// missing file unless `nocreate`, and `out` alone (no in, app or ate)
// empties the file.
int openFlags(int mode) {
    const bool in = (mode & ios::in) != 0;
    const bool out = (mode & (ios::out | ios::app)) != 0;
    int flags = in && out ? O_RDWR : out ? O_WRONLY : O_RDONLY;
    if (out) {
        if ((mode & ios::nocreate) == 0) flags |= O_CREAT;
        if ((mode & ios::noreplace) != 0) flags |= O_CREAT | O_EXCL;
        if ((mode & ios::app) != 0) flags |= O_APPEND;
        if ((mode & ios::trunc) != 0 || (mode & (ios::in | ios::app | ios::ate)) == 0)
            flags |= O_TRUNC;
    }
    return flags | O_CLOEXEC;
}

// A file without any write permission bit is read-only for every user,
// as the DOS read-only attribute is; the superuser's bypass of permission
// bits must not let the program write it.
bool readOnlyFile(const char* name) {
    struct stat st {};
    if (::stat(name, &st) != 0) return false;
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

pstream::~pstream() {
    if (fd_ >= 0) ::close(fd_);
}

void fpbase::open(const char* given, int mode, int prot) {
    if (fd_ >= 0 || given == nullptr || *given == '\0' || (mode & (ios::in | ios::out | ios::app)) == 0) {
        setstate(ios::failbit);
        return;
    }
    // A DOS path, as the file dialogs give, or a host one; another drive
    // has no file.
    const auto host = machine::dosToHost(given);
    if (!host) {
        setstate(ios::failbit);
        return;
    }
    const bool writing = (mode & (ios::out | ios::app)) != 0;
    // An existing file may come from the data folder; one the open may
    // create is always the program's own.
    const bool mayCreate = writing && (mode & ios::nocreate) == 0;
    const std::string path = mayCreate ? *host : machine::findDataFile(*host);
    const char* name = path.c_str();
    if (writing && readOnlyFile(name)) {
        setstate(ios::failbit);
        return;
    }
    int fd;
    do {
        fd = ::open(name, openFlags(mode), prot);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        setstate(ios::failbit);
        return;
    }
    // Only files open: Linux opens a directory for reading, DOS does not.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        setstate(ios::failbit);
        return;
    }
    fd_ = fd;
    if ((mode & ios::ate) != 0 && ::lseek(fd_, 0, SEEK_END) < 0) setstate(ios::badbit);
}

void fpbase::close() {
    if (fd_ < 0) {
        setstate(ios::failbit);
        return;
    }
    if (::close(fd_) != 0) setstate(ios::badbit);
    fd_ = -1;
}

streampos pstream::tell() {
    if (fd_ < 0) return -1;
    const off_t pos = ::lseek(fd_, 0, SEEK_CUR);
    return pos < 0 ? -1 : static_cast<streampos>(pos);
}

void pstream::seek(streamoff offset, ios::seekdir dir) {
    if (fd_ < 0 || fail()) {
        setstate(ios::failbit);
        return;
    }
    const int whence = dir == ios::cur ? SEEK_CUR : dir == ios::end ? SEEK_END : SEEK_SET;
    if (::lseek(fd_, offset, whence) < 0) setstate(ios::failbit);
    else state_ &= ~ios::eofbit;
}

void pstream::read(void* data, std::size_t size) {
    if (fd_ < 0 || fail()) {
        setstate(ios::failbit);
        return;
    }
    auto* p = static_cast<char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd_, p + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            setstate(ios::badbit);
            return;
        }
        if (n == 0) {
            setstate(ios::eofbit | ios::failbit);
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

void pstream::write(const void* data, std::size_t size) {
    if (fd_ < 0 || fail()) {
        setstate(ios::failbit);
        return;
    }
    const auto* p = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd_, p + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            setstate(ios::badbit);
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

uint8_t ipstream::readByte() {
    uint8_t value = 0;
    read(&value, 1);
    return value;
}

uint16_t ipstream::readWord() {
    uint8_t bytes[2] = {0, 0};
    read(bytes, 2);
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

void opstream::writeWord(uint16_t value) {
    const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    write(bytes, 2);
}
