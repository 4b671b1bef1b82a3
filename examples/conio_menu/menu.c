/* A text-mode menu as DOS programs drew them with conio.h: a framed box,
 * the choice under a highlight bar moved with the arrow keys, Enter to
 * pick, Esc to leave. */
#include <conio.h>
#include <stdio.h>

/* The last entry is Quit: main leaves the loop when index ITEMS - 1 is picked. */
#define ITEMS 4

static const char *items[ITEMS] = {"New game", "High scores", "Options", "Quit"};

/* Draws a double-line box with code page 437 characters; all four coordinates lie on the border
   itself. The box 28, 7, 51, 14 leaves columns 29 to 50 and rows 8 to 13 free inside. */
static void frame(int left, int top, int right, int bottom)
{
    int x, y;
    gotoxy(left, top);
    putch(201);
    for (x = left + 1; x < right; x++) putch(205);
    putch(187);
    for (y = top + 1; y < bottom; y++) {
        gotoxy(left, y);
        putch(186);
        gotoxy(right, y);
        putch(186);
    }
    gotoxy(left, bottom);
    putch(200);
    for (x = left + 1; x < right; x++) putch(205);
    putch(188);
}

static void show(int chosen)
{
    int i;
    for (i = 0; i < ITEMS; i++) {
        gotoxy(30, 9 + i);
        if (i == chosen) {
            textcolor(BLACK);
            textbackground(LIGHTGRAY);
        } else {
            textcolor(WHITE);
            textbackground(BLUE);
        }
        /* Padding to 20 cells keeps the bar one width, columns 30 to 49, and overwrites the
           previous highlight completely. */
        cprintf(" %-18s ", items[i]);
    }
}

int main(void)
{
    int chosen = 0, key;

    textbackground(BLUE);
    clrscr();
    textcolor(YELLOW);
    frame(28, 7, 51, 14);
    gotoxy(33, 7);
    cputs(" Main menu ");
    textcolor(LIGHTGRAY);
    gotoxy(20, 20);
    cputs("Up/Down choose, Enter picks, Esc leaves");
    _setcursortype(_NOCURSOR);

    for (;;) {
        show(chosen);
        key = getch();
        if (key == 0) {
            /* Extended keys arrive as 0 followed by a scan code, so a second read is needed: 72 is
               Up, 80 is Down. */
            key = getch();
            if (key == 72 && chosen > 0) chosen--;
            if (key == 80 && chosen < ITEMS - 1) chosen++;
        } else if (key == 13) {
            if (chosen == ITEMS - 1) break;
            /* The answer in a window of its own. */
            window(20, 16, 60, 18);
            textbackground(CYAN);
            textcolor(BLACK);
            clrscr();
            cprintf("You picked \"%s\".\r\n", items[chosen]);
            cputs("Press a key.");
            getch();
            textbackground(BLUE);
            clrscr();
            /* The full screen must be back before show runs again, because gotoxy counts from the
               current window's corner. */
            window(1, 1, 80, 25);
        } else if (key == 27) {
            break;
        }
    }

    _setcursortype(_NORMALCURSOR);
    textattr(LIGHTGRAY);
    clrscr();
    printf("Goodbye.\n");
    return 0;
}
