// DOS paths of classic calls through the machine's one mapping.
#include "bgi/classic/library/host_path.h"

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

}  // namespace classic
