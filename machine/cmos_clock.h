// The CMOS clock and RAM (an MC146818 at ports 70h/71h): 70h selects a
// register (bit 7 the NMI mask, kept), 71h reads or writes it.  Registers
// 0, 2, 4 seconds, minutes, hours; 6-9 weekday, day, month, year; 32h the
// century; in BCD and 24-hour form unless status B says otherwise (bits 2
// and 1, kept).  Status A reads 26h (never updating), C 00h, D 80h (the
// battery good); 10h-2Dh the equipment and memory a 640 KiB AT with no
// diskettes has; the other bytes of the 128 are RAM.  The time is the
// DOS clock's (the layer above sets its source; without one, the machine's
// time from 1 January 1992).  Writes to the time registers are kept only
// as RAM: the DOS clock is what the calls that set time change.
#pragma once
#include <cstdint>

namespace machine {

struct ClockReading {
    int year = 1992, month = 1, day = 1, weekday = 3;  // 0 Sunday
    int hour = 0, minute = 0, second = 0;
};
using ClockSource = ClockReading (*)();
void setClockSource(ClockSource source);

}  // namespace machine

namespace machine::detail {

void cmosOut(uint16_t port, uint8_t value);
uint8_t cmosIn(uint16_t port);
void resetCmos();

}  // namespace machine::detail
