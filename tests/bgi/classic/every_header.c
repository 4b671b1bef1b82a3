/* Every classic header at once, in C, as a program of the era uses them:
 * the memory-model keywords, the C-only min and max, the header
 * constants, and void main, whose exit code must be 0 although its last
 * call leaves a count behind. */
#include <alloc.h>
#include <conio.h>
#include <dir.h>
#include <dos.h>
#include <graphics.h>
#include <io.h>
#include <malloc.h>
#include <mem.h>
#include <process.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <values.h>

static int far *far_table;
static char huge *huge_text;
static void interrupt (*old_handler)(void);
static int cdecl add(int a, int b) { return a + b; }
static int pascal twice(int a) { return 2 * a; }
static void _interrupt _loadds _saveregs handler(void) {}

void main(void)
{
    char number[40], path[MAXPATH], drive[MAXDRIVE], dir[MAXDIR], name[MAXFILE], ext[MAXEXT];
    int failures = 0;
    struct ffblk block;
    old_handler = handler;
    far_table = (int far *) farmalloc(4 * sizeof(int));
    huge_text = (char huge *) farcalloc(8, 1);
    if (far_table == NULL || huge_text == NULL) failures++;
    if (max(3, 7) != 7 || min(3, 7) != 3 || max(-1.5, -2.5) != -1.5) failures++;
    if (add(2, 3) != 5 || twice(4) != 8) failures++;
    if (strcmp(itoa(-12, number, 10), "-12") != 0) failures++;
    if (stricmp(strupr(strcpy(path, "abc")), "ABC") != 0) failures++;
    if (MAXINT <= 32767 || MAXPATH < 80 || P_WAIT != 0 || FA_DIREC != 0x10 || _A_SUBDIR != FA_DIREC) failures++;
    if (fnsplit("C:\\X\\Y.Z", drive, dir, name, ext) != (DRIVE | DIRECTORY | FILENAME | EXTENSION)) failures++;
    if (findfirst("*.nothing-has-this", &block, 0) != -1) failures++;
    if (random(1) != 0 || access(".", 0) != 0) failures++;
    farfree(far_table);
    farfree((void *) huge_text);
    (void) old_handler;
    if (failures != 0) exit(10 + failures);
    printf("every header: all well\n");
}
