/* io.h of the era, its basics: handles are the host's file descriptors
 * (read, write, lseek and close are the host's, from <unistd.h>), and
 * these work on handles.  The calls taking a file name (open, _open,
 * sopen, creat, _creat, access, unlink, chmod) take DOS paths: they are
 * classic_files.h's, which every classic header includes.
 *
 * Host files have no text mode: O_TEXT and O_BINARY are both 0 (any other
 * bit would mean something to the host's open), so a file opened either
 * way gives its bytes as they are and setmode changes nothing. */
#ifndef LUMORA_CLASSIC_IO_H
#define LUMORA_CLASSIC_IO_H

#include <fcntl.h>
#include <unistd.h>

#include "classic_main.h"

#ifndef O_TEXT
#define O_TEXT 0
#endif
#ifndef O_BINARY
#define O_BINARY 0
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The file's length in bytes, or -1. */
long filelength(int handle);
/* 1 at the end of the file, 0 before it, -1 for a bad handle. */
int eof(int handle);
/* The position in the file, or -1. */
long tell(int handle);
/* Makes the file size bytes long, cutting it or adding zero bytes; 0 or
 * -1. */
int chsize(int handle, long size);
/* An open file's last change as the DOS clock packs it (local time, two
 * seconds a step); 0, or -1 with errno. */
struct ftime {
    unsigned ft_tsec : 5; /* seconds / 2 */
    unsigned ft_min : 6;
    unsigned ft_hour : 5;
    unsigned ft_day : 5;
    unsigned ft_month : 4;
    unsigned ft_year : 7; /* since 1980 */
};
int getftime(int handle, struct ftime* ftimep);
int setftime(int handle, struct ftime* ftimep);
/* For O_TEXT or O_BINARY on an open handle, the former mode (0, which is
 * both); else -1 with errno EINVAL (EBADF for a closed handle). */
int setmode(int handle, int mode);

#ifdef __cplusplus
}
#endif

#endif
