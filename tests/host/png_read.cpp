/*
 * Decodes a PNG with libpng's simplified API and packs its bytes into 0x00RRGGBB pixels, passing
 * on libpng's message on failure.
 */
#include "tests/host/png_read.h"

#include <png.h>

#include <cstring>

namespace host_test {

bool readPng(const std::string& path, Image* image, std::string* error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        *error = path + ": " + png.message;
        return false;
    }
    // Must be set between the two calls: the buffer size and the conversion to three bytes per
    // pixel both follow from it.
    png.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) {
        *error = path + ": " + png.message;
        png_image_free(&png);
        return false;
    }
    image->width = int(png.width);
    image->height = int(png.height);
    image->pixels.resize(size_t(png.width) * png.height);
    for (size_t i = 0; i < image->pixels.size(); ++i) {
        image->pixels[i] = uint32_t(rgb[i * 3]) << 16 | uint32_t(rgb[i * 3 + 1]) << 8 | rgb[i * 3 + 2];
    }
    return true;
}

}  // namespace host_test
