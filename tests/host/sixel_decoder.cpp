/*
 * Turns one sixel sequence back into pixels. After the introducer and the terminator are found, a
 * single index walks the data between them, while the current colour, column and band carry over
 * from one command to the next. The raster attributes must come before the drawing, as they size
 * the picture and pixels outside it are dropped.
 */
#include "tests/host/sixel_decoder.h"

#include <cctype>
#include <map>

namespace host_test {
namespace {

// Leaves the index on the first non-digit and gives 0 when there is no digit; callers step over
// the separators.
int number(const std::string& s, size_t* i) {
    int n = 0;
    while (*i < s.size() && std::isdigit(uint8_t(s[*i]))) n = n * 10 + (s[(*i)++] - '0');
    return n;
}

}  // namespace

bool decodeSixel(const std::string& bytes, size_t from, SixelImage* image, size_t* end) {
    size_t i = bytes.find("\x1bP", from);
    if (i == std::string::npos) return false;
    i += 2;
    while (i < bytes.size() && bytes[i] != 'q') ++i;
    const size_t stop = bytes.find("\x1b\\", i);
    if (i >= bytes.size() || stop == std::string::npos) return false;
    ++i;
    std::map<int, uint32_t> palette;
    int colour = 0, x = 0, band = 0;
    *image = SixelImage{};
    while (i < stop) {
        const char c = bytes[i];
        if (c == '"') {
            ++i;
            number(bytes, &i);
            ++i;
            number(bytes, &i);
            ++i;
            image->width = number(bytes, &i);
            ++i;
            image->height = number(bytes, &i);
            // The fill differs from black, 0, so undrawn pixels can be told apart.
            image->pixels.assign(size_t(image->width) * size_t(image->height), 0xFF000000u);
        } else if (c == '#') {
            ++i;
            colour = number(bytes, &i);
            // `#5` only selects a colour; `#5;2;...` defines it as well.
            if (i < stop && bytes[i] == ';') {
                ++i;
                number(bytes, &i);  // 2: RGB
                auto component = [&] {
                    ++i;
                    // Rounded: 50 percent gives 12800 / 100 = 128.
                    return uint32_t((number(bytes, &i) * 255 + 50) / 100);
                };
                // Separate declarators run left to right, so each call reads the next number.
                const uint32_t r = component(), g = component(), b = component();
                palette[colour] = r << 16 | g << 8 | b;
            }
        } else if (c == '$') {
            // Back to the left edge of the same band, to lay another colour over it.
            x = 0;
            ++i;
        } else if (c == '-') {
            x = 0;
            band += 6;
            ++i;
        } else if (c == '!' || (c >= 63 && c <= 126)) {
            int count = 1;
            if (c == '!') {
                ++i;
                count = number(bytes, &i);
            }
            // `?` is 0 and `~` is 63, all six rows; bit 0 is the top one.
            const int bits = bytes[i] - 63;
            ++i;
            for (int k = 0; k < count; ++k, ++x) {
                for (int b = 0; b < 6; ++b) {
                    const int y = band + b;
                    if ((bits >> b & 1) && x < image->width && y < image->height)
                        image->pixels[size_t(y) * size_t(image->width) + size_t(x)] = palette[colour];
                }
            }
        } else {
            ++i;
        }
    }
    if (end) *end = stop + 2;
    // Without a width the result is false, though `end` has been set.
    return image->width > 0;
}

}  // namespace host_test
