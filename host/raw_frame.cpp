/*
 * Turns a rendered frame into binary PPM bytes in memory and writes them out in one go; the name
 * test lets a caller pick this format by suffix.
 */
#include "host/raw_frame.h"

#include <cctype>
#include <fstream>

namespace host {

std::vector<uint8_t> encodePpm(const machine::Frame& frame) {
    const std::string header =
        "P6\n" + std::to_string(frame.width) + " " + std::to_string(frame.height) + "\n255\n";
    std::vector<uint8_t> bytes(header.begin(), header.end());
    bytes.reserve(header.size() + frame.pixels.size() * 3);
    for (const uint32_t pixel : frame.pixels) {
        // Red sits in bits 16-23, green in 8-15, blue in the low byte: 0x00AA5500 becomes AA 55
        // 00.
        bytes.push_back(uint8_t(pixel >> 16));
        bytes.push_back(uint8_t(pixel >> 8));
        bytes.push_back(uint8_t(pixel));
    }
    return bytes;
}

bool writePpm(const std::string& path, const machine::Frame& frame, std::string* error) {
    const std::vector<uint8_t> bytes = encodePpm(frame);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes the buffer, so late write errors reach the test below, as a failed open
    // does.
    out.close();
    if (out) return true;
    *error = "cannot write " + path;
    return false;
}

bool isPpmName(std::string_view path) {
    constexpr std::string_view kSuffix = ".ppm";
    if (path.size() < kSuffix.size()) return false;
    const std::string_view end = path.substr(path.size() - kSuffix.size());
    for (size_t i = 0; i < kSuffix.size(); ++i) {
        // The cast keeps bytes above 0x7F from reaching tolower as negative values, which is
        // undefined.
        if (std::tolower(static_cast<unsigned char>(end[i])) != kSuffix[i]) return false;
    }
    return true;
}

}  // namespace host
