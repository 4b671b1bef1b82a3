// The font table: the ten stroked fonts, fonts installed by file name and
// fonts registered from memory.  The table lasts for the whole program
// (classic programs register their fonts before initgraph); what
// settextstyle loaded from it is dropped at every initgraph.
//
// installuserfont gives the next free number (11 to 19: 20 fonts in all
// with the default font) or grError when the table is full; a name already
// in the table gives its number again.  A file is looked for in the
// initgraph directory first, then as given.  registerbgifont takes the font
// to the number whose name (the four letters in the image, or the first
// four of an installed file's name) matches, else to the next free number.
#include <array>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "bgi/font_table.h"
#include "bgi/graphics.h"
#include "bgi/kernel_state.h"
#include "machine/data_folder.h"

namespace bgi {

namespace {

struct FontEntry {
    std::string name;  // upper case, without directory and extension
    std::string file;  // empty: NAME.CHR in the initgraph directory
    std::vector<uint8_t> registered;  // a checked copy of the image; empty: none
};

constexpr int kFirstUserFont = BOLD_FONT + 1;
// The version of the kernel a font may ask for at most.
constexpr int kKernelMajorVersion = 3;
constexpr size_t kDescriptionLimit = 256;

std::array<FontEntry, kMaxFonts>& table() {
    static std::array<FontEntry, kMaxFonts> entries = [] {
        std::array<FontEntry, kMaxFonts> e;
        const char* names[] = {"", "TRIP", "LITT", "SANS", "GOTH", "SCRI", "SIMP", "TSCR", "LCOM", "EURO", "BOLD"};
        for (int i = 0; i < kFirstUserFont; ++i) e[i].name = names[i];
        return e;
    }();
    return entries;
}

std::string baseName(const char* path) {
    std::string s = path;
    const size_t slash = s.find_last_of("/\\:");
    if (slash != std::string::npos) s.erase(0, slash + 1);
    const size_t dot = s.find('.');
    if (dot != std::string::npos) s.erase(dot);
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

int findName(const std::string& name, size_t letters) {
    for (int i = 1; i < kMaxFonts; ++i) {
        const std::string& n = table()[i].name;
        if (!n.empty() && n.substr(0, letters) == name.substr(0, letters)) return i;
    }
    return -1;
}

int freeNumber() {
    for (int i = kFirstUserFont; i < kMaxFonts; ++i)
        if (table()[i].name.empty() && table()[i].registered.empty()) return i;
    return -1;
}

// Whether a name is there at all; never opened here (a FIFO would block).
bool present(const std::string& path) {
    struct stat entry {};
    return ::lstat(path.c_str(), &entry) == 0;
}

std::string directoryPath(const std::string& file) {
    std::string dir = kernel().fontDirectory;
    if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') dir += '/';
    return dir + file;
}

// Size of a .CHR image from its own header (header size + data size), or 0
// when the header is not there.  An image in memory comes with no length,
// so only the signature and the header up to its two sizes are read before
// the whole is handed to the parser, which checks everything within it.
size_t imageSize(const uint8_t* p, int* version) {
    if (p[0] != 'P' || p[1] != 'K' || p[2] != 0x08 || p[3] != 0x08) return 0;
    size_t fields = 0;
    for (size_t i = 4; i < kDescriptionLimit; ++i)
        if (p[i] == 0x1A) {
            fields = i + 1;
            break;
        }
    if (fields == 0) return 0;
    const size_t header = p[fields] | p[fields + 1] << 8;
    const size_t data = p[fields + 6] | p[fields + 7] << 8;
    *version = p[fields + 10];  // the minimum kernel version's major number
    return header + data;
}

}  // namespace

bool fontNumberKnown(int font) {
    if (font < 0 || font >= kMaxFonts) return false;
    return font < kFirstUserFont || !table()[font].name.empty() || !table()[font].registered.empty();
}

std::unique_ptr<StrokedFont> loadFont(int font, int* error) {
    const FontEntry& e = table()[font];
    if (!e.registered.empty()) {
        auto parsed = parseStrokedFont(e.registered.data(), e.registered.size());
        *error = parsed ? grOk : grInvalidFont;
        return parsed;
    }
    // A font missing from the BGI folder is looked for by its own name: in
    // the current folder, then in the data folder.  One that is there, even
    // unreadable or a broken link, is the one used (not opened here: a FIFO
    // would block).
    if (e.file.empty()) {
        const std::string inDirectory = directoryPath(e.name + ".CHR");
        return loadStrokedFont(present(inDirectory) ? inDirectory : machine::findDataFile(e.name + ".CHR"), error);
    }
    const std::string inDirectory = directoryPath(e.file);
    return loadStrokedFont(machine::findDataFile(present(inDirectory) ? inDirectory : e.file), error);
}

}  // namespace bgi

using namespace bgi;

int installuserfont(const char* name) {
    if (name == nullptr || *name == '\0') {
        setResult(grError);
        return grError;
    }
    const std::string base = baseName(name);
    if (const int known = findName(base, std::string::npos); known >= 0) return known;
    const int font = freeNumber();
    if (font < 0) {
        setResult(grError);
        return grError;
    }
    table()[font].name = base;
    table()[font].file = name;
    return font;
}

int registerbgifont(const void* font) {
    if (font == nullptr) {
        setResult(grInvalidFont);
        return grInvalidFont;
    }
    const auto* image = static_cast<const uint8_t*>(font);
    int version = 0;
    const size_t size = imageSize(image, &version);
    const std::unique_ptr<StrokedFont> parsed = size != 0 ? parseStrokedFont(image, size) : nullptr;
    if (!parsed) {
        setResult(grInvalidFont);
        return grInvalidFont;
    }
    if (version > kKernelMajorVersion) {
        setResult(grInvalidVersion);
        return grInvalidVersion;
    }
    int number = findName(parsed->name, 4);
    if (number < 0) number = freeNumber();
    if (number < 0) {
        setResult(grError);
        return grError;
    }
    FontEntry& e = table()[number];
    if (e.name.empty()) e.name = parsed->name;
    e.registered.assign(image, image + size);
    // A font already loaded from its file gives way to the registered one
    // at once, so text in it never falls back to the default font.
    if (kernel().fonts[number]) kernel().fonts[number] = parseStrokedFont(e.registered.data(), e.registered.size());
    return number;
}

int registerfarbgifont(const void* font) { return registerbgifont(font); }
