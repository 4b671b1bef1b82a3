/* The C library's fcntl.h, then its file calls on DOS paths
 * (classic_files.h).
 *
 * In C++ open cannot be a macro (a stream's open would be renamed too).
 * So, when this is the first to bring in the host's fcntl.h, the host's
 * declaration of open is made under another name while it is read, and
 * open here is a function of this file's own that takes DOS paths.
 * Members named open are left alone. */
/* Quietens -Wpedantic about #include_next, the one way to wrap it. */
#pragma GCC system_header
#if defined(__cplusplus) && !defined(_FCNTL_H) && !defined(LUMORA_NO_CLASSIC_NAMES) && \
    !defined(LUMORA_NO_CLASSIC_FILES) && !defined(open)
#define LUMORA_CLASSIC_FCNTL_OWN
#define open lumora_host_open
#endif
#include_next <fcntl.h>
#ifdef LUMORA_CLASSIC_FCNTL_OWN
#undef LUMORA_CLASSIC_FCNTL_OWN
#undef open
extern "C" int lumora_classic_open(const char* path, int flags, ...);
/* The mode is read only when the flags create a file, as the host's. */
inline int open(const char* path, int flags, ...) {
    int mode = 0;
#ifdef O_TMPFILE
    const int creating = O_CREAT | O_TMPFILE;
#else
    const int creating = O_CREAT;
#endif
    if ((flags & creating) != 0) {
        __builtin_va_list arguments;
        __builtin_va_start(arguments, flags);
        mode = __builtin_va_arg(arguments, int);
        __builtin_va_end(arguments);
    }
    return lumora_classic_open(path, flags, mode);
}
#endif
#include "classic_files.h"
