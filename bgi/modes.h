// The driver's modes: what each driver and mode number is on the machine,
// and entering one.
#pragma once
#include <cstdint>

namespace bgi {

struct ModeInfo {
    int driver, mode;
    uint8_t biosMode;
    int rows, maxColour, xAspect;
    int pages;
    const char* name;  // getmodename
};

const ModeInfo* findMode(int driver, int mode);

// Sets the BIOS mode (which clears the screen and loads its palette) and
// the kernel's screen size, aspect and colours for it, drawing on and
// showing page 0.
void enterMode(const ModeInfo& info);

int biosVideoMode();
void setBiosVideoMode(int mode);

}  // namespace bgi
