// The era's string and number calls beyond the standard C library.
#define LUMORA_NO_CLASSIC_MAIN
#include "bgi/classic/classic_stdlib.h"
#include "bgi/classic/classic_string.h"

#include "machine/far_pointers.h"
#include <climits>
#include <cstdint>
#include <cstring>

namespace {

// Folds the letters A to Z alone, whatever the locale; other bytes, those above 127 included, pass
// unchanged.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Takes digits from the lowest up, then copies them out in reverse: 254 in radix 16 gives e, then
// f, and is written as "fe". The buffer must hold the sign, the digits and the terminator, as no
// size is checked.
char* writeUnsigned(unsigned long value, char* buffer, int radix, bool negative) {
    // Ten digits and 26 letters allow no radix above 36; one out of range gives an empty string.
    if (radix < 2 || radix > 36) {
        *buffer = '\0';
        return buffer;
    }
    // Radix 2 needs the most digits, one for each bit.
    char digits[CHAR_BIT * sizeof(unsigned long)];
    int n = 0;
    // The test comes last so that 0 still yields one digit.
    do {
        const int d = static_cast<int>(value % static_cast<unsigned long>(radix));
        digits[n++] = static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10);
        value /= static_cast<unsigned long>(radix);
    } while (value != 0);
    char* out = buffer;
    if (negative) *out++ = '-';
    while (n > 0) *out++ = digits[--n];
    *out = '\0';
    return buffer;
}

// A minus sign appears in radix 10 alone; in other radixes a negative value shows its bit pattern,
// taken from asUnsigned.
char* writeSigned(long value, unsigned long asUnsigned, char* buffer, int radix) {
    if (radix == 10 && value < 0)  // the magnitude of LONG_MIN does not fit a long
        return writeUnsigned(0ul - static_cast<unsigned long>(value), buffer, radix, true);
    return writeUnsigned(asUnsigned, buffer, radix, false);
}

// Compares bytes as unsigned after folding to lower case, so '_' sorts before the letters and
// bytes above 127 after them. Gives -1, 0 or 1, and 0 when n is 0.
int compareFolded(const char* a, const char* b, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const unsigned char ca = static_cast<unsigned char>(lower(a[i]));
        const unsigned char cb = static_cast<unsigned char>(lower(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
        // Both strings end here; going on would read past their terminators.
        if (ca == '\0') return 0;
    }
    return 0;
}

template <typename T>
T rotateLeft(T value, int count) {
    constexpr int bits = CHAR_BIT * sizeof(T);
    // Brings any count into 0 to bits - 1, since % keeps the sign: with 32 bits, -4 becomes 28 and
    // 33 becomes 1.
    const int k = ((count % bits) + bits) % bits;
    // Rotating by 0 is set apart because shifting by the full width is undefined.
    return k == 0 ? value : static_cast<T>(value << k | value >> (bits - k));
}

}  // namespace

extern "C" {

char* itoa(int value, char* buffer, int radix) {
    // The cast to unsigned comes before the widening to long, so -1 in radix 16 keeps the width of
    // an int: eight f's for 32 bits.
    return writeSigned(value, static_cast<unsigned>(value), buffer, radix);
}
char* ltoa(long value, char* buffer, int radix) {
    return writeSigned(value, static_cast<unsigned long>(value), buffer, radix);
}
char* ultoa(unsigned long value, char* buffer, int radix) { return writeUnsigned(value, buffer, radix, false); }

unsigned _rotl(unsigned value, int count) { return rotateLeft(value, count); }
// The count is reduced before it is negated, as negating INT_MIN would overflow.
unsigned _rotr(unsigned value, int count) { return rotateLeft(value, -(count % static_cast<int>(CHAR_BIT * sizeof value))); }
unsigned long _lrotl(unsigned long value, int count) { return rotateLeft(value, count); }
unsigned long _lrotr(unsigned long value, int count) {
    return rotateLeft(value, -(count % static_cast<int>(CHAR_BIT * sizeof value)));
}

char* strupr(char* s) {
    for (char* p = s; *p != '\0'; ++p) *p = upper(*p);
    return s;
}
char* strlwr(char* s) {
    for (char* p = s; *p != '\0'; ++p) *p = lower(*p);
    return s;
}
char* strrev(char* s) {
    const size_t n = std::strlen(s);
    // Swaps from both ends inwards; the middle character of an odd length stays, and an empty
    // string is left alone.
    for (size_t i = 0; i < n / 2; ++i) {
        const char c = s[i];
        s[i] = s[n - 1 - i];
        s[n - 1 - i] = c;
    }
    return s;
}
char* strset(char* s, int ch) {
    for (char* p = s; *p != '\0'; ++p) *p = static_cast<char>(ch);
    return s;
}
char* strnset(char* s, int ch, size_t n) {
    // Stops at the terminator or after n characters, whichever comes first, and adds no
    // terminator.
    for (char* p = s; *p != '\0' && n > 0; ++p, --n) *p = static_cast<char>(ch);
    return s;
}

// SIZE_MAX stands for no limit; the terminator ends the comparison.
int stricmp(const char* a, const char* b) { return compareFolded(a, b, SIZE_MAX); }
int strcmpi(const char* a, const char* b) { return compareFolded(a, b, SIZE_MAX); }
int strnicmp(const char* a, const char* b, size_t n) { return compareFolded(a, b, n); }
int strncmpi(const char* a, const char* b, size_t n) { return compareFolded(a, b, n); }
int memicmp(const void* a, const void* b, size_t n) {
    const auto* pa = static_cast<const char*>(a);
    const auto* pb = static_cast<const char*>(b);
    // Unlike compareFolded, goes on past zero bytes, as the blocks need not be text.
    for (size_t i = 0; i < n; ++i) {
        const unsigned char ca = static_cast<unsigned char>(lower(pa[i]));
        const unsigned char cb = static_cast<unsigned char>(lower(pb[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return 0;
}

// Source comes first here, the reverse of memmove; the blocks may overlap.
void movmem(const void* source, void* dest, unsigned length) { std::memmove(dest, source, length); }

void movedata(unsigned srcseg, unsigned srcoff, unsigned dstseg, unsigned dstoff, size_t length) {
    std::memmove(machine::farPointer(uint16_t(dstseg), uint16_t(dstoff)),
                 machine::farPointer(uint16_t(srcseg), uint16_t(srcoff)), length);
}
void setmem(void* dest, unsigned length, char value) { std::memset(dest, value, length); }

}  // extern "C"
