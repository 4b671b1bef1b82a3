/* The mouse's event handler (int 33h 0Ch through int86x, the handler's
 * address in ES:DX): called by the driver on a press and a release of the
 * left button with the registers the driver sets. */
#include <conio.h>
#include <dos.h>
#include <stdio.h>

static volatile int calls;
static volatile unsigned conditions[4], buttons[4], xs[4], ys[4];

static void far handler(void)
{
    if (calls < 4) {
        conditions[calls] = _AX;
        buttons[calls] = _BX;
        xs[calls] = _CX;
        ys[calls] = _DX;
    }
    calls++;
}

int main(void)
{
    union REGS r;
    struct SREGS s;
    int i;

    r.x.ax = 0;
    int86(0x33, &r, &r);
    r.x.ax = 0x0C;
    r.x.cx = 0x06; /* left pressed, left released */
    r.x.dx = FP_OFF(handler);
    s.es = FP_SEG(handler);
    int86x(0x33, &r, &r, &s);
    getch();
    r.x.ax = 0x0C;
    r.x.cx = 0;
    int86x(0x33, &r, &r, &s);
    printf("%d calls\n", calls);
    for (i = 0; i < calls && i < 4; i++)
        printf("AX %u BX %u at %u,%u\n", conditions[i], buttons[i], xs[i], ys[i]);
    return 0;
}
