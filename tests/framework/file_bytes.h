// A file's bytes read and written whole, for the stream tests.
#pragma once
#include <fstream>
#include <iterator>
#include <string>

namespace tvtest {

inline std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void putBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace tvtest
