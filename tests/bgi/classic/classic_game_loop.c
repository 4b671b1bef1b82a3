/* A game loop of the era: move, draw, delay(10), look at the keyboard with
 * kbhit; Esc ends it and the frame count and the seconds are printed. */
#include <conio.h>
#include <dos.h>
#include <stdio.h>
#include <time.h>

int main(void)
{
    int x = 1, frames = 0;
    clock_t start = clock();

    clrscr();
    for (;;) {
        if (kbhit()) {
            if (getch() == 27) break;
        }
        gotoxy(x, 10);
        putch(' ');
        x = x % 79 + 1;
        gotoxy(x, 10);
        putch('*');
        frames++;
        delay(10);
    }
    gotoxy(1, 12);
    printf("frames %d in %.2f s\n", frames, (double)(clock() - start) / CLK_TCK);
    getch();
    return 0;
}
