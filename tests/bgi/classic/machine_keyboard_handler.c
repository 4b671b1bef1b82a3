/* A keyboard handler of the era.  First it chains to the BIOS's, so the
 * keys still type and getch reads them, while it keeps every scan code
 * port 60h shows.  Then one that does not chain: it acknowledges the key
 * through port 61h and ends the interrupt through port 20h itself, and
 * the program spins until it has seen Esc's make code. */
#include <conio.h>
#include <dos.h>
#include <stdio.h>

static void interrupt (*biosKeyboard)(__CPPARGS);
static volatile unsigned char codes[32];
static volatile int count;
static volatile int escapeDown;

static void interrupt chained(__CPPARGS)
{
    if (count < 32) codes[count++] = inportb(0x60);
    biosKeyboard();
}

static void interrupt own(__CPPARGS)
{
    unsigned char code = inportb(0x60);
    unsigned char gate = inportb(0x61);
    outportb(0x61, gate | 0x80);
    outportb(0x61, gate);
    if (code == 0x01) escapeDown = 1;
    outportb(0x20, 0x20);
}

int main(void)
{
    char typed[8];
    int n = 0, i;

    biosKeyboard = getvect(0x09);
    setvect(0x09, chained);
    while (n < 7) {
        int c = getch();
        if (c == 27) break;
        typed[n++] = (char)c;
    }
    typed[n] = 0;
    printf("typed \"%s\", codes", typed);
    for (i = 0; i < count; i++) printf(" %02X", codes[i]);
    printf("\n");

    setvect(0x09, own);
    while (!escapeDown)
        ;
    setvect(0x09, biosKeyboard);
    printf("escape seen, buffer %s\n", kbhit() ? "has a key" : "empty");
    return 0;
}
