// The headless host: feeds a script to the program on virtual time.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "host/script.h"
#include "machine/machine.h"

namespace host {

class ScenarioRunner : public machine::Host {
public:
    explicit ScenarioRunner(std::vector<Command> commands);

    // Each idle poll delivers one step of the script: a key, one typed
    // character, a mouse move, one button transition, one timer tick of a
    // wait, or a picture.  Non-idle polls do nothing.  After a button
    // transition one idle poll passes without delivery: the framework takes
    // the driver's record of the state before the change at that poll, and
    // sees the change itself only at the next one.  While a program's timer
    // handler is in and channel 0 runs faster than the tick, a tick of a
    // wait comes in pieces of channel 0's period, one per idle poll, so its
    // interrupts are spread as on the PC rather than all at the tick's end.
    // A button's release waits until the program has been told of the
    // press (int 33h function 3, 5 or 6, or its handler): a loop reading
    // the mouse once a frame, paced by delay(), sees every click.  While it
    // waits, the ticks of a `wait` right after are taken ahead (so the
    // script's time is the same); without one, it waits 256 idle polls.
    void poll(bool idle) override;
    // While system() runs a command the script goes on: its steps become
    // the command's keys and pictures of its screen.  Called otherwise (a
    // host around this one keeping it alive), it does nothing.
    void keepAlive() override;
    bool quitRequested() const override { return quit_; }
    // Nobody sees the screen: standard output is kept in the process's too.
    bool screenShown() const override { return false; }
    // The script's clipboard: `clipboard TEXT` sets it, `clip FILE` writes
    // it out, and the program reads and writes it as a host's clipboard.
    std::optional<std::string> clipboardText() override { return clipboard_; }
    void setClipboardText(const std::string& utf8) override { clipboard_ = utf8; }

    // Line of the first command not yet delivered in full, 0 when none is left.
    int pendingLine() const;

    // Idle polls after the quit request before the runner gives up on the
    // program ("program did not quit", exit code 3).
    static constexpr int kQuitPatience = 10000;

private:
    int stepsOf(const Command& command) const;
    void deliver(const Command& command, int step);
    void moveMouse(int x, int y);
    void setButtons(uint8_t buttons);
    void writePicture(const Command& command);
    void writeClipboard(const Command& command);
    void waitPiece();
    uint8_t heldShiftFlags() const;
    void releaseHeldKeys();

    std::vector<Command> commands_;
    size_t next_ = 0;  // command being delivered
    int step_ = 0;     // steps of it already delivered
    bool quit_ = false;
    int pollsSinceQuit_ = 0;
    std::optional<int> mouseX_, mouseY_;  // frame pixels, once the script moved the mouse
    uint8_t buttons_ = 0;
    std::string clipboard_;
    bool settling_ = false;  // a button changed: let one idle poll pass
    // A press the program has not been told of yet (its button reads then):
    // the release waits for it (see poll).
    std::optional<uint64_t> pressUnseen_;
    int unseenPolls_ = 0;
    size_t borrowedFrom_ = SIZE_MAX;  // the wait that ticks were taken from ahead
    uint32_t borrowed_ = 0;
    bool releaseWaits(const Command& command, int step);
    uint64_t waitClocksLeft_ = 0;  // of the wait's tick being delivered in pieces
    std::vector<Command> held_;  // keys pressed and not yet released, in order
};

}  // namespace host
