// A terminal emulator whose screen is the emulated text screen: what a
// child process writes to its terminal is interpreted by libvterm and its
// cells are written into text memory, the BIOS cursor following.  Not in
// builds that cannot run processes.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace machine {

class TerminalScreen {
public:
    // Sized to the text mode in force; starts blank with the cursor at 0,0.
    TerminalScreen();
    ~TerminalScreen();
    TerminalScreen(const TerminalScreen&) = delete;
    TerminalScreen& operator=(const TerminalScreen&) = delete;

    int columns() const;
    int rows() const;

    // Takes over what the text screen shows now (characters, colours and the
    // cursor), so that the child's output continues it.
    void adoptScreen();

    // Output of the child: interpreted, then shown in text memory.
    void feed(std::string_view bytes);
    // Interpreted only: text memory and the BIOS cursor follow at the next
    // show(), so a flood of output is copied once a frame, not once a read.
    void interpret(std::string_view bytes);
    // The terminal's screen into text memory and the BIOS cursor, if
    // anything was interpreted since the last time: then true.
    bool show();

    // Every line of plain text goes through the library, none passed over
    // as scrolled off unseen (see TerminalFilter): the same screen, slower.
    // For comparing the two; before anything is fed.
    void passEveryLine();

    // A key word of the BIOS buffer (scan code << 8 | character), encoded as
    // a terminal sends it, in the terminal's current modes (cursor keys in
    // application mode and so on).  Words no terminal key matches are dropped.
    void key(uint16_t biosKey);

    // What the terminal sends to the child since the last call: keys, and
    // answers to the child's queries (device attributes, cursor reports).
    std::string takeInput();

    struct State;  // libvterm's side, kept out of this header

private:
    std::unique_ptr<State> state_;
};

// The code page 437 code showing Unicode character `c`; '?' for what the
// code page lacks.
uint8_t cp437Code(char32_t c);

}  // namespace machine
