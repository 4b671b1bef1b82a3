/* The C library's stdio.h, then its file calls on DOS paths
 * (classic_files.h).
 *
 * In C++ remove and rename cannot be macros (std::remove, a list's
 * remove, std::filesystem::rename would be renamed too).  So, when this is
 * the first to bring in the host's stdio.h, the host's declarations of
 * them are made under other names while it is read, and remove and rename
 * here are functions of this file's own that take DOS paths; std::remove
 * and std::rename of <cstdio> are then these.  Member functions and other
 * namespaces' remove and rename are left alone. */
/* Quietens -Wpedantic about #include_next, the one way to wrap it. */
#pragma GCC system_header
#if defined(__cplusplus) && !defined(_STDIO_H) && !defined(LUMORA_NO_CLASSIC_NAMES) && \
    !defined(LUMORA_NO_CLASSIC_FILES) && !defined(remove) && !defined(rename)
#define LUMORA_CLASSIC_STDIO_OWN
#define remove lumora_host_remove
#define rename lumora_host_rename
#endif
#include_next <stdio.h>
#ifdef LUMORA_CLASSIC_STDIO_OWN
#undef LUMORA_CLASSIC_STDIO_OWN
#undef remove
#undef rename
extern "C" int lumora_classic_remove(const char* path);
extern "C" int lumora_classic_rename(const char* from, const char* to);
inline int remove(const char* path) noexcept { return lumora_classic_remove(path); }
inline int rename(const char* from, const char* to) noexcept { return lumora_classic_rename(from, to); }
#endif
#include "classic_files.h"
