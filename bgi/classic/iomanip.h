/* iomanip.h of the era: the manipulators with arguments, in the global
 * namespace.  A C++ header only. */
#ifndef LUMORA_CLASSIC_IOMANIP_H
#define LUMORA_CLASSIC_IOMANIP_H

#include <iomanip>

#include "iostream.h"

using std::resetiosflags;
using std::setbase;
using std::setfill;
using std::setiosflags;
using std::setprecision;
using std::setw;

#endif
