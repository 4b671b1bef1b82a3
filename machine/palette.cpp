// Attribute controller and DAC: the path from a pixel value (or a text
// attribute's colour) to the colour the monitor shows.
//
// EGA: a palette register holds a 6-bit colour for the monitor, rgbRGB
// (bits 0-2 blue, green, red at two thirds, bits 3-5 at one third), except
// in the 200-line mode 0Eh, where the monitor runs as a CGA display and
// reads bits 0-2 and 4 as blue, green, red and intensity (colour 6 shown
// brown).  VGA: the register selects a DAC entry, whose 6-bit components
// are shown as 8-bit by (v << 2) | (v >> 4), so 2Ah is AAh and 15h is 55h.
// The mode's default DAC reproduces the EGA's colours in both cases.  The
// CGA and the monochrome card have fixed colours.
#include "machine/palette.h"

#include <cstring>

#include "machine/detail.h"
#include "machine/palette_internal.h"
#include "machine/vga.h"
#include "machine/video_state.h"

namespace machine {

namespace {

constexpr int kAttributeRegisters = 0x15;
constexpr int kModeControl = 0x10, kOverscan = 0x11, kPlaneEnable = 0x12, kColourSelect = 0x14;

constexpr uint32_t kStandard[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Default palette registers: the 16 colours as rgbRGB values, and as IRGB
// values for the 200-line mode.
constexpr uint8_t kColourPalette[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                        0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
constexpr uint8_t kCgaPalette[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                                     0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17};

struct State {
    uint8_t regs[kAttributeRegisters];
    uint8_t index;      // 3C0h index, bits 0-4
    bool paletteSource; // index bit 5
    bool dataNext;      // flip-flop: the next 3C0h write is data
    DacColour dac[256];
    uint8_t pelMask;
    uint8_t readIndex, writeIndex;
    int readComponent, writeComponent;
    uint8_t pending[3];
    bool dacReading;  // 3C7h state: last set up for reading
    uint32_t colours[16];
};

State st;
// Before the first mode set the monitor shows the standard colours.
const struct StandardAtStart {
    StandardAtStart() { std::memcpy(st.colours, kStandard, sizeof kStandard); }
} standardAtStart;

bool isVga() { return detail::bios.adapter == Adapter::VGA; }
bool isEga() { return detail::bios.adapter == Adapter::EGA; }
bool cgaMonitor() { return detail::bios.mode == 0x0E; }

uint32_t rgb(unsigned r, unsigned g, unsigned b) { return r << 16 | g << 8 | b; }

// 6-bit rgbRGB as the DAC's components (0, 15h, 2Ah, 3Fh).
DacColour egaDac(int v) {
    auto c = [v](int primary, int secondary) {
        return static_cast<uint8_t>(((v >> primary) & 1) * 0x2A + ((v >> secondary) & 1) * 0x15);
    };
    return {c(2, 5), c(1, 4), c(0, 3)};
}

// IRGB in bits 0-2 and 4, low-intensity yellow shown brown.
DacColour cgaDac(int v) {
    const uint8_t i = (v & 0x10) ? 0x15 : 0;
    auto c = [v, i](int bit) { return static_cast<uint8_t>(((v >> bit) & 1) * 0x2A + i); };
    DacColour d{c(2), c(1), c(0)};
    if ((v & 0x17) == 0x06) d.green = 0x15;
    return d;
}

uint8_t expand(uint8_t v) { return static_cast<uint8_t>((v & 0x3F) << 2 | (v & 0x3F) >> 4); }

uint32_t shown(DacColour d) { return rgb(expand(d.red), expand(d.green), expand(d.blue)); }

uint32_t colourOf(int pixel) {
    if (!isVga() && !isEga()) return kStandard[pixel & 0x0F];
    const uint8_t reg = st.regs[pixel & st.regs[kPlaneEnable] & 0x0F] & 0x3F;
    if (isEga()) return shown(cgaMonitor() ? cgaDac(reg) : egaDac(reg));
    const uint8_t select = st.regs[kColourSelect];
    int entry = (select & 0x0C) << 4 | reg;
    if (st.regs[kModeControl] & 0x80) entry = (select & 0x0C) << 4 | (select & 0x03) << 4 | (reg & 0x0F);
    return shown(st.dac[entry & st.pelMask]);
}

// The monitor is converted anew only when a shown colour really changed.
void coloursChanged() {
    uint32_t now[16];
    for (int i = 0; i < 16; ++i) now[i] = colourOf(i);
    if (std::memcmp(now, st.colours, sizeof now) == 0) return;
    std::memcpy(st.colours, now, sizeof now);
    markAllLinesChanged();
}

void setRegister(int index, uint8_t value) {
    if (index >= kAttributeRegisters || (isEga() && index == kColourSelect)) return;
    st.regs[index] = value;
    coloursChanged();
}

void setDac(int index, uint8_t r, uint8_t g, uint8_t b) {
    st.dac[index & 0xFF] = {static_cast<uint8_t>(r & 0x3F), static_cast<uint8_t>(g & 0x3F),
                            static_cast<uint8_t>(b & 0x3F)};
}

// ES:DX of a call that fills the caller's table: memory is flat, so the
// segment register holds the caller's own buffer.
uint8_t* callerBuffer(SREGS* s) { return s ? static_cast<uint8_t*>(const_cast<void*>(s->es)) : nullptr; }
const uint8_t* callerTable(SREGS* s) { return s ? static_cast<const uint8_t*>(s->es) : nullptr; }

}  // namespace

uint8_t attributeRegister(int index) {
    return index >= 0 && index < kAttributeRegisters ? st.regs[index] : 0xFF;
}

DacColour dacEntry(int index) { return st.dac[index & 0xFF]; }

uint32_t paletteColour(int index) { return st.colours[index & 0x0F]; }

namespace detail {

void loadModePalette(int mode) {
    const bool cga = mode == 0x0E;
    std::memcpy(st.regs, cga ? kCgaPalette : kColourPalette, 16);
    st.regs[kModeControl] = bios.graphics ? 0x01 : 0x00;
    st.regs[kOverscan] = 0;
    st.regs[kPlaneEnable] = 0x0F;
    st.regs[0x13] = 0;
    st.regs[kColourSelect] = 0;
    st.index = 0;
    st.paletteSource = true;
    st.dataNext = false;
    // The 64-colour table four times over the 256 entries.
    for (int i = 0; i < 256; ++i) st.dac[i] = cga ? cgaDac(i & 0x3F) : egaDac(i & 0x3F);
    st.pelMask = 0xFF;
    st.readIndex = st.writeIndex = 0;
    st.readComponent = st.writeComponent = 0;
    st.dacReading = false;
    coloursChanged();
}

void resetAttributeFlipFlop() { st.dataNext = false; }

bool blinkEnabled() { return (isVga() || isEga()) && (st.regs[kModeControl] & 0x08); }

void paletteOut(uint16_t port, uint8_t value) {
    if (!isVga() && !isEga()) return;
    if (port == 0x3C0) {
        if (st.dataNext) setRegister(st.index, value);
        else {
            st.index = value & 0x1F;
            st.paletteSource = value & 0x20;
        }
        st.dataNext = !st.dataNext;
        return;
    }
    if (!isVga()) return;
    switch (port) {
    case 0x3C6:
        st.pelMask = value;
        coloursChanged();
        break;
    case 0x3C7:
        st.readIndex = value;
        st.readComponent = 0;
        st.dacReading = true;
        break;
    case 0x3C8:
        st.writeIndex = value;
        st.writeComponent = 0;
        st.dacReading = false;
        break;
    case 0x3C9:
        st.pending[st.writeComponent++] = value;
        if (st.writeComponent == 3) {
            setDac(st.writeIndex++, st.pending[0], st.pending[1], st.pending[2]);
            st.writeComponent = 0;
            coloursChanged();
        }
        break;
    default: break;
    }
}

uint8_t paletteIn(uint16_t port) {
    if (!isVga()) return 0xFF;  // the EGA's palette is write-only
    switch (port) {
    case 0x3C0: return static_cast<uint8_t>(st.index | (st.paletteSource ? 0x20 : 0));
    case 0x3C1: return attributeRegister(st.index);
    case 0x3C6: return st.pelMask;
    case 0x3C7: return st.dacReading ? 0x03 : 0x00;
    case 0x3C8: return st.writeIndex;
    case 0x3C9: {
        const DacColour& d = st.dac[st.readIndex];
        const uint8_t v = st.readComponent == 0 ? d.red : st.readComponent == 1 ? d.green : d.blue;
        if (++st.readComponent == 3) {
            st.readComponent = 0;
            ++st.readIndex;
        }
        return v;
    }
    default: return 0xFF;
    }
}

void int10Palette(REGS& r, SREGS* s) {
    if (!isVga() && !isEga()) return;
    const bool vga = isVga();
    switch (r.h.al) {
    case 0x00: if (r.h.bl < 16) setRegister(r.h.bl, r.h.bh); break;
    case 0x01: setRegister(kOverscan, r.h.bh); break;
    case 0x02:
        if (const uint8_t* t = callerTable(s)) {
            std::memcpy(st.regs, t, 16);
            st.regs[kOverscan] = t[16];
            coloursChanged();
        }
        break;
    case 0x03:
        if (r.h.bl <= 1)
            setRegister(kModeControl, static_cast<uint8_t>((st.regs[kModeControl] & ~0x08) | (r.h.bl << 3)));
        break;
    case 0x07: if (vga && r.h.bl < kAttributeRegisters) r.h.bh = st.regs[r.h.bl]; break;
    case 0x08: if (vga) r.h.bh = st.regs[kOverscan]; break;
    case 0x09:
        if (uint8_t* t = callerBuffer(s); vga && t) {
            std::memcpy(t, st.regs, 16);
            t[16] = st.regs[kOverscan];
        }
        break;
    case 0x10:
        if (!vga) break;
        setDac(r.x.bx, r.h.dh, r.h.ch, r.h.cl);
        coloursChanged();
        break;
    case 0x12:
        if (const uint8_t* t = callerTable(s); vga && t) {
            for (int i = 0; i < r.x.cx; ++i) setDac(r.x.bx + i, t[3 * i], t[3 * i + 1], t[3 * i + 2]);
            coloursChanged();
        }
        break;
    case 0x15:
        if (!vga) break;
        r.h.dh = st.dac[r.x.bx & 0xFF].red;
        r.h.ch = st.dac[r.x.bx & 0xFF].green;
        r.h.cl = st.dac[r.x.bx & 0xFF].blue;
        break;
    case 0x17:
        if (uint8_t* t = callerBuffer(s); vga && t) {
            for (int i = 0; i < r.x.cx; ++i) {
                const DacColour& d = st.dac[(r.x.bx + i) & 0xFF];
                t[3 * i] = d.red, t[3 * i + 1] = d.green, t[3 * i + 2] = d.blue;
            }
        }
        break;
    default: break;
    }
}

}  // namespace detail
}  // namespace machine
