// TWindow: frame, title, number, zoom and the window commands.
#include "framework/views/window.h"

#include "framework/views/frame.h"
#include "framework/support/keys.h"

// Runs a framed window on top of TGroup, which sees each event first; handleEvent then acts on
// what is left. Resizing goes to dragView, zooming switches between the largest size and zoomRect,
// and closing destroys the window or, when it is modal, becomes a cmCancel event. setState keeps
// the window commands enabled only as flags allow while the window is selected.
TWindow::TWindow(const TRect& bounds, const char* aTitle, short aNumber)
    : TWindowInit(&TWindow::initFrame),
      TGroup(bounds),
      flags(wfMove | wfGrow | wfClose | wfZoom),
      zoomRect(getBounds()),
      number(aNumber),
      palette(wpBlueWindow),
      title(newStr(aTitle)) {
    state |= sfShadow;
    options |= ofSelectable | ofTopSelect;
    growMode = gfGrowAll | gfGrowRel;
    // TWindowInit is a virtual base, so the most derived class initializes it and can supply
    // another createFrame. A null function or result leaves the window without a frame.
    if (createFrame != nullptr && (frame = createFrame(getExtent())) != nullptr) insert(frame);
}

TWindow::~TWindow() { delete[] title; }

void TWindow::shutDown() {
    // The frame is also a member of the group, so the pointer is dropped before the group shuts
    // down.
    frame = nullptr;
    TGroup::shutDown();
}

TFrame* TWindow::initFrame(TRect r) { return new TFrame(r); }

void TWindow::close() {
    if (valid(cmClose)) {
        frame = nullptr;
        destroy(this);
    }
}

TPalette& TWindow::getPalette() const {
    static TPalette blue(cpBlueWindow, sizeof(cpBlueWindow) - 1);
    static TPalette cyan(cpCyanWindow, sizeof(cpCyanWindow) - 1);
    static TPalette gray(cpGrayWindow, sizeof(cpGrayWindow) - 1);
    static TPalette* palettes[] = {&blue, &cyan, &gray};
    // A palette number outside 0 to 2 falls back to blue.
    return *palettes[palette >= 0 && palette <= 2 ? palette : 0];
}

const char* TWindow::getTitle(short) { return title; }

void TWindow::handleEvent(TEvent& event) {
    TGroup::handleEvent(event);
    if (event.what == evCommand) {
        switch (event.message.command) {
            case cmResize:
                if ((flags & (wfMove | wfGrow)) != 0) {
                    TRect limits = owner->getExtent();
                    TPoint min, max;
                    sizeLimits(min, max);
                    // wfMove and wfGrow have the same bits as dmDragMove and dmDragGrow (0x01 and
                    // 0x02), so the flags can be merged straight into the drag mode.
                    dragView(event, uchar(dragMode | (flags & (wfMove | wfGrow))), limits, min, max);
                    clearEvent(event);
                }
                break;
            case cmClose:
                if ((flags & wfClose) != 0 &&
                    (event.message.infoPtr == nullptr || event.message.infoPtr == this)) {
                    // Cleared before close(), which may destroy this window; no member may be
                    // touched after that.
                    clearEvent(event);
                    if ((state & sfModal) == 0) {
                        close();
                    } else {
                        // clearEvent has run, so the event is filled in again before being put
                        // back as cmCancel; the last clear ends handling of the current one.
                        event.what = evCommand;
                        event.message.command = cmCancel;
                        putEvent(event);
                        clearEvent(event);
                    }
                }
                break;
            case cmZoom:
                if ((flags & wfZoom) != 0 &&
                    (event.message.infoPtr == nullptr || event.message.infoPtr == this)) {
                    zoom();
                    clearEvent(event);
                }
                break;
        }
    } else if (event.what == evKeyDown) {
        switch (event.keyDown.keyCode) {
            case kbTab:
                focusNext(False);
                clearEvent(event);
                break;
            case kbShiftTab:
                focusNext(True);
                clearEvent(event);
                break;
        }
    } else if (event.what == evBroadcast && event.message.command == cmSelectWindowNum &&
               event.message.infoInt == number && (options & ofSelectable) != 0) {
        select();
        clearEvent(event);
    }
}

void TWindow::setState(ushort aState, Boolean enable) {
    TGroup::setState(aState, enable);
    if ((aState & sfSelected) != 0) {
        // Calls this method again, but sfActive lacks the sfSelected bit, so it goes no deeper.
        setState(sfActive, enable);
        TCommandSet windowCommands;
        windowCommands += cmNext;
        windowCommands += cmPrev;
        if ((flags & (wfGrow | wfMove)) != 0) windowCommands += cmResize;
        if ((flags & wfClose) != 0) windowCommands += cmClose;
        if ((flags & wfZoom) != 0) windowCommands += cmZoom;
        if (enable) {
            enableCommands(windowCommands);
        } else {
            disableCommands(windowCommands);
        }
    }
}

void TWindow::sizeLimits(TPoint& min, TPoint& max) {
    TView::sizeLimits(min, max);
    min = minWinSize;
}

void TWindow::zoom() {
    TPoint minSize, maxSize;
    sizeLimits(minSize, maxSize);
    // Only the size decides: a window already at its maximum goes back to zoomRect, wherever it
    // stands.
    if (size != maxSize) {
        zoomRect = getBounds();
        TRect r(0, 0, maxSize.x, maxSize.y);
        locate(r);
    } else {
        locate(zoomRect);
    }
}
