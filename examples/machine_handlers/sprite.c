/* A program of the era that reaches the PC itself: its 1Ch handler moves a
 * sprite eighteen times a second, its keyboard handler reads the scan
 * codes at port 60h (arrows steer, Esc ends), and the main loop draws into
 * text memory through a far pointer, pacing itself by the retrace.
 *
 * Build: see README.md.  Run: ./sprite (a window) or under a script. */
#include <conio.h>
#include <dos.h>
#include <stdio.h>

#define COLUMNS 80
#define ROWS 25

static void interrupt (*oldTick)(__CPPARGS);
static void interrupt (*oldKeyboard)(__CPPARGS);

static volatile int x = 10, y = 12, dx = 1, dy = 0;
static volatile unsigned moves;
static volatile int quit;
static volatile unsigned char lastCode;

/* The timer's hook: one step each tick, bouncing off the edges. */
static void interrupt tick(__CPPARGS)
{
    if (x + dx < 0 || x + dx >= COLUMNS) dx = -dx;
    if (y + dy < 1 || y + dy >= ROWS) dy = -dy;
    x += dx;
    y += dy;
    moves++;
}

/* The keyboard: make codes steer; the BIOS is not told, so getch sees
 * nothing while this handler is in. */
static void interrupt keyboard(__CPPARGS)
{
    unsigned char code = inportb(0x60);
    unsigned char control = inportb(0x61);
    outportb(0x61, control | 0x80); /* acknowledge the key */
    outportb(0x61, control);
    lastCode = code;
    switch (code) {
    case 0x48: dx = 0, dy = -1; break; /* Up */
    case 0x50: dx = 0, dy = 1; break;  /* Down */
    case 0x4B: dx = -1, dy = 0; break; /* Left */
    case 0x4D: dx = 1, dy = 0; break;  /* Right */
    case 0x01: quit = 1; break;        /* Esc */
    }
    outportb(0x20, 0x20); /* end of interrupt */
}

static void waitRetrace(void)
{
    while (inportb(0x3DA) & 8)
        ;
    while (!(inportb(0x3DA) & 8))
        ;
}

int main(void)
{
    unsigned short far *screen = (unsigned short far *)MK_FP(0xB800, 0);
    unsigned drawn = 0;
    int oldX = -1, oldY = -1;
    char status[COLUMNS + 1];
    int i;

    clrscr();
    oldTick = getvect(0x1C);
    oldKeyboard = getvect(0x09);
    setvect(0x1C, tick);
    setvect(0x09, keyboard);

    while (!quit) {
        waitRetrace();
        if (drawn == moves) continue;
        drawn = moves;
        if (oldX >= 0) screen[oldY * COLUMNS + oldX] = 0x0720;
        oldX = x, oldY = y;
        screen[oldY * COLUMNS + oldX] = 0x1E02; /* a face, yellow on blue */
        sprintf(status, " moves %-6u last scan code %02X   arrows steer, Esc ends ", drawn, lastCode);
        for (i = 0; status[i]; i++) screen[i] = (unsigned short)(0x7000 | (unsigned char)status[i]);
    }

    setvect(0x09, oldKeyboard);
    setvect(0x1C, oldTick);
    gotoxy(1, ROWS);
    printf("The sprite moved %u times.\n", moves);
    return 0;
}
