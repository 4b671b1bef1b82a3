// The browser build has no libpng (emscripten's would be downloaded at
// build time): its runner writes pictures as PPM only.
#include "host/png_file.h"

namespace host {

bool writePng(const std::string& path, const machine::Frame&, std::string* error) {
    *error = "cannot write " + path + ": the browser build writes pictures as .ppm only";
    return false;
}

}  // namespace host
