// Reading a file of the host for the layers above: regular files only, and
// never more than the caller's format can hold, so a FIFO cannot block, a
// device cannot grow memory and a directory cannot throw.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace machine {

enum class FileRead {
    ok,
    missing,     // cannot be opened
    notRegular,  // a directory, FIFO, device or socket
    tooLarge,    // more than the limit (only without `prefix`)
    failed,      // a read error
};

// Reads `path` into `bytes`.  With `prefix`, a longer file gives its first
// `limit` bytes; without, it gives tooLarge and `bytes` is left empty.
FileRead readHostFile(const std::string& path, size_t limit, bool prefix, std::vector<uint8_t>& bytes);

// "no such file or it cannot be opened", "not a regular file", ...
const char* describe(FileRead result);

}  // namespace machine
