/*
 * Scales a frame to a given size and writes rows of the result as a sixel image. scalePicture
 * fills a Picture that the caller keeps, and appendSixel takes a range of its rows, so a small
 * change can be sent without the rest. appendSixel collects the colours of those rows, writes them
 * as the palette, then goes down in bands of six rows, drawing a band once for each colour in it.
 * Palette numbers hold for one call only.
 */
#include "host/terminal/sixel.h"

#include "host/terminal/screen_writer.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

namespace host::terminal {
namespace {

// Rounds each part to one of six multiples of 51: 100 gives 627 / 255 = 2, so 102. That leaves at
// most 216 colours, within the palette's 256.
uint32_t toCube(uint32_t rgb) {
    auto level = [](uint32_t v) { return (v * 5 + 127) / 255 * 51; };
    return level(rgb >> 16 & 0xFF) << 16 | level(rgb >> 8 & 0xFF) << 8 | level(rgb & 0xFF);
}

// `count` sixels `c`, as a repeat where that is shorter.
void appendRun(std::string& out, char c, int count) {
    // A repeat of 3 would take three bytes, as many as the sixels themselves; from 4 on it is
    // shorter.
    if (count > 3) {
        out += '!';
        appendNumber(out, count);
        out += c;
    } else {
        out.append(size_t(count), c);
    }
}

}  // namespace

void scalePicture(const uint32_t* source, int sourceWidth, int sourceHeight, Picture& to, int width, int height) {
    to.width = std::max(width, 0);
    to.height = std::max(height, 0);
    to.pixels.resize(size_t(to.width) * size_t(to.height));
    if (sourceWidth <= 0 || sourceHeight <= 0) return;
    // The source column for each x, worked out once for all rows: from 320 to 800 wide, x = 5
    // takes column 2.
    std::vector<int> column(size_t(to.width));
    for (int x = 0; x < to.width; ++x) column[size_t(x)] = std::min(x * sourceWidth / to.width, sourceWidth - 1);
    for (int y = 0; y < to.height; ++y) {
        const uint32_t* line = source + size_t(std::min(y * sourceHeight / to.height, sourceHeight - 1)) * size_t(sourceWidth);
        uint32_t* out = &to.pixels[size_t(y) * size_t(to.width)];
        for (int x = 0; x < to.width; ++x) out[x] = line[column[size_t(x)]] & 0xFFFFFF;
    }
}

void appendSixel(std::string& out, const Picture& picture, int firstRow, int endRow) {
    // A range outside the picture or back to front becomes empty, and nothing is appended.
    firstRow = std::clamp(firstRow, 0, picture.height);
    endRow = std::clamp(endRow, firstRow, picture.height);
    const int w = picture.width, h = endRow - firstRow;
    if (w <= 0 || h <= 0) return;
    // The colours, in the order they first appear.
    std::unordered_map<uint32_t, int> index;
    std::vector<uint32_t> palette;
    bool reduce = false;
    for (int y = firstRow; y < endRow && !reduce; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t c = picture.pixels[size_t(y) * size_t(w) + size_t(x)];
            if (index.count(c)) continue;
            // The 257th colour ends the exact palette. It is then built anew from reduced colours,
            // not mixed with the exact ones found so far.
            if (palette.size() == 256) {
                reduce = true;
                break;
            }
            index.emplace(c, int(palette.size()));
            palette.push_back(c);
        }
    }
    if (reduce) {
        index.clear();
        palette.clear();
        for (int y = firstRow; y < endRow; ++y) {
            for (int x = 0; x < w; ++x) {
                const uint32_t c = toCube(picture.pixels[size_t(y) * size_t(w) + size_t(x)]);
                if (index.emplace(c, int(palette.size())).second) palette.push_back(c);
            }
        }
    }
    // Must reduce just as the palette was reduced, or index.at() would throw for a colour it does
    // not have.
    auto colourOf = [&](int x, int y) {
        const uint32_t c = picture.pixels[size_t(y) * size_t(w) + size_t(x)];
        return index.at(reduce ? toCube(c) : c);
    };

    // Aspect 1:1, every pixel painted (no background fill), then the size.
    out += "\x1bP0;1;0q\"1;1;";
    appendNumber(out, w);
    out += ';';
    appendNumber(out, h);
    for (size_t i = 0; i < palette.size(); ++i) {
        // Colours in percent, as the format has them.
        out += '#';
        appendNumber(out, int(i));
        out += ";2;";
        // Rounded: 0xAA is 170, and 17127 / 255 gives 67.
        appendNumber(out, int(((palette[i] >> 16 & 0xFF) * 100 + 127) / 255));
        out += ';';
        appendNumber(out, int(((palette[i] >> 8 & 0xFF) * 100 + 127) / 255));
        out += ';';
        appendNumber(out, int(((palette[i] & 0xFF) * 100 + 127) / 255));
    }
    // The band's palette numbers, looked up once for each pixel and not again for every colour
    // drawn.
    std::vector<int> colours(static_cast<size_t>(w) * 6);
    std::vector<uint8_t> used(palette.size());
    std::vector<uint8_t> bits(static_cast<size_t>(w));
    for (int band = firstRow; band < endRow; band += 6) {
        // The last band may have fewer rows; the bits of the missing ones stay 0.
        const int rows = std::min(6, endRow - band);
        std::fill(used.begin(), used.end(), 0);
        for (int k = 0; k < rows; ++k)
            for (int x = 0; x < w; ++x) {
                const int c = colourOf(x, band + k);
                colours[size_t(k) * size_t(w) + size_t(x)] = c;
                used[size_t(c)] = 1;
            }
        bool first = true;
        for (size_t c = 0; c < palette.size(); ++c) {
            if (!used[c]) continue;
            std::fill(bits.begin(), bits.end(), 0);
            for (int k = 0; k < rows; ++k)
                for (int x = 0; x < w; ++x)
                    if (colours[size_t(k) * size_t(w) + size_t(x)] == int(c)) bits[size_t(x)] |= uint8_t(1 << k);
            int end = w;
            while (end > 0 && bits[size_t(end - 1)] == 0) --end;  // nothing to draw at the end
            if (!first) out += '$';  // back to the band's start for the next colour
            first = false;
            out += '#';
            appendNumber(out, int(c));
            for (int x = 0; x < end;) {
                int run = 1;
                while (x + run < end && bits[size_t(x + run)] == bits[size_t(x)]) ++run;
                // Bit 0 is the top row, and 63 is added to make a printable character: the first
                // and third rows set make 5, so 'D'.
                appendRun(out, char(63 + bits[size_t(x)]), run);
                x += run;
            }
        }
        // Moves on to the next band, so it is left out after the last.
        if (band + 6 < endRow) out += '-';
    }
    out += "\x1b\\";
}

}  // namespace host::terminal
