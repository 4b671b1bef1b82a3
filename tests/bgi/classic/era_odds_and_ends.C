/* MISC.C -- odds and ends of the library: numbers to text, a far heap
 * table, the BIOS keyboard flags, random numbers. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <alloc.h>
#include <dos.h>
#include <conio.h>
#include <time.h>

#define ROWS 100

int main(void)
{
    char buf[40], name[20];
    long far *table[ROWS];
    unsigned long before, after;
    int i, dice[6], r;
    unsigned char flags;
    unsigned int ticks1, ticks2;

    printf("itoa %s ", itoa(-1234, buf, 10));
    printf("%s ", itoa(255, buf, 16));
    printf("%s ", itoa(5, buf, 2));
    printf("ltoa %s ", ltoa(123456789L, buf, 10));
    printf("%s\n", ltoa(-1L, buf, 16));
    strcpy(name, "Joystick Port");
    printf("strupr %s strlwr %s\n", strupr(name), strlwr(buf));

    before = farcoreleft();
    for (i = 0; i < ROWS; i++) {
        table[i] = (long far *)farmalloc(1000L * sizeof(long));
        if (table[i] == NULL) { printf("out of memory at %d\n", i); return 1; }
        table[i][999] = i;
    }
    after = farcoreleft();
    printf("far heap: %lu bytes taken\n", before - after);
    for (i = 0; i < ROWS; i++) farfree(table[i]);
    printf("given back: %s\n", farcoreleft() == before ? "all" : "not all");
    printf("huge block: %s\n", farmalloc(0x7FFFFFFFL) == NULL ? "refused" : "given");

    /* the keyboard flags at 0040:0017 */
    flags = peekb(0x40, 0x17);
    printf("caps lock %s\n", flags & 0x40 ? "on" : "off");
    pokeb(0x40, 0x17, flags | 0x40);            /* turn Caps Lock on */
    printf("caps lock now %s\n", peekb(0x40, 0x17) & 0x40 ? "on" : "off");
    printf("type a: ");
    r = getch();
    printf("%c\n", r);
    pokeb(0x40, 0x17, flags);
    ticks1 = peek(0x40, 0x6C);
    delay(1000);
    ticks2 = peek(0x40, 0x6C);
    printf("ticks in a second: %u\n", ticks2 - ticks1);
    poke(0x40, 0x1A, peek(0x40, 0x1C));         /* empty the key buffer */
    printf("buffer %s\n", kbhit() ? "has keys" : "empty");

    randomize();
    for (i = 0; i < 6; i++) dice[i] = 0;
    for (i = 0; i < 6000; i++) dice[random(6)]++;
    for (i = 0; i < 6; i++) if (dice[i] < 800 || dice[i] > 1200) break;
    printf("dice %s\n", i == 6 ? "fair" : "loaded");
    srand(1);
    r = rand();
    srand(1);
    printf("rand repeats: %s, RAND_MAX %d\n", rand() == r ? "yes" : "no", RAND_MAX);
    return 0;
}
