/* PLANES.C -- mode 12h by hand: colour bars written straight into the
 * planes through the sequencer's map mask. */
#include <dos.h>
#include <conio.h>
#include <stdio.h>

unsigned char far *vga = (unsigned char far *)MK_FP(0xA000, 0);

void setmode(int m)
{
    union REGS r;
    r.x.ax = m;
    int86(0x10, &r, &r);
}

int main(void)
{
    int colour, plane, y, x;
    setmode(0x12);
    for (colour = 0; colour < 16; colour++) {
        for (plane = 0; plane < 4; plane++) {
            outportb(0x3C4, 2);
            outportb(0x3C5, 1 << plane);
            for (y = colour * 30; y < colour * 30 + 30; y++)
                for (x = 0; x < 80; x++)
                    vga[y * 80 + x] = (colour & (1 << plane)) ? 0xFF : 0x00;
        }
    }
    outportb(0x3C5, 0x0F);
    getch();
    setmode(3);
    printf("done, %04X:%04X\n", FP_SEG(vga + 5), FP_OFF(vga + 5));
    return 0;
}
