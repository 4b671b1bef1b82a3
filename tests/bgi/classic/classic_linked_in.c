/* A classic program that links its driver and font in, run where no .CHR
 * file is to be found. */
#include <graphics.h>
#include <conio.h>
#include <stdio.h>

/* Registers the driver and the triplex font before initgraph, since the empty path offers no files
   to load. The gothic font is not registered, so its result is printed without ending the program. */
int main(void)
{
    int gdriver = DETECT, gmode, errorcode, x, y, lit = 0;
    int driver = registerbgidriver(EGAVGA_driver);
    int font = registerbgifont(triplex_font);
    printf("driver %d font %d\n", driver, font);
    if (driver < 0 || font < 0)
        return 1;
    initgraph(&gdriver, &gmode, "");
    /* Reading graphresult resets it, so the code is kept for both the test and the message. */
    errorcode = graphresult();
    if (errorcode != grOk) {
        printf("Graphics error: %s\n", grapherrormsg(errorcode));
        return 1;
    }
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
    printf("triplex: %d, height %d\n", graphresult(), textheight("A"));
    outtextxy(20, 20, "Linked in");
    settextstyle(GOTHIC_FONT, HORIZ_DIR, 4);
    printf("gothic: %d\n", graphresult());
    /* Only the triplex text has been drawn by now; the gothic style change draws nothing. */
    for (y = 0; y < 80; y++)
        for (x = 0; x < 320; x++)
            if (getpixel(x, y) != 0)
                lit++;
    printf("%s\n", lit > 200 ? "text drawn" : "no text");
    getch();
    closegraph();
    return 0;
}
