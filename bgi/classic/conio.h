/* conio.h for classic programs: the text screen and the keyboard.
 *
 * Text coordinates are 1-based and relative to the text window (window()),
 * except for gettext, puttext and movetext, which take screen coordinates.
 * Output (putch, cputs, cprintf) uses the current attribute, wraps at the
 * window's right edge and scrolls the window at its bottom; '\n' moves down
 * only, '\r' to the window's left edge, '\b' back one column, '\a' is the
 * bell.  It is the same cursor as printf's (the BIOS cursor of the shown
 * page).  In graphics modes the characters are drawn with the ROM font.
 *
 * getch() waits for a key and returns its character; an extended key (a
 * function or cursor key) gives 0 first and its scan code at the next
 * call.  Once the host asks the program to quit (the window was closed,
 * the script ended) getch returns Esc (27) at once and kbhit is nonzero,
 * so a program waiting for a key ends.  kbhit answers at once: each call
 * costs the machine 50 microseconds, so a loop of them lets time move. */
#ifndef LUMORA_CLASSIC_CONIO_H
#define LUMORA_CLASSIC_CONIO_H

#include "classic_main.h"
#define LUMORA_CLASSIC_MACHINE_ONLY_PORTS
#include "classic_machine.h"
#undef LUMORA_CLASSIC_MACHINE_ONLY_PORTS

#ifndef LUMORA_COLORS_DEFINED
#define LUMORA_COLORS_DEFINED
enum COLORS {
    BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LIGHTGRAY,
    DARKGRAY, LIGHTBLUE, LIGHTGREEN, LIGHTCYAN, LIGHTRED, LIGHTMAGENTA, YELLOW, WHITE
};
#endif
#define BLINK 128

enum text_modes { LASTMODE = -1, BW40 = 0, C40 = 1, BW80 = 2, C80 = 3, MONO = 7, C4350 = 64 };

#define _NOCURSOR 0
#define _SOLIDCURSOR 1
#define _NORMALCURSOR 2

struct text_info {
    unsigned char winleft, wintop, winright, winbottom;
    unsigned char attribute, normattr;
    unsigned char currmode;
    unsigned char screenheight, screenwidth;
    unsigned char curx, cury;
};

#ifdef __cplusplus
extern "C" {
#endif

/* Nonzero: output is written into video memory, 0: through the BIOS.  Both
 * give the same cells here; kept for the programs that set it. */
extern int directvideo;
/* Nonzero (the default): output past the window's bottom scrolls it. */
extern int _wscroll;

void clrscr(void);
void clreol(void);
void delline(void);
void insline(void);
void gotoxy(int x, int y);
int wherex(void);
int wherey(void);
void window(int left, int top, int right, int bottom);
void textcolor(int colour);
void textbackground(int colour);
void textattr(int attribute);
void highvideo(void);
void lowvideo(void);
void normvideo(void);
void textmode(int mode);
void gettextinfo(struct text_info* info);
void _setcursortype(int type);

int putch(int c);
int cputs(const char* text);
int cprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int cscanf(const char* format, ...) __attribute__((format(scanf, 1, 2)));
char* cgets(char* buffer);

int getch(void);
int getche(void);
int ungetch(int c);
int kbhit(void);
/* gettext and getpass are renamed (classic_names.h): the host's C library
 * has other functions of those names. */
int puttext(int left, int top, int right, int bottom, const void* source);
int movetext(int left, int top, int right, int bottom, int destLeft, int destTop);

#ifdef __cplusplus
}
#endif

#endif
