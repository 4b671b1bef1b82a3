// The era's string and number calls of stdlib.h, string.h and mem.h, and
// the limits of values.h.
#define LUMORA_NO_CLASSIC_MAIN
#include <mem.h>
#include <stdlib.h>
#include <string.h>
#include <values.h>
#include <dos.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "machine/bios.h"
#include "machine/machine.h"

namespace {

// Each value goes through itoa cut to an int and through ltoa as a 64-bit long, so a negative
// number outside radix 10 has two different texts. Both calls must return the buffer they were
// given.
TEST(ClassicStrings, NumbersToTextInEveryRadix) {
    struct Case {
        long value;
        int radix;
        const char* itoaText;  // int-sized, as itoa gives it
        const char* ltoaText;
    };
    // In octal, -8 as 32 bits is 11 digits led by a 3, as two bits are left for the first digit;
    // as 64 bits it is 22 digits led by a 1. A radix outside 2 to 36 gives an empty string.
    const Case cases[] = {
        {0, 10, "0", "0"},
        {12345, 10, "12345", "12345"},
        {-42, 10, "-42", "-42"},
        {255, 16, "ff", "ff"},
        {255, 2, "11111111", "11111111"},
        {35, 36, "z", "z"},
        {8, 8, "10", "10"},
        // A minus sign only in radix 10: elsewhere the bits, unsigned.
        {-1, 16, "ffffffff", "ffffffffffffffff"},
        {-8, 8, "37777777770", "1777777777777777777770"},
        {INT_MIN, 10, "-2147483648", "-2147483648"},
        {10, 1, "", ""},
        {10, 37, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " radix " + std::to_string(c.radix));
        // The longest text here is 64 binary digits and the terminator, 65 bytes.
        char buffer[80];
        EXPECT_EQ(itoa(static_cast<int>(c.value), buffer, c.radix), buffer);
        EXPECT_STREQ(buffer, c.itoaText);
        EXPECT_EQ(ltoa(c.value, buffer, c.radix), buffer);
        EXPECT_STREQ(buffer, c.ltoaText);
    }
    char buffer[80];
    // LONG_MIN has no positive counterpart in a long, so a conversion that simply negates the
    // value would overflow.
    EXPECT_STREQ(ltoa(LONG_MIN, buffer, 10), "-9223372036854775808");
    EXPECT_STREQ(ultoa(ULONG_MAX, buffer, 10), "18446744073709551615");
    EXPECT_STREQ(ultoa(ULONG_MAX, buffer, 2), std::string(64, '1').c_str());
    EXPECT_STREQ(ultoa(0xBEEF, buffer, 16), "beef");
}

TEST(ClassicStrings, CaseReversalAndFilling) {
    struct Case {
        char* (*call)(char*);
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {strupr, "Hello, world 1!", "HELLO, WORLD 1!"},
        {strlwr, "Hello, WORLD 1!", "hello, world 1!"},
        {strupr, "na\xc3\xafve", "NA\xc3\xafVE"},  // bytes past ASCII stay
        {strrev, "abc", "cba"},
        {strrev, "abcd", "dcba"},
        {strrev, "a", "a"},
        {strrev, "", ""},
    };
    for (const Case& c : cases) {
        char buffer[40];
        // The calls change the text in place, and a string literal must not be written to.
        std::strcpy(buffer, c.in);
        EXPECT_EQ(c.call(buffer), buffer);
        EXPECT_STREQ(buffer, c.out) << c.in;
    }
    char buffer[10] = "abcdef";
    EXPECT_STREQ(strnset(buffer, '*', 3), "***def");
    // The count of 50 is cut short by the terminator: six characters are set and the length stays
    // 6.
    EXPECT_STREQ(strnset(buffer, '-', 50), "------");
    EXPECT_STREQ(strset(buffer, 'x'), "xxxxxx");
    EXPECT_EQ(buffer[7], '\0') << "nothing past the end is written";
}

// Only the sign of a comparison's result has a meaning, so results are brought down to -1, 0 or 1
// before they are compared.
int sign(int v) { return (v > 0) - (v < 0); }

TEST(ClassicStrings, ComparisonsWithoutRegardToCase) {
    struct Case {
        const char* a;
        const char* b;
        size_t n;
        int whole;   // stricmp, strcmpi
        int prefix;  // strnicmp, strncmpi with n
    };
    // "apple" against "APPLES" is less as a whole but equal over five characters. '[' is 0x5B,
    // below 'a' at 0x61 but above 'A' at 0x41, so comparing in upper case would turn the sign
    // round. A count of 0 makes any two strings equal.
    const Case cases[] = {
        {"Hello", "hELLO", 5, 0, 0},
        {"apple", "APPLES", 5, -1, 0},
        {"B", "a", 1, 1, 1},
        {"abc", "ABD", 2, -1, 0},
        {"[", "a", 1, -1, -1},  // '[' lies between the cases: compared lower
        {"", "", 3, 0, 0},
        {"abc", "abc", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(sign(stricmp(c.a, c.b)), c.whole);
        EXPECT_EQ(sign(strcmpi(c.a, c.b)), c.whole);
        EXPECT_EQ(sign(strnicmp(c.a, c.b, c.n)), c.prefix);
        EXPECT_EQ(sign(strncmpi(c.a, c.b, c.n)), c.prefix);
    }
    EXPECT_EQ(memicmp("AB\0x", "ab\0y", 3), 0) << "memicmp goes past a zero byte";
    EXPECT_LT(memicmp("AB\0x", "ab\0y", 4), 0);
}

TEST(ClassicStrings, MemoryCallsWithTheirOwnArgumentOrder) {
    char buffer[] = "abcdefgh";
    // The source "abcd" overlaps its target by two bytes. A plain forward copy would read bytes it
    // had already overwritten and leave "abababgh".
    movmem(buffer, buffer + 2, 4);  // source first, overlapping
    EXPECT_STREQ(buffer, "ababcdgh");
    setmem(buffer + 1, 3, 'z');  // length before value
    EXPECT_STREQ(buffer, "azzzcdgh");
}

TEST(ClassicNumbers, RotationsWrapTheirCount) {
    struct Case {
        unsigned value;
        int count;
        unsigned left, right;
    };
    // Counts are taken modulo 32: 36 acts as 4, and -4 to the left is 4 to the right. A count of
    // 32 must change nothing, though shifting a 32-bit value by 32 is undefined in C++.
    const Case cases[] = {
        {0x80000001u, 1, 0x00000003u, 0xC0000000u},
        {0x12345678u, 4, 0x23456781u, 0x81234567u},
        {0x12345678u, 0, 0x12345678u, 0x12345678u},
        {0x12345678u, 32, 0x12345678u, 0x12345678u},
        {0x12345678u, 36, 0x23456781u, 0x81234567u},
        {0x12345678u, -4, 0x81234567u, 0x23456781u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(_rotl(c.value, c.count), c.left) << c.count;
        EXPECT_EQ(_rotr(c.value, c.count), c.right) << c.count;
    }
    // The long forms turn 64 bits: bit 0 moves to bit 4 and bit 63 comes round to bit 3, giving
    // 0x18.
    EXPECT_EQ(_lrotl(0x8000000000000001ul, 4), 0x18ul);
    EXPECT_EQ(_lrotr(0x18ul, 4), 0x8000000000000001ul);
    // INT_MIN is a multiple of 32, so nothing moves; negating it to turn the other way would
    // overflow.
    EXPECT_EQ(_rotl(1u, INT_MIN), 1u);
}

TEST(ClassicNumbers, RandomStaysInItsRangeWithoutGraphicsH) {
    randomize();
    bool seen[7] = {};
    for (int i = 0; i < 500; ++i) {
        const int r = random(7);
        // These are ASSERTs because r indexes seen next, and a value out of range would write
        // outside the array.
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 7);
        seen[r] = true;
    }
    // With 500 even draws from seven values, the chance that one never turns up is negligible.
    for (bool s : seen) EXPECT_TRUE(s);
    EXPECT_EQ(random(0), 0);
    EXPECT_EQ(random(-5), 0);
}

TEST(ClassicNumbers, ValuesAreTheHostsLimits) {
    EXPECT_EQ(MAXINT, INT_MAX);
    EXPECT_EQ(MAXLONG, LONG_MAX);
    EXPECT_EQ(MAXSHORT, SHRT_MAX);
    EXPECT_EQ(BITS(int), 32);
    EXPECT_EQ(HIBITI, INT_MIN);
    EXPECT_EQ(HIBITL, LONG_MIN);
    // For a double's 53 significant bits this power of two is 2^52: adding 1 is still exact there,
    // but at 2^53 the 1 is rounded away.
    EXPECT_EQ(DMAXPOWTWO + 1.0 - DMAXPOWTWO, 1.0);
    EXPECT_EQ(DMAXPOWTWO * 2 + 1.0 - DMAXPOWTWO * 2, 0.0) << "the next power no longer holds odd numbers";
}

}  // namespace

// movedata between far addresses: a row of text memory saved into the
// program's own buffer through its FP_SEG:FP_OFF and put back a row down;
// the far string calls are the flat ones.
TEST(ClassicStrings, MovedataAndTheFarStringCalls) {
    std::string error;
    // The machine has to be set up before the far pointer into its text memory is made and used.
    ASSERT_TRUE(machine::reset(machine::Settings{}, &error)) << error;
    char* screen = static_cast<char*>(MK_FP(0xB800, 0));
    // A text cell is the character followed by its attribute, so these four bytes are two cells.
    _fmemcpy(screen, "H\x1Fi\x1F", 4);
    char saved[4];
    movedata(0xB800, 0, FP_SEG(saved), FP_OFF(saved), sizeof saved);
    EXPECT_EQ(std::memcmp(saved, "H\x1Fi\x1F", 4), 0);
    // 160 bytes are one row of 80 two-byte cells.
    movedata(FP_SEG(saved), FP_OFF(saved), 0xB800, 160, sizeof saved);
    // peek reads a little-endian word: the character 0x48 is the low byte and the attribute 0x1F
    // the high one.
    EXPECT_EQ(machine::peek(0xB800, 160), 0x1F48);
    EXPECT_EQ(machine::peek(0xB800, 162), 0x1F69);
    _fmemset(screen, 0, 4);
    EXPECT_EQ(machine::peek(0xB800, 0), 0);
    char text[8];
    _fstrcpy(text, "abc");
    EXPECT_EQ(_fstrlen(text), 3u);
    EXPECT_STREQ(_fstrupr(text), "ABC");
}
