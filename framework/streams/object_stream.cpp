// The object layer of the file streams: strings, numbers and registered
// objects in the era's layout (see README.md).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "framework/collections/collection.h"
#include "framework/streams/fpstream.h"
#include "framework/streams/view_pointers.h"

namespace {

// The byte that opens every pointer: nothing follows ptNull, a 16-bit object number follows
// ptIndexed, and a whole object follows ptObject.
enum : uint8_t { ptNull = 0, ptIndexed = 1, ptObject = 2 };
// A byte length of 0xFF is the null string; 0xFE says a 16-bit length
// follows, for strings the era's single byte cannot hold.
constexpr uint8_t nullString = 0xFF, longString = 0xFE;
// Objects inside objects deeper than this are not a framework's data.
constexpr int maxDepth = 200;

// Copies the bit pattern rather than converting the value; memcpy avoids the aliasing trouble of a
// pointer cast. Both types must have the same size, as float and uint32_t do here.
template <class To, class From>
To bitsOf(From v) {
    To t;
    std::memcpy(&t, &v, sizeof t);
    return t;
}

// A collection frees its items only when destroyed as a framework object.
void dispose(TStreamable* t) {
    if (auto* c = dynamic_cast<TNSCollection*>(t)) TObject::destroy(c);
    else delete t;
}

}  // namespace

TStreamableTypes* pstream::types = &TStreamableTypes::instance();

uint32_t ipstream::readLong() {
    uint8_t b[4] = {0, 0, 0, 0};
    read(b, 4);
    // The bytes come lowest first, so 78 56 34 12 (hex) gives 0x12345678. The top byte is widened
    // to unsigned before its shift, since as an int a byte of 0x80 or more would run into the sign
    // bit.
    return static_cast<uint32_t>(b[0] | b[1] << 8 | b[2] << 16) | static_cast<uint32_t>(b[3]) << 24;
}

void opstream::writeLong(uint32_t v) {
    const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                          static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
    write(b, 4);
}

void opstream::writeString(const char* str) {
    if (str == nullptr) {
        writeByte(nullString);
        return;
    }
    std::size_t len = std::strlen(str);
    if (len > 0xFFFF) {
        // More than a 16-bit length holds is not written cut short.
        setstate(ios::failbit);
        return;
    }
    // Lengths up to 253 fit the single byte. 254 and 255 are taken as marks, so a string of 254
    // characters is written as 0xFE, the word 254 and then its bytes.
    if (len < longString) {
        writeByte(static_cast<uint8_t>(len));
    } else {
        writeByte(longString);
        writeWord(static_cast<uint16_t>(len));
    }
    writeBytes(str, len);
}

// The caller owns the result and frees it with delete[]. A null result means either the null
// string or a failed stream, and only fail() tells the two apart.
char* ipstream::readString() {
    const uint8_t first = readByte();
    if (fail() || first == nullString) return nullptr;
    const std::size_t len = first == longString ? readWord() : first;
    if (fail()) return nullptr;
    auto s = std::make_unique<char[]>(len + 1);
    readBytes(s.get(), len);
    if (fail()) return nullptr;
    s[len] = '\0';
    // A zero byte inside would cut the string where the writer did not.
    if (std::strlen(s.get()) != len) {
        error(peInvalidType);
        return nullptr;
    }
    return s.release();
}

// Cuts a longer string to maxLen - 1 characters but still consumes all of it, so the stream stays
// in step. The null string and a failed read both leave buf empty.
char* ipstream::readString(char* buf, unsigned maxLen) {
    if (buf == nullptr || maxLen == 0) return buf;
    buf[0] = '\0';
    std::unique_ptr<char[]> s(readString());
    if (s) {
        std::strncpy(buf, s.get(), maxLen - 1);
        buf[maxLen - 1] = '\0';
    }
    return buf;
}

void opstream::writePrefix(const TStreamable& t) {
    writeByte('[');
    writeString(t.streamableName());
}

void opstream::writeWhole(TStreamable& t) {
    // Registered before its fields are written, so that a pointer back to this object from inside
    // it goes out as a number instead of recursing forever. The reader registers at the same
    // point, which keeps the numbers on both sides equal.
    objs.registerObject(&t);
    writePrefix(t);
    writeData(t);
    writeSuffix(t);
}

void opstream::writeObject(const TStreamable* t) {
    if (t == nullptr) {
        writeByte(ptNull);
        return;
    }
    // Numbers start at 1, so 0 can mean not written yet.
    if (const unsigned index = objs.find(t); index != 0) {
        writeByte(ptIndexed);
        writeWord(static_cast<uint16_t>(index));
        return;
    }
    writeByte(ptObject);
    writeWhole(const_cast<TStreamable&>(*t));
}

// Reads the '[' and the class name that writePrefix() put out. A null result always comes with a
// failed stream, so callers can simply return.
const TStreamableClass* ipstream::readPrefix() {
    if (readByte() != '[' || fail()) {
        error(peInvalidType);
        return nullptr;
    }
    char name[128];
    readString(name, sizeof name);
    if (fail()) return nullptr;
    const TStreamableClass* c = TStreamableTypes::instance().lookup(name);
    if (c == nullptr) error(peNotRegistered);
    return c;
}

void ipstream::readSuffix() {
    if (readByte() != ']') error(peInvalidType);
}

TStreamable* ipstream::readNewObject() {
    const TStreamableClass* c = readPrefix();
    if (c == nullptr) return nullptr;
    TStreamable* t = c->build();
    if (t == nullptr) {
        error(peNotRegistered);
        return nullptr;
    }
    // Registered before its fields so that objects inside may name it.
    objs.registerObject(t);
    // While an object is on this stack, take() refuses it, so nothing inside it can become its
    // owner.
    reading_.push_back(t);
    readData(c, t);
    reading_.pop_back();
    readSuffix();
    // The half-read object isn't deleted here: objs still lists it, and the outermost
    // readObjectOf() disposes of it along with the others.
    if (fail()) return nullptr;
    awakenIfOutermostView(t);
    return t;
}

// Reads one pointer of any of the three forms and returns null for a null pointer or a failed
// stream. Objects nested in the fields come back through here, so depth_ counts the nesting and
// the clean-up waits for the outermost call.
TStreamable* ipstream::readObjectOf(bool (*isType)(TStreamable*)) {
    if (fail()) return nullptr;
    // Objects registered before this call may already be in the program's hands, so a failure
    // removes only those from this mark on.
    const std::size_t mark = objs.count();
    TStreamable* result = nullptr;
    if (++depth_ > maxDepth) {
        error(peInvalidType);
    } else {
        switch (readByte()) {
        case ptNull:
            break;
        case ptIndexed: {
            const unsigned index = readWord();
            if (!fail()) {
                // May be an object whose own fields are still being read, which is how cycles are
                // restored.
                result = objs.find(index);
                if (result == nullptr) error(peInvalidType);
            }
            break;
        }
        case ptObject:
            result = readNewObject();
            break;
        default:
            error(peInvalidType);
        }
    }
    --depth_;
    // Failing the stream, rather than just returning null, also gets a new object of the wrong
    // class disposed of below.
    if (result != nullptr && isType != nullptr && !isType(result)) error(peInvalidType);
    if (fail()) result = nullptr;
    // The outermost read of a failed stream deletes what it built: the
    // objects no owner took, and with them the ones they own.
    if (depth_ == 0 && fail()) {
        for (std::size_t i = objs.count(); i-- > mark;)
            if (!objs.claimed(i)) dispose(objs.at(i));
        objs.truncate(mark);
    }
    return result;
}

// Gives the object to an owner, true only the first time. An object still being read is refused,
// since otherwise it could end up owned by something inside itself and the two would delete each
// other.
bool ipstream::take(TStreamable* t) {
    if (std::find(reading_.begin(), reading_.end(), t) != reading_.end()) return false;
    return objs.claim(t);
}

// Fills an object the caller already has. It expects no pointer tag, so it pairs with writeWhole()
// and not with writeObject().
void ipstream::readInto(TStreamable& t) {
    const TStreamableClass* c = readPrefix();
    if (c == nullptr) return;
    // Checked before anything is registered or read, because the class's fields would not match
    // those of another class.
    if (std::strcmp(c->name, t.streamableName()) != 0) {
        error(peInvalidType);
        return;
    }
    objs.registerObject(&t);
    objs.claim(&t);  // the caller's, never the stream's to delete
    reading_.push_back(&t);
    readData(c, &t);
    reading_.pop_back();
    readSuffix();
    if (!fail()) awakenIfOutermostView(&t);
}

// Numbers.
namespace {

// A value outside 16 bits fails the stream instead of being cut: 40000 fails as signed but fits as
// unsigned, and -1 does the reverse.
void writeInt16(opstream& os, long long v, bool isSigned) {
    const bool fits = isSigned ? v >= -32768 && v <= 32767 : v >= 0 && v <= 0xFFFF;
    if (!fits) os.setstate(ios::failbit);
    else os.writeWord(static_cast<uint16_t>(v));
}

void writeInt32(opstream& os, long long v, bool isSigned) {
    const bool fits = isSigned ? v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()
                               : v >= 0 && v <= static_cast<long long>(0xFFFFFFFFu);
    if (!fits) os.setstate(ios::failbit);
    else os.writeLong(static_cast<uint32_t>(v));
}

}  // namespace

opstream& operator<<(opstream& os, char c) { os.writeByte(static_cast<uint8_t>(c)); return os; }
opstream& operator<<(opstream& os, signed char c) { os.writeByte(static_cast<uint8_t>(c)); return os; }
opstream& operator<<(opstream& os, unsigned char c) { os.writeByte(c); return os; }
opstream& operator<<(opstream& os, short v) { os.writeWord(static_cast<uint16_t>(v)); return os; }
opstream& operator<<(opstream& os, unsigned short v) { os.writeWord(v); return os; }
// An int takes 16 bits in the stream and a long 32, whatever their size on the platform.
opstream& operator<<(opstream& os, int v) { writeInt16(os, v, true); return os; }
opstream& operator<<(opstream& os, unsigned int v) { writeInt16(os, v, false); return os; }
opstream& operator<<(opstream& os, long v) { writeInt32(os, v, true); return os; }
opstream& operator<<(opstream& os, unsigned long v) {
    if (v > 0xFFFFFFFFul) os.setstate(ios::failbit);
    else os.writeLong(static_cast<uint32_t>(v));
    return os;
}
opstream& operator<<(opstream& os, float v) { os.writeLong(bitsOf<uint32_t>(v)); return os; }
// Written as two 32-bit halves, low half first, and the reader joins them in that order.
opstream& operator<<(opstream& os, double v) {
    const uint64_t b = bitsOf<uint64_t>(v);
    os.writeLong(static_cast<uint32_t>(b));
    os.writeLong(static_cast<uint32_t>(b >> 32));
    return os;
}
// Stored as a double, so any extra precision or range is lost.
opstream& operator<<(opstream& os, long double v) { return os << static_cast<double>(v); }
opstream& operator<<(opstream& os, const char* s) { os.writeString(s); return os; }
// A reference writes the object with no tag, a pointer writes the tag first; a field must be read
// back in the form it was written.
opstream& operator<<(opstream& os, TStreamable& t) { os.writeWhole(t); return os; }
opstream& operator<<(opstream& os, const TStreamable* t) { os.writeObject(t); return os; }

ipstream& operator>>(ipstream& is, char& c) { c = static_cast<char>(is.readByte()); return is; }
ipstream& operator>>(ipstream& is, signed char& c) { c = static_cast<signed char>(is.readByte()); return is; }
ipstream& operator>>(ipstream& is, unsigned char& c) { c = is.readByte(); return is; }
ipstream& operator>>(ipstream& is, short& v) { v = static_cast<short>(is.readWord()); return is; }
ipstream& operator>>(ipstream& is, unsigned short& v) { v = is.readWord(); return is; }
// Goes through int16_t to bring the sign back: the word 0xFFFF becomes -1, where a plain
// conversion would give 65535.
ipstream& operator>>(ipstream& is, int& v) { v = static_cast<int16_t>(is.readWord()); return is; }
ipstream& operator>>(ipstream& is, unsigned int& v) { v = is.readWord(); return is; }
ipstream& operator>>(ipstream& is, long& v) { v = static_cast<int32_t>(is.readLong()); return is; }
ipstream& operator>>(ipstream& is, unsigned long& v) { v = is.readLong(); return is; }
ipstream& operator>>(ipstream& is, float& v) { v = bitsOf<float>(is.readLong()); return is; }
ipstream& operator>>(ipstream& is, double& v) {
    // Two statements, because the order of two reads within one expression would not be fixed.
    const uint64_t lo = is.readLong();
    const uint64_t hi = is.readLong();
    v = bitsOf<double>(lo | hi << 32);
    return is;
}
ipstream& operator>>(ipstream& is, long double& v) {
    double d = 0;
    is >> d;
    v = d;
    return is;
}
ipstream& operator>>(ipstream& is, char* s) {
    if (s == nullptr) return is;
    *s = '\0';
    std::unique_ptr<char[]> r(is.readString());
    if (r) std::strcpy(s, r.get());
    return is;
}
ipstream& operator>>(ipstream& is, TStreamable& t) { is.readInto(t); return is; }
