// The ROM fonts, loaded from romfont.bin (made by tools/romfont) at reset.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "machine/bios.h"
#include "machine/rom_font_file.h"
#include "machine/video_state.h"

namespace machine {
namespace detail {
namespace {
// The three fonts back to back, 256 * (8 + 14 + 16) = 9728 bytes; romFont returns pointers into
// it, so a reload changes what they show.
uint8_t fontData[romfont::kFileSize];
}  // namespace

void clearRomFonts() { std::memset(fontData, 0, sizeof fontData); }

bool loadRomFonts(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) {
        // Drops whatever a partial read or an earlier load left in the buffer.
        clearRomFonts();
        if (error)
            *error = "ROM font file " + path + " " + why +
                     "; it is made by the build (tools/romfont, from the packages console-data and "
                     "console-setup-linux): run the build, or set LUMORA_ROMFONT to the file";
        return false;
    };
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return fail(std::string("cannot be opened (") + std::strerror(errno) + ")");
    size_t n = std::fread(fontData, 1, sizeof fontData, f);
    // Trying one byte past the expected size exposes a longer file, which fread alone would
    // accept.
    bool longer = std::fgetc(f) != EOF;
    // Saved before fclose, which may change errno.
    const int readError = std::ferror(f) ? errno : 0;  // a folder opens, then fails to read
    std::fclose(f);
    // Tested before the size, because a failed read can also come up short.
    if (readError) return fail(std::string("cannot be read (") + std::strerror(readError) + ")");
    if (n != sizeof fontData || longer)
        return fail("has the wrong size (expected " + std::to_string(sizeof fontData) + " bytes)");
    return true;
}

}  // namespace detail

const uint8_t* romFont(int height) {
    long offset = romfont::offsetOf(height);
    // Height 14 starts at 256 * 8 = 2048.
    return offset < 0 ? nullptr : detail::fontData + offset;
}

}  // namespace machine
