// Frames as binary PPM (P6): the header "P6\n<width> <height>\n255\n", then
// the RGB bytes row by row.  Needs no library, so the browser build writes
// the very bytes the native runner does, and frames compare byte for byte.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "machine/vga.h"

namespace host {

std::vector<uint8_t> encodePpm(const machine::Frame& frame);

// False with `error` set when the file cannot be written.
bool writePpm(const std::string& path, const machine::Frame& frame, std::string* error);

// True for a file name ending in ".ppm" (any case): the runner's snap
// writes those as PPM, everything else as PNG.
bool isPpmName(std::string_view path);

}  // namespace host
