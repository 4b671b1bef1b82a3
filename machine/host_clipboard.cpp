#include "machine/host_clipboard.h"

#include "machine/machine.h"
#include "machine/utf8.h"
#include "tools/romfont/cp437.h"

namespace machine {

std::string cp437FromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        char32_t c = 0;
        size_t n = 1;
        if (lead < 0x80) c = lead;
        else if ((lead & 0xE0) == 0xC0) { c = lead & 0x1F; n = 2; }
        else if ((lead & 0xF0) == 0xE0) { c = lead & 0x0F; n = 3; }
        else if ((lead & 0xF8) == 0xF0) { c = lead & 0x07; n = 4; }
        else { out += '?'; ++i; continue; }
        bool valid = i + n <= utf8.size();
        for (size_t k = 1; valid && k < n; ++k) {
            const unsigned char b = static_cast<unsigned char>(utf8[i + k]);
            if ((b & 0xC0) != 0x80) valid = false;
            else c = c << 6 | (b & 0x3F);
        }
        if (!valid) {
            out += '?';
            ++i;
            continue;
        }
        i += n;
        // Control characters stay themselves (tabs, line ends); the rest by
        // the glyph the code page shows for it.
        if (c < 0x20 || c == 0x7F) {
            out += char(c);
            continue;
        }
        char code = '?';
        for (int k = 0x20; k < 256; ++k) {
            if (romfont::kCp437[size_t(k)] == c) {
                code = char(k);
                break;
            }
        }
        out += code;
    }
    return out;
}

std::string utf8FromCp437(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size());
    for (char ch : cp437) {
        const unsigned char code = static_cast<unsigned char>(ch);
        const char32_t c = code < 0x20 || code == 0x7F ? char32_t(code) : romfont::kCp437[code];
        appendUtf8(out, c);
    }
    return out;
}

std::optional<std::string> hostClipboardText() {
    Host* h = host();
    if (h == nullptr) return std::nullopt;
    const std::optional<std::string> text = h->clipboardText();
    if (!text) return std::nullopt;
    return cp437FromUtf8(*text);
}

void setHostClipboardText(std::string_view cp437) {
    if (Host* h = host()) h->setClipboardText(utf8FromCp437(cp437));
}

}  // namespace machine
