/* DBLBUF.C -- flicker-free animation: draw on the hidden page, then show
 * it.  A sprite made with getimage moves across a background; F1 drops
 * to text mode for a moment and comes back. */
#include <graphics.h>
#include <conio.h>
#include <stdio.h>
#include <stdlib.h>
#include <alloc.h>
#include <dos.h>

void far *sprite;
unsigned size;

void background(void)
{
    int i;
    setfillstyle(SOLID_FILL, BLUE);
    bar(0, 0, getmaxx(), getmaxy());
    setcolor(LIGHTCYAN);
    for (i = 0; i < getmaxx(); i += 40) line(i, 0, i, getmaxy());
}

int main(void)
{
    int gd = VGA, gm = VGAMED, err, page = 0, x = 0, frames = 0, key = 0;
    int mode;

    initgraph(&gd, &gm, "");
    err = graphresult();
    if (err != grOk) { printf("%s\n", grapherrormsg(err)); return 1; }

    /* the sprite: a face drawn once, cut out with getimage */
    setfillstyle(SOLID_FILL, YELLOW);
    setcolor(YELLOW);
    fillellipse(20, 20, 18, 18);
    setcolor(BLACK);
    setfillstyle(SOLID_FILL, BLACK);
    fillellipse(13, 14, 3, 3);
    fillellipse(27, 14, 3, 3);
    arc(20, 22, 200, 340, 10);
    size = imagesize(0, 0, 40, 40);
    sprite = farmalloc(size);
    if (sprite == NULL) { closegraph(); printf("no memory\n"); return 1; }
    getimage(0, 0, 40, 40, sprite);

    while (key != 27) {
        setactivepage(page);
        background();
        putimage(x, 150, sprite, COPY_PUT);
        putimage(x, 250, sprite, XOR_PUT);
        setvisualpage(page);
        page = 1 - page;
        x = (x + 4) % (getmaxx() - 40);
        frames++;
        delay(20);
        if (kbhit()) {
            key = getch();
            if (key == 0 && getch() == 59) {       /* F1 */
                mode = getgraphmode();
                restorecrtmode();
                printf("In text mode after %d frames. Press a key.\n", frames);
                getch();
                setgraphmode(mode);
                page = 0;
            }
        }
    }
    farfree(sprite);
    closegraph();
    printf("%d frames, mode %d\n", frames, gm);
    return 0;
}
