// The era's file stream modes over the standard file buffer.
#define LUMORA_NO_CLASSIC_MAIN
#include "bgi/classic/fstream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "bgi/classic/library/host_path.h"

bool lumora_classic_open_file(std::filebuf& buffer, const char* name, int mode, int protection) {
    // An open buffer is refused and stays open on its file.
    if (buffer.is_open()) return false;
    const auto host = classic::hostPath(name);
    if (!host) return false;
    const bool in = (mode & ios::in) != 0;
    const bool app = (mode & ios::app) != 0;
    // app alone counts as writing.
    const bool out = (mode & ios::out) != 0 || app;
    const bool ate = (mode & ios::ate) != 0;
    const bool trunc = (mode & ios::trunc) != 0;
    if (!in && !out) return false;
    struct stat st;
    const bool exists = stat(host->c_str(), &st) == 0;
    if ((mode & ios::nocreate) != 0 && !exists) return false;
    if ((mode & ios::noreplace) != 0 && out && exists) return false;

    std::ios_base::openmode standard = (mode & ios::binary) != 0 ? std::ios_base::binary : std::ios_base::openmode{};
    // Opening with out alone would empty the file. Adding in to it avoids that, so out | ate is
    // passed on as in | out | ate.
    if (out && !app && !trunc && (in || ate)) {
        // Kept as it is: the standard library can do that only on a file
        // that exists, so one is made first.
        if (!exists) {
            // The only place where protection is used, less the umask. O_EXCL makes this fail if
            // the file has appeared since the check above.
            const int fd = ::open(host->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, protection & 07777);
            if (fd < 0) return false;
            ::close(fd);
        }
        standard |= std::ios_base::in | std::ios_base::out;
        if (ate) standard |= std::ios_base::ate;
    } else {
        if (in) standard |= std::ios_base::in;
        if (out) standard |= std::ios_base::out;
        if (app) standard |= std::ios_base::app;
        // trunc without writing is dropped, because the standard buffer refuses to open with in |
        // trunc.
        if (trunc && out) standard |= std::ios_base::trunc;
        if (ate) standard |= std::ios_base::ate;
    }
    return buffer.open(host->c_str(), standard) != nullptr;
}
