// One-line text entry: a fixed maximum length, insert and overwrite modes
// (overwrite while sfCursorIns is set, shown as the block cursor), a
// selection by Shift+arrows or the mouse, and scrolling arrows when the
// text is wider than the view.
#pragma once
#include "framework/group.h"

class TInputLine : public TView {
public:
    // The data record is aMaxLen bytes: at most aMaxLen - 1 characters and
    // their terminating zero.
    TInputLine(const TRect& bounds, int aMaxLen);
    ~TInputLine() override;

    ushort dataSize() override;
    void draw() override;
    void getData(void* rec) override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    void selectAll(Boolean enable);
    void setData(void* rec) override;
    void setState(ushort aState, Boolean enable) override;

    char* data;
    int maxLen;
    int curPos;
    int firstPos;
    int selStart;
    int selEnd;

    static const char rightArrow = '\x10';
    static const char leftArrow = '\x11';

private:
    Boolean canScroll(int delta);
    int mouseDelta(TEvent& event);
    int mousePos(TEvent& event);
    void deleteSelect();
    void adjustSelectBlock();
    int length() const;

    // The fixed end of a selection being extended.
    int anchor = 0;
};
