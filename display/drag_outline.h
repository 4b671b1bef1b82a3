// The outline a window drag shows: four thin views over the border cells of
// a rectangle, in front of everything else of the dragged view's owner.
// Moving it redraws only what its edges leave or reach.
#pragma once
#include "framework/views/view.h"

// Box-drawing characters of the adapter's code page 437 font.
const char outlineUpperLeft = char(218), outlineUpperRight = char(191);
const char outlineLowerLeft = char(192), outlineLowerRight = char(217);
const char outlineHorizontal = char(196), outlineVertical = char(179);

// An edge leaves its owner when it goes, which redraws what lay under it.
class TOutlineEdge : public TView {
public:
    TOutlineEdge() : TView(TRect(0, 0, 0, 0)) {}
    ~TOutlineEdge() override;

    ushort color = 0;  // attribute the edge is drawn in
};

// Upper-left corner, a horizontal line, upper-right corner.
class TOutlineTop : public TOutlineEdge {
public:
    void draw() override;
};

// The same with the lower corners.
class TOutlineBottom : public TOutlineEdge {
public:
    void draw() override;
};

// A vertical line down column 0.
class TOutlineSide : public TOutlineEdge {
public:
    void draw() override;
};

// Top and bottom carry the corners; the sides fill the rows between.
// Members go in reverse order: bottom, right, left, top.
struct TDragOutline {
    TOutlineTop top;
    TOutlineSide left;
    TOutlineSide right;
    TOutlineBottom bottom;

    // Puts the edges on the border cells of `r`, as TView::locate would
    // each edge; nothing is drawn when none of them moves.
    void moveTo(const TRect& r);
    void hide();
    void show();
};

// moveGrow's clamping of origin `p` and size `s`, applied to the outline
// instead of the view, so that a moveGrow with the same arguments puts the
// view exactly where the outline is.
void moveOutline(TPoint p, TPoint s, TRect& limits, TPoint minSize, TPoint maxSize, uchar mode,
                 TDragOutline& outline);
