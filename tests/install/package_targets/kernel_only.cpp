// The BGI kernel on its own, under the host entry (as in docs/guide.md).
#include <lumora/graphics.h>

#include <cstdio>
#include <cstring>

#include "machine/data_folder.h"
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

int main(int argc, char** argv) {
    // Which installation's data the program finds (the install tests move one).
    if (argc == 2 && std::strcmp(argv[1], "--data-folder") == 0) {
        std::puts(machine::dataFolder().c_str());
        return 0;
    }
    return host::run(argc, argv, drawing);
}
