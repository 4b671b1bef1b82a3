/* A tune on the PC speaker while the ten stroked fonts appear, one a note:
 * sound, delay and nosound as classic programs played their music. */
#include <graphics.h>
#include <conio.h>
#include <dos.h>
#include <stdio.h>

static const char *names[10] = {
    "Triplex", "Small", "Sans serif", "Gothic", "Script",
    "Simplex", "Triplex script", "Complex", "European", "Bold"
};

/* Up the scale of C major, a note for each font, in Hz. */
static const unsigned notes[10] = {262, 294, 330, 349, 392, 440, 494, 523, 587, 659};

int main(void)
{
    int gdriver = DETECT, gmode, errorcode, font;

    initgraph(&gdriver, &gmode, "");
    errorcode = graphresult();
    if (errorcode != grOk) {
        printf("Graphics error: %s\n", grapherrormsg(errorcode));
        return 1;
    }
    setcolor(YELLOW);
    for (font = TRIPLEX_FONT; font <= BOLD_FONT; font++) {
        settextstyle(font, HORIZ_DIR, 4);
        if (graphresult() != grOk)
            settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
        outtextxy(24, 8 + (font - 1) * 46, names[font - 1]);
        sound(notes[font - 1]);
        delay(200);
    }
    nosound();
    getch();
    closegraph();
    return 0;
}
