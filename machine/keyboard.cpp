// BIOS keyboard: the 16-entry type-ahead buffer and int 16h 00h-02h and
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

struct KeyBuffer {
    std::array<uint16_t, 16> keys{};
    int head = 0;  // next key to read
    int count = 0;

    bool empty() const { return count == 0; }
    uint16_t front() const { return keys[head]; }
    void pop() {
        head = (head + 1) % static_cast<int>(keys.size());
        --count;
    }
    bool push(uint16_t key) {
        if (count == static_cast<int>(keys.size())) return false;
        keys[(head + count) % static_cast<int>(keys.size())] = key;
        ++count;
        return true;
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

void setShiftFlags(uint8_t flags) {
    const uint8_t before = peekb(kBiosSegment, kShiftFlags);
    pokeb(kBiosSegment, kShiftFlags, flags);
    detail::shiftFlagsChanged(before, flags);
}

bool peekKey(uint16_t* scanAndChar) {
    if (buffer.empty()) return false;
    *scanAndChar = buffer.front();
    return true;
}

namespace detail {

bool bufferKey(uint16_t scanAndChar) { return buffer.push(scanAndChar); }

void resetKeyboard() {
    buffer = KeyBuffer{};
    pokeb(kBiosSegment, kShiftFlags, 0);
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
