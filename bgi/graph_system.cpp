// Entering and leaving graphics mode, adapter detection, error codes.
//
// The driver is built in: EGA and VGA modes on an EGA or VGA, and on a CGA
// its 640x200 two-colour mode, which is reported so that a program can see
// that it runs on a CGA (the machine shows no CGA graphics, so drawing there
// is not seen).
#include <cstdio>

#include "bgi/graphics.h"
#include "bgi/kernel_state.h"
#include "bgi/modes.h"
#include "bgi/palette_state.h"
#include "bgi/vga_pen.h"
#include "machine/bios.h"
#include "machine/machine.h"
#include "machine/registers.h"
#include "machine/vga.h"

namespace bgi {

namespace {

// Size of the graphics buffer the next initgraph takes (setgraphbufsize).
unsigned nextGraphBufSize = kDefaultGraphBufSize;

// The size goes back to _graphfreemem with the pointer, since a program may supply its own hook,
// so both fields are cleared only after that call. A null buffer is skipped, so a second release
// does nothing.
void releaseGraphBuffer() {
    KernelState& k = kernel();
    if (k.graphBuffer != nullptr) _graphfreemem(k.graphBuffer, k.graphBufferSize);
    k.graphBuffer = nullptr;
    k.graphBufferSize = 0;
}

// A VGA also runs the EGA driver, while the other adapters accept at most their own. EGA64, for
// one, is refused everywhere, and initgraph then reports grNotDetected.
bool adapterRuns(machine::Adapter adapter, int driver) {
    switch (adapter) {
    case machine::Adapter::VGA: return driver == VGA || driver == EGA;
    case machine::Adapter::EGA: return driver == EGA;
    case machine::Adapter::CGA: return driver == CGA;
    case machine::Adapter::Mono: return false;
    }
    return false;
}

// Asks the video BIOS through int 10h; the answer is read from s.es as a whole pointer. If it is
// null, the machine's own 8-line font is used.
const uint8_t* romFont8x8() {
    machine::REGS r{};
    machine::SREGS s{};
    r.x.ax = 0x1130;
    r.h.bh = 3;
    machine::int86x(0x10, &r, &r, &s);
    if (s.es != nullptr) return static_cast<const uint8_t*>(s.es);
    return machine::romFont(8);
}

// Reports a failed initgraph twice, through graphresult and in the caller's driver variable.
void fail(int* graphdriver, int code) {
    setResult(code);
    if (graphdriver != nullptr) *graphdriver = code;
}

}  // namespace

}  // namespace bgi

using namespace bgi;

// Picks the highest mode of the adapter found. With no usable adapter the driver variable receives
// grNotDetected and the mode variable keeps its value. Either pointer may be null.
void detectgraph(int* graphdriver, int* graphmode) {
    int driver = grNotDetected, mode = 0;
    switch (machine::adapterKind()) {
    case machine::Adapter::VGA: driver = VGA, mode = VGAHI; break;
    case machine::Adapter::EGA: driver = EGA, mode = EGAHI; break;
    case machine::Adapter::CGA: driver = CGA, mode = CGAHI; break;
    case machine::Adapter::Mono: break;
    }
    if (driver == grNotDetected) setResult(grNotDetected);
    if (graphdriver != nullptr) *graphdriver = driver;
    if (graphmode != nullptr && driver != grNotDetected) *graphmode = mode;
}

// Works on copies of driver and mode, so the caller's mode variable is written only on success.
// The adapter and mode checks come before any kernel state changes, so a refused request leaves a
// running graphics session as it was.
void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver) {
    // A program with its own main has no machine until now.
    machine::ensureHost();
    if (graphdriver == nullptr || graphmode == nullptr) {
        setResult(grError);
        return;
    }
    int driver = *graphdriver, mode = *graphmode;
    if (driver == DETECT) {
        detectgraph(&driver, &mode);
        if (driver == grNotDetected) return fail(graphdriver, grNotDetected);
    } else if (driver < DETECT || driver > PC3270) {
        // Numbers outside the driver list end here, such as 11 or CURRENT_DRIVER (-1); a listed
        // driver the adapter cannot run gets grNotDetected below.
        return fail(graphdriver, grInvalidDeviceNum);
    } else if (!adapterRuns(machine::adapterKind(), driver)) {
        return fail(graphdriver, grNotDetected);
    }
    const ModeInfo* info = findMode(driver, mode);
    if (info == nullptr) return fail(graphdriver, grInvalidMode);

    KernelState& k = kernel();
    // A buffer of the right size is kept when initgraph is called again. The new size is recorded
    // only once the allocation has succeeded, so after a failure it stays 0, matching the null
    // pointer.
    if (k.graphBufferSize != nextGraphBufSize) {
        releaseGraphBuffer();
        k.graphBuffer = _graphgetmem(nextGraphBufSize);
        if (k.graphBuffer == nullptr) return fail(graphdriver, grNoLoadMem);
        k.graphBufferSize = nextGraphBufSize;
    }
    // Only the first initgraph notes the BIOS mode. A repeated call without closegraph would
    // otherwise save a graphics mode as the one to return to.
    if (!k.active) k.modeFound = biosVideoMode();
    enterMode(*info);
    // Must precede graphdefaults, which returns at once while ready() is false.
    k.active = true;
    k.fontDirectory = pathtodriver != nullptr ? pathtodriver : "";
    k.bitmapFont = romFont8x8();
    // Fonts loaded earlier may have come from another directory, so they are dropped and loaded
    // again when needed.
    for (auto& font : k.fonts) font.reset();
    graphdefaults();
    setResult(grOk);
    *graphdriver = driver;
    *graphmode = mode;
}

// Does nothing when graphics is not active, so calling it twice is harmless. The BIOS mode is put
// back before the fonts and the buffer are freed.
void closegraph() {
    KernelState& k = kernel();
    if (!k.active) return;
    restoreVgaDefaults();
    setDrawingPage(0);
    setBiosVideoMode(k.modeFound);
    k.active = false;
    for (auto& font : k.fonts) font.reset();
    releaseGraphBuffer();
}

// Affects only the next initgraph; the current buffer stays. A first call with 8192 returns 4096,
// the default.
unsigned setgraphbufsize(unsigned bufsize) {
    const unsigned previous = nextGraphBufSize;
    nextGraphBufSize = bufsize;
    return previous;
}

// Needs the mode's size and maxColour in place, as the viewport and colours are taken from them.
// The user fill pattern and the aspect ratio are not assigned here.
void graphdefaults() {
    if (!ready()) return;
    KernelState& k = kernel();
    k.viewport = screenRect();
    k.clip = true;
    k.cpX = k.cpY = 0;
    k.colour = k.maxColour;
    k.bkColour = 0;
    loadDefaultPalette();
    k.fillStyle = SOLID_FILL;
    k.fillColour = k.maxColour;
    k.lineStyle = SOLID_LINE;
    k.userLinePattern = 0xFFFF;
    k.thickness = NORM_WIDTH;
    k.writeMode = COPY_PUT;
    k.text = TextSettings{};
}

// Reading the code clears it: after a failure the first call returns the error and a second
// returns grOk.
int graphresult() {
    const int code = kernel().result;
    setResult(grOk);
    return code;
}

const char* grapherrormsg(int errorcode) {
    switch (errorcode) {
    case grOk: return "No error";
    case grNoInitGraph: return "(BGI) graphics not installed (use initgraph)";
    case grNotDetected: return "Graphics hardware not detected";
    case grFileNotFound: return "Device driver file not found";
    case grInvalidDriver: return "Invalid device driver file";
    case grNoLoadMem: return "Not enough memory to load driver";
    case grNoScanMem: return "Out of memory in scan fill";
    case grNoFloodMem: return "Out of memory in flood fill";
    case grFontNotFound: return "Font file not found";
    case grNoFontMem: return "Not enough memory to load font";
    case grInvalidMode: return "Invalid graphics mode for selected driver";
    case grError: return "Graphics error";
    case grIOerror: return "Graphics I/O error";
    case grInvalidFont: return "Invalid font file";
    case grInvalidFontNum: return "Invalid font number";
    case grInvalidDeviceNum: return "Invalid device number";
    case grInvalidVersion: return "Invalid version number";
    default: break;
    }
    // Shared by all unknown codes, so the next such call overwrites the text returned before; -16
    // gives "Graphics error (-16)".
    static char unknown[40];
    std::snprintf(unknown, sizeof unknown, "Graphics error (%d)", errorcode);
    return unknown;
}

// These getters skip ready(), so calling them before initgraph records no error and returns the
// initial values, such as 0 for getmaxx.
int getmaxx() { return kernel().maxX; }
int getmaxy() { return kernel().maxY; }
int getmaxcolor() { return kernel().maxColour; }
int getgraphmode() { return kernel().mode; }

const char* getdrivername() {
    switch (kernel().driver) {
    case EGA:
    case VGA: return "EGAVGA";
    case CGA: return "CGA";
    default: return "";
    }
}
