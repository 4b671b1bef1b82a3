// TScrollBar: a value between minVal and maxVal, shown as an indicator on
// a bar with an arrow at each end; changes are broadcast to the owner.
#pragma once
#include "framework/views/view.h"

// Parts of a scroll bar, as getPartCode and scrollStep name them.
const int sbLeftArrow = 0, sbRightArrow = 1, sbPageLeft = 2, sbPageRight = 3, sbUpArrow = 4,
          sbDownArrow = 5, sbPageUp = 6, sbPageDown = 7, sbIndicator = 8;
// Options of TWindow::standardScrollBar.
const ushort sbHorizontal = 0x0000, sbVertical = 0x0001, sbHandleKeyboard = 0x0002;

// Page area, arrows, indicator.
#define cpScrollBar "\x04\x05\x05"

// The characters of a bar: lower arrow, upper arrow, page area, indicator,
// and the area of a bar with nothing to scroll.
typedef char TScrollChars[5];

class TScrollBar : public TView {
public:
    LUMORA_STREAMABLE(TScrollBar)
    // One column wide makes a vertical bar, anything else a horizontal one.
    explicit TScrollBar(const TRect& bounds);

    void draw() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    // Broadcasts cmScrollBarChanged to the owner; called when the value
    // changed.
    virtual void scrollDraw();
    // How far a click on this part moves the value.
    virtual int scrollStep(int part);
    void setParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep);
    void setRange(int aMin, int aMax);
    void setStep(int aPgStep, int aArStep);
    void setValue(int aValue);

    void drawPos(int pos);
    // Cell of the indicator along the bar, 1 .. length-2.
    int getPos();
    // Length of the bar, at least 3.
    int getSize();

    int value = 0;
    TScrollChars chars;
    int minVal = 0;
    int maxVal = 0;
    int pgStep = 1;
    int arStep = 1;

    static TScrollChars vChars;
    static TScrollChars hChars;

private:
    int getPartCode(TPoint mouse, int pos, int last);
};
