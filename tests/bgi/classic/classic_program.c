/* A classic BGI program, as it was written for its compiler: C, DETECT,
 * random(n), malloc without a cast, getch between the pictures. */
#include <graphics.h>
#include <conio.h>
#include <dos.h>
#include <stdio.h>
#include <stdlib.h>

int main(void)
{
    int gdriver = DETECT, gmode, errorcode;
    int i, maxx, maxy;
    unsigned size;
    void *ball;

    initgraph(&gdriver, &gmode, "");
    errorcode = graphresult();
    if (errorcode != grOk) {
        printf("Graphics error: %s\n", grapherrormsg(errorcode));
        return 1;
    }
    printf("driver %d mode %d: %s\n", gdriver, gmode, getmodename(gmode));
    maxx = getmaxx();
    maxy = getmaxy();

    /* Picture 1: stars in random colours inside a yellow frame. */
    randomize();
    for (i = 0; i < 500; i++)
        putpixel(1 + random(maxx - 1), 1 + random(maxy - 1), 1 + random(15));
    setcolor(YELLOW);
    rectangle(0, 0, maxx, maxy);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    outtextxy(maxx / 2, maxy / 2, "Press a key");
    getch();

    /* Picture 2: a ball copied with getimage/putimage, a blue background. */
    cleardevice();
    setcolor(WHITE);
    setfillstyle(SOLID_FILL, RED);
    fillellipse(50, 50, 20, 20);
    size = imagesize(30, 30, 70, 70);
    ball = malloc(size);
    if (ball == NULL) {
        closegraph();
        return 1;
    }
    getimage(30, 30, 70, 70, ball);
    for (i = 0; i < 5; i++)
        putimage(100 + 60 * i, 200, ball, COPY_PUT);
    free(ball);
    setbkcolor(BLUE);
    delay(200);
    while (!kbhit())
        delay(55);
    getch();

    closegraph();
    printf("done\n");
    return 0;
}
