// Path functions of the file dialogs, over the one DOS-to-host mapping of
// machine/dos_path.h: one drive C:, backslashes or slashes, names found
// without regard to case when unique.  Buffers are MAXPATH bytes.
#pragma once
#include "framework/support/types.h"
#include "machine/dos_limits.h"

// Whether the drive letter names a drive (only C).
Boolean driveValid(char drive);
// Whether the path names a folder that exists.
Boolean isDir(const char* str);
// Whether the path names the root of a valid drive or a folder that
// exists (a trailing backslash allowed).
Boolean pathValid(const char* path);
// Whether the name could be a file to open or create: its folder exists
// and the name is neither empty, ".", "..", nor holds a wildcard, a
// control character or one of \ / : " < > |.  Long, mixed-case and
// UTF-8 names are valid.
Boolean validFileName(const char* fileName);
// The current folder as "C:\...\" with its trailing backslash ("C:\" at
// the root); an empty string when that does not fit in MAXPATH bytes,
// which as a prefix still names the current folder.
void getCurDir(char* dir);
// Whether the name holds '*' or '?'.
Boolean isWild(const char* f);
// Makes the path full ("C:\..." with "." and ".." applied, the case of
// the names kept), in place; a trailing backslash stays.  A path on
// another drive, or whose full form would not fit in MAXPATH bytes, is
// left as it is.
void fexpand(char* rpath);
