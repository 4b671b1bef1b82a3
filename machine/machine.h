// The emulated PC as a whole: its fixed settings, reset, and the hooks
// through which it hands control back to whatever it runs in (host/).
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "machine/vga.h"

namespace machine {

struct Settings {
    Adapter adapter = Adapter::VGA;
    bool mouse = true;
    std::string romFontFile;  // empty: the built-in default path
    // The PC's memory for the program's heap: coreleft() is this less what
    // the program's allocations hold, the same on every host.
    uint32_t memorySize = kDefaultMemorySize;
    static constexpr uint32_t kDefaultMemorySize = 16u << 20;
};

// Reads LUMORA_ADAPTER (vga, ega, cga, mono), LUMORA_MOUSE (none) and
// LUMORA_MEMORY (bytes, or with a K or M suffix KiB or MiB; 64K to 4095M).
// An unknown value is reported on stderr and the default kept.
Settings settingsFromEnvironment();

// Power-on: clears memory and registers, loads the ROM fonts, sets text
// mode 3 (mode 7 on a monochrome adapter), ticks 0, empty keyboard buffer,
// mouse driver reset.  Returns false with `error` set when the ROM fonts
// cannot be found or read.
bool reset(const Settings& settings, std::string* error = nullptr);

// What the machine runs in.  The machine calls these at the moments a real
// PC would let the outside world in.
class Host {
public:
    virtual ~Host() = default;
    // The program polled the keyboard (int 16h 01h/00h) or the mouse
    // (int 33h 03h).  `idle` is true when the keyboard poll found no key:
    // the program is waiting for input.  The window pumps its events and
    // may sleep until input or the next tick; the runner delivers its next
    // script command or moves virtual time on.
    virtual void poll(bool idle) = 0;
    // Called repeatedly while system() waits for a child process, so the
    // window keeps being pumped and presented; the keys it puts into the
    // BIOS buffer meanwhile are the child's.
    virtual void keepAlive() = 0;
    // As keepAlive, while the child's output keeps coming: input taken and
    // the frame presented at the host's frame rate, but no waiting, since
    // the output waits to be read.
    virtual void keepAliveBusy() { keepAlive(); }
    // True once the user closed the window or the script ended: the
    // program should quit as Alt-X would.
    virtual bool quitRequested() const = 0;
    // True when a person sees the emulated screen: standard output then
    // goes there only, not also to the process's own.
    virtual bool screenShown() const { return true; }
    // The host's clipboard as UTF-8 text: nothing where the host has none.
    virtual std::optional<std::string> clipboardText() { return std::nullopt; }
    virtual void setClipboardText(const std::string& /*utf8*/) {}
    // The program waits for time alone up to machine::microseconds(), which
    // lies within the current tick (a delay shorter than a tick).  The
    // window sleeps until its clock gets there; under the runner time is
    // virtual and has already moved, so nothing is left to do.
    virtual void idleWithinTick() {}
    // The program runs its own code with a handler installed and has not
    // called the machine for a while (machine_entry.h): move on as an idle
    // poll does, from the machine's watch thread, touching nothing that
    // belongs to the program's thread alone (the window's events are).
    virtual void spinning() { poll(true); }
    // A classic program has ended.  A host that shows the screen keeps it,
    // says that the program ended and waits for a key or a close, so what
    // the program printed last does not vanish unseen.
    virtual void programEnded() {}
};

void setHost(Host* host);  // null: polls do nothing
Host* host();

// A program with its own main starts the machine and its host when it
// first needs them: the layers call ensureHost() there (the framework's
// first TProgInit), which runs the starter host/ registered when no host
// is installed yet.  Without a starter (tests, in-tree programs under
// host::run) it does nothing.
void setHostStarter(void (*starter)());
void ensureHost();

}  // namespace machine
