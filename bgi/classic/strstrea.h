/* strstrea.h of the era (strstream.h is the same): streams over character
 * arrays, istrstream, ostrstream and strstream, in the global namespace.
 * They are the standard library's, which keeps the era's rules: an
 * ostrstream over the caller's array writes at most its size (end the
 * text with ends), and the text of one that grows is the caller's once
 * str() has given it (free it with delete[], or give it back with
 * freeze(0)).  A C++ header only. */
#ifndef LUMORA_CLASSIC_STRSTREA_H
#define LUMORA_CLASSIC_STRSTREA_H

#include "iostream.h"

/* The standard library warns that the header is old, which is why it is
 * here. */
#pragma push_macro("__DEPRECATED")
#undef __DEPRECATED
#include <strstream>
#pragma pop_macro("__DEPRECATED")

using std::istrstream;
using std::ostrstream;
using std::strstream;
using std::strstreambuf;

#endif
