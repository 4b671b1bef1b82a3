// getch and kbhit over int 16h.
#define LUMORA_NO_CLASSIC_MAIN
#include "bgi/classic/conio.h"

#include "machine/machine.h"
#include "machine/registers.h"

namespace {

constexpr int kEsc = 27;
int pendingScanCode = -1;  // the second half of an extended key

bool quitting() {
    const machine::Host* h = machine::host();
    return h != nullptr && h->quitRequested();
}

}  // namespace

extern "C" int getch(void) {
    if (pendingScanCode >= 0) {
        const int scan = pendingScanCode;
        pendingScanCode = -1;
        return scan;
    }
    if (quitting()) return kEsc;
    machine::REGS r{};
    r.h.ah = 0x00;
    machine::int86(0x16, &r, &r);
    if (r.x.ax == 0) return kEsc;  // the wait ended without a key: the host is quitting
    const int ch = r.h.al;
    if (ch == 0 || ch == 0xE0) {
        pendingScanCode = r.h.ah;
        return 0;
    }
    return ch;
}

extern "C" int kbhit(void) {
    if (pendingScanCode >= 0 || quitting()) return 1;
    machine::REGS r{};
    r.h.ah = 0x01;
    machine::int86(0x16, &r, &r);
    return r.x.cflag == 0;
}
