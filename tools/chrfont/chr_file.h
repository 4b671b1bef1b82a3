// Writing stroked-font files in the .CHR layout the kernel reads.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/chrfont/hershey.h"

namespace chrfont {

struct FontMetrics {
    std::string name;        // four letters
    int capitalTop = 25;     // origin to the top of the tallest glyphs
    int descender = -7;      // origin to the bottom of descenders
    int firstChar = 32;
};

// The file's bytes, or empty with `error` set when a coordinate does not
// fit the format's 7 bits or the file would outgrow its 16-bit offsets.
std::vector<uint8_t> makeChrFile(const std::vector<HersheyGlyph>& glyphs, const FontMetrics& metrics,
                                 const std::string& description, std::string& error);

}  // namespace chrfont
