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

#include "../../machine/classic_stream_names.h"
#include "classic_main.h"

#endif
