// One-line text entry: a fixed maximum length, insert and overwrite modes
// (overwrite while sfCursorIns is set, shown as the block cursor), a
// selection by Shift+arrows or the mouse, and scrolling arrows when the
// text is wider than the view.
#pragma once
#include <string>

#include "framework/views/group.h"

class TValidator;

class TInputLine : public TView {
public:
    LUMORA_STREAMABLE(TInputLine)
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
    // Takes `aValid` over (null: none), deleting the one held.  It checks
    // the text as it is typed and when the dialog closes (valid()).
    void setValidator(TValidator* aValid);
    Boolean valid(ushort cmd) override;

    char* data;
    int maxLen;
    int curPos;
    int firstPos;
    int selStart;
    int selEnd;

    static const char rightArrow = '\x10';
    static const char leftArrow = '\x11';

protected:
    TValidator* validator = nullptr;

private:
    Boolean canScroll(int delta);
    int mouseDelta(TEvent& event);
    int mousePos(TEvent& event);
    void deleteSelect();
    void adjustSelectBlock();
    int length() const;
    // Asks the validator about the text being typed; when it refuses, the
    // text is put back as saveState() kept it.
    Boolean checkValid(Boolean noAutoFill);
    void saveState();
    void restoreState();

    // The fixed end of a selection being extended.
    int anchor = 0;
    struct Saved {
        std::string data;
        int curPos, firstPos, selStart, selEnd, anchor;
    } saved{};
};
