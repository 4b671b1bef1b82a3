/* The file calls of the era's dos.h: attributes, the _dos_ walk and file
 * times, drives and free space, over DOS paths on the host's files (see
 * dir.h for the rules).  Included by dos.h.
 *
 * Of the attributes only read-only is the host's to keep (the owner's
 * write permission); hidden (a name starting with a dot), system (what
 * is neither a file nor a folder), folder and archive (every file) are
 * read from what the file is, and setting them changes nothing. */
#ifndef LUMORA_CLASSIC_DOS_FILES_H
#define LUMORA_CLASSIC_DOS_FILES_H

#include "../../machine/dos_limits.h"
#include "classic_main.h"

#define _A_NORMAL 0x00
#define _A_RDONLY 0x01
#define _A_HIDDEN 0x02
#define _A_SYSTEM 0x04
#define _A_VOLID 0x08
#define _A_SUBDIR 0x10
#define _A_ARCH 0x20

/* The same layout as dir.h's struct ffblk; name holds any host name. */
struct find_t {
    char reserved[21];
    char attrib;
    unsigned wr_time;
    unsigned wr_date;
    long size;
    char name[MAXPATH];
};

struct diskfree_t {
    unsigned total_clusters;
    unsigned avail_clusters;
    unsigned sectors_per_cluster;
    unsigned bytes_per_sector;
};

struct dfree {
    unsigned df_avail;
    unsigned df_total;
    unsigned df_bsec;
    unsigned df_sclus;
};

#ifdef __cplusplus
extern "C" {
#endif

/* Each returns 0, or the DOS error code (2 no such file, 3 no such path,
 * 5 access denied, 6 bad handle, 15 bad drive, 18 no more files) with
 * errno set. */
unsigned _dos_getfileattr(const char* path, unsigned* attrib);
unsigned _dos_setfileattr(const char* path, unsigned attrib);
unsigned _dos_findfirst(const char* path, unsigned attrib, struct find_t* found);
unsigned _dos_findnext(struct find_t* found);
/* Packed DOS date and time of an open file's last change. */
unsigned _dos_getftime(int handle, unsigned* date, unsigned* time);
unsigned _dos_setftime(int handle, unsigned date, unsigned time);
/* Handles of DOS's own file calls, on DOS paths: mode's low bits are
 * O_RDONLY, O_WRONLY or O_RDWR (0, 1, 2; the sharing bits are taken and
 * ignored); _dos_creat makes or empties the file (attrib _A_RDONLY makes
 * it read-only), _dos_creatnew fails (80, file exists) when it is there.
 * The handles are the host's, so read, write, lseek and close take them
 * too. */
unsigned _dos_open(const char* path, unsigned mode, int* handle);
unsigned _dos_creat(const char* path, unsigned attrib, int* handle);
unsigned _dos_creatnew(const char* path, unsigned attrib, int* handle);
unsigned _dos_read(int handle, void* buffer, unsigned count, unsigned* read);
unsigned _dos_write(int handle, const void* buffer, unsigned count, unsigned* written);
unsigned _dos_close(int handle);
/* Drives count A: as 1: the current one is 3, and there are 3. */
void _dos_getdrive(unsigned* drive);
void _dos_setdrive(unsigned drive, unsigned* drives);
/* drive 0 is the current one, 3 C:.  The total and free space of the
 * host's file system holding the current folder: clusters are its blocks
 * (bytes_per_sector 512, sectors_per_cluster its block size / 512), and
 * counts beyond an unsigned are capped. */
unsigned _dos_getdiskfree(unsigned drive, struct diskfree_t* space);
/* The same into struct dfree; df_sclus is 0xFFFF for a bad drive. */
void getdfree(unsigned char drive, struct dfree* space);

/* _chmod(path, 0) gives the attributes; _chmod(path, 1, attrib) sets them
 * and gives them.  -1 with errno on failure. */
int _chmod(const char* path, int func, ...);

#ifdef __cplusplus
}
#endif

#endif
