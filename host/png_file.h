// Frames as PNG files: 8-bit RGB, no time stamp or other varying chunk, so
// the same frame always gives the same bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "machine/vga.h"

namespace host {

std::vector<uint8_t> encodePng(const machine::Frame& frame);

// False with `error` set when the file cannot be written.
bool writePng(const std::string& path, const machine::Frame& frame, std::string* error);

}  // namespace host
