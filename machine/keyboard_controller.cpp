// The 8042 keyboard controller and the keyboard's set 1 scan codes
// (keyboard_controller.h).
#include "machine/keyboard_controller.h"

#include <cstdio>
#include <cstdlib>
#include <deque>

#include "machine/bios.h"
#include "machine/interrupt_controller.h"
#include "machine/interrupt_vectors.h"
#include "machine/ports.h"

namespace machine {
namespace {

struct Code {
    uint8_t byte = 0;
    bool hasWord = false;  // a make code: its BIOS key word goes to the buffer
    uint16_t word = 0;
};

// The keyboard's own buffer held 16 keys; a host faster than the program
// loses what is beyond, as the keyboard beeped.
constexpr size_t kQueueLimit = 64;
std::deque<Code> queue;
Code current;
bool unread = false;
bool lastTyped = true;  // what the built-in int 09h's last word found in the buffer

void send(Code c) {
    if (queue.size() >= kQueueLimit) return;
    queue.push_back(c);
}

void sendKey(KeyScanCode k, uint16_t word, bool withWord) {
    if (k.extended) send({0xE0});
    send({k.code, withWord, word});
    if (k.extended) send({0xE0});
    send({uint8_t(k.code | 0x80)});
}

void raise() {
    if (!queue.empty()) detail::raiseIrq(1);
}

}  // namespace

KeyScanCode scanCodeOf(uint16_t word) {
    const uint8_t scan = uint8_t(word >> 8), ch = uint8_t(word);
    // The enhanced keyboard's grey keys: E0h in the character byte, or the
    // keypad's Enter and slash with scan code E0h.
    if (scan == 0xE0) return {uint8_t(ch == 0x2F ? 0x35 : 0x1C), true};
    if (ch == 0xE0 && scan >= 0x47 && scan <= 0x53) return {scan, true};
    if (scan >= 0x01 && scan <= 0x53) return {scan, false};
    if (scan >= 0x54 && scan <= 0x71) return {uint8_t(0x3B + (scan - 0x54) % 10), false};  // Shift/Ctrl/Alt+F1-F10
    if (scan >= 0x78 && scan <= 0x83) return {uint8_t(0x02 + scan - 0x78), false};         // Alt+1 ... Alt+=
    switch (scan) {
    case 0x72: return {0x37, false};
    case 0x73: return {0x4B, false};
    case 0x74: return {0x4D, false};
    case 0x75: return {0x4F, false};
    case 0x76: return {0x51, false};
    case 0x77: return {0x47, false};
    case 0x84: return {0x49, false};
    case 0x85: case 0x87: case 0x89: case 0x8B: return {0x57, false};
    case 0x86: case 0x88: case 0x8A: case 0x8C: return {0x58, false};
    case 0x8D: return {0x48, false};
    case 0x8E: return {0x4A, false};
    case 0x8F: return {0x4C, false};
    case 0x90: return {0x4E, false};
    case 0x91: return {0x50, false};
    case 0x92: return {0x52, false};
    case 0x93: return {0x53, false};
    case 0x94: return {0x0F, false};
    case 0x95: return {0x35, true};
    case 0x96: return {0x37, false};
    case 0x97: case 0x98: case 0x99: case 0x9B: case 0x9D: case 0x9F:
    case 0xA0: case 0xA1: case 0xA2: case 0xA3: return {uint8_t(scan - 0x50), true};
    case 0xA4: return {0x35, true};
    case 0xA5: return {0x0F, false};
    case 0xA6: return {0x1C, true};
    default: return {};
    }
}

bool pushKey(uint16_t word) {
    const KeyScanCode k = scanCodeOf(word);
    if (k.code == 0) return detail::bufferKey(word);
    lastTyped = true;
    sendKey(k, word, true);
    raise();
    return lastTyped;
}

bool pressKey(uint16_t word) {
    const KeyScanCode k = scanCodeOf(word);
    if (k.code == 0) return detail::bufferKey(word);
    lastTyped = true;
    if (k.extended) send({0xE0});
    send({k.code, true, word});
    raise();
    return lastTyped;
}

void releaseKey(uint16_t word) {
    const KeyScanCode k = scanCodeOf(word);
    if (k.code == 0) return;
    if (k.extended) send({0xE0});
    send({uint8_t(k.code | 0x80)});
    raise();
}

void pressCtrlBreak() {
    send({0xE0});
    send({0x46, true, 0x0000});
    send({0xE0});
    send({0xC6});
    raise();
}

namespace detail {

void shiftFlagsChanged(uint8_t before, uint8_t after) {
    // Right Shift, left Shift, Ctrl, Alt: bits 0-3 of 0040:0017.
    static constexpr uint8_t kCodes[4] = {0x36, 0x2A, 0x1D, 0x38};
    for (int bit = 0; bit < 4; ++bit) {
        const bool was = before & (1u << bit), is = after & (1u << bit);
        if (was != is) send({uint8_t(kCodes[bit] | (is ? 0 : 0x80))});
    }
    raise();
}

bool keyboardCodeWaiting() { return !queue.empty(); }

void loadNextKeyboardCode() {
    if (queue.empty()) return;
    current = queue.front();
    queue.pop_front();
    unread = true;
}

void builtinKeyboardInterrupt() {
    const uint8_t code = inp(0x60);
    if (code != current.byte || !current.hasWord) return;
    current.hasWord = false;  // a handler chaining twice types once
    if (current.word == 0 && code == 0x46) {  // Ctrl+Break
        pokeb(0x40, 0x71, uint8_t(peekb(0x40, 0x71) | 0x80));
        bufferKey(0);
        callInterrupt(0x1B);
        return;
    }
    lastTyped = bufferKey(withProgramsCapsLock(current.word));
}

void keyboardControllerOut(uint16_t port, uint8_t value) {
    if (port == 0x64) {
        if (value == 0xFE) {
            std::fflush(stdout);
            std::fputs("lumora: the program reset the machine (FEh to port 64h); it ends as the PC rebooted\n",
                       stderr);
            std::exit(0);
        }
        return;  // the controller's other commands change nothing here
    }
    // A command to the keyboard (LEDs, rate, ...) and its bytes: acknowledged.
    send({0xFA});
    raise();
}

uint8_t keyboardControllerIn(uint16_t port) {
    if (port == 0x60) {
        unread = false;
        return current.byte;
    }
    return uint8_t((unread || !queue.empty() ? 0x01 : 0) | 0x04 | 0x10);
}

void resetKeyboardController() {
    queue.clear();
    current = {};
    unread = false;
}

}  // namespace detail
}  // namespace machine
