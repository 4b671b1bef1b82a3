// Every classic header at once, in C++, with the framework's file stream
// beside the era's streams; void main exits with 0 whatever its last call
// left behind.
#include <alloc.h>
#include <conio.h>
#include <dir.h>
#include <dos.h>
#include <fstream.h>
#include <graphics.h>
#include <iomanip.h>
#include <io.h>
#include <iostream.h>
#include <malloc.h>
#include <mem.h>
#include <process.h>
#include <stdiostr.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strstrea.h>
#include <strstream.h>
#include <values.h>

#include "framework/streams/fpstream.h"

#include <cstdio>
#include <vector>

static void interrupt far handler() {}
static int huge* table;

void main() {
    void (*keep)() = handler;
    table = static_cast<int huge*>(farmalloc(16));
    char number[20];
    int failures = 0;
    if (keep == nullptr || table == nullptr || strcmp(ltoa(255, number, 16), "ff") != 0) failures++;
    if ((ios::in | ios::nocreate) == ios::in || sizeof(ffblk) < MAXPATH) failures++;
    std::vector<int> numbers = {3, 1, 2};  // std::min and max stay functions in C++
    if (std::min(numbers[0], numbers[1]) != 1 || std::max(numbers[1], numbers[2]) != 2) failures++;
    farfree(table);
    if (failures != 0) exit(20 + failures);
    std::printf("every header in C++: all well\n");
}
