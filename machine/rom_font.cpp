// The ROM fonts, loaded from romfont.bin (made by tools/romfont) at reset.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "machine/bios.h"
#include "machine/host_file.h"
#include "machine/rom_font_file.h"
#include "machine/video_state.h"

namespace machine {
namespace detail {
namespace {
// Static storage that is refilled in place, so pointers handed out by romFont stay valid across a
// reload, though the glyphs behind them change.
uint8_t fontData[romfont::kFileSize];
}  // namespace

void clearRomFonts() { std::memset(fontData, 0, sizeof fontData); }

// All or nothing: a failure leaves every glyph row zero, even if fonts were loaded before; `error`
// may be null.
bool loadRomFonts(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) {
        clearRomFonts();
        if (error)
            *error = "ROM font file " + path + " " + why +
                     "; it is Lumora's data (romfont.bin, made from the packages console-data and "
                     "console-setup-linux): set LUMORA_DATA to the folder holding it, or "
                     "LUMORA_ROMFONT to the file";
        return false;
    };
    // Through the host file reader: a FIFO or a device must not block start-up.
    std::vector<uint8_t> bytes;
    const FileRead result = readHostFile(path, sizeof fontData, false, bytes);
    if (result == FileRead::missing) {
        // Saved before the message is built, since the string work could overwrite errno.
        const int why = errno;
        return fail(std::string("cannot be opened (") + std::strerror(why) + ")");
    }
    // A short file can still read as ok, so the size is compared too: 256 * (8 + 14 + 16) = 9728
    // bytes exactly, which also keeps the copy below in bounds.
    if (result != FileRead::ok || bytes.size() != sizeof fontData)
        return fail(result == FileRead::ok || result == FileRead::tooLarge
                        ? "has the wrong size (expected " + std::to_string(sizeof fontData) + " bytes)"
                        : std::string(describe(result)));
    std::memcpy(fontData, bytes.data(), sizeof fontData);
    return true;
}

}  // namespace detail

// Height 14 gives offset 256 * 8 = 2048; a height without a font gives null, which callers must
// check.
const uint8_t* romFont(int height) {
    long offset = romfont::offsetOf(height);
    return offset < 0 ? nullptr : detail::fontData + offset;
}

}  // namespace machine
