/* stdiostr.h of the era: a stream over a C FILE, sharing its buffer, so
 * that output through it and through printf on the same FILE comes out in
 * the order written.  stdiobuf(fp) is the buffer, stdiostream(fp) the
 * stream; the FILE stays the caller's to close.  A C++ header only. */
#ifndef LUMORA_CLASSIC_STDIOSTR_H
#define LUMORA_CLASSIC_STDIOSTR_H

#include <ext/stdio_sync_filebuf.h>
#include <stdio.h>

#include "iostream.h"

class stdiobuf : public __gnu_cxx::stdio_sync_filebuf<char> {
public:
    explicit stdiobuf(FILE* file) : __gnu_cxx::stdio_sync_filebuf<char>(file), file_(file) {}
    FILE* stdiofile() const { return file_; }

private:
    FILE* file_;
};

// The buffer is a base so it is built before the stream that uses it.
struct lumora_stdiostream_buffer {
    explicit lumora_stdiostream_buffer(FILE* file) : buffer(file) {}
    stdiobuf buffer;
};

class stdiostream : private lumora_stdiostream_buffer, public std::iostream {
public:
    explicit stdiostream(FILE* file) : lumora_stdiostream_buffer(file), std::iostream(&buffer) {}
    stdiobuf* rdbuf() { return &buffer; }
};

#endif
