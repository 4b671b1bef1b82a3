// The about box tests' "images" files: blocks of one colour each, written
// into a scratch directory that the test makes its current one.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "display/image_block.h"

namespace abouttest {

struct SolidFrame {
    uint8_t bytesPerRow;
    uint16_t rows;
    uint8_t colour;
};

// A block of one colour (only its header when it would not fit), padded with `fill` to the file's frame spacing.
inline std::vector<uint8_t> solidBlock(const SolidFrame& f, uint8_t fill = 0) {
    std::vector<uint8_t> block(imageFileBlockSize, fill);
    block[0] = f.bytesPerRow;
    block[1] = uint8_t(f.rows & 0xFF);
    block[2] = uint8_t(f.rows >> 8);
    const size_t area = size_t(f.bytesPerRow) * f.rows;
    if (imageHeaderSize + 4 * area > imageFileBlockSize) return block;  // a bad header, nothing behind it
    for (int plane = 3; plane >= 0; --plane)
        std::fill_n(block.begin() + imageHeaderSize + (3 - plane) * area, area,
                    uint8_t((f.colour >> plane) & 1 ? 0xFF : 0x00));
    return block;
}

inline std::vector<uint8_t> imagesFile(const std::vector<SolidFrame>& frames, uint8_t fill = 0) {
    std::vector<uint8_t> bytes;
    for (const SolidFrame& f : frames) {
        const std::vector<uint8_t> b = solidBlock(f, fill);
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    return bytes;
}

inline void writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Four full-size frames, colours 2 to 5; the second only 40 x 40 pixels.
inline std::vector<SolidFrame> mixedFrames() { return {{10, 96, 2}, {5, 40, 3}, {10, 96, 4}, {10, 96, 5}}; }

// A fresh current directory for the test, left and removed afterwards.  It
// is the data folder too, so a file the test did not write is missing.
class ScratchDirectory {
public:
    ScratchDirectory() {
        old_ = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "lumora-about-XXXXXX").string();
        const char* made = ::mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr);
        path_ = pattern;
        std::filesystem::current_path(path_);
        if (const char* data = std::getenv("LUMORA_DATA")) oldData_ = data;
        ::setenv("LUMORA_DATA", path_.c_str(), 1);
        ::setenv("LUMORA_ROMFONT", LUMORA_DATA_DIR "/romfont.bin", 0);
    }
    ~ScratchDirectory() {
        if (oldData_) ::setenv("LUMORA_DATA", oldData_->c_str(), 1);
        else ::unsetenv("LUMORA_DATA");
        std::filesystem::current_path(old_);
        std::error_code ignored;
        std::filesystem::permissions(path_ / "images", std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }

    // Where the test was started, for what it leaves behind.
    const std::filesystem::path& original() const { return old_; }

private:
    std::filesystem::path old_, path_;
    std::optional<std::string> oldData_;
};

}  // namespace abouttest
