// The classic versions of names the host's C library also has, which are
// not at home in another file: system and the one-argument mkdir.
#define LUMORA_NO_CLASSIC_MAIN
#define LUMORA_NO_CLASSIC_NAMES
#include "bgi/classic/classic_names.h"

#include <sys/stat.h>

#include "bgi/classic/classic_console.h"
#include "machine/dos.h"

extern "C" int lumora_system(const char* command) {
    classic::flushConsole();
    return machine::system(command);
}

// DOS has no permissions to give (the host's umask decides), and its
// paths are DOS paths: the one-argument mkdir is dir.h's.
extern "C" int lumora_classic_mkdir(const char* path);
extern "C" int lumora_mkdir(const char* path) { return lumora_classic_mkdir(path); }
