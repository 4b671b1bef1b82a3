// One line of cells being composed before a writeLine/writeBuf.
#pragma once
#include "framework/support/types.h"

const int maxViewWidth = 132;

class TDrawBuffer {
public:
    // Copies `count` characters of `source`; attr 0 keeps each cell's attribute.
    void moveBuf(ushort indent, const void* source, ushort attr, ushort count);
    // `count` cells of c; c 0 keeps the characters, attr 0 the attributes.
    void moveChar(ushort indent, char c, ushort attr, ushort count);
    // A tilde string: low byte of attrs normal, high byte between '~'s.
    void moveCStr(ushort indent, const char* str, ushort attrs);
    // A plain string; attr 0 keeps the attributes.
    void moveStr(ushort indent, const char* str, ushort attr);
    void putAttribute(ushort indent, ushort attr);
    void putChar(ushort indent, ushort c);

    ushort data[maxViewWidth] = {};
};

// Length of a tilde string without its '~' markers.
int cstrlen(const char* s);
