/* process.h of the era: running other programs through the machine's
 * shell, on the pseudo-terminal shown on the emulated screen (as a DOS
 * program's child used the same screen), while the program waits.
 *
 * The spawn calls give the child's exit status (128 + the signal when it
 * was killed), or -1 with errno ENOENT when the program is not there
 * (EACCES when it cannot be run).  Without "p" the program is the path
 * as given, in the current folder when it has no folder; with "p" a bare
 * name is looked for in the current folder and then in PATH.  With "e"
 * the child gets exactly the environment given.  P_NOWAIT is refused
 * (-1, errno EINVAL), as on DOS, which could not run two programs at
 * once; P_OVERLAY is exec.  The exec calls run the program the same way
 * and, when it ran, end this program with its exit status; they return
 * -1 only when it could not run.
 *
 * system(command) runs command through the host's shell (a null command
 * asks whether there is one); it is renamed lumora_classic_system. */
#ifndef LUMORA_CLASSIC_PROCESS_H
#define LUMORA_CLASSIC_PROCESS_H

#include <stdlib.h>
/* First, so that its exec calls are declared before the names below are
 * renamed; it also gives getpid. */
#include <unistd.h>

#include "classic_main.h"

#define P_WAIT 0
#define P_NOWAIT 1
#define P_OVERLAY 2

#ifdef __cplusplus
extern "C" {
#endif

int spawnl(int mode, const char* path, const char* arg0, ...);
int spawnle(int mode, const char* path, const char* arg0, ...);
int spawnlp(int mode, const char* path, const char* arg0, ...);
int spawnlpe(int mode, const char* path, const char* arg0, ...);
int spawnv(int mode, const char* path, char* const argv[]);
int spawnve(int mode, const char* path, char* const argv[], char* const envp[]);
int spawnvp(int mode, const char* path, char* const argv[]);
int spawnvpe(int mode, const char* path, char* const argv[], char* const envp[]);

int lumora_classic_execl(const char* path, const char* arg0, ...);
int lumora_classic_execle(const char* path, const char* arg0, ...);
int lumora_classic_execlp(const char* path, const char* arg0, ...);
int lumora_classic_execlpe(const char* path, const char* arg0, ...);
int lumora_classic_execv(const char* path, char* const argv[]);
int lumora_classic_execve(const char* path, char* const argv[], char* const envp[]);
int lumora_classic_execvp(const char* path, char* const argv[]);
int lumora_classic_execvpe(const char* path, char* const argv[], char* const envp[]);

int lumora_classic_system(const char* command);

#ifdef __cplusplus
}
#endif

/* The host's exec calls (in <unistd.h>) would replace the whole machine. */
#define execl lumora_classic_execl
#define execle lumora_classic_execle
#define execlp lumora_classic_execlp
#define execlpe lumora_classic_execlpe
#define execv lumora_classic_execv
#define execve lumora_classic_execve
#define execvp lumora_classic_execvp
#define execvpe lumora_classic_execvpe
#ifndef system
#define system lumora_classic_system
#endif

#endif
