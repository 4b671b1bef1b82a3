#include "host/recording_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace host {

RecordingFile openRecording(const std::string& path) {
    RecordingFile r;
    struct stat before {};
    r.replaced = ::stat(path.c_str(), &before) == 0 && S_ISREG(before.st_mode) && before.st_size > 0;
    // O_NONBLOCK: a FIFO without a reader fails at once (ENXIO) rather than
    // waiting; one with a reader is refused below.  Not truncated before it
    // is known to be a regular file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
        r.why = errno == ENXIO ? "is not a regular file" : std::strerror(errno);
        r.replaced = false;
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        r.why = "is not a regular file";
        r.replaced = false;
        return r;
    }
    if (::ftruncate(fd, 0) != 0 || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        r.why = std::strerror(errno);
        ::close(fd);
        r.replaced = false;
        return r;
    }
    r.file = ::fdopen(fd, "w");
    if (!r.file) {
        r.why = std::strerror(errno);
        ::close(fd);
        r.replaced = false;
    }
    return r;
}

}  // namespace host
