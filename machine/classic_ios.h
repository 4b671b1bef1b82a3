// The global names of the era's stream library that both the framework's
// file stream (framework/streams/fpstream.h) and the classic iostream.h give a
// program, defined here once so a program may include both.
//
// ios is the standard library's ios_base (its open modes, states, seek
// directions and format flags, so ios::in or ios::hex passed to a
// standard stream means what it says) plus the era's two open modes it
// lacks.  streampos and streamoff are the era's plain longs.
#pragma once
#include <ios>

struct ios : std::ios_base {
    // Open only a file that exists; create only one that does not.  Bits
    // above every standard mode; the streams that take them act on them
    // and never pass them to the standard library.
    static constexpr int nocreate = 1 << 20;
    static constexpr int noreplace = 1 << 21;

    ios() = delete;
};

// Default protection of a file a stream creates (before the umask).
struct filebuf {
    static constexpr int openprot = 0666;
};

using streampos = long;
using streamoff = long;
