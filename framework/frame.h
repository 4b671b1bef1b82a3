// TFrame: a window's border with its title, icons and resize corner.
#pragma once
#include "framework/view.h"

// As a string literal it has a terminating zero: sizeof gives 6 for five entries, so a palette's
// length is sizeof - 1.
#define cpFrame "\x01\x01\x02\x02\x03"

class TFrame : public TView {
public:
    explicit TFrame(const TRect& bounds);

    void draw() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    void setState(ushort aState, Boolean enable) override;

    static char frameChars[33];
    // Only the characters are const: the pointer can be set to another string, for all frames at
    // once.
    static const char* closeIcon;
    static const char* zoomIcon;
    static const char* unZoomIcon;
    static const char* dragIcon;

private:
    void frameLine(TDrawBuffer& b, short y, short n, uchar color);
    void dragWindow(TEvent& event, uchar mode);
};
