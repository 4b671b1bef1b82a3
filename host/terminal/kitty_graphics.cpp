#include "host/terminal/kitty_graphics.h"

#include <algorithm>

namespace host::terminal {

void appendBase64(std::string& out, const uint8_t* data, size_t size) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const uint32_t v = uint32_t(data[i]) << 16 | uint32_t(data[i + 1]) << 8 | data[i + 2];
        out += kDigits[v >> 18 & 63];
        out += kDigits[v >> 12 & 63];
        out += kDigits[v >> 6 & 63];
        out += kDigits[v & 63];
    }
    if (i < size) {
        const uint32_t v = uint32_t(data[i]) << 16 | (i + 1 < size ? uint32_t(data[i + 1]) << 8 : 0);
        out += kDigits[v >> 18 & 63];
        out += kDigits[v >> 12 & 63];
        out += i + 1 < size ? kDigits[v >> 6 & 63] : '=';
        out += '=';
    }
}

void appendKittyImage(std::string& out, const std::vector<uint8_t>& png, int columns, int rows) {
    std::string data;
    appendBase64(data, png.data(), png.size());
    // Chunks of at most 4096 bytes of base64, as the protocol asks.
    constexpr size_t kChunk = 4096;
    for (size_t at = 0; at < data.size() || at == 0; at += kChunk) {
        const bool last = at + kChunk >= data.size();
        out += "\x1b_G";
        if (at == 0) {
            // Transmit and show, PNG, image and placement 1 (a new one
            // replaces it in place), no answers, the cursor left alone.
            out += "a=T,f=100,i=1,p=1,q=2,C=1,c=" + std::to_string(columns) + ",r=" + std::to_string(rows) + ",";
        }
        out += last ? "m=0;" : "m=1;";
        out.append(data, at, std::min(kChunk, data.size() - std::min(at, data.size())));
        out += "\x1b\\";
        if (last) break;
    }
}

}  // namespace host::terminal
