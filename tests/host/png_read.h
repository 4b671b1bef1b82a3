// Reads PNG files back for checks: every pixel as 0x00RRGGBB.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace host_test {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

// False with `error` set when the file is missing or not a PNG.
bool readPng(const std::string& path, Image* image, std::string* error);

}  // namespace host_test
