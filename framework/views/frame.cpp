// TFrame: single line while passive or dragged, double line while active,
// with the title centred, the number, and the close, zoom and resize icons.
#include "framework/views/frame.h"

#include <algorithm>

#include "framework/views/window.h"

// The tildes switch between the two colours of cFrame and take up no cell, so the bracketed icons
// are three cells wide and dragIcon two. The column tests in handleEvent() count on these widths.
const char* TFrame::closeIcon = "[~\xFE~]";
const char* TFrame::zoomIcon = "[~\x18~]";
const char* TFrame::unZoomIcon = "[~\x12~]";
const char* TFrame::dragIcon = "~\xC4\xD9~";

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
    growMode = gfGrowHiX | gfGrowHiY;
    eventMask |= evBroadcast;
}

void TFrame::draw() {
    ushort cFrame, cTitle;
    short f;
    if ((state & sfDragging) != 0) {
        cFrame = 0x0505;
        cTitle = 0x0005;
        f = 0;
    } else if ((state & sfActive) == 0) {
        cFrame = 0x0101;
        cTitle = 0x0002;
        f = 0;
    } else {
        // The low byte is the palette entry for the lines, the high byte the one for the icon
        // parts between tildes: here 3 and 5.
        cFrame = 0x0503;
        cTitle = 0x0004;
        f = 16;
    }
    cFrame = getColor(cFrame);
    cTitle = getColor(cTitle);
    auto* window = dynamic_cast<TWindow*>(owner);
    const short width = size.x;
    TDrawBuffer b;

    frameLine(b, 0, f, uchar(cFrame));
    if (window != nullptr) {
        // The room getTitle() is told of: a window 40 wide with a close icon and a number gives 40
        // - 10 - 6 - 4 = 20.
        short l = short(width - 10);
        if ((window->flags & (wfClose | wfZoom)) != 0) l -= 6;
        if (window->number != wnNoNumber && window->number < 10) {
            l -= 4;
            // The digit stands left of the zoom icon, which starts at width - 5, or takes its
            // place near the corner.
            const short i = (window->flags & wfZoom) != 0 ? 7 : 3;
            b.putChar(ushort(width - i), ushort(window->number + '0'));
        }
        if (const char* title = window->getTitle(l); title != nullptr) {
            // From here l is the length drawn, at most width - 10 and not negative in a narrow
            // window. In 40 cells a title of 12 starts at (40 - 12) >> 1 = 14, with blanks at 13
            // and 26.
            l = short(std::max(0, std::min<int>(cstrlen(title), width - 10)));
            const short i = short((width - l) >> 1);
            b.putChar(ushort(i - 1), ' ');
            b.moveBuf(ushort(i), title, uchar(cTitle), ushort(l));
            b.putChar(ushort(i + l), ' ');
        }
        if ((state & sfActive) != 0) {
            if ((window->flags & wfClose) != 0) b.moveCStr(2, closeIcon, cFrame);
            if ((window->flags & wfZoom) != 0) {
                TPoint minSize, maxSize;
                window->sizeLimits(minSize, maxSize);
                b.moveCStr(ushort(width - 5), window->size == maxSize ? unZoomIcon : zoomIcon,
                           cFrame);
            }
        }
    }
    writeLine(0, 0, size.x, 1, b);

    // Framed subviews make the middle rows differ.
    for (short y = 1; y < size.y - 1; ++y) {
        // Rewrites the whole row, so nothing of the title or icons left in b carries over from the
        // top line.
        frameLine(b, y, f, uchar(cFrame));
        writeLine(0, y, size.x, 1, b);
    }

    frameLine(b, short(size.y - 1), f, uchar(cFrame));
    if ((state & sfActive) != 0 && window != nullptr && (window->flags & wfGrow) != 0)
        b.moveCStr(ushort(width - 2), dragIcon, cFrame);
    writeLine(0, short(size.y - 1), size.x, 1, b);
}

TPalette& TFrame::getPalette() const {
    static TPalette palette(cpFrame, sizeof(cpFrame) - 1);
    return palette;
}

void TFrame::setState(ushort aState, Boolean enable) {
    TView::setState(aState, enable);
    // These two flags decide the colours and line style that draw() picks.
    if ((aState & (sfActive | sfDragging)) != 0) drawView();
}

void TFrame::dragWindow(TEvent& event, uchar mode) {
    // The drag is bounded by the extent of the group the window sits in, so the window must have
    // an owner.
    TRect limits = owner->owner->getExtent();
    TPoint min, max;
    owner->sizeLimits(min, max);
    owner->dragView(event, uchar(owner->dragMode | mode), limits, min, max);
    clearEvent(event);
}

void TFrame::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    auto* window = dynamic_cast<TWindow*>(owner);
    if (event.what != evMouseDown || window == nullptr) return;
    TPoint mouse = makeLocal(event.mouse.where);
    // The icons are drawn only on an active frame, so they answer only there; on a passive one the
    // same press goes on to the wfMove test.
    const bool active = (state & sfActive) != 0;
    if (mouse.y == 0) {
        if ((window->flags & wfClose) != 0 && active && mouse.x >= 2 && mouse.x <= 4) {
            // The close icon acts on release, if the mouse is still on it.
            while (mouseEvent(event, evMouse)) {
            }
            // The loop has put a newer event in `event`, so the position is worked out again.
            mouse = makeLocal(event.mouse.where);
            if (mouse.y == 0 && mouse.x >= 2 && mouse.x <= 4) {
                event.what = evCommand;
                event.message.command = cmClose;
                event.message.infoPtr = owner;
                putEvent(event);
            }
            clearEvent(event);
        } else if ((window->flags & wfZoom) != 0 && active &&
                   ((mouse.x >= size.x - 5 && mouse.x <= size.x - 3) ||
                    (event.mouse.eventFlags & meDoubleClick) != 0)) {
            event.what = evCommand;
            event.message.command = cmZoom;
            event.message.infoPtr = owner;
            putEvent(event);
            clearEvent(event);
        } else if ((window->flags & wfMove) != 0) {
            dragWindow(event, dmDragMove);
        }
    } else if (active && mouse.x >= size.x - 2 && mouse.y >= size.y - 1) {
        // The corner tested is the two cells that dragIcon covers.
        if ((window->flags & wfGrow) != 0) dragWindow(event, dmDragGrow);
    }
}
