/*
 * Encodes a frame as PNG in memory, then writes the bytes to a file in one go. libpng reports
 * errors by a callback that jumps back into the encoder, which turns them into exceptions;
 * writePng catches those and returns an error text, so encoding failures leave an existing file
 * alone.
 */
#include "host/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace host {
namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) {}

// Keeps libpng's message and jumps back to encodePng.
void keepMessage(png_structp png, png_const_charp message) {
    auto* text = static_cast<std::string*>(png_get_error_ptr(png));
    *text = message;
    // libpng does not allow its error callback to return, so control has to leave by the jump.
    png_longjmp(png, 1);
}

}  // namespace

std::vector<uint8_t> encodePng(const machine::Frame& frame) {
    // These objects are made before setjmp, so the throw after a jump still destroys them.
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> row(size_t(frame.width) * 3);
    std::string message;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, keepMessage, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        // Either creation may have failed; libpng accepts a pointer to a null struct here.
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("out of memory for the PNG encoder");
    }
    // Nothing with a destructor lives between here and libpng's longjmp.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("PNG encoder: " + message);
    }
    png_set_write_fn(png, &bytes, appendBytes, flushNothing);
    png_set_IHDR(png, info, png_uint_32(frame.width), png_uint_32(frame.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < frame.height; ++y) {
        const uint32_t* pixel = &frame.pixels[size_t(y) * frame.width];
        for (int x = 0; x < frame.width; ++x) {
            // A pixel holds red in bits 16-23, green in 8-15 and blue in 0-7: 0xAA5500 becomes the
            // bytes AA 55 00.
            row[x * 3 + 0] = uint8_t(pixel[x] >> 16);
            row[x * 3 + 1] = uint8_t(pixel[x] >> 8);
            row[x * 3 + 2] = uint8_t(pixel[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

bool writePng(const std::string& path, const machine::Frame& frame, std::string* error) {
    std::vector<uint8_t> bytes;
    try {
        bytes = encodePng(frame);
    } catch (const std::exception& e) {
        *error = "cannot encode " + path + ": " + e.what();
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes the buffered bytes, so a late write failure still shows in the check below.
    if (out) out.close();
    if (!out) {
        *error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace host
