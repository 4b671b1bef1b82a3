// A freshly reset machine and the register and BIOS calls the video tests make.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "machine/bios.h"
#include "machine/machine.h"
#include "machine/ports.h"
#include "machine/registers.h"
#include "machine/vga.h"

// A test starts from a machine reset with a VGA adapter and can call resetWith again for another
// adapter or for no mouse. It then drives the video side through int10 or port writes, and reads
// the result from plane memory or from a rendered frame.
class VideoTest : public ::testing::Test {
protected:
    void SetUp() override { resetWith(machine::Adapter::VGA); }

    static void resetWith(machine::Adapter adapter, bool mouse = true) {
        machine::Settings settings;
        settings.adapter = adapter;
        settings.mouse = mouse;
        std::string error;
        // A failed reset returns from this helper only, so a test that calls it directly still
        // runs on.
        ASSERT_TRUE(machine::reset(settings, &error)) << error;
    }

    static machine::REGS int10(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0,
                               machine::SREGS* segs = nullptr) {
        machine::REGS r{};
        r.x.ax = ax;
        r.x.bx = bx;
        r.x.cx = cx;
        r.x.dx = dx;
        machine::int86x(0x10, &r, &r, segs);
        return r;
    }
    static void setMode(uint8_t al) { int10(al); }
    // Bit 7 is masked off because the BIOS reports there that the mode was set without clearing
    // memory.
    static int currentMode() { return int10(0x0F00).h.al & 0x7F; }

    // The low byte reaches the index port and the high byte the data port after it: gc(5, 1)
    // writes 0x0105.
    static void gc(int index, uint8_t value) { machine::outpw(0x3CE, static_cast<uint16_t>(index | value << 8)); }
    static void mapMask(uint8_t planes) { machine::outpw(0x3C4, static_cast<uint16_t>(2 | planes << 8)); }

    // Colour of pixel (x, y) of the 640-pixel-wide planar screen.
    static int colourAt(int x, int y) {
        // Pixel (10, 2) is bit 5 of byte 161 in each plane.
        int offset = y * 80 + x / 8, bit = 7 - x % 8, colour = 0;
        for (int p = 0; p < 4; ++p) colour |= ((machine::vgaPlane(p)[offset] >> bit) & 1) << p;
        return colour;
    }
    // Pixel (x, y) of the frame the monitor shows now.
    static uint32_t shownPixel(int x, int y) {
        static machine::Frame frame;
        machine::renderFrame(frame);
        return frame.pixels[static_cast<size_t>(y) * frame.width + x];
    }
    static void setPlanes(uint32_t offset, uint8_t p0, uint8_t p1, uint8_t p2, uint8_t p3) {
        machine::vgaPlane(0)[offset] = p0;
        machine::vgaPlane(1)[offset] = p1;
        machine::vgaPlane(2)[offset] = p2;
        machine::vgaPlane(3)[offset] = p3;
    }
};
