/* The C library's calls that take a file name, on DOS paths: stdio.h's
 * fopen, freopen, remove and rename, and io.h's, fcntl.h's and
 * sys/stat.h's open, _open, sopen, creat, _creat, access, unlink, chmod
 * and stat.  Each maps its names as dir.h's calls do (machine/dos_path.h),
 * so "DATA\\LEVEL1.DAT" opens data/level1.dat and "C:\\GAME\\HI.DAT"
 * /game/hi.dat, while host paths name the same files as before; a path
 * on another drive fails with errno ENOENT (NULL or -1).
 *
 * Included by every classic header and by the classic stdio.h, fcntl.h
 * and sys/stat.h, after the host's headers, so their declarations keep the
 * host's names and a later include of them changes nothing.  The calls are
 * renamed as classic_names.h renames: a macro to lumora_classic_<name>.
 * In C++, remove, rename and open are names of members and algorithms
 * too (std::remove, a list's remove, std::filesystem::rename, a stream's
 * open), which no macro may touch: there the classic stdio.h and fcntl.h,
 * when they are the first to bring in the host's header, give functions of
 * those names in the host's place instead (see those headers).
 *
 * LUMORA_NO_CLASSIC_NAMES (or LUMORA_NO_CLASSIC_FILES) keeps the host's
 * calls. */
#ifndef LUMORA_CLASSIC_FILES_H
#define LUMORA_CLASSIC_FILES_H
/* Quiet for -Wpedantic, as the other wrapper headers. */
#pragma GCC system_header

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#ifdef __cplusplus
/* <cstdio> #undefs fopen and its kin: included first, it is a no-op later. */
#include <cstdio>
#endif

/* share.h's sharing modes for sopen; one program on the machine, so none
 * is refused. */
#ifndef SH_COMPAT
#define SH_COMPAT 0x00
#define SH_DENYRW 0x10
#define SH_DENYWR 0x20
#define SH_DENYRD 0x30
#define SH_DENYNO 0x40
#endif
/* sys/stat.h's permission names of the era: the owner's bits, as DOS
 * files have one reader and writer. */
#ifndef S_IREAD
#define S_IREAD S_IRUSR
#endif
#ifndef S_IWRITE
#define S_IWRITE S_IWUSR
#endif

#ifdef __cplusplus
extern "C" {
#endif

FILE* lumora_classic_fopen(const char* path, const char* mode);
/* A null path changes the stream's mode, as the host's does. */
FILE* lumora_classic_freopen(const char* path, const char* mode, FILE* stream);
/* A read-only file (no owner write permission) is refused with EACCES,
 * as DOS refused deleting one. */
int lumora_classic_remove(const char* path);
int lumora_classic_unlink(const char* path);
/* A new name that exists already is refused with EACCES: DOS renamed over
 * no file. */
int lumora_classic_rename(const char* from, const char* to);
/* The handle calls.  A file created gets the host's usual permissions
 * (0666 less the umask), or read-only ones when mode lacks S_IWRITE, as
 * DOS made it read-only. */
int lumora_classic_open(const char* path, int flags, ...);
/* Opens an existing file: only the access bits of flags count. */
int lumora_classic__open(const char* path, int flags);
/* open with a sharing mode (SH_*), which changes nothing. */
int lumora_classic_sopen(const char* path, int flags, int share, ...);
/* Creates or empties the file for writing. */
int lumora_classic_creat(const char* path, int mode);
/* The same with DOS attributes (FA_RDONLY makes it read-only), opened for
 * reading and writing as DOS's create call does. */
int lumora_classic__creat(const char* path, int attrib);
/* S_IWRITE in mode makes the file writable, its absence read-only (the
 * owner's write permission); the host's other bits stay. */
int lumora_classic_chmod(const char* path, int mode);
int lumora_classic_stat(const char* path, struct stat* buffer);
/* 0 when path exists (mode 0) and may be written (2), read (4) or both
 * (6); -1 with errno otherwise. */
int lumora_classic_access(const char* path, int mode);

#ifdef __cplusplus
}
#endif

/* _open, sopen and _creat are the era's own names: no host call to keep. */
#define _open lumora_classic__open
#define sopen lumora_classic_sopen
#define _creat lumora_classic__creat

#if !defined(LUMORA_NO_CLASSIC_NAMES) && !defined(LUMORA_NO_CLASSIC_FILES)
#ifndef fopen
#define fopen lumora_classic_fopen
#endif
#ifndef freopen
#define freopen lumora_classic_freopen
#endif
#ifndef unlink
#define unlink lumora_classic_unlink
#endif
#ifndef creat
#define creat lumora_classic_creat
#endif
#ifndef chmod
#define chmod lumora_classic_chmod
#endif
#ifndef access
#define access lumora_classic_access
#endif
/* With its arguments only, so that struct stat keeps its name. */
#ifndef stat
#define stat(path, buffer) lumora_classic_stat(path, buffer)
#endif
#ifndef __cplusplus
#ifndef remove
#define remove lumora_classic_remove
#endif
#ifndef rename
#define rename lumora_classic_rename
#endif
#ifndef open
#define open lumora_classic_open
#endif
#endif
#ifdef __cplusplus
namespace std {
using ::lumora_classic_fopen;
using ::lumora_classic_freopen;
}  // namespace std
#endif
#endif

#endif
