#include "tools/romfont/psf.h"

#include <zlib.h>

#include <cstring>

namespace romfont {
namespace {

// gzread reads plain files too, so compressed and uncompressed fonts load alike.
bool readWhole(const std::string& path, std::vector<uint8_t>& data) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file) return false;
    uint8_t buffer[16384];
    int n;
    while ((n = gzread(file, buffer, sizeof buffer)) > 0) data.insert(data.end(), buffer, buffer + n);
    bool ok = n == 0;
    gzclose(file);
    return ok;
}

uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

void addMapping(PsfFont& font, char32_t unicode, int glyph) {
    font.glyphOf.emplace(unicode, glyph);
    font.unicodeOf[glyph].push_back(unicode);
}

// PSF1 table: per glyph, 16-bit code points up to FFFFh; FFFEh starts
// sequences, which a character generator cannot use.
bool parsePsf1Table(const std::vector<uint8_t>& d, size_t pos, int count, PsfFont& font) {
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
bool parsePsf2Table(const std::vector<uint8_t>& d, size_t pos, int count, PsfFont& font) {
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
            char32_t u = extra == 0 ? b : b & (0x3F >> extra);
            if (pos + 1 + extra > d.size()) return false;
            for (int i = 1; i <= extra; ++i) u = u << 6 | (d[pos + i] & 0x3F);
            pos += 1 + extra;
            if (!inSequence) addMapping(font, u, g);
        }
    }
    return true;
}

}  // namespace

bool loadPsf(const std::string& path, PsfFont& font, std::string& error) {
    std::vector<uint8_t> d;
    if (!readWhole(path, d)) {
        error = "cannot read " + path;
        return false;
    }
    font = PsfFont{};
    int count = 0;
    size_t glyphStart = 0, glyphBytes = 0;
    bool psf2 = false, hasTable = false;
    if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
        uint8_t mode = d[2];
        count = (mode & 0x01) ? 512 : 256;
        hasTable = (mode & 0x06) != 0;
        font.width = 8;
        font.height = d[3];
        glyphStart = 4;
    } else if (d.size() >= 32 && le32(d.data()) == 0x864AB572u) {
        psf2 = true;
        glyphStart = le32(&d[8]);
        hasTable = (le32(&d[12]) & 1) != 0;
        count = static_cast<int>(le32(&d[16]));
        glyphBytes = le32(&d[20]);
        font.height = static_cast<int>(le32(&d[24]));
        font.width = static_cast<int>(le32(&d[28]));
    } else {
        error = path + " is not a PSF font";
        return false;
    }
    font.bytesPerRow = (font.width + 7) / 8;
    if (!psf2) glyphBytes = static_cast<size_t>(font.height) * font.bytesPerRow;
    if (font.height <= 0 || count <= 0 || glyphBytes < static_cast<size_t>(font.height) * font.bytesPerRow ||
        glyphStart + glyphBytes * count > d.size()) {
        error = path + ": truncated or inconsistent PSF header";
        return false;
    }
    for (int g = 0; g < count; ++g) {
        const uint8_t* p = &d[glyphStart + glyphBytes * g];
        font.glyphs.emplace_back(p, p + static_cast<size_t>(font.height) * font.bytesPerRow);
    }
    if (!hasTable) {
        error = path + " has no Unicode table";
        return false;
    }
    font.unicodeOf.resize(count);
    size_t tableStart = glyphStart + glyphBytes * count;
    bool ok = psf2 ? parsePsf2Table(d, tableStart, count, font) : parsePsf1Table(d, tableStart, count, font);
    if (!ok) {
        error = path + ": truncated Unicode table";
        return false;
    }
    return true;
}

}  // namespace romfont
