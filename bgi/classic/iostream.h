/* iostream.h of the era: the standard streams and their classes in the
 * global namespace (cout << x, cin >> x, endl, hex, ...), which are the
 * standard library's own.  ios is the one global ios shared with the
 * framework's fpstream.h (machine/classic_ios.h): the standard ios_base
 * plus nocreate and noreplace.  A C++ header only. */
#ifndef LUMORA_CLASSIC_IOSTREAM_H
#define LUMORA_CLASSIC_IOSTREAM_H

#ifndef __cplusplus
#error "iostream.h is a C++ header"
#endif

#include <iostream>

#include "../../machine/classic_ios.h"
#include "classic_main.h"

using std::cerr;
using std::cin;
using std::clog;
using std::cout;

using std::iostream;
using std::istream;
using std::ostream;
using std::streambuf;
using istream_withassign = std::istream;
using ostream_withassign = std::ostream;
using iostream_withassign = std::iostream;

using std::dec;
using std::endl;
using std::ends;
using std::flush;
using std::hex;
using std::oct;
using std::ws;

#endif
