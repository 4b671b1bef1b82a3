/*
 * Loads a PSF1 or PSF2 console font into glyph bitmaps and maps between glyphs and Unicode in both
 * directions. loadPsf reads the file into memory and hands it to parsePsf, which brings both
 * header forms to one set of 64-bit fields, checks them against the size, copies the glyphs and
 * then walks the Unicode table. That order matters: addMapping indexes a list that must already be
 * sized to the glyph count. A font without a Unicode table is refused.
 */
#include "tools/romfont/psf.h"

#include <zlib.h>

#include <span>

namespace romfont {
namespace {

// gzread reads plain files too, so compressed and uncompressed fonts load
// alike.  A console font is a few kilobytes; the limit stops a file that
// inflates without end.
enum class Read { ok, failed, tooLarge };
Read readWhole(const std::string& path, std::vector<uint8_t>& data) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file) return Read::failed;
    uint8_t buffer[16384];
    int n;
    Read result = Read::ok;
    while ((n = gzread(file, buffer, sizeof buffer)) > 0) {
        // Tested before appending, so the data does not grow past the limit. After the break n is
        // still positive, which keeps tooLarge from being replaced by failed below.
        if (data.size() + static_cast<size_t>(n) > kPsfFileLimit) {
            result = Read::tooLarge;
            break;
        }
        data.insert(data.end(), buffer, buffer + n);
    }
    if (n < 0) result = Read::failed;
    gzclose(file);
    return result;
}

// The top byte is widened first because shifting it as an int could reach the sign bit.
uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

void addMapping(PsfFont& font, char32_t unicode, int glyph) {
    // emplace keeps the first glyph that claims a code point, while unicodeOf records the claim
    // for each glyph in table order.
    font.glyphOf.emplace(unicode, glyph);
    font.unicodeOf[glyph].push_back(unicode);
}

// PSF1 table: per glyph, 16-bit code points up to FFFFh; FFFEh starts
// sequences, which a character generator cannot use.
bool parsePsf1Table(std::span<const uint8_t> d, size_t pos, int count, PsfFont& font) {
    for (int g = 0; g < count; ++g) {
        bool inSequence = false;
        for (;;) {
            if (pos + 2 > d.size()) return false;
            uint16_t u = d[pos] | d[pos + 1] << 8;
            pos += 2;
            if (u == 0xFFFF) break;
            if (u == 0xFFFE) inSequence = true;
            else if (!inSequence) addMapping(font, u, g);
        }
    }
    return true;
}

// PSF2 table: per glyph, UTF-8 code points up to FFh; FEh starts sequences.
bool parsePsf2Table(std::span<const uint8_t> d, size_t pos, int count, PsfFont& font) {
    for (int g = 0; g < count; ++g) {
        bool inSequence = false;
        for (;;) {
            if (pos >= d.size()) return false;
            uint8_t b = d[pos];
            if (b == 0xFF) {
                ++pos;
                break;
            }
            if (b == 0xFE) {
                inSequence = true;
                ++pos;
                continue;
            }
            int extra = b < 0x80 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
            // The lead byte's share of the code point: for E2 94 82, extra is 2 and the mask 0Fh
            // leaves 2; the loop then makes 94h and 2502h.
            char32_t u = extra == 0 ? b : b & (0x3F >> extra);
            // A character cut off by the end of the data fails before its continuation bytes are
            // read.
            if (pos + 1 + extra > d.size()) return false;
            for (int i = 1; i <= extra; ++i) u = u << 6 | (d[pos + i] & 0x3F);
            pos += 1 + extra;
            if (!inSequence) addMapping(font, u, g);
        }
    }
    return true;
}

}  // namespace

bool parsePsf(const uint8_t* d, size_t size, const std::string& name, PsfFont& font, std::string& error) {
    font = PsfFont{};
    const std::span<const uint8_t> bytes(d, size);
    // Header fields as the file has them, unsigned, checked before use.
    uint64_t count = 0, glyphStart = 0, glyphBytes = 0, width = 0, height = 0;
    bool psf2 = false, hasTable = false;
    if (size >= 4 && d[0] == 0x36 && d[1] == 0x04) {
        const uint8_t mode = d[2];
        count = (mode & 0x01) ? 512 : 256;
        hasTable = (mode & 0x06) != 0;
        width = 8;
        height = d[3];
        glyphStart = 4;
        glyphBytes = height;
    } else if (size >= 32 && le32(d) == 0x864AB572u) {
        psf2 = true;
        glyphStart = le32(d + 8);
        hasTable = (le32(d + 12) & 1) != 0;
        count = le32(d + 16);
        glyphBytes = le32(d + 20);
        height = le32(d + 24);
        width = le32(d + 28);
        if (glyphStart < 32) {
            error = name + ": PSF header size " + std::to_string(glyphStart) + " is less than 32";
            return false;
        }
    } else {
        error = name + " is not a PSF font";
        return false;
    }
    // Every glyph takes at least one byte, so the file's size bounds the
    // count; a glyph holds its rows, so it bounds width and height too.
    const uint64_t rowBytes = (width + 7) / 8;
    if (width == 0 || height == 0 || count == 0 || glyphBytes == 0) {
        error = name + ": PSF header with a zero width, height, glyph size or count";
        return false;
    }
    // Dividing avoids a product of two large header fields. The first test keeps the subtraction
    // from wrapping, and the zero check above keeps the divisor from being 0.
    if (glyphStart > size || count > (size - glyphStart) / glyphBytes) {
        error = name + ": the PSF header asks for more glyphs than the file holds";
        return false;
    }
    // For width 9, height 16 and 16-byte glyphs, a row takes 2 bytes, so only 8 rows fit and the
    // font is refused. rowBytes is at least 1 here because width is not 0.
    if (width > 8 * glyphBytes || height > glyphBytes / rowBytes) {
        error = name + ": PSF glyphs of " + std::to_string(width) + "x" + std::to_string(height) +
                " do not fit their " + std::to_string(glyphBytes) + " bytes";
        return false;
    }
    font.width = static_cast<int>(width);
    font.height = static_cast<int>(height);
    font.bytesPerRow = static_cast<int>(rowBytes);
    const size_t n = static_cast<size_t>(count);
    font.glyphs.reserve(n);
    for (size_t g = 0; g < n; ++g) {
        const uint8_t* p = d + glyphStart + glyphBytes * g;
        // Glyphs lie glyphBytes apart, but only the bytes of their rows are copied; padding after
        // the last row is left out.
        font.glyphs.emplace_back(p, p + height * rowBytes);
    }
    if (!hasTable) {
        error = name + " has no Unicode table";
        return false;
    }
    font.unicodeOf.resize(n);
    // The table follows the last glyph directly. The count check above keeps this position within
    // the data, at most at its end.
    const size_t tableStart = static_cast<size_t>(glyphStart + glyphBytes * count);
    const int glyphCount = static_cast<int>(n);
    const bool ok = psf2 ? parsePsf2Table(bytes, tableStart, glyphCount, font)
                         : parsePsf1Table(bytes, tableStart, glyphCount, font);
    if (!ok) {
        error = name + ": truncated Unicode table";
        return false;
    }
    return true;
}

bool loadPsf(const std::string& path, PsfFont& font, std::string& error) {
    std::vector<uint8_t> d;
    switch (readWhole(path, d)) {
        case Read::ok: break;
        case Read::failed: error = "cannot read " + path; return false;
        case Read::tooLarge:
            error = path + " is larger than " + std::to_string(kPsfFileLimit >> 20) + " MiB, no console font";
            return false;
    }
    return parsePsf(d.data(), d.size(), path, font, error);
}

}  // namespace romfont
