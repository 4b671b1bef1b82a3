// The 8254: each channel's counter is worked out from the time its count
// started rather than stepped clock by clock, so nothing runs between port
// accesses and a channel costs nothing while nobody looks at it.
#include "machine/timer_chip.h"

#include <array>
#include <cstddef>

namespace machine {
namespace {

enum Access : uint8_t { kLatchCommand = 0, kLowByte = 1, kHighByte = 2, kLowThenHigh = 3 };

struct Channel {
    uint8_t access = kLowThenHigh;
    uint8_t modeBits = 0;  // as written, for the status byte (6 and 7 included)
    uint8_t mode = 0;
    bool bcd = false;
    bool gate = true;
    bool loaded = false;   // a count was written since the control word
    bool running = false;  // the counting element counts
    bool terminal = false;  // mode 0: the count reached zero (the output stays high)
    bool idleOut = true;    // the output while not counting
    uint32_t period = 65536;  // the count written, in clocks
    uint64_t start = 0;       // when counting (re)started from `startCount`
    uint32_t startCount = 65536;
    uint32_t held = 0;        // the counter while it does not count
    bool writeHigh = false;   // the next byte written is the high byte
    uint8_t lowByte = 0;
    bool readHigh = false;
    bool countLatched = false;
    bool latchHigh = false;
    uint16_t latch = 0;
    bool statusLatched = false;
    uint8_t status = 0;
    bool nullCount = true;
    uint64_t writtenAt = 0;
    // Modes 2 and 3: a count written while counting takes over later.
    bool pending = false;
    uint64_t pendingAt = 0;
    uint64_t pendingStart = 0;
    uint32_t pendingPeriod = 0;
};

std::array<Channel, 3> channels;

uint32_t modulus(const Channel& c) { return c.bcd ? 10000u : 65536u; }

uint32_t fromRegister(uint16_t raw, bool bcd) {
    uint32_t value = raw;
    if (bcd) value = (raw >> 12 & 15) * 1000u + (raw >> 8 & 15) * 100u + (raw >> 4 & 15) * 10u + (raw & 15);
    return value == 0 ? (bcd ? 10000u : 65536u) : value;
}

uint16_t toRegister(uint32_t value, bool bcd) {
    if (!bcd) return static_cast<uint16_t>(value);
    value %= 10000;
    return static_cast<uint16_t>(value / 1000 << 12 | value / 100 % 10 << 8 | value / 10 % 10 << 4 | value % 10);
}

// Clocks of the high half of a mode 3 period; an odd count is high one
// clock longer than low.
uint32_t squareHigh(uint32_t period) { return (period + 1) / 2; }

void sync(Channel& c, uint64_t now) {
    if (c.pending && now >= c.pendingAt) {
        c.start = c.pendingStart;
        c.period = c.startCount = c.pendingPeriod;
        c.pending = false;
        c.nullCount = false;
    }
    if (c.nullCount && !c.pending && c.loaded && now > c.writtenAt &&
        (c.running || (c.mode != 1 && c.mode != 5)))
        c.nullCount = false;
}

uint32_t countDown(const Channel& c, uint64_t now) {
    const uint32_t m = modulus(c);
    const uint64_t e = now - c.start;
    return static_cast<uint32_t>((c.startCount % m + m - e % m) % m);
}

// The counter, 0 .. modulus - 1.
uint32_t counterValue(const Channel& c, uint64_t now) {
    if (!c.loaded || !c.running) return c.held;
    const uint32_t m = modulus(c);
    const uint64_t e = now - c.start;
    switch (c.mode) {
    case 2: return (c.period - static_cast<uint32_t>(e % c.period)) % m;
    case 3: {
        // Two steps a clock, through each half of the period.
        const uint32_t p = static_cast<uint32_t>(e % c.period);
        const uint32_t high = squareHigh(c.period);
        const uint32_t into = p < high ? p : p - high;
        const uint32_t top = c.period & ~1u;
        return (top >= 2 * into ? top - 2 * into : 0) % m;
    }
    default: return countDown(c, now);
    }
}

bool output(const Channel& c, uint64_t now) {
    if (!c.loaded || !c.running) return c.mode == 0 ? (c.terminal || c.idleOut) : c.idleOut;
    const uint64_t e = now - c.start;
    switch (c.mode) {
    case 0: return c.terminal || e >= c.startCount;
    case 1: return e >= c.startCount;
    case 2: return c.period < 2 || e % c.period != c.period - 1;
    case 3: return e % c.period < squareHigh(c.period);
    case 4:
    case 5: return e != c.startCount;
    }
    return true;
}

void stopCounting(Channel& c, uint64_t now) {
    if (!c.running) return;
    c.held = counterValue(c, now);
    if (c.mode == 0) c.terminal = output(c, now);
    c.idleOut = c.mode == 0 ? c.terminal : true;
    c.running = false;
}

void startCounting(Channel& c, uint64_t now, uint32_t count) {
    c.start = now;
    c.startCount = count;
    c.running = true;
}

void countWritten(Channel& c, uint16_t raw, uint64_t now) {
    const uint32_t n = fromRegister(raw, c.bcd);
    c.nullCount = true;
    c.writtenAt = now;
    switch (c.mode) {
    case 0:
    case 4:
        // A new count starts over at once (mode 0's output low until it ends).
        c.loaded = true;
        c.period = n;
        c.terminal = false;
        c.idleOut = c.mode == 4;
        c.running = false;
        c.held = n % modulus(c);
        if (c.gate) startCounting(c, now, n);
        break;
    case 1:
    case 5:
        // Used from the next rising edge of the gate on.
        c.loaded = true;
        c.period = n;
        break;
    case 2:
    case 3:
        if (c.loaded && c.running) {
            // Taken at the end of the period (mode 2) or of the half period
            // (mode 3), the output's next edge.
            const uint64_t into = (now - c.start) % c.period;
            c.pending = true;
            c.pendingPeriod = n;
            if (c.mode == 3 && into < squareHigh(c.period) && now - into + squareHigh(c.period) >= squareHigh(n)) {
                // The new count's low half begins where the high half ends.
                c.pendingAt = now - into + squareHigh(c.period);
                c.pendingStart = c.pendingAt - squareHigh(n);
            } else {
                c.pendingAt = c.pendingStart = into == 0 ? now : now - into + c.period;
            }
            if (c.pendingAt == now) sync(c, now);
        } else {
            c.loaded = true;
            c.period = n;
            c.held = n % modulus(c);
            if (c.gate) startCounting(c, now, n);
        }
        break;
    }
}

uint8_t statusByte(const Channel& c, uint64_t now) {
    return static_cast<uint8_t>((output(c, now) ? 0x80 : 0) | (c.nullCount ? 0x40 : 0) | c.access << 4 |
                                c.modeBits << 1 | (c.bcd ? 1 : 0));
}

void latchCount(Channel& c, uint64_t now) {
    if (c.countLatched) return;  // the first latch holds until it is read
    c.latch = toRegister(counterValue(c, now), c.bcd);
    c.countLatched = true;
    c.latchHigh = false;
}

void controlWord(uint8_t value, uint64_t now) {
    const int select = value >> 6;
    if (select == 3) {
        // Read-back: bit 5 low latches the counts, bit 4 low the status
        // bytes, of the channels in bits 1-3.
        for (int i = 0; i < 3; ++i) {
            if (!(value & (2 << i))) continue;
            Channel& c = channels[i];
            sync(c, now);
            if (!(value & 0x10) && !c.statusLatched) {
                c.status = statusByte(c, now);
                c.statusLatched = true;
            }
            if (!(value & 0x20)) latchCount(c, now);
        }
        return;
    }
    Channel& c = channels[select];
    sync(c, now);
    const uint8_t access = value >> 4 & 3;
    if (access == kLatchCommand) return latchCount(c, now);
    c.held = counterValue(c, now);
    c.access = access;
    c.modeBits = value >> 1 & 7;
    c.mode = c.modeBits > 5 ? c.modeBits - 4 : c.modeBits;
    c.bcd = value & 1;
    c.loaded = c.running = c.pending = c.terminal = false;
    c.writeHigh = c.readHigh = c.countLatched = c.statusLatched = false;
    c.nullCount = true;
    c.idleOut = c.mode != 0;
}

void dataOut(Channel& c, uint8_t value, uint64_t now) {
    sync(c, now);
    switch (c.access) {
    case kLowByte: return countWritten(c, value, now);
    case kHighByte: return countWritten(c, static_cast<uint16_t>(value << 8), now);
    default:
        if (!c.writeHigh) {
            c.lowByte = value;
            c.writeHigh = true;
            // Mode 0 stops counting at the first byte, output low.
            if (c.mode == 0) {
                stopCounting(c, now);
                c.terminal = false;
                c.idleOut = false;
            }
            return;
        }
        c.writeHigh = false;
        return countWritten(c, static_cast<uint16_t>(c.lowByte | value << 8), now);
    }
}

uint8_t dataIn(Channel& c, uint64_t now) {
    sync(c, now);
    if (c.statusLatched) {
        c.statusLatched = false;
        return c.status;
    }
    if (c.countLatched) {
        if (c.access == kLowThenHigh && !c.latchHigh) {
            c.latchHigh = true;
            return static_cast<uint8_t>(c.latch);
        }
        c.countLatched = false;
        return static_cast<uint8_t>(c.access == kLowByte ? c.latch : c.latch >> 8);
    }
    const uint16_t v = toRegister(counterValue(c, now), c.bcd);
    switch (c.access) {
    case kLowByte: return static_cast<uint8_t>(v);
    case kHighByte: return static_cast<uint8_t>(v >> 8);
    default:
        c.readHigh = !c.readHigh;
        return static_cast<uint8_t>(c.readHigh ? v : v >> 8);
    }
}

SpeakerWave wave(const Channel& c, uint64_t now) {
    if (!c.loaded || !c.running) return SpeakerWave::steady(output(c, now));
    const uint64_t e = now - c.start;
    switch (c.mode) {
    case 0:
        return c.terminal || e >= c.startCount ? SpeakerWave::steady(true)
                                               : SpeakerWave::step(false, c.start + c.startCount);
    case 1:
        return e >= c.startCount ? SpeakerWave::steady(true) : SpeakerWave::step(false, c.start + c.startCount);
    case 2: return c.period < 2 ? SpeakerWave::steady(true) : SpeakerWave::square(c.start, c.period, c.period - 1);
    case 3:
        return c.period < 2 ? SpeakerWave::steady(true)
                            : SpeakerWave::square(c.start, c.period, squareHigh(c.period));
    default: return SpeakerWave::steady(true);  // modes 4 and 5: one clock low, too short to hear
    }
}

}  // namespace

TimerChannelInfo timerChannel(int channel) {
    const Channel& c = channels[static_cast<std::size_t>(channel) % 3];
    return {c.mode, c.bcd, c.loaded, c.pending ? c.pendingPeriod : c.period};
}

namespace detail {

void timerChipOut(uint16_t port, uint8_t value, uint64_t now) {
    if (port == 0x43) return controlWord(value, now);
    if (port >= 0x40 && port <= 0x42) dataOut(channels[port - 0x40], value, now);
}

uint8_t timerChipIn(uint16_t port, uint64_t now) {
    if (port >= 0x40 && port <= 0x42) return dataIn(channels[port - 0x40], now);
    return 0xFF;  // the control register cannot be read
}

void setTimerGate(int channel, bool high, uint64_t now) {
    Channel& c = channels[static_cast<std::size_t>(channel) % 3];
    sync(c, now);
    if (high == c.gate) return;
    c.gate = high;
    switch (c.mode) {
    case 0:
    case 4:
        if (!high) stopCounting(c, now);
        else if (c.loaded && !c.running) startCounting(c, now, c.held == 0 ? modulus(c) : c.held);
        break;
    case 1:
    case 5:
        if (high && c.loaded) {  // a rising edge (re)triggers
            startCounting(c, now, c.period);
            c.nullCount = false;
        }
        break;
    default:
        if (!high) stopCounting(c, now);
        else if (c.loaded) {
            // A rising edge reloads the count and starts the period over.
            if (c.pending) c.period = c.pendingPeriod, c.pending = false;
            startCounting(c, now, c.period);
        }
        break;
    }
}

bool timerOutput(int channel, uint64_t now) {
    Channel& c = channels[static_cast<std::size_t>(channel) % 3];
    sync(c, now);
    return output(c, now);
}

TimerOutputPlan timerOutputPlan(int channel, uint64_t now) {
    Channel& c = channels[static_cast<std::size_t>(channel) % 3];
    sync(c, now);
    TimerOutputPlan plan;
    plan.now = wave(c, now);
    if (c.pending) {
        plan.changes = true;
        plan.changeAt = c.pendingAt;
        const uint32_t n = c.pendingPeriod;
        plan.after = n < 2 ? SpeakerWave::steady(true)
                           : SpeakerWave::square(c.pendingStart, n, c.mode == 2 ? n - 1 : squareHigh(n));
    }
    return plan;
}

void resetTimerChip() {
    channels = {};
    const uint64_t now = 0;
    const struct {
        uint8_t control;
        uint16_t count;
    } power[3] = {{0x36, 0}, {0x54, 18}, {0xB6, 0x0533}};
    channels[2].gate = false;
    for (int i = 0; i < 3; ++i) {
        controlWord(power[i].control, now);
        Channel& c = channels[i];
        if (c.access == kLowByte) dataOut(c, static_cast<uint8_t>(power[i].count), now);
        else {
            dataOut(c, static_cast<uint8_t>(power[i].count), now);
            dataOut(c, static_cast<uint8_t>(power[i].count >> 8), now);
        }
        c.nullCount = false;
    }
}

}  // namespace detail
}  // namespace machine
