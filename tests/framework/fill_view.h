// A view that fills itself with one cell value: the line writer's tests
// tell the views apart by it.
#pragma once
#include "framework/tv.h"

namespace tvtest {

class Fill : public TView {
public:
    Fill(const TRect& r, ushort c) : TView(r), value(c) {}
    void draw() override {
        TDrawBuffer b;
        b.moveChar(0, char(value & 0xFF), uchar(value >> 8), size.x);
        writeLine(0, 0, size.x, size.y, b);
    }
    ushort value;
};

}  // namespace tvtest
