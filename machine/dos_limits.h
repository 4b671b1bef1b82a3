/* The sizes of DOS path buffers and the file attribute bits, shared by the
 * classic dir.h/dos.h and the framework's file dialogs, usable from C.
 *
 * The sizes are those of the era's long-name libraries rather than the 8.3
 * ones (80, 3, 66, 9, 5): host names run to 255 bytes and folders nest
 * deep, so a program's char buf[MAXPATH] holds any name a host folder
 * lists.  A path longer than MAXPATH - 1 is never written into one: the
 * call that would fails (or, for fnsplit/fnmerge, cuts the part). */
#ifndef LUMORA_MACHINE_DOS_LIMITS_H
#define LUMORA_MACHINE_DOS_LIMITS_H

#define MAXPATH 260
#define MAXDRIVE 3
#define MAXDIR 256
#define MAXFILE 256
#define MAXEXT 256

/* File attributes, as findfirst and _dos_getfileattr report them. */
#define FA_NORMAL 0x00
#define FA_RDONLY 0x01
#define FA_HIDDEN 0x02
#define FA_SYSTEM 0x04
#define FA_LABEL 0x08
#define FA_DIREC 0x10
#define FA_ARCH 0x20

#endif
