// Basic types of the framework's interface.
#pragma once
#include <cstddef>
#include <cstdint>

typedef uint16_t ushort;
typedef uint8_t uchar;
// Positions and sizes of texts (the editors), which outgrow 16 bits; the
// same type as the host C library's own uint where it has one.
typedef unsigned int uint;

// Code written for the framework says Boolean/True/False; a plain bool keeps
// `Boolean b = x > y;` and `Boolean(expr)` working without casts.
typedef bool Boolean;
constexpr Boolean False = false;
constexpr Boolean True = true;

// Heap copy of a C string (null stays null); free with delete[].
char* newStr(const char* s);
