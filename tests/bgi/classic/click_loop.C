/* CLICKS.C -- a game-style loop: one frame every 30 ms, the mouse read
 * once a frame, a click counted when the button goes down. */
#include <dos.h>
#include <conio.h>
#include <stdio.h>

int main(void)
{
    union REGS r;
    int was = 0, now, clicks = 0, frames = 0;
    r.x.ax = 0; int86(0x33, &r, &r);
    while (!kbhit()) {
        r.x.ax = 3; int86(0x33, &r, &r);
        now = r.x.bx & 1;
        if (now && !was) clicks++;
        was = now;
        frames++;
        delay(30);
    }
    getch();
    printf("%d clicks in %d frames\n", clicks, frames);
    return 0;
}
