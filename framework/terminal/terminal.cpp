/*
 * Shows text written through a standard stream in a scrolling view. Characters arrive in overflow
 * or xsputn and go to do_sputn, which stores them in a ring buffer, dropping the oldest lines to
 * make room. It then updates the limit, scroll position and cursor and redraws. The text runs from
 * queBack up to but not including queFront, and indexes into it must be stepped with bufInc and
 * bufDec to wrap.
 */
#include "framework/terminal/terminal.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/draw_buffer.h"
#include "framework/group.h"

TTextDevice::TTextDevice(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, ushort)
    : TScroller(bounds, aHScrollBar, aVScrollBar) {}

int TTextDevice::overflow(int c) {
    if (c != EOF) {
        const char ch = char(c);
        do_sputn(&ch, 1);
    }
    // Any value but EOF tells the stream that the character was taken.
    return 1;
}

std::streamsize TTextDevice::xsputn(const char* s, std::streamsize count) {
    std::streamsize done = 0;
    // In pieces a 16-bit count can carry.
    while (done < count) {
        // A write of 40000 characters goes as 16384, 16384 and 7232.
        const int piece = int(std::min<std::streamsize>(count - done, 0x4000));
        do_sputn(s + done, piece);
        done += piece;
    }
    return count;
}

TTerminal::TTerminal(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, ushort aBufSize)
    : TTextDevice(bounds, aHScrollBar, aVScrollBar), bufSize(std::max<ushort>(aBufSize, 2)) {
    growMode = gfGrowHiX | gfGrowHiY;
    buffer = new char[bufSize];
    setLimit(0, 1);
    setCursor(0, 0);
    showCursor();
}

TTerminal::~TTerminal() { delete[] buffer; }

void TTerminal::bufInc(ushort& val) {
    if (++val >= bufSize) val = 0;
}

void TTerminal::bufDec(ushort& val) {
    if (val == 0) val = ushort(bufSize - 1);
    else --val;
}

// One place stays free, so a full ring is told from an empty one.
Boolean TTerminal::canInsert(ushort amount) {
    // With bufSize 10, queBack 7 and queFront 2, 5 places are used, so 4 more fit and 5 do not.
    const long used = queFront >= queBack ? queFront - queBack : bufSize - (queBack - queFront);
    return Boolean(used + amount < bufSize);
}

Boolean TTerminal::queEmpty() { return Boolean(queFront == queBack); }

ushort TTerminal::nextLine(ushort pos) {
    while (pos != queFront && buffer[pos] != '\n') bufInc(pos);
    // Steps past the line end; without one the result is queFront.
    if (pos != queFront) bufInc(pos);
    return pos;
}

ushort TTerminal::prevLines(ushort pos, ushort lines) {
    // Back over the line end before `pos`, then to the start of each line.
    if (pos == queBack) return pos;
    ushort p = pos;
    bufDec(p);
    ++lines;
    while (true) {
        if (buffer[p] == '\n') {
            if (--lines == 0) {
                bufInc(p);
                return p;
            }
        }
        if (p == queBack) return p;
        bufDec(p);
    }
}

short TTerminal::calcWidth() {
    int width = 0, current = 0;
    for (ushort p = queBack; p != queFront; bufInc(p)) {
        if (buffer[p] == '\n') {
            width = std::max(width, current);
            current = 0;
        } else {
            ++current;
        }
    }
    return short(std::min(std::max(width, current), 0x7FFF));
}

int TTerminal::do_sputn(const char* s, int count) {
    if (count <= 0) return 0;
    // More than the buffer holds: only its end is kept.
    if (count >= bufSize - 1) {
        // With bufSize 10, 12 characters lose their first 4 and 8 remain. This bound also ends the
        // loop below, since an emptied ring then has room.
        s += count - (bufSize - 2);
        count = bufSize - 2;
    }
    int screenLines = limit.y;
    for (int i = 0; i < count; ++i) {
        if (s[i] == '\n') ++screenLines;
    }
    while (!canInsert(ushort(count))) {
        // Drops the oldest line whole, so the text kept starts at a line start.
        queBack = nextLine(queBack);
        --screenLines;
    }
    for (int i = 0; i < count; ++i) {
        buffer[queFront] = s[i];
        bufInc(queFront);
    }
    screenLines = std::min(std::max(screenLines, 1), 0x7FFF);
    setLimit(calcWidth(), screenLines);
    scrollTo(0, std::max(0, screenLines - size.y));
    // The cursor after the last character, as a teletype's.
    const ushort lastLine = prevLines(queFront, 0);
    int column = 0;
    for (ushort p = lastLine; p != queFront; bufInc(p)) ++column;
    // The cursor is relative to the view: the last of 30 lines with delta.y 20 is row 9.
    setCursor(short(column - delta.x), short(screenLines - 1 - delta.y));
    drawView();
    return count;
}

void TTerminal::draw() {
    const ushort color = mapColor(1);
    // The starts of the lines kept, oldest first.
    std::vector<ushort> starts;
    if (!queEmpty()) {
        for (ushort p = queBack;;) {
            starts.push_back(p);
            const ushort next = nextLine(p);
            if (next == queFront) {
                // Text ending in a line end has an empty line after it, which needs a start of its
                // own: "ab\n" gives two. At queFront 0 the last character is at the buffer's end.
                if (queFront != p && buffer[ushort(queFront == 0 ? bufSize - 1 : queFront - 1)] == '\n')
                    starts.push_back(queFront);
                break;
            }
            p = next;
        }
    }
    for (int y = 0; y < size.y; ++y) {
        TDrawBuffer b;
        b.moveChar(0, ' ', color, ushort(size.x));
        const int line = delta.y + y;
        if (line >= 0 && line < int(starts.size())) {
            int column = 0;
            for (ushort p = starts[size_t(line)]; p != queFront && buffer[p] != '\n'; bufInc(p), ++column) {
                const int x = column - delta.x;
                // putChar leaves the attribute moveChar has set.
                if (x >= 0 && x < size.x) b.putChar(ushort(x), uchar(buffer[p]));
            }
        }
        writeLine(0, short(y), short(size.x), 1, b);
    }
}

// The terminal is the stream's buffer, which an ostream does not own, so it must outlive any
// output through the stream.
otstream::otstream(TTerminal* tt) : std::ostream(tt) {}
