// TGraphApp: an application that can run its whole view tree on the
// graphics screen or on the framework's text screen, and switch between
// them at run time.
#pragma once
#include "framework/tv.h"

// Graphics screen mode codes, next to the framework's text codes (smBW80,
// smCO80, smMono, smFont8x8).  Their low byte still selects the palette the
// framework's initScreen picks.
const ushort smEGALo = 0x1001;
const ushort smEGAHi = 0x1002;
const ushort smVGALo = 0x1003;
const ushort smVGAMed = 0x1004;
const ushort smVGAHi = 0x1005;
const ushort smGraphics = 0x2000;  // the adapter's best mode, as the kernel detects it

class TGraphApp : public TApplication {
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

    // Place of the application's four pointer-shape slots (normal, wait,
    // move, resize) and their set operations; they come with the pointer
    // shapes of mouse/.  Until then the driver shows its own default arrow.

private:
    // After a mode change the current pointer shape goes to the mouse driver
    // again (mouse/'s resendShape, once the shapes exist); a no-op until then.
    void resendPointerShape() {}
};
