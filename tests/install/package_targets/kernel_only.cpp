// The BGI kernel on its own, under the host entry (as in docs/guide.md).
#include <lumora/graphics.h>
#include "machine/registers.h"

int drawing(int, char**) {
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    if (graphresult() != grOk) return 1;
    circle(getmaxx() / 2, getmaxy() / 2, 100);
    machine::REGS r{};
    r.h.ah = 0x00;  // wait for a key
    machine::int86(0x16, &r, &r);
    closegraph();
    return 0;
}

int main(int argc, char** argv) { return host::run(argc, argv, drawing); }
