// TScroller: a view onto a larger area (limit) shifted by delta, which
// follows its scroll bars.
#pragma once
#include "framework/views/view.h"

class TScrollBar;

// Normal and selected text.
#define cpScroller "\x06\x07"

class TScroller : public TView {
public:
    LUMORA_STREAMABLE(TScroller)
    TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);

    void changeBounds(const TRect& bounds) override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    // Takes delta from the scroll bars and redraws when it moved.
    virtual void scrollDraw();
    void scrollTo(int x, int y);
    // The size of the whole area; the bars' ranges follow from it.
    void setLimit(int x, int y);
    // The bars show while the scroller is active and selected.
    void setState(ushort aState, Boolean enable) override;
    void checkDraw();
    void shutDown() override;

    TPoint delta{};

protected:
    uchar drawLock = 0;
    Boolean drawFlag = False;
    TScrollBar* hScrollBar;
    TScrollBar* vScrollBar;
    TPoint limit{};

private:
    void showSBar(TScrollBar* sBar);
};
