// Terminal views: TTextDevice, a scroller that is also a stream buffer,
// TTerminal, which keeps the text written to it in a circular buffer
// (the oldest lines go when it is full) and shows its end, and otstream,
// the output stream on a terminal: `term << "line" << std::endl`.
//
// otstream is a std::ostream, so the standard manipulators and inserters
// work on it; it has nothing to do with the framework's object streams.
#pragma once
#include <ostream>
#include <streambuf>

#include "framework/lists/scroller.h"

class TTextDevice : public TScroller, public std::streambuf {
public:
    LUMORA_STREAMABLE_ABSTRACT(TTextDevice)
    TTextDevice(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, ushort aBufSize = 256);
    // Takes `count` characters of `s`; returns how many it took.
    virtual int do_sputn(const char* s, int count) = 0;

protected:
    int overflow(int c = EOF) override;
    std::streamsize xsputn(const char* s, std::streamsize count) override;
};

class TTerminal : public TTextDevice {
public:
    LUMORA_STREAMABLE(TTerminal)
    TTerminal(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, ushort aBufSize);
    ~TTerminal() override;

    int do_sputn(const char* s, int count) override;
    void bufInc(ushort& val);
    Boolean canInsert(ushort amount);
    short calcWidth();
    void draw() override;
    // The position after the line that `pos` is in (its line end skipped).
    ushort nextLine(ushort pos);
    // The start of the line `lines` lines before the one `pos` starts.
    ushort prevLines(ushort pos, ushort lines);
    Boolean queEmpty();

protected:
    ushort bufSize;
    char* buffer;
    ushort queFront = 0;  // where the next character goes
    ushort queBack = 0;   // the oldest character kept

private:
    void bufDec(ushort& val);
};

class otstream : public std::ostream {
public:
    explicit otstream(TTerminal* tt);
};
