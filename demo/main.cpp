/*
 * Answers --help and --version on standard output and hands every other command line to host::run
 * together with lumoraMain. Both options return before the host is called, so they work without a
 * display or an emulated machine.
 */
#include <cstdio>
#include <cstring>

#include "demo/program.h"
#include "host/host.h"

namespace {

// main reads none of the variables listed here and no argument besides the two options, so this
// text has to be changed by hand whenever their meaning changes. It is printed with fputs, which
// adds no newline, so the last line carries its own.
constexpr const char* kUsage =
    "Usage: lumora [T] [BGI-FOLDER]\n"
    "       lumora --help | --version\n"
    "\n"
    "The graphics demonstration on an emulated PC with a VGA and a mouse.\n"
    "  T             start in text mode (any first argument whose first letter is\n"
    "                T or t); any other first argument starts in graphics mode\n"
    "  BGI-FOLDER    where the stroked fonts (*.CHR) are; else the current folder,\n"
    "                then the data folder\n"
    "\n"
    "Environment:\n"
    "  LUMORA_ADAPTER=vga|ega|cga|mono  the display adapter (vga)\n"
    "  LUMORA_MOUSE=none                no mouse driver\n"
    "  LUMORA_MEMORY=SIZE               the PC's memory for coreleft(): bytes, or\n"
    "                                   with K or M (16M)\n"
    "  LUMORA_DATA=FOLDER               the data folder (fonts, images); else the\n"
    "                                   one beside the program\n"
    "  LUMORA_ROMFONT=FILE              the ROM fonts (romfont.bin in the data folder)\n"
    "  LUMORA_SCALE=sharp|smooth        the window's scaling (sharp)\n"
    "  LUMORA_SHOTS=FOLDER              where Print Screen saves (the starting folder)\n"
    "  LUMORA_RECORD=FILE               write the session as a scenario script\n"
    "  LUMORA_AUDIO=FILE.wav            write what the speaker plays, on the machine's time\n"
    "  LUMORA_SCRIPT=FILE               run a scenario script without a window\n"
    "  LUMORA_HOST=window|terminal      show the PC in a window or in this terminal;\n"
    "                                   unset: the window, or the terminal when no\n"
    "                                   display can be reached\n"
    "\n"
    "Exit codes: the program's; 1 when no window or machine can start, 4 when the\n"
    "display was lost (closed as the window would be)\n"
    "\n"
    "Window keys:\n"
    "  Alt+Enter      full screen on and off\n"
    "  Print Screen   save the screen as lumora-NNN.png\n"
    "  Ctrl+Alt+P     the same, where the desktop takes Print Screen for itself\n"
    "  Ctrl+Alt+V     type the desktop's clipboard into the program\n"
    "  Ctrl+Alt+C     copy the text screen to the desktop's clipboard; a drag\n"
    "                 with Ctrl+Alt held copies the cells it spans\n"
    "  Alt+X          quit (the program's own key); closing the window does too\n"
    "\n"
    "In a terminal every key goes to the program (Ctrl+C, Ctrl+Z and Alt+Enter\n"
    "too); Print Screen only where the terminal passes it on. LUMORA_RECORD\n"
    "records there as in the window.\n";

}  // namespace

int main(int argc, char** argv) {
    // The option must be the sole argument and match exactly, case included. With a second
    // argument, as in "--help fonts", both words go to the host as ordinary arguments.
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        // LUMORA_VERSION has to be a C string, since %s prints it.
        std::printf("lumora %s\n", LUMORA_VERSION);
        return 0;
    }
    // lumoraMain is passed as a function, not called here, and argv goes along whole, program name
    // included. The number returned becomes the exit code, with the meanings the usage text gives.
    return host::run(argc, argv, lumoraMain);
}
