// TListViewer: range items in numCols columns, one focused, scrolled by a
// vertical and/or horizontal bar; derived classes give the text.
#pragma once
#include "framework/views/view.h"

class TScrollBar;

// Active, inactive, focused, selected, divider.
#define cpListViewer "\x1A\x1A\x1B\x1C\x1D"

class TListViewer : public TView {
public:
    LUMORA_STREAMABLE(TListViewer)
    TListViewer(const TRect& bounds, ushort aNumCols, TScrollBar* aHScrollBar,
                TScrollBar* aVScrollBar);

    void changeBounds(const TRect& bounds) override;
    void draw() override;
    // Focuses the item and scrolls it into view.
    virtual void focusItem(short item);
    TPalette& getPalette() const override;
    // The item's text, at most maxLen characters; the default is empty.
    virtual void getText(char* dest, short item, short maxLen);
    virtual Boolean isSelected(short item);
    void handleEvent(TEvent& event) override;
    // Broadcasts cmListItemSelected to the owner (Space, a double click).
    virtual void selectItem(short item);
    void setRange(short aRange);
    void setState(ushort aState, Boolean enable) override;
    // focusItem with the item brought into 0 .. range-1.
    virtual void focusItemNum(short item);
    void shutDown() override;

    TScrollBar* hScrollBar;
    TScrollBar* vScrollBar;
    short numCols;
    short topItem = 0;
    short focused = 0;
    short range = 0;

    static const char* emptyText;

private:
    short itemAt(TPoint mouse, int colWidth) const;
};
