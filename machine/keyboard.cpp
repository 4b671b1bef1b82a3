// BIOS keyboard: the type-ahead buffer of the data area and int 16h 00h-02h and
// the enhanced keyboard's 10h-12h.
#include "machine/keyboard.h"

#include <array>

#include "machine/bios.h"
#include "machine/detail.h"
#include "machine/keyboard_controller.h"
#include "machine/machine.h"

namespace machine {
namespace {

constexpr uint16_t kBiosSegment = 0x40;
constexpr uint16_t kShiftFlags = 0x17;

// The BIOS's own buffer in its data area, so that a program reading or
// setting its pointers (emptying it with head = tail, stuffing a key) does
// what it did: 16 words from 0040:001E (the start and end offsets at
// 0040:0080 and 0040:0082), the next key's offset at 001A, the next free
// one's at 001C; head = tail is empty, so 15 keys fit.
struct KeyBuffer {
    static constexpr uint16_t kHead = 0x1A, kTail = 0x1C, kStart = 0x80, kEnd = 0x82;
    static constexpr uint16_t kFirst = 0x1E, kLast = 0x3E;

    static uint16_t start() {
        const uint16_t s = peek(kBiosSegment, kStart);
        return s >= kFirst && s < kLast && s % 2 == 0 ? s : kFirst;
    }
    static uint16_t end() {
        const uint16_t e = peek(kBiosSegment, kEnd);
        return e > start() && e <= kLast && e % 2 == 0 ? e : kLast;
    }
    // A pointer a program left outside the buffer, or odd, counts as its start.
    static uint16_t place(uint16_t offset) {
        return offset >= start() && offset < end() && (offset - start()) % 2 == 0 ? offset : start();
    }
    static uint16_t next(uint16_t offset) { return offset + 2 >= end() ? start() : uint16_t(offset + 2); }

    bool empty() const { return place(peek(kBiosSegment, kHead)) == place(peek(kBiosSegment, kTail)); }
    uint16_t front() const { return peek(kBiosSegment, place(peek(kBiosSegment, kHead))); }
    void pop() { poke(kBiosSegment, kHead, next(place(peek(kBiosSegment, kHead)))); }
    bool push(uint16_t key) {
        const uint16_t tail = place(peek(kBiosSegment, kTail));
        if (next(tail) == place(peek(kBiosSegment, kHead))) return false;
        poke(kBiosSegment, tail, key);
        poke(kBiosSegment, kTail, next(tail));
        return true;
    }
    static void clear() {
        poke(kBiosSegment, kStart, kFirst);
        poke(kBiosSegment, kEnd, kLast);
        poke(kBiosSegment, kHead, kFirst);
        poke(kBiosSegment, kTail, kFirst);
    }
};

KeyBuffer buffer;

// Lets the host in before the keyboard is looked at; when the buffer is
// empty the program is waiting, so the host may deliver input or move time.
void pollBeforeLooking() {
    Host* h = host();
    if (!h) return;
    h->poll(buffer.empty());
}

}  // namespace

namespace {
// Scroll, Num and Caps Lock and Insert are the BIOS's own state, which a
// program may set in the data area (Caps Lock on for a form of capitals):
// the host's value of one is taken when it changes (its key was pressed),
// otherwise the program's stays.
constexpr uint8_t kLocks = 0xF0;
uint8_t hostLocks = 0;
}  // namespace

void setShiftFlags(uint8_t flags) {
    const uint8_t before = peekb(kBiosSegment, kShiftFlags);
    const uint8_t changed = uint8_t((flags ^ hostLocks) & kLocks);
    hostLocks = flags & kLocks;
    const uint8_t after = uint8_t((flags & ~kLocks) | (before & kLocks & ~changed) | (flags & changed));
    pokeb(kBiosSegment, kShiftFlags, after);
    detail::shiftFlagsChanged(before, after);
}

bool peekKey(uint16_t* scanAndChar) {
    if (buffer.empty()) return false;
    *scanAndChar = buffer.front();
    return true;
}

namespace detail {

bool bufferKey(uint16_t scanAndChar) { return buffer.push(scanAndChar); }

uint16_t withProgramsCapsLock(uint16_t word) {
    // The host typed the letter by its own Caps Lock; the BIOS by the data area's.
    const char c = char(word & 0xFF);
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter || !((peekb(kBiosSegment, kShiftFlags) ^ hostLocks) & 0x40)) return word;
    return uint16_t(word ^ 0x20);
}

void resetKeyboard() {
    KeyBuffer::clear();
    pokeb(kBiosSegment, kShiftFlags, 0);
    hostLocks = 0;
}

bool takeKey(uint16_t* key) {
    if (buffer.empty()) return false;
    *key = buffer.front();
    buffer.pop();
    return true;
}

void int16(REGS& r) {
    switch (r.h.ah) {
    // The enhanced keyboard's functions give the same words: the buffer
    // already keeps the E0h of the grey keys.
    case 0x00:
    case 0x10: {  // wait for a key and take it
        pollBeforeLooking();
        while (buffer.empty()) {
            Host* h = host();
            // Nothing can ever arrive without a host; a quitting host
            // delivers nothing more either: report "no key" instead of hanging.
            if (!h || h->quitRequested()) {
                r.x.ax = 0;
                return;
            }
            h->poll(true);
        }
        r.x.ax = buffer.front();
        buffer.pop();
        return;
    }
    case 0x01:  // peek: ZF (cflag here) set when no key is waiting
    case 0x11:
        pollBeforeLooking();
        if (buffer.empty()) {
            r.x.cflag = 1;
        } else {
            r.x.cflag = 0;
            r.x.ax = buffer.front();
        }
        return;
    case 0x02:
    case 0x12:
        if (Host* h = host()) h->poll(false);
        r.h.al = peekb(kBiosSegment, kShiftFlags);
        if (r.h.ah == 0x12) r.h.ah = 0;  // no separate left/right Ctrl and Alt flags
        return;
    default:
        return;
    }
}

}  // namespace detail
}  // namespace machine
