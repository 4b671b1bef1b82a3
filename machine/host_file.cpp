#include "machine/host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

namespace machine {

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

FileRead readHostFile(const std::string& path, size_t limit, bool prefix, std::vector<uint8_t>& bytes) {
    bytes.clear();
    // Non-blocking, so opening a FIFO without a writer returns at once; the
    // type check below then refuses it.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) return FileRead::missing;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return FileRead::failed;
    if (!S_ISREG(st.st_mode)) return FileRead::notRegular;
    if (!prefix && static_cast<uint64_t>(st.st_size) > limit) return FileRead::tooLarge;

    // The size is a hint only (it can change while we read); the limit is
    // what bounds the buffer.  One byte past it tells a longer file.
    const size_t want = limit + (prefix ? 0 : 1);
    size_t expected = st.st_size > 0 ? static_cast<size_t>(st.st_size) : 4096;
    try {
        bytes.resize(expected < want ? expected : want);
        size_t got = 0;
        for (;;) {
            if (got == bytes.size()) {
                if (got == want) break;
                const size_t grown = bytes.size() * 2;
                bytes.resize(grown < want ? grown : want);
            }
            const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
            if (n < 0) {
                if (errno == EINTR) continue;
                bytes.clear();
                return FileRead::failed;
            }
            if (n == 0) break;
            got += static_cast<size_t>(n);
        }
        bytes.resize(got);
    } catch (const std::bad_alloc&) {
        bytes.clear();
        return FileRead::failed;
    }
    if (bytes.size() > limit) {
        bytes.clear();
        return FileRead::tooLarge;
    }
    return FileRead::ok;
}

const char* describe(FileRead result) {
    switch (result) {
    case FileRead::ok: return "read";
    case FileRead::missing: return "cannot be opened";
    case FileRead::notRegular: return "is not a regular file";
    case FileRead::tooLarge: return "is too large";
    case FileRead::failed: return "cannot be read";
    }
    return "cannot be read";
}

}  // namespace machine
