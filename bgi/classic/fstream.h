/* fstream.h of the era: ifstream, ofstream and fstream in the global
 * namespace, opening DOS paths (see dir.h) with the era's modes: an int of
 * ios:: bits, nocreate and noreplace among them, and the era's rules where
 * the standard library's differ (out alone empties the file, out with in
 * or ate keeps it, and either creates it unless nocreate).  They are
 * standard streams otherwise.  A C++ header only. */
#ifndef LUMORA_CLASSIC_FSTREAM_H
#define LUMORA_CLASSIC_FSTREAM_H

#include <fstream>

#include "iostream.h"

/* Opens the file buffer on the DOS path name with the era's mode; false
 * when it cannot. */
bool lumora_classic_open_file(std::filebuf& buffer, const char* name, int mode, int protection);

template <class Standard, int implied>
class lumora_classic_file_stream : public Standard {
public:
    lumora_classic_file_stream() = default;
    explicit lumora_classic_file_stream(const char* name, int mode = implied, int protection = filebuf::openprot) {
        open(name, mode, protection);
    }
    void open(const char* name, int mode = implied, int protection = filebuf::openprot) {
        if (lumora_classic_open_file(*this->rdbuf(), name, mode | (implied & (ios::in | ios::out)), protection))
            this->clear();
        else
            this->setstate(std::ios_base::failbit);
    }
};

using ifstream = lumora_classic_file_stream<std::ifstream, std::ios_base::in>;
using ofstream = lumora_classic_file_stream<std::ofstream, std::ios_base::out>;
/* fstream has no mode of its own: in | out when none is given. */
class fstream : public lumora_classic_file_stream<std::fstream, 0> {
public:
    fstream() = default;
    explicit fstream(const char* name, int mode = std::ios_base::in | std::ios_base::out,
                     int protection = filebuf::openprot) {
        open(name, mode, protection);
    }
};

#endif
