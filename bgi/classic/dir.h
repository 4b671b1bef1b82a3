/* dir.h of the era: folders, the folder walk and path names, over the
 * host's file system as DOS paths (see machine/dos_path.h: one drive, C:,
 * whose root is the host's root and whose current folder is the
 * process's; backslashes or slashes; names matched without regard to case
 * when only one host name matches).
 *
 * mkdir, chdir and rmdir take DOS paths, and getcwd gives one; the names
 * are renamed (lumora_classic_mkdir, ...) so that the one-argument mkdir
 * of DOS and the host's two-argument one do not clash, and the host's
 * headers declaring them are included first. */
#ifndef LUMORA_CLASSIC_DIR_H
#define LUMORA_CLASSIC_DIR_H

#include <sys/stat.h>
#include <unistd.h>

#include "../../machine/dos_limits.h"
#include "classic_main.h"

/* ff_name holds any host name (the 8.3 form had 13 bytes).  ff_reserved
 * keeps the walk's place: copies of a block walk on independently. */
struct ffblk {
    char ff_reserved[21];
    char ff_attrib;
    unsigned ff_ftime;
    unsigned ff_fdate;
    long ff_fsize;
    char ff_name[MAXPATH];
};

/* What fnsplit found. */
#define WILDCARDS 0x01
#define EXTENSION 0x02
#define FILENAME 0x04
#define DIRECTORY 0x08
#define DRIVE 0x10

#ifdef __cplusplus
extern "C" {
#endif

/* 0 and the first (next) entry matching pathname's wildcards, in name
 * order; -1 with errno ENOENT when there is none (more).  Normal files
 * always match; folders, hidden and system files only when attrib has
 * FA_DIREC, FA_HIDDEN, FA_SYSTEM. */
int findfirst(const char* pathname, struct ffblk* ffblk, int attrib);
int findnext(struct ffblk* ffblk);

/* Splits path into drive ("C:"), dir (with its final backslash), name and
 * ext (with its dot); any of them may be NULL, and each is cut to its
 * buffer (MAXDRIVE, MAXDIR, MAXFILE, MAXEXT).  Returns the flags above. */
int fnsplit(const char* path, char* drive, char* dir, char* name, char* ext);
/* The reverse, into path (MAXPATH bytes): a colon after the drive, a
 * backslash after dir and a dot before ext added where missing. */
void fnmerge(char* path, const char* drive, const char* dir, const char* name, const char* ext);

/* drive 0 is the current one, 1 A:, 3 C:.  The current folder without the
 * drive or the first backslash ("" at the root) into directory (MAXDIR
 * bytes); 0, or -1 for a drive that does not exist or a folder too long
 * for the buffer. */
int getcurdir(int drive, char* directory);
/* The current drive counting A: as 0: always 2. */
int getdisk(void);
/* Makes drive (A: = 0) current when it exists; returns the number of
 * drives, 3. */
int setdisk(int drive);

/* The file's full DOS path when it is in the current folder or one of
 * PATH's, else NULL.  The text is the library's and changes with the next
 * call. */
char* searchpath(const char* file);

/* 0, or -1 with errno. */
int lumora_classic_mkdir(const char* path);
int lumora_classic_chdir(const char* path);
int lumora_classic_rmdir(const char* path);
/* The current folder's full DOS path ("C:\GAMES"), as getcwd gave it:
 * into buffer, or with buffer NULL into `size` bytes from malloc; NULL
 * with errno ERANGE when it does not fit in `size`. */
char* lumora_classic_getcwd(char* buffer, int size);

#ifdef __cplusplus
}
#endif

#ifndef mkdir
#define mkdir lumora_classic_mkdir
#endif
#ifndef chdir
#define chdir lumora_classic_chdir
#endif
#ifndef rmdir
#define rmdir lumora_classic_rmdir
#endif
#ifndef getcwd
#define getcwd lumora_classic_getcwd
#endif

#endif
