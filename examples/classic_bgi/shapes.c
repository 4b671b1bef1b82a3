/* SHAPES.C -- three pages of BGI graphics: shapes, fill patterns and the
   stroked fonts.  Press a key to turn the page.  A classic BGI program,
   written as such programs were; it builds unchanged against Lumora. */

#include <graphics.h>
#include <conio.h>
#include <stdio.h>
#include <stdlib.h>

/* main fills these once initgraph has succeeded; the pages read them, so none may run earlier. */
static int maxx, maxy;

/* Leaves its settings behind: white, the default font, and text centred on its bottom edge. A page
   that writes more text must choose its own justification, as fonts does. */
static void title(char *text)
{
    setcolor(WHITE);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(CENTER_TEXT, TOP_TEXT);
    outtextxy(maxx / 2, 4, text);
    settextjustify(CENTER_TEXT, BOTTOM_TEXT);
    outtextxy(maxx / 2, maxy - 2, "Press any key");
    rectangle(0, 14, maxx, maxy - 14);
}

static void shapes(void)
{
    /* Four x, y pairs: the last repeats the first to close the outline, and the count passed to
       fillpoly includes it. */
    int triangle[] = { 470, 330, 560, 180, 620, 330, 470, 330 };

    title("Shapes");
    setcolor(LIGHTGREEN);
    line(20, 40, maxx - 20, 40);
    setcolor(YELLOW);
    rectangle(40, 70, 200, 190);
    setcolor(LIGHTCYAN);
    circle(320, 130, 60);
    setcolor(LIGHTMAGENTA);
    ellipse(520, 130, 0, 360, 90, 45);
    setcolor(LIGHTRED);
    arc(120, 330, 0, 180, 80);
    setfillstyle(SOLID_FILL, BLUE);
    setcolor(WHITE);
    pieslice(320, 320, 30, 300, 90);
    setfillstyle(SOLID_FILL, GREEN);
    fillpoly(4, triangle);
}

static void patterns(void)
{
    int style, x, y;

    title("Fill patterns");
    setcolor(WHITE);
    for (style = EMPTY_FILL; style < USER_FILL; style++) {
        /* Four boxes to a row: style 5 falls in column 1 of row 1, at x = 40 + 145 = 185, y = 50 +
           135 = 185. */
        x = 40 + (style % 4) * 145;
        y = 50 + (style / 4) * 135;
        setfillstyle(style, style + 1);
        bar(x, y, x + 120, y + 110);
        rectangle(x, y, x + 120, y + 110);
    }
}

static void fonts(void)
{
    static char *names[] = { "Triplex", "Small", "Sans Serif", "Gothic", "Script" };
    int font, y = 40;

    title("Stroked fonts");
    settextjustify(LEFT_TEXT, TOP_TEXT);
    for (font = TRIPLEX_FONT; font <= SCRIPT_FONT; font++) {
        setcolor(font + 8);
        settextstyle(font, HORIZ_DIR, 4);
        outtextxy(40, y, names[font - 1]);
        /* The height is that of the font and size just set, so this has to follow settextstyle. */
        y += textheight(names[font - 1]) + 20;
    }
}

int main(void)
{
    int gdriver = DETECT, gmode, errorcode;

    initgraph(&gdriver, &gmode, "");
    /* Reading the result resets it, so the code is kept for the message below. */
    errorcode = graphresult();
    if (errorcode != grOk) {
        printf("Graphics error: %s\n", grapherrormsg(errorcode));
        printf("Press any key to halt:");
        getch();
        exit(1);
    }
    maxx = getmaxx();
    maxy = getmaxy();

    shapes();
    getch();
    cleardevice();
    patterns();
    getch();
    cleardevice();
    fonts();
    getch();

    closegraph();
    return 0;
}
