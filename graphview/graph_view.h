// TGraphView: a framework view that paints itself with the graphics kernel
// on the graphics screen, only where no other view covers it.  Each paint
// works out the visible rectangles of the view (the clip list); a drawing
// call is made once, the kernel writing only the pixels of those
// rectangles (its clip region), so its cost does not grow with their number.
#pragma once
#include "framework/tv.h"
#include "graphview/pixel_rect.h"

// One visible rectangle of a view being painted.  A point (x, y) in view
// pixels is drawn at viewport point (x + dx, y + dy).
struct TClipRect {
    TPixelRect rect;  // screen pixels, on the screen; the viewport while drawing
    short dx;         // view's first pixel column - rect.left (0 or negative)
    short dy;         // view's first pixel row - rect.top
    TClipRect* next;
};

// A number no clip list built or freed before had (TGraphView::clipListId).
unsigned nextClipListId();

// Set while any graphic view paints: painting is not re-entrant, so every
// other graphic view's draw does nothing meanwhile.
extern short paintBusy;

// True when drawing into `r` could land on the pointer, which must then be
// hidden: its cell centre is within 15 pixels of `r`, or its 16 x 16
// picture overlaps `r`.  The one test for every clipped output.
bool pointerNear(const TPixelRect& r);

// Where the pointer is for pointerNear, found once for many rectangles.
struct TPointerPlace {
    short x, y;                 // its cell's centre
    bool shown;                 // its picture's corner is known
    int left, top;              // that corner
    friend bool operator==(const TPointerPlace&, const TPointerPlace&) = default;
};
TPointerPlace pointerPlace();
bool pointerNear(const TPointerPlace& place, const TPixelRect& r);

// Bytes of a visible-cell map: free, covered by a view in front, or lying
// in the shadow the framework draws beside and below a view in front.
// Painting keeps off both; the shadowed ones get the framework's shaded
// blanks instead.
enum : uchar { freeCell = 0, coveredCell = 1, shadowedCell = 2 };

class TGraphView : public TView {
public:
    explicit TGraphView(const TRect& bounds);

    // beginPaint, paint, endPaint; in text mode the plain view's blanks.
    void draw() override;
    // The view's content, drawn with the clipped calls below.  The default
    // draws blanks, like a plain view.
    virtual void paint();

    // -1: no graphics output; 0: another paint is going on (or no memory
    // for the cell map), nothing prepared; 1: the clip list is ready, draw,
    // then call endPaint.
    short beginPaint();
    // Frees the clip list and marks the painted cells dirty in the shadow
    // buffer, so text written over them later is really drawn.
    void endPaint();

    TRect globalBounds() const;         // screen cells, not clipped
    TPixelRect globalPixelRect() const;
    // Inside the screen, short of its last column and row, with no cell
    // covered.
    Boolean isWhollyVisible();

    // Marks each byte of a zeroed size.x x size.y map whose cell a visible
    // view in front of this one (or of one of its owners) covers
    // (coveredCell), or its shadow does (shadowedCell).
    void markCovered(uchar* map);
    // Decomposes the free cells of `extent` (screen cells) into clip
    // rectangles; `origin` is the view's top-left cell on the screen.
    void buildClipList(uchar* map, const TRect& extent, TPoint origin);
    void freeClipList();

    // --- drawing, in view pixels, through the clip list ---
    void arc(short x, short y, short stangle, short endangle, short radius);
    void bar(short left, short top, short right, short bottom);
    void bar3d(short left, short top, short right, short bottom, short depth, short topflag);
    void circle(short x, short y, short radius);
    void clear();
    // points: numpoints pairs of x, y.
    void drawpoly(short numpoints, const short* points);
    void ellipse(short x, short y, short stangle, short endangle, short xradius, short yradius);
    void fillellipse(short x, short y, short xradius, short yradius);
    void fillpoly(short numpoints, const short* points);
    void line(short x1, short y1, short x2, short y2);
    void linerel(short ddx, short ddy);
    void lineto(short x, short y);
    void outtext(const char* text);
    void outtextxy(short x, short y, const char* text);
    void pieslice(short x, short y, short stangle, short endangle, short radius);
    void putpixel(short x, short y, short color);
    void rectangle(short left, short top, short right, short bottom);
    void sector(short x, short y, short stangle, short endangle, short xradius, short yradius);

    // The view's own current position; no drawing.
    void moveto(short x, short y) { curX = x; curY = y; }
    void moverel(short ddx, short ddy) { curX = short(curX + ddx); curY = short(curY + ddy); }
    short getx() const { return curX; }
    short gety() const { return curY; }

    // Runs draw(node) for every clip rectangle with the viewport set to it
    // and the pointer hidden only when near it.
    template <class Draw>
    void eachClipRect(Draw draw) {
        for (TClipRect* node = clipList; node != nullptr; node = node->next) {
            setClipViewport(node->rect);
            const bool hide = pointerNear(node->rect);
            if (hide) THWMouse::hide();
            draw(*node);
            if (hide) THWMouse::show();
        }
    }

    // Runs draw(node) once for the whole clip list: with the viewport set
    // to the list's bounds (node) and the kernel limited to its
    // rectangles, the pointer hidden when near any of them.  One rectangle
    // goes as eachClipRect does.
    template <class Draw>
    void throughClipList(Draw draw) {
        if (clipList == nullptr) return;
        if (clipList->next == nullptr || clipByRectangles) {
            eachClipRect(draw);
            return;
        }
        const TClipRect& whole = clipRegion();
        setClipViewport(whole.rect);
        const bool hide = pointerNearClipList();
        if (hide) THWMouse::hide();
        {
            const RegionInForce inForce;
            draw(whole);
        }
        if (hide) THWMouse::show();
    }
    // Tests only: every call once per clip rectangle, as before the region.
    static bool clipByRectangles;

    short curX = 0;
    short curY = 0;
    TClipRect* clipList = nullptr;
    // Changes with every clip list built or freed, of any view.
    unsigned clipListId = 0;
    TRect paintExtent;  // screen cells the current (or last) paint may touch

private:
    static void setClipViewport(const TPixelRect& r);
    // The bounds of the clip list, the kernel's region made from it once
    // per list, and whether the pointer is near any of its rectangles.
    const TClipRect& clipRegion();
    static void regionInForce(bool on);
    // The kernel limited to the region for its lifetime.
    struct RegionInForce {
        RegionInForce() { regionInForce(true); }
        ~RegionInForce() { regionInForce(false); }
        RegionInForce(const RegionInForce&) = delete;
        RegionInForce& operator=(const RegionInForce&) = delete;
    };
    bool pointerNearClipList();
    // Writes the view's blanks into the cells that shadows of views in
    // front fall on, so the line writer shades them as over a plain view.
    void drawShadowedCells();
    void drawPolygon(short numpoints, const short* points, void (*kernelCall)(int, const int*), bool byRectangles = false);
};
