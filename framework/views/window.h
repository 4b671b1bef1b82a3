// TWindow: a movable, resizable group with a frame and a title.
#pragma once
#include "framework/views/group.h"

class TFrame;
class TScrollBar;

// flags
const uchar wfMove = 0x01, wfGrow = 0x02, wfClose = 0x04, wfZoom = 0x08;
// number
const short wnNoNumber = 0;
// palette
const short wpBlueWindow = 0, wpCyanWindow = 1, wpGrayWindow = 2;

#define cpBlueWindow "\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F"
#define cpCyanWindow "\x10\x11\x12\x13\x14\x15\x16\x17"
#define cpGrayWindow "\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F"

const TPoint minWinSize = {16, 6};

class TWindowInit {
public:
    explicit TWindowInit(TFrame* (*cFrame)(TRect)) : createFrame(cFrame) {}

protected:
    TFrame* (*createFrame)(TRect);
};

class TWindow : public TGroup, public virtual TWindowInit {
public:
    LUMORA_STREAMABLE(TWindow)
    TWindow(const TRect& bounds, const char* aTitle, short aNumber);
    ~TWindow() override;

    virtual void close();
    TPalette& getPalette() const override;
    virtual const char* getTitle(short maxSize);
    void handleEvent(TEvent& event) override;
    static TFrame* initFrame(TRect r);
    void setState(ushort aState, Boolean enable) override;
    void sizeLimits(TPoint& min, TPoint& max) override;
    virtual void zoom();
    // A scroll bar along the right (sbVertical) or bottom edge, inserted;
    // sbHandleKeyboard lets it take the keys the focused view leaves.
    TScrollBar* standardScrollBar(ushort aOptions);
    void shutDown() override;

    uchar flags;
    TRect zoomRect;
    short number;
    short palette;
    TFrame* frame = nullptr;
    const char* title;
};
