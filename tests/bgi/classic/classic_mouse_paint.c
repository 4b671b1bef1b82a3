/* A mouse paint program as they were written: the driver through int86
 * and int 33h, polled with function 3 in a loop, a line drawn while the
 * left button is down, Esc to leave and the driver's counts printed. */
#include <conio.h>
#include <dos.h>
#include <graphics.h>
#include <stdio.h>

static union REGS r;

static int mouse(int function)
{
    r.x.ax = function;
    int86(0x33, &r, &r);
    return r.x.ax;
}

int main(void)
{
    int gd = DETECT, gm, lastx = -1, lasty = -1, presses, releases;

    initgraph(&gd, &gm, "");
    if (mouse(0) == 0) {
        closegraph();
        printf("No mouse driver.\n");
        return 1;
    }
    printf("Drag with the left button, Esc to leave\n");
    setcolor(YELLOW);
    mouse(1);
    for (;;) {
        if (kbhit() && getch() == 27) break;
        mouse(3);
        if (r.x.bx & 1) {
            if (lastx >= 0 && (r.x.cx != lastx || r.x.dx != lasty)) {
                mouse(2);
                line(lastx, lasty, r.x.cx, r.x.dx);
                mouse(1);
            }
            lastx = r.x.cx;
            lasty = r.x.dx;
        } else {
            lastx = -1;
        }
    }
    r.x.bx = 0;
    mouse(5);
    presses = r.x.bx;
    r.x.bx = 0;
    mouse(6);
    releases = r.x.bx;
    closegraph();
    printf("presses %d releases %d, last release at %d,%d\n", presses, releases, r.x.cx, r.x.dx);
    getch();
    return 0;
}
