/*
 * Keeps an offset into a larger area in step with two optional scroll bars. A bar's broadcast
 * leads to scrollDraw, which copies the bars' values into delta and redraws. While drawLock is
 * above zero a redraw is just noted in drawFlag, and checkDraw performs it later, so moving both
 * bars costs one redraw.
 */
#include "framework/lists/scroller.h"

#include "framework/lists/scroll_bar.h"

TScroller::TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar) {
    options |= ofSelectable;
    eventMask |= evBroadcast | evMouseWheel;
}

void TScroller::changeBounds(const TRect& bounds) {
    // setBounds does not draw. The lock holds back redraws while the limits are refitted, and the
    // flag is dropped because the view is drawn here in any case.
    setBounds(bounds);
    drawLock++;
    setLimit(limit.x, limit.y);
    drawLock--;
    drawFlag = False;
    drawView();
}

TPalette& TScroller::getPalette() const {
    static TPalette palette(cpScroller, sizeof(cpScroller) - 1);
    return palette;
}

void TScroller::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if (event.what == evMouseWheel) {
        // A notch is an arrow step of the vertical bar (the horizontal one
        // when there is no vertical one).
        TScrollBar* bar = vScrollBar != nullptr ? vScrollBar : hScrollBar;
        // With no bar the wheel event stays uncleared for other views.
        if (bar != nullptr) {
            bar->setValue(bar->value + event.mouse.wheel * bar->arStep);
            clearEvent(event);
        }
        return;
    }
    if (event.what == evBroadcast && event.message.command == cmScrollBarChanged &&
        event.message.infoPtr != nullptr &&
        (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar))
        scrollDraw();
}

void TScroller::scrollDraw() {
    TPoint d;
    d.x = hScrollBar != nullptr ? hScrollBar->value : 0;
    d.y = vScrollBar != nullptr ? vScrollBar->value : 0;
    if (d.x != delta.x || d.y != delta.y) {
        // The cursor stays on the same spot of the area.
        setCursor(cursor.x + delta.x - d.x, cursor.y + delta.y - d.y);
        delta = d;
        if (drawLock != 0) drawFlag = True;
        else drawView();
    }
}

void TScroller::scrollTo(int x, int y) {
    drawLock++;
    if (hScrollBar != nullptr) hScrollBar->setValue(x);
    if (vScrollBar != nullptr) vScrollBar->setValue(y);
    drawLock--;
    checkDraw();
}

// The largest offset is the area less the view: width 100 in a view of 40 gives 60. A smaller area
// gives a negative maximum, which setParams raises to 0. Pages keep one row or column in view.
void TScroller::setLimit(int x, int y) {
    limit.x = x;
    limit.y = y;
    drawLock++;
    if (hScrollBar != nullptr)
        hScrollBar->setParams(hScrollBar->value, 0, x - size.x, size.x - 1, hScrollBar->arStep);
    if (vScrollBar != nullptr)
        vScrollBar->setParams(vScrollBar->value, 0, y - size.y, size.y - 1, vScrollBar->arStep);
    drawLock--;
    checkDraw();
}

void TScroller::showSBar(TScrollBar* sBar) {
    if (sBar == nullptr) return;
    if (getState(sfActive | sfSelected)) sBar->show();
    else sBar->hide();
}

void TScroller::setState(ushort aState, Boolean enable) {
    TView::setState(aState, enable);
    if ((aState & (sfActive | sfSelected)) != 0) {
        showSBar(hScrollBar);
        showSBar(vScrollBar);
    }
}

void TScroller::checkDraw() {
    // With nested locks, the drawing waits for the outermost one to be released.
    if (drawLock == 0 && drawFlag) {
        drawFlag = False;
        drawView();
    }
}

void TScroller::shutDown() {
    hScrollBar = nullptr;
    vScrollBar = nullptr;
    TView::shutDown();
}
