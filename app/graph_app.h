// TGraphApp: an application that can run its whole view tree on the
// graphics screen or on the framework's text screen, and switch between
// them at run time.
#pragma once
#include "framework/tv.h"
#include "mouse/pointer_shape.h"

// Graphics screen mode codes, next to the framework's text codes (smBW80,
// smCO80, smMono, smFont8x8).  Their low byte still selects the palette the
// framework's initScreen picks.
const ushort smEGALo = 0x1001;
const ushort smEGAHi = 0x1002;
const ushort smVGALo = 0x1003;
const ushort smVGAMed = 0x1004;
const ushort smVGAHi = 0x1005;
const ushort smGraphics = 0x2000;  // the adapter's best mode, as the kernel detects it

// Constructed before TApplication: the framework's views draw as soon as
// they are inserted, and until TGraphApp sets its first screen mode that
// drawing must go nowhere rather than to the text screen.
struct TGraphOutputInit {
    TGraphOutputInit();
};

class TGraphApp : private TGraphOutputInit, public TApplication {
public:
    // `path`: directory of the kernel's driver and font files, or null.
    TGraphApp(ushort mode, const char* path);
    ~TGraphApp() override;

    // Replaces TProgram::setScreenMode: text codes set that text mode,
    // graphics codes open the kernel; a failed switch to graphics leaves the
    // previous text mode.  Always ends with a full redraw.
    void setScreenMode(ushort mode);

    void suspend() override;
    void resume() override;

    // Screen mode in force after the last setScreenMode; resume sets it again.
    ushort activeMode = 0;

    // The program's four pointer shapes, one copy for the whole program:
    // the normal pointer, and those shown while it is busy and while a
    // window is moved or resized with the mouse.  The constructor fills them
    // from the table (default, hourglass 1, n-s, nw-se); the set operations
    // below change them.  Users read them directly.  The window drag's two
    // are mouse/'s dragMoveShape and dragResizeShape, which the drag reads.
    static TPointerShape pointerShape;
    static TPointerShape waitShape;
    static TPointerShape& moveShape;
    static TPointerShape& resizeShape;

    // Fill the slot from table shape `index` (another index leaves it as it
    // is) or from a record.  The normal pointer is shown at once, also when
    // the index was refused; the others wait for their situation.
    static void setPointerShape(int index);
    static void setPointerShape(const TPointerShape& shape);
    static void setWaitShape(int index);
    static void setWaitShape(const TPointerShape& shape);
    static void setMoveShape(int index);
    static void setMoveShape(const TPointerShape& shape);
    static void setResizeShape(int index);
    static void setResizeShape(const TPointerShape& shape);
};
