// DOS paths of classic calls through the machine's one mapping.
#include "bgi/classic/library/host_path.h"

#include <sys/stat.h>

#include <cerrno>

#include "machine/dos_path.h"

namespace classic {

std::optional<std::string> hostPath(const char* path) {
    if (path == nullptr) {
        errno = EFAULT;
        return std::nullopt;
    }
    auto host = machine::dosToHost(path);
    if (!host) errno = ENOENT;
    return host;
}

bool readOnlyFile(const std::string& hostPath) {
    struct stat st;
    return ::stat(hostPath.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) &&
           (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace classic
