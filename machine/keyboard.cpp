// BIOS keyboard: the 16-entry type-ahead buffer and int 16h 00h/01h/02h.
#include "machine/keyboard.h"

#include <array>

#include "machine/bios.h"
#include "machine/detail.h"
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

bool pushKey(uint16_t scanAndChar) { return buffer.push(scanAndChar); }

void setShiftFlags(uint8_t flags) { pokeb(kBiosSegment, kShiftFlags, flags); }

namespace detail {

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
    case 0x00: {  // wait for a key and take it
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
        pollBeforeLooking();
        if (buffer.empty()) {
            r.x.cflag = 1;
        } else {
            r.x.cflag = 0;
            r.x.ax = buffer.front();
        }
        return;
    case 0x02:
        if (Host* h = host()) h->poll(false);
        r.h.al = peekb(kBiosSegment, kShiftFlags);
        return;
    default:
        return;
    }
}

}  // namespace detail
}  // namespace machine
