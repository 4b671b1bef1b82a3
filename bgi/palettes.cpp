// The palette: the 16 palette registers through int 10h 1000h, the VGA's
// DAC through 1010h, and the background colour as palette entry 0.
//
// The default palette is the mode's own: the 16 colours as rgbRGB values
// (0-5, 20, 7, 56-63) in the 350- and 480-line modes, and as the CGA-style
// IRGB values (0-7, 16-23) that the monitor reads in the 200-line mode.
// setbkcolor(c) puts palette entry c's value into entry 0, so clears and
// the 0-bits of patterns, which are pixel value 0, show in colour c;
// setbkcolor(0) brings back the value entry 0 last had from setpalette or
// setallpalette (black by default).
#include <cstring>

#include "bgi/graphics.h"
#include "bgi/kernel_state.h"
#include "bgi/palette_state.h"
#include "machine/registers.h"
#include "machine/vga.h"

namespace bgi {

namespace {

constexpr int8_t kColourPalette[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
constexpr int8_t kLowResPalette[16] = {0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19, 20, 21, 22, 23};

bool hasPalette() {
    const machine::Adapter a = machine::adapterKind();
    return kernel().active && (a == machine::Adapter::VGA || a == machine::Adapter::EGA) &&
           (kernel().driver == VGA || kernel().driver == EGA);
}

const int8_t* modeDefault() { return kernel().maxY == 199 ? kLowResPalette : kColourPalette; }

void writeRegister(int index, int value) {
    kernel().palette[index] = static_cast<int8_t>(value);
    if (!hasPalette()) return;
    machine::REGS r{};
    r.x.ax = 0x1000;
    r.h.bl = static_cast<uint8_t>(index);
    r.h.bh = static_cast<uint8_t>(value);
    machine::int86(0x10, &r, &r);
}

}  // namespace

void loadDefaultPalette() {
    KernelState& k = kernel();
    const int8_t* table = modeDefault();
    for (int i = 0; i < 16; ++i) writeRegister(i, table[i]);
    k.paletteEntry0 = table[0];
    k.bkChoice = 0;
}

}  // namespace bgi

using namespace bgi;

void getpalette(palettetype* palette) {
    if (palette == nullptr) return;
    palette->size = static_cast<unsigned char>(getpalettesize());
    std::memcpy(palette->colors, kernel().palette.data(), sizeof palette->colors);
}

int getpalettesize() { return kernel().maxColour + 1; }

palettetype* getdefaultpalette() {
    static palettetype table;
    table.size = static_cast<unsigned char>(getpalettesize());
    std::memcpy(table.colors, modeDefault(), sizeof table.colors);
    return &table;
}

void setpalette(int colornum, int color) {
    if (!ready()) return;
    if (colornum < 0 || colornum > MAXCOLORS) {
        setResult(grError);
        return;
    }
    writeRegister(colornum, color & 0x3F);
    if (colornum == 0) kernel().paletteEntry0 = static_cast<int8_t>(color & 0x3F);
}

void setallpalette(const palettetype* palette) {
    if (!ready() || palette == nullptr) return;
    const int n = palette->size < 16 ? palette->size : 16;
    for (int i = 0; i < n; ++i)
        if (palette->colors[i] != -1) setpalette(i, palette->colors[i]);
}

void setbkcolor(int color) {
    KernelState& k = kernel();
    if (!ready()) return;
    color &= k.maxColour;
    k.bkChoice = color;
    writeRegister(0, color == 0 ? k.paletteEntry0 : k.palette[color]);
}

int getbkcolor() { return kernel().bkChoice; }

// VGA only: DAC entry `colornum` from the upper 6 bits of each component.
void setrgbpalette(int colornum, int red, int green, int blue) {
    if (!ready() || !hasPalette() || machine::adapterKind() != machine::Adapter::VGA) return;
    machine::REGS r{};
    r.x.ax = 0x1010;
    r.x.bx = static_cast<uint16_t>(colornum & 0xFF);
    r.h.dh = static_cast<uint8_t>((red & 0xFF) >> 2);
    r.h.ch = static_cast<uint8_t>((green & 0xFF) >> 2);
    r.h.cl = static_cast<uint8_t>((blue & 0xFF) >> 2);
    machine::int86(0x10, &r, &r);
}
