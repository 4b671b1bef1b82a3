/* STATUS.C - direct video memory, date and time in a status bar */
#include <dos.h>
#include <conio.h>
#include <stdio.h>
#include <bios.h>
#include <time.h>

unsigned char far *screen = (unsigned char far *)MK_FP(0xB800, 0);

void writexy(int x, int y, char *s, unsigned char attr)
{
    unsigned int ofs = (y * 80 + x) * 2;
    while (*s) { screen[ofs++] = *s++; screen[ofs++] = attr; }
}

int main(void)
{
    struct date d;
    struct time t;
    char buf[80];
    long start, now;
    int i;
    clock_t c0;
    clrscr();
    for (i = 0; i < 80 * 25; i++) { screen[i * 2] = 176; screen[i * 2 + 1] = 0x17; }
    getdate(&d);
    gettime(&t);
    sprintf(buf, " %02d/%02d/%04d  %02d:%02d:%02d ", d.da_day, d.da_mon, d.da_year, t.ti_hour, t.ti_min, t.ti_sec);
    writexy(0, 0, buf, 0x70);
    start = biostime(0, 0L);
    c0 = clock();
    delay(1000);
    now = biostime(0, 0L);
    sprintf(buf, " %ld ticks, %ld ms by clock() ", now - start, (long)((clock() - c0) * 1000 / CLK_TCK));
    writexy(0, 2, buf, 0x1F);
    sprintf(buf, " time(NULL) %% 60 = %ld ", (long)(time(NULL) % 60));
    writexy(0, 3, buf, 0x1F);
    writexy(30, 12, "Press any key", 0x9E);
    getch();
    textattr(7);
    clrscr();
    return 0;
}
