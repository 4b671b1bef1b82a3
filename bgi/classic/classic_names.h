/* The classic library's names that the host's C library also has, with
 * other arguments or another meaning.  Each is a macro to the classic
 * version, so a program calls the DOS one whichever header declared it.
 * (dir.h renames mkdir, chdir and rmdir, which take DOS paths;
 * classic_files.h the C library's calls taking file names.)
 * The standard headers that declare them are included first: their
 * declarations are then seen under the host's names, and a later
 * #include of them is a no-op, so nothing is declared twice.  A source
 * file that includes no classic header calls the host's versions.
 * Define LUMORA_NO_CLASSIC_NAMES to keep the host's. */
#ifndef LUMORA_CLASSIC_NAMES_H
#define LUMORA_CLASSIC_NAMES_H
/* Quiet for -Wpedantic, as the other wrapper headers. */
#pragma GCC system_header

#include <stdlib.h>
#include <time.h>
#include "classic_files.h"
#ifdef __cplusplus
/* These #undef the C names as macros: included first, they are no-ops later. */
#include <cstdlib>
#include <ctime>
#include <libintl.h> /* <locale> includes it: its gettext must come first */
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Seconds of machine time: 1000000 a second, the host's CLOCKS_PER_SEC. */
clock_t lumora_clock(void);
time_t lumora_time(time_t* t);
int lumora_classic_system(const char* command); /* also in process.h */
unsigned lumora_sleep(unsigned seconds);
struct date;
void lumora_getdate(struct date* d);
int lumora_gettext(int left, int top, int right, int bottom, void* destination);
char* lumora_getpass(const char* prompt);

#ifdef __cplusplus
}
#endif

/* The host's CLK_TCK, where it has one, counts its own clock ticks. */
#undef CLK_TCK
#define CLK_TCK CLOCKS_PER_SEC

#ifndef LUMORA_NO_CLASSIC_NAMES
#define clock() lumora_clock()
#define time(t) lumora_time(t)
#define system lumora_classic_system /* as process.h has it */
#define sleep(seconds) lumora_sleep(seconds)
#define getdate(d) lumora_getdate(d)
#define gettext(left, top, right, bottom, destination) lumora_gettext(left, top, right, bottom, destination)
#define getpass(prompt) lumora_getpass(prompt)
#ifdef __cplusplus
namespace std {
using ::lumora_clock;
using ::lumora_classic_system;
using ::lumora_time;
}  // namespace std
#endif
#endif

#endif
