// The era's iostream.h put the standard streams, their classes and the
// manipulators in the global namespace (cout << x << endl, hex, ...).  The
// classic iostream.h gives them to classic programs; tv.h gives them to a
// framework program that names a terminal view or otstream with its Uses_
// macros, as the era's terminal header included iostream.h for it.  They
// are the standard library's own.
#pragma once
#include <iostream>

#include "classic_ios.h"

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
