// The MC146818 clock and CMOS RAM at ports 70h/71h (cmos_clock.h).
#include "machine/cmos_clock.h"

#include <array>

#include "machine/timer.h"

namespace machine {
namespace {

std::array<uint8_t, 128> ram{};
uint8_t index = 0;
ClockSource source = nullptr;

constexpr uint8_t kStatusB = 0x0B;

ClockReading machineClock() {
    // 1 January 1992 was a Wednesday; the machine's time from there.
    const uint64_t seconds = machineTime() / 1193182u;
    ClockReading r;
    r.second = int(seconds % 60);
    r.minute = int(seconds / 60 % 60);
    r.hour = int(seconds / 3600 % 24);
    const int days = int(seconds / 86400);
    r.weekday = (3 + days) % 7;
    r.day = 1 + days % 31;  // a program running for a month is not expected
    return r;
}

uint8_t form(int v) {
    if (ram[kStatusB] & 0x04) return uint8_t(v);  // binary
    return uint8_t((v / 10) << 4 | v % 10);
}

uint8_t hourForm(int hour) {
    if (ram[kStatusB] & 0x02) return form(hour);
    const int h12 = hour % 12 == 0 ? 12 : hour % 12;
    return uint8_t(form(h12) | (hour >= 12 ? 0x80 : 0));
}

uint8_t readRegister(uint8_t i) {
    if (i <= 9 || i == 0x32) {
        const ClockReading now = source ? source() : machineClock();
        switch (i) {
        case 0x00: return form(now.second);
        case 0x02: return form(now.minute);
        case 0x04: return hourForm(now.hour);
        case 0x06: return form(now.weekday + 1);
        case 0x07: return form(now.day);
        case 0x08: return form(now.month);
        case 0x09: return form(now.year % 100);
        case 0x32: return form(now.year / 100);
        default: return ram[i];  // the alarm registers
        }
    }
    if (i == 0x0A) return 0x26;  // never in an update
    if (i == 0x0C) return 0x00;
    if (i == 0x0D) return 0x80;
    return ram[i];
}

}  // namespace

void setClockSource(ClockSource s) { source = s; }

namespace detail {

void cmosOut(uint16_t port, uint8_t value) {
    if (port == 0x70) {
        index = value;  // bit 7 masks the NMI, which nothing here raises
        return;
    }
    const uint8_t i = index & 0x7F;
    if (i == 0x0A || i == 0x0C || i == 0x0D) return;  // read-only bits here
    ram[i] = value;
}

uint8_t cmosIn(uint16_t port) {
    if (port == 0x70) return 0xFF;  // the index register is write-only
    return readRegister(index & 0x7F);
}

void resetCmos() {
    ram.fill(0);
    index = 0;
    ram[kStatusB] = 0x02;  // 24-hour, BCD
    ram[0x10] = 0x00;      // no diskette drives
    ram[0x14] = 0x22;      // a coprocessor, a colour card's 80 columns
    ram[0x15] = 0x80, ram[0x16] = 0x02;  // 640 KiB base memory
}

}  // namespace detail
}  // namespace machine
