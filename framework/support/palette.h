// A palette: data[0] is the length, data[1..] map colour indexes.
#pragma once
#include "framework/support/types.h"

class TPalette {
public:
    TPalette(const char* d, ushort len);
    TPalette(const TPalette& tp);
    ~TPalette();
    TPalette& operator=(const TPalette& tp);
    uchar& operator[](int index) const { return data[index]; }

    uchar* data;
};
