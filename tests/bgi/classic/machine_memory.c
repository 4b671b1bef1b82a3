/* The machine from C: text memory through a far pointer, read back with
 * peek and from the screen; the tick count at 0040:006C; geninterrupt
 * asking the video mode; a far pointer to the program's own data made
 * back from its segment and offset. */
#include <conio.h>
#include <dos.h>
#include <stdio.h>

static const char message[] = "Far pointer";

int main(void)
{
    char far *screen = (char far *)MK_FP(0xB800, 0);
    volatile unsigned int far *ticks = (volatile unsigned int far *)MK_FP(0x40, 0x6C);
    unsigned before, after;
    int i;
    char local[4] = "abc";
    char far *again;

    _AH = 0x0F;
    geninterrupt(0x10);
    printf("\n\nmode %02X, %d columns\n", _AL, _AH);

    for (i = 0; message[i]; i++) {
        screen[2 * (160 + i)] = message[i];   /* row 2 */
        screen[2 * (160 + i) + 1] = 0x1E;      /* yellow on blue */
    }
    printf("cell %04X\n", peek(0xB800, 2 * 160));

    before = *ticks;
    delay(550);
    after = *ticks;
    printf("ticks moved %u\n", after - before);

    again = (char far *)MK_FP(FP_SEG(local), FP_OFF(local));
    printf("back %s %d\n", again, again == local);
    getch();
    return 0;
}
