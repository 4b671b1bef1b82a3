// TFrame: a window's border with its title, icons and resize corner, and
// the single-line borders of the window's ofFramed subviews joined into it.
#pragma once
#include "framework/views/view.h"

#define cpFrame "\x01\x01\x02\x02\x03"

class TFrame : public TView {
public:
    LUMORA_STREAMABLE(TFrame)
    explicit TFrame(const TRect& bounds);

    void draw() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    void setState(ushort aState, Boolean enable) override;

    // Box characters by line directions (up 1, right 2, down 4, left 8),
    // plus 16 on a double outer border.
    static char frameChars[33];
    static const char* closeIcon;
    static const char* zoomIcon;
    static const char* unZoomIcon;
    static const char* dragIcon;

private:
    // Row y of the lines; n is 0 for a single outer border, 16 for double.
    void frameLine(TDrawBuffer& b, short y, short n, uchar color);
    void dragWindow(TEvent& event, uchar mode);
};
