/*
 * Draws a text row by row into the view: each row takes as many whole words as fit, is centred if
 * asked, and leaves `p` where the next row starts. The text comes from getText, so a derived class
 * can supply its own.
 */
#include "framework/controls/static_text.h"

#include <cstring>

namespace {

const char cpStaticText[] = "\x06";

}  // namespace

TStaticText::TStaticText(const TRect& bounds, const char* aText) : TView(bounds), text(newStr(aText)) {}

TStaticText::~TStaticText() { delete[] text; }

TPalette& TStaticText::getPalette() const {
    static TPalette palette(cpStaticText, sizeof(cpStaticText) - 1);
    return palette;
}

void TStaticText::getText(char* s) {
    if (text == nullptr) {
        *s = '\0';
        return;
    }
    std::strncpy(s, text, 255);
    s[255] = '\0';
}

void TStaticText::draw() {
    const ushort color = getColor(1);
    char s[256];
    getText(s);
    const int len = static_cast<int>(std::strlen(s));
    const int width = size.x;
    int p = 0;
    bool center = false;
    TDrawBuffer b;
    for (int y = 0; y < size.y; ++y) {
        b.moveChar(0, ' ', color, width);
        if (p < len) {
            if (s[p] == 3) {
                center = true;
                ++p;
            }
            // Take whole words (with the blanks before them) while they
            // fit; `lastBreak` is where the last word that fitted ended.
            const int start = p;
            int lastBreak;
            do {
                lastBreak = p;
                while (p < len && s[p] == ' ') ++p;
                while (p < len && s[p] != ' ' && s[p] != '\n') ++p;
            } while (p < len && p < start + width && s[p] != '\n');
            // At width 10, "hello big world" runs to 15 and falls back to the break at 9. A first
            // word wider than the row has no earlier break and is cut at the width.
            if (p > start + width) p = lastBreak > start ? lastBreak : start + width;
            const int indent = center ? (width - (p - start)) / 2 : 0;
            b.moveBuf(indent, &s[start], color, p - start);
            while (p < len && s[p] == ' ') ++p;
            if (p < len && s[p] == '\n') {
                center = false;
                // One newline is consumed per row, so two in succession leave an empty row.
                ++p;
            }
        }
        writeLine(0, y, width, 1, b);
    }
}
