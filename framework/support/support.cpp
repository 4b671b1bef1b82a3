// Small support types: strings, rectangles, objects, palettes.
#include <algorithm>
#include <cstring>

#include "framework/support/geometry.h"
#include "framework/support/object.h"
#include "framework/support/palette.h"
#include "framework/support/types.h"

// The caller owns the copy and frees it with delete[].
char* newStr(const char* s) {
    if (s == nullptr) return nullptr;
    char* copy = new char[std::strlen(s) + 1];
    std::strcpy(copy, s);
    return copy;
}

// Rectangles that do not meet give a before-and-after reversal that isEmpty reports: 0..5 with
// 8..10 becomes 8..5.
void TRect::intersect(const TRect& r) {
    a.x = std::max(a.x, r.a.x);
    a.y = std::max(a.y, r.a.y);
    b.x = std::min(b.x, r.b.x);
    b.y = std::min(b.y, r.b.y);
}

void TRect::Union(const TRect& r) {
    a.x = std::min(a.x, r.a.x);
    a.y = std::min(a.y, r.a.y);
    b.x = std::max(b.x, r.b.x);
    b.y = std::max(b.y, r.b.y);
}

void TObject::destroy(TObject* o) {
    if (o != nullptr) {
        // Runs while the object is still whole, so a derived shutDown is reached; from the base
        // destructor it would not be.
        o->shutDown();
        delete o;
    }
}

TPalette::TPalette(const char* d, ushort len) : data(new uchar[len + 1]) {
    data[0] = uchar(len);
    std::memcpy(data + 1, d, len);
}

// The length byte is copied along with the entries, hence the one more.
TPalette::TPalette(const TPalette& tp) : data(new uchar[tp.data[0] + 1]) {
    std::memcpy(data, tp.data, tp.data[0] + 1);
}

TPalette::~TPalette() { delete[] data; }

TPalette& TPalette::operator=(const TPalette& tp) {
    if (this != &tp) {
        // Allocated before the old data is freed, so a failed new leaves the palette as it was.
        uchar* copy = new uchar[tp.data[0] + 1];
        std::memcpy(copy, tp.data, tp.data[0] + 1);
        delete[] data;
        data = copy;
    }
    return *this;
}
