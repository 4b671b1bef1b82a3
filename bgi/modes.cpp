// Modes and pages: setgraphmode, restorecrtmode, the mode range and names
// of each driver, and which page is drawn on and which is shown.
//
// EGA and VGA share the EGA's modes (EGALO 640x200 with 4 pages, EGAHI
// 640x350 with 2 on a 256 KiB card); the VGA adds VGAHI 640x480 with one.
// A page is the BIOS's page of the mode (16 KiB in 0Eh, 32 KiB in 10h of
// each plane), so setvisualpage shows what setactivepage drew.
#include "bgi/modes.h"

#include "bgi/graphics.h"
#include "bgi/kernel_state.h"
#include "bgi/palette_state.h"
#include "bgi/vga_pen.h"
#include "machine/display_pages.h"
#include "machine/registers.h"

namespace bgi {

namespace {

// Aspect factors make a circle's vertical radius r * xasp / 10000 so that it
// looks round on a 4:3 monitor.
constexpr ModeInfo kModes[] = {
    {VGA, VGALO, 0x0E, 200, 15, 4500, 4, "640 x 200 VGA"},
    {VGA, VGAMED, 0x10, 350, 15, 7750, 2, "640 x 350 VGA"},
    {VGA, VGAHI, 0x12, 480, 15, 10000, 1, "640 x 480 VGA"},
    {EGA, EGALO, 0x0E, 200, 15, 4500, 4, "640 x 200 EGA"},
    {EGA, EGAHI, 0x10, 350, 15, 7750, 2, "640 x 350 EGA"},
    {CGA, CGAHI, 0x06, 200, 1, 4500, 1, "640 x 200 CGA"},
};

int currentDriver(int driver) { return driver == CURRENT_DRIVER ? kernel().driver : driver; }

}  // namespace

const ModeInfo* findMode(int driver, int mode) {
    for (const ModeInfo& m : kModes)
        if (m.driver == driver && m.mode == mode) return &m;
    return nullptr;
}

int biosVideoMode() {
    machine::REGS r{};
    r.h.ah = 0x0F;
    machine::int86(0x10, &r, &r);
    return r.h.al & 0x7F;
}

void setBiosVideoMode(int mode) {
    machine::REGS r{};
    r.h.al = static_cast<uint8_t>(mode);
    machine::int86(0x10, &r, &r);
}

void enterMode(const ModeInfo& info) {
    KernelState& k = kernel();
    setBiosVideoMode(info.biosMode);
    restoreVgaDefaults();
    k.driver = info.driver;
    k.mode = info.mode;
    k.maxX = 639;
    k.maxY = info.rows - 1;
    k.maxColour = info.maxColour;
    k.xAspect = info.xAspect;
    k.yAspect = 10000;
    k.activePage = k.visualPage = 0;
    setDrawingPage(0);
}

}  // namespace bgi

using namespace bgi;

void setgraphmode(int mode) {
    if (!ready()) return;
    const ModeInfo* info = findMode(kernel().driver, mode);
    if (info == nullptr) {
        setResult(grInvalidMode);
        return;
    }
    enterMode(*info);
    graphdefaults();
}

// Back to the text mode initgraph found; the kernel stays installed, so
// setgraphmode returns to graphics.
void restorecrtmode() {
    if (!ready()) return;
    restoreVgaDefaults();
    setBiosVideoMode(kernel().modeFound);
}

void getmoderange(int graphdriver, int* lomode, int* himode) {
    const int driver = currentDriver(graphdriver);
    int lo = -1, hi = -1;
    for (const ModeInfo& m : kModes) {
        if (m.driver != driver) continue;
        if (lo < 0 || m.mode < lo) lo = m.mode;
        if (m.mode > hi) hi = m.mode;
    }
    if (lomode != nullptr) *lomode = lo;
    if (himode != nullptr) *himode = hi;
}

int getmaxmode() {
    int lo, hi;
    getmoderange(CURRENT_DRIVER, &lo, &hi);
    return hi < 0 ? 0 : hi;
}

const char* getmodename(int mode_number) {
    const ModeInfo* info = findMode(kernel().driver, mode_number);
    return info != nullptr ? info->name : "Invalid graphics mode";
}

// A page the mode does not have is ignored.
void setactivepage(int page) {
    if (!ready()) return;
    const ModeInfo* info = findMode(kernel().driver, kernel().mode);
    if (info == nullptr || page < 0 || page >= info->pages) return;
    kernel().activePage = page;
    setDrawingPage(static_cast<uint32_t>(page * machine::displayPageSize()));
}

void setvisualpage(int page) {
    if (!ready()) return;
    const ModeInfo* info = findMode(kernel().driver, kernel().mode);
    if (info == nullptr || page < 0 || page >= info->pages) return;
    machine::REGS r{};
    r.h.ah = 0x05;
    r.h.al = static_cast<uint8_t>(page);
    machine::int86(0x10, &r, &r);
    kernel().visualPage = page;
}
