/*
 * Composes a line of 16-bit cells, with the character in the low byte and the attribute in the
 * high one. The move methods fill cells from an indent onwards and stop at maxViewWidth, so text
 * too long is cut off. The put methods change one half of a single cell and ignore an indent
 * beyond the line.
 */
#include "framework/support/draw_buffer.h"

namespace {

inline void setCell(ushort& cell, uchar ch, uchar attr) {
    if (ch != 0) cell = ushort((cell & 0xFF00) | ch);
    if (attr != 0) cell = ushort((cell & 0x00FF) | (attr << 8));
}

}  // namespace

void TDrawBuffer::moveBuf(ushort indent, const void* source, ushort attr, ushort count) {
    const auto* s = static_cast<const uchar*>(source);
    // Unlike moveChar, a 0 byte in the source is stored as a character.
    for (int i = 0; i < count && indent + i < maxViewWidth; ++i) {
        ushort& cell = data[indent + i];
        cell = ushort((cell & 0xFF00) | s[i]);
        if (attr != 0) cell = ushort((cell & 0x00FF) | ((attr & 0xFF) << 8));
    }
}

void TDrawBuffer::moveChar(ushort indent, char c, ushort attr, ushort count) {
    for (int i = 0; i < count && indent + i < maxViewWidth; ++i)
        setCell(data[indent + i], uchar(c), uchar(attr));
}

void TDrawBuffer::moveCStr(ushort indent, const char* str, ushort attrs) {
    if (str == nullptr) return;
    bool high = false;
    int x = indent;
    for (const char* p = str; *p != 0 && x < maxViewWidth; ++p) {
        if (*p == '~') {
            high = !high;
            continue;
        }
        // Both halves of the cell are replaced, so an attribute of 0 is stored here. In "~F~ile"
        // the F takes the high byte of attrs and "ile" the low one.
        uchar attr = high ? uchar(attrs >> 8) : uchar(attrs);
        data[x++] = ushort(uchar(*p) | (attr << 8));
    }
}

void TDrawBuffer::moveStr(ushort indent, const char* str, ushort attr) {
    if (str == nullptr) return;
    int x = indent;
    for (const char* p = str; *p != 0 && x < maxViewWidth; ++p, ++x) {
        ushort& cell = data[x];
        cell = ushort((cell & 0xFF00) | uchar(*p));
        if (attr != 0) cell = ushort((cell & 0x00FF) | ((attr & 0xFF) << 8));
    }
}

void TDrawBuffer::putAttribute(ushort indent, ushort attr) {
    if (indent < maxViewWidth) data[indent] = ushort((data[indent] & 0x00FF) | ((attr & 0xFF) << 8));
}

void TDrawBuffer::putChar(ushort indent, ushort c) {
    if (indent < maxViewWidth) data[indent] = ushort((data[indent] & 0xFF00) | (c & 0xFF));
}

// Gives the cells moveCStr needs: 4 for "~F~ile", 0 for null.
int cstrlen(const char* s) {
    int n = 0;
    if (s != nullptr)
        for (; *s != 0; ++s)
            if (*s != '~') ++n;
    return n;
}
