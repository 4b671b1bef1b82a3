// Makes a stroked-font file from a Hershey font.
//
//   chrfont INPUT.jhf NAME DESCENDER OUTPUT.CHR
//
// Hershey coordinates become font units as y = 9 - y (the baseline at 0,
// y upward) and x = x - left bound; the advance is the glyph's width
// between its bounds.  The capital top is 25 units for every font and the
// descender DESCENDER (-7, or -12 for the script fonts' long tails).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tools/chrfont/chr_file.h"
#include "tools/chrfont/hershey.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: chrfont INPUT.jhf NAME DESCENDER OUTPUT.CHR\n");
        return 2;
    }
    const std::string input = argv[1], output = argv[4];
    chrfont::FontMetrics metrics;
    metrics.name = argv[2];
    metrics.descender = std::atoi(argv[3]);

    std::vector<chrfont::HersheyGlyph> glyphs;
    std::string error;
    if (!chrfont::loadHershey(input, glyphs, error)) {
        std::fprintf(stderr, "chrfont: %s\n", error.c_str());
        return 1;
    }
    const std::string source = input.substr(input.find_last_of('/') + 1);
    const std::string description =
        "Stroked font " + metrics.name + ", from the public-domain Hershey font " + source + "\r\n";
    const std::vector<uint8_t> bytes = chrfont::makeChrFile(glyphs, metrics, description, error);
    if (bytes.empty()) {
        std::fprintf(stderr, "chrfont: %s: %s\n", input.c_str(), error.c_str());
        return 1;
    }
    std::ofstream out(output, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "chrfont: %s: cannot be written\n", output.c_str());
        return 1;
    }
    return 0;
}
