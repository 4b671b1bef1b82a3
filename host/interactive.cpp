/*
 * Picks the window or the terminal from LUMORA_HOST and hands the caller, who then owns it, a host
 * that is already open. The window is tried first unless the terminal was asked for by name. Keys
 * typed ahead are drained through the machine's own BIOS call.
 */
#include "host/interactive.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/terminal/terminal_host.h"
#include "host/window.h"
#include "machine/keyboard.h"
#include "machine/registers.h"

namespace host {

std::optional<HostChoice> hostChoiceFromName(const char* value, std::string* error) {
    if (value == nullptr || *value == 0) return HostChoice::Automatic;
    if (std::strcmp(value, "window") == 0) return HostChoice::Window;
    if (std::strcmp(value, "terminal") == 0) return HostChoice::Terminal;
    *error = std::string("LUMORA_HOST=") + value + " is not one of window, terminal";
    return std::nullopt;
}

std::unique_ptr<machine::Host> openInteractiveHost(std::string* error) {
    const auto choice = hostChoiceFromName(std::getenv("LUMORA_HOST"), error);
    if (!choice) return nullptr;
    if (*choice != HostChoice::Terminal) {
        auto window = std::make_unique<Window>();
        if (window->open(error)) return window;
        // The fallback needs both ends on a terminal: with output sent to a file, Automatic gives
        // up here as well.
        if (*choice == HostChoice::Window || !isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return nullptr;
        // Said before the terminal is taken, so it stays readable after.
        std::fputs("lumora: no window can be opened; running in this terminal (LUMORA_HOST=terminal)\n", stderr);
    }
    auto terminal = std::make_unique<terminal::TerminalHost>();
    if (!terminal->open(STDIN_FILENO, STDOUT_FILENO, error)) return nullptr;
    return terminal;
}

void dropTypedAhead() {
    uint16_t key;
    // Interrupt 16h with AH 0, as the zeroed registers give it, removes one key but waits when
    // there is none, hence the peek before each call.
    while (machine::peekKey(&key)) {
        machine::REGS r{};
        machine::int86(0x16, &r, &r);
    }
}

}  // namespace host
