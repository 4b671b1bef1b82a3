/* The graphics kernel's C interface: driver and mode numbers, error codes,
 * drawing settings and every call, with the names and values programs
 * written for the BGI expect.  Coordinates are relative to the viewport's
 * top-left corner; angles are integer degrees counter-clockwise from three
 * o'clock.  C (C99 and later) and C++ alike; the calls have C linkage. */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

/* Errors are negative so that initgraph can return one in *graphdriver without clashing with a
   driver number. The values -16 and -17 have no name, and grapherrormsg gives them its numbered
   text. */
enum graphics_errors {
    grOk = 0,
    grNoInitGraph = -1,
    grNotDetected = -2,
    grFileNotFound = -3,
    grInvalidDriver = -4,
    grNoLoadMem = -5,
    grNoScanMem = -6,
    grNoFloodMem = -7,
    grFontNotFound = -8,
    grNoFontMem = -9,
    grInvalidMode = -10,
    grError = -11,
    grIOerror = -12,
    grInvalidFont = -13,
    grInvalidFontNum = -14,
    grInvalidDeviceNum = -15,
    grInvalidVersion = -18
};

/* initgraph uses DETECT and PC3270 as the ends of its range check, so a number added beyond them
   would be refused. Of the drivers listed, only CGA, EGA and VGA can pass its adapter check. */
enum graphics_drivers {
    CURRENT_DRIVER = -1,
    DETECT = 0,
    CGA = 1,
    MCGA = 2,
    EGA = 3,
    EGA64 = 4,
    EGAMONO = 5,
    IBM8514 = 6,
    HERCMONO = 7,
    ATT400 = 8,
    VGA = 9,
    PC3270 = 10
};

enum graphics_modes {
    CGAC0 = 0,
    CGAC1 = 1,
    CGAC2 = 2,
    CGAC3 = 3,
    CGAHI = 4,
    EGALO = 0,
    EGAHI = 1,
    VGALO = 0,
    VGAMED = 1,
    VGAHI = 2
};

// Shared with the classic conio.h, which defines the same colours.
#ifndef LUMORA_COLORS_DEFINED
#define LUMORA_COLORS_DEFINED
enum COLORS {
    BLACK,
    BLUE,
    GREEN,
    CYAN,
    RED,
    MAGENTA,
    BROWN,
    LIGHTGRAY,
    DARKGRAY,
    LIGHTBLUE,
    LIGHTGREEN,
    LIGHTCYAN,
    LIGHTRED,
    LIGHTMAGENTA,
    YELLOW,
    WHITE
};
#endif

/* The highest colour number, not a count; arrays indexed by colour need one more entry. */
#define MAXCOLORS 15

enum line_styles { SOLID_LINE = 0, DOTTED_LINE = 1, CENTER_LINE = 2, DASHED_LINE = 3, USERBIT_LINE = 4 };

/* Widths in pixels. Half the width, rounded down, is added on each side of a curve: 0 for 1, and 1
   for 3. */
enum line_widths { NORM_WIDTH = 1, THICK_WIDTH = 3 };

/* Values run from 0 to 12 in this order; USER_FILL selects the pattern given to setfillpattern. */
enum fill_patterns {
    EMPTY_FILL,
    SOLID_FILL,
    LINE_FILL,
    LTSLASH_FILL,
    SLASH_FILL,
    BKSLASH_FILL,
    LTBKSLASH_FILL,
    HATCH_FILL,
    XHATCH_FILL,
    INTERLEAVE_FILL,
    WIDE_DOT_FILL,
    CLOSE_DOT_FILL,
    USER_FILL
};

/* COPY_PUT is also the write mode that graphdefaults sets for lines. */
enum putimage_ops { COPY_PUT, XOR_PUT, OR_PUT, AND_PUT, NOT_PUT };

/* Two sets share these values: 0 is left or bottom, 2 is right or top, and CENTER_TEXT serves
   both. The argument's position decides which is meant. */
enum text_just { LEFT_TEXT = 0, CENTER_TEXT = 1, RIGHT_TEXT = 2, BOTTOM_TEXT = 0, TOP_TEXT = 2 };

/* 0 is the bitmap font and 1 to 10 are stroked fonts from .CHR files. Numbers from 11 belong to
   fonts installed at run time, so they have no name here. */
enum font_names {
    DEFAULT_FONT = 0,
    TRIPLEX_FONT = 1,
    SMALL_FONT = 2,
    SANS_SERIF_FONT = 3,
    GOTHIC_FONT = 4,
    SCRIPT_FONT = 5,
    SIMPLEX_FONT = 6,
    TRIPLEX_SCR_FONT = 7,
    COMPLEX_FONT = 8,
    EUROPEAN_FONT = 9,
    BOLD_FONT = 10
};

#define HORIZ_DIR 0
#define VERT_DIR 1
/* As a charsize, this selects the factors of setusercharsize instead of a whole multiple. */
#define USER_CHAR_SIZE 0

struct viewporttype {
    int left, top, right, bottom;
    int clip;
};

/* upattern holds 16 bits, one a pixel along the line, and matters for USERBIT_LINE; graphdefaults
   sets it to 0xFFFF, unbroken. */
struct linesettingstype {
    int linestyle;
    unsigned upattern;
    int thickness;
};

struct fillsettingstype {
    int pattern;
    int color;
};

struct textsettingstype {
    int font;
    int direction;
    int charsize;
    int horiz;
    int vert;
};

/* The centre and the end points of the last arc. With square pixels, a radius of 50 about (100,
   100) from 0 to 90 degrees starts at (150, 100) and ends at (100, 50), since y grows downward. */
struct arccoordstype {
    int x, y;
    int xstart, ystart, xend, yend;
};

/* Two ints without padding, so an array of these has the x, y, x, y layout that fillpoly reads. */
struct pointtype {
    int x, y;
};

/* Palette registers as EGA colour values 0-63 (bits rgbRGB). */
struct palettetype {
    /* The number of entries of colors in use. By BGI convention a -1 in colors tells setallpalette
       to leave that register alone, hence the signed type. */
    unsigned char size;
    signed char colors[MAXCOLORS + 1];
};

/* --- graphics system ---------------------------------------------------- */
void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver);
void closegraph(void);
int graphresult(void);
const char* grapherrormsg(int errorcode);
void detectgraph(int* graphdriver, int* graphmode);
int getmaxx(void);
int getmaxy(void);
int getmaxcolor(void);
int getgraphmode(void);
const char* getdrivername(void);
void graphdefaults(void);

/* --- modes and pages ---------------------------------------------------- */
void setgraphmode(int mode);
void restorecrtmode(void);
void getmoderange(int graphdriver, int* lomode, int* himode);
int getmaxmode(void);
const char* getmodename(int mode_number);
void setactivepage(int page);
void setvisualpage(int page);
unsigned setgraphbufsize(unsigned bufsize);
int installuserdriver(const char* name, int (*detect)(void));
int registerbgidriver(void (*driver)(void));
int registerfarbgidriver(const void* driver);
/* The drivers a program links in: registerbgidriver(EGAVGA_driver) gives
 * the driver's number, registerfarbgidriver the same for the _far forms. */
void EGAVGA_driver(void);
void CGA_driver(void);
void Herc_driver(void);
void ATT_driver(void);
void PC3270_driver(void);
void IBM8514_driver(void);
extern const int EGAVGA_driver_far[];
extern const int CGA_driver_far[];
extern const int Herc_driver_far[];
extern const int ATT_driver_far[];
extern const int PC3270_driver_far[];
extern const int IBM8514_driver_far[];
/* The kernel's memory for fonts and buffers; a program may define its own. */
void* _graphgetmem(unsigned size);
void _graphfreemem(void* ptr, unsigned size);

/* --- palette ------------------------------------------------------------ */
void getpalette(struct palettetype* palette);
void setpalette(int colornum, int color);
void setallpalette(const struct palettetype* palette);
struct palettetype* getdefaultpalette(void);
int getpalettesize(void);
void setrgbpalette(int colornum, int red, int green, int blue);

/* --- images: two 16-bit words (width - 1, height - 1), then each row as
 * its four planes of (width + 7) / 8 bytes, plane 0 first --------------- */
unsigned imagesize(int left, int top, int right, int bottom);
/* The caller provides the memory, imagesize bytes. A 10 by 5 image takes 4 bytes of header and 5
   rows of 4 planes of 2 bytes, 44 in all. */
void getimage(int left, int top, int right, int bottom, void* bitmap);
void putimage(int left, int top, const void* bitmap, int op);

/* --- settings ----------------------------------------------------------- */
void setviewport(int left, int top, int right, int bottom, int clip);
void getviewsettings(struct viewporttype* viewport);
void clearviewport(void);
void cleardevice(void);
void setcolor(int color);
int getcolor(void);
void setbkcolor(int color);
int getbkcolor(void);
void setfillstyle(int pattern, int color);
/* Eight bytes, one a row of the 8x8 pattern; getfillpattern needs room for as many. */
void setfillpattern(const char* upattern, int color);
void getfillpattern(char* upattern);
void getfillsettings(struct fillsettingstype* fillinfo);
void setlinestyle(int linestyle, unsigned upattern, int thickness);
void getlinesettings(struct linesettingstype* lineinfo);
void setwritemode(int mode);
void getaspectratio(int* xasp, int* yasp);
void setaspectratio(int xasp, int yasp);

/* --- drawing ------------------------------------------------------------ */
void putpixel(int x, int y, int color);
unsigned getpixel(int x, int y);
void moveto(int x, int y);
void moverel(int dx, int dy);
int getx(void);
int gety(void);
void lineto(int x, int y);
void linerel(int dx, int dy);
void line(int x1, int y1, int x2, int y2);
void rectangle(int left, int top, int right, int bottom);
void drawpoly(int numpoints, const int* polypoints);
/* numpoints counts x, y pairs, not ints. The last point is joined to the first, so a triangle
   needs only three. Zero points draw nothing; a negative count or a null array sets grError. */
void fillpoly(int numpoints, const int* polypoints);
void bar(int left, int top, int right, int bottom);
/* The receding edges rise by about 0.577 of depth: a depth of 20 goes 20 pixels right and 12 up.
   Without topflag the top face is left open, so that bars can be stacked. */
void bar3d(int left, int top, int right, int bottom, int depth, int topflag);
void circle(int x, int y, int radius);
void arc(int x, int y, int stangle, int endangle, int radius);
void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius);
void fillellipse(int x, int y, int xradius, int yradius);
void pieslice(int x, int y, int stangle, int endangle, int radius);
void sector(int x, int y, int stangle, int endangle, int xradius, int yradius);
void getarccoords(struct arccoordstype* arccoords);
/* Only the border colour stops the fill; other colours inside are painted over. A seed outside the
   clipping rectangle does nothing, and after grNoFloodMem the part already found is still painted. */
void floodfill(int x, int y, int border);

/* --- text --------------------------------------------------------------- */
void settextstyle(int font, int direction, int charsize);
void settextjustify(int horiz, int vert);
void setusercharsize(int multx, int divx, int multy, int divy);
void gettextsettings(struct textsettingstype* texttypeinfo);
int textwidth(const char* textstring);
int textheight(const char* textstring);
void outtext(const char* textstring);
void outtextxy(int x, int y, const char* textstring);
int installuserfont(const char* name);
/* A .CHR font image already in memory; its font number or a negative error. */
int registerbgifont(const void* font);
int registerfarbgifont(const void* font);
/* The stroked fonts a program links in, as .CHR images: registerbgifont(
 * triplex_font) makes TRIPLEX_FONT need no file. */
extern const unsigned char triplex_font[], triplex_font_far[];
extern const unsigned char small_font[], small_font_far[];
extern const unsigned char sansserif_font[], sansserif_font_far[];
extern const unsigned char gothic_font[], gothic_font_far[];
extern const unsigned char script_font[], script_font_far[];
extern const unsigned char simplex_font[], simplex_font_far[];
extern const unsigned char triplex_scr_font[], triplex_scr_font_far[];
extern const unsigned char complex_font[], complex_font_far[];
extern const unsigned char european_font[], european_font_far[];
extern const unsigned char bold_font[], bold_font_far[];

#ifdef __cplusplus
}
#endif
