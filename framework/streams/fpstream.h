// The framework's file stream: a binary file opened with the classic open
// modes (including nocreate and noreplace, which the standard library has
// no counterpart for), read or written as bytes, words, strings, numbers
// and registered objects (framework/streams/ has the object layer).
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "framework/streams/streamable.h"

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

    enum StreamableError { peNotRegistered, peInvalidType };
    // A stream whose data is not what a reader expects: the failbit, and
    // every later read gives zeros.
    void error(StreamableError) { setstate(ios::failbit); }
    static TStreamableTypes* types;
    static void initTypes() { types = &TStreamableTypes::instance(); }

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
    uint32_t readLong();
    // A string written by writeString, in a new char[]; nullptr for the
    // null string (and on a stream error).
    char* readString();
    // Into `buf` of `maxLen` bytes, cut to fit and always terminated.
    char* readString(char* buf, unsigned maxLen);
    streampos tellg() { return tell(); }
    void seekg(streampos pos) { seek(pos, ios::beg); }
    void seekg(streamoff offset, ios::seekdir dir) { seek(offset, dir); }

    // The next object pointer: null, a number of one read before, or a new
    // object.  Never a pointer to a half-read object: when the data is not
    // a whole object the stream fails and nullptr comes back.
    TStreamable* readObject() { return readObjectOf(nullptr); }
    // The same, refusing (as a stream error) an object `isType` says is
    // not of the class the caller holds; one built by this read is then
    // deleted with the rest.
    TStreamable* readObjectOf(bool (*isType)(TStreamable*));
    // An object of type T the caller takes ownership of: refused (stream
    // error, nullptr) when it is of another type or already has an owner.
    template <class T>
    T* readOwned();
    // An object named by its number among those read before, not owned.
    const TStreamableClass* readPrefix();
    void readSuffix();
    void readData(const TStreamableClass*, TStreamable* mem) { mem->read(*this); }
    // Reads a whole object into `t`, which must be of the stored class.
    void readInto(TStreamable& t);

    TPReadObjects objs;

private:
    TStreamable* readNewObject();
    // An object still reading its fields (the one asking or one of its
    // owners) is never another's.
    bool take(TStreamable* t);
    std::vector<TStreamable*> reading_;
    int depth_ = 0;
};

class opstream : virtual public pstream {
public:
    void writeBytes(const void* data, std::size_t size) { write(data, size); }
    void writeByte(uint8_t value) { write(&value, 1); }
    void writeWord(uint16_t value);
    void writeLong(uint32_t value);
    void writeString(const char* str);
    streampos tellp() { return tell(); }
    void seekp(streampos pos) { seek(pos, ios::beg); }
    void seekp(streamoff offset, ios::seekdir dir) { seek(offset, dir); }

    // A pointer: null, the number of an object written before, or the
    // object itself.
    void writeObject(const TStreamable* t);
    void writePrefix(const TStreamable& t);
    void writeSuffix(const TStreamable&) { writeByte(']'); }
    void writeData(TStreamable& t) { t.write(*this); }
    // A whole object, counted as written.
    void writeWhole(TStreamable& t);

    TPWrittenObjects objs;
};

template <class T>
T* ipstream::readOwned() {
    TStreamable* s = readObjectOf([](TStreamable* t) { return dynamic_cast<T*>(t) != nullptr; });
    if (s == nullptr) return nullptr;
    T* p = dynamic_cast<T*>(s);
    if (!take(s)) {
        error(peInvalidType);
        return nullptr;
    }
    return p;
}

// Numbers as the era's compiler laid them out: char a byte, short and int
// a 16-bit word, long a 32-bit word, all little-endian; float and double
// in IEEE form, long double as a double.  An int or long that does not
// fit its field fails the stream rather than writing another number.
opstream& operator<<(opstream&, char);
opstream& operator<<(opstream&, signed char);
opstream& operator<<(opstream&, unsigned char);
opstream& operator<<(opstream&, short);
opstream& operator<<(opstream&, unsigned short);
opstream& operator<<(opstream&, int);
opstream& operator<<(opstream&, unsigned int);
opstream& operator<<(opstream&, long);
opstream& operator<<(opstream&, unsigned long);
opstream& operator<<(opstream&, float);
opstream& operator<<(opstream&, double);
opstream& operator<<(opstream&, long double);
opstream& operator<<(opstream&, const char*);
opstream& operator<<(opstream&, TStreamable&);
opstream& operator<<(opstream&, const TStreamable*);

ipstream& operator>>(ipstream&, char&);
ipstream& operator>>(ipstream&, signed char&);
ipstream& operator>>(ipstream&, unsigned char&);
ipstream& operator>>(ipstream&, short&);
ipstream& operator>>(ipstream&, unsigned short&);
ipstream& operator>>(ipstream&, int&);
ipstream& operator>>(ipstream&, unsigned int&);
ipstream& operator>>(ipstream&, long&);
ipstream& operator>>(ipstream&, unsigned long&);
ipstream& operator>>(ipstream&, float&);
ipstream& operator>>(ipstream&, double&);
ipstream& operator>>(ipstream&, long double&);
// Into a buffer the caller promises holds the string (the era's form);
// use readString(buf, size) where the size is known.
ipstream& operator>>(ipstream&, char*);
ipstream& operator>>(ipstream&, TStreamable&);

template <class T>
    requires std::is_base_of_v<TStreamable, T>
opstream& operator<<(opstream& os, T* p) {
    os.writeObject(p);
    return os;
}

template <class T>
    requires std::is_base_of_v<TStreamable, T>
ipstream& operator>>(ipstream& is, T*& p) {
    p = dynamic_cast<T*>(is.readObjectOf([](TStreamable* t) { return dynamic_cast<T*>(t) != nullptr; }));
    return is;
}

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
