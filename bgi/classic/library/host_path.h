// The host path of a DOS path given to a classic call.
#pragma once
#include <optional>
#include <string>

namespace classic {

// nullopt with errno set (EFAULT for a null path, ENOENT for another
// drive), as the calls report it.
std::optional<std::string> hostPath(const char* path);

// Whether the host file is read-only as DOS has it: a file (not a folder)
// without any write permission, for every user, the superuser too.
bool readOnlyFile(const std::string& hostPath);

}  // namespace classic
