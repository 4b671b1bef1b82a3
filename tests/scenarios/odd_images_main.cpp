// Lumora started in a folder whose "images" file this program writes first:
// frames of the size LUMORA_TEST_IMAGES names, so a scenario can show the
// about box with frames the build's own file never has.
//   wide: 99 bytes (792 pixels) by 10 rows, the most a frame slot holds
//   tall: 1 byte (8 pixels) by 990 rows
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "demo/program.h"
#include "display/image_block.h"
#include "host/host.h"

namespace {

// Four frames of one size, colours 14, 12, 10, 11, each in its 3963 bytes.
bool writeImages(int bytesPerRow, int rows) {
    std::vector<uint8_t> file;
    for (const uint8_t colour : {14, 12, 10, 11}) {
        std::vector<uint8_t> frame(imageFileBlockSize, 0);
        frame[0] = uint8_t(bytesPerRow);
        frame[1] = uint8_t(rows & 0xFF);
        frame[2] = uint8_t(rows >> 8);
        const size_t area = size_t(bytesPerRow) * rows;
        for (int plane = 3; plane >= 0; --plane)
            std::memset(frame.data() + imageHeaderSize + (3 - plane) * area, (colour >> plane) & 1 ? 0xFF : 0, area);
        file.insert(file.end(), frame.begin(), frame.end());
    }
    FILE* out = std::fopen("images", "wb");
    if (out == nullptr) return false;
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    return std::fclose(out) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
    const char* kind = std::getenv("LUMORA_TEST_IMAGES");
    const bool tall = kind != nullptr && std::strcmp(kind, "tall") == 0;
    if (!(tall ? writeImages(1, 990) : writeImages(99, 10))) {
        std::fputs("odd-images: cannot write the images file\n", stderr);
        return 1;
    }
    return host::run(argc, argv, lumoraMain);
}
