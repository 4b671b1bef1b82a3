// The framework's file stream: a binary file opened with the classic open
// modes (including nocreate and noreplace, which the standard library has
// no counterpart for) and read or written as raw bytes.  Object streaming
// of registered types is not provided; programs here only move bytes.
#pragma once
#include <cstddef>
#include <cstdint>

// The classic stream names (`ios::in | ios::out | ios::binary |
// ios::nocreate`, filebuf::openprot, streampos), global like the old
// iostream base class they come from and shared with the classic
// iostream.h.
#include "machine/classic_ios.h"

// The file and its state.  One file position serves reading and writing,
// as in a DOS file.
class pstream {
public:
    pstream(const pstream&) = delete;
    pstream& operator=(const pstream&) = delete;

    ios::iostate rdstate() const { return state_; }
    void clear(ios::iostate state = ios::goodbit) { state_ = state; }
    void setstate(ios::iostate bits) { state_ |= bits; }
    bool good() const { return state_ == ios::goodbit; }
    bool eof() const { return (state_ & ios::eofbit) != 0; }
    bool fail() const { return (state_ & (ios::failbit | ios::badbit)) != 0; }
    bool bad() const { return (state_ & ios::badbit) != 0; }
    bool operator!() const { return fail(); }
    explicit operator bool() const { return !fail(); }

protected:
    pstream() = default;
    ~pstream();

    streampos tell();
    void seek(streamoff offset, ios::seekdir dir);
    void read(void* data, std::size_t size);
    void write(const void* data, std::size_t size);

    int fd_ = -1;
    ios::iostate state_ = ios::goodbit;
};

class ipstream : virtual public pstream {
public:
    // Reads `size` bytes; a short read sets eofbit and failbit.
    void readBytes(void* data, std::size_t size) { read(data, size); }
    uint8_t readByte();
    uint16_t readWord();  // little-endian, as DOS wrote it
    streampos tellg() { return tell(); }
    void seekg(streampos pos) { seek(pos, ios::beg); }
    void seekg(streamoff offset, ios::seekdir dir) { seek(offset, dir); }
};

class opstream : virtual public pstream {
public:
    void writeBytes(const void* data, std::size_t size) { write(data, size); }
    void writeByte(uint8_t value) { write(&value, 1); }
    void writeWord(uint16_t value);
    streampos tellp() { return tell(); }
    void seekp(streampos pos) { seek(pos, ios::beg); }
    void seekp(streamoff offset, ios::seekdir dir) { seek(offset, dir); }
};

class iopstream : public ipstream, public opstream {};

// Opening and closing the file.
class fpbase : virtual public pstream {
public:
    // Opens `name`; on failure the failbit is set.  Opening a stream that
    // is already open fails and leaves the first file open.
    void open(const char* name, int mode, int prot = filebuf::openprot);
    void close();
    bool is_open() const { return fd_ >= 0; }
};

class ifpstream : public fpbase, public ipstream {
public:
    ifpstream() = default;
    explicit ifpstream(const char* name, int mode = ios::in, int prot = filebuf::openprot) {
        open(name, mode, prot);
    }
    void open(const char* name, int mode = ios::in, int prot = filebuf::openprot) {
        fpbase::open(name, mode | ios::in, prot);
    }
};

class ofpstream : public fpbase, public opstream {
public:
    ofpstream() = default;
    explicit ofpstream(const char* name, int mode = ios::out, int prot = filebuf::openprot) {
        open(name, mode, prot);
    }
    void open(const char* name, int mode = ios::out, int prot = filebuf::openprot) {
        fpbase::open(name, mode | ios::out, prot);
    }
};

class fpstream : public fpbase, public iopstream {
public:
    fpstream() = default;
    fpstream(const char* name, int mode, int prot = filebuf::openprot) {
        open(name, mode, prot);
    }
};
