// The interactive host in the terminal Lumora was started from: the text
// screen as character cells, a graphics frame as half blocks, keys and the
// mouse from the terminal, on real time as in the window.
#pragma once
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/session_recorder.h"
#include "host/terminal/input_decoder.h"
#include "host/terminal/screen_cells.h"
#include "host/terminal/screen_writer.h"
#include "host/terminal/sixel.h"
#include "host/terminal/terminal_state.h"
#include "machine/machine.h"
#include "machine/vga.h"

namespace host::terminal {

// What the terminal can do, from the environment and its answers.
struct Capabilities {
    ColourDepth depth = ColourDepth::Ansi16;
    bool utf8 = true;
    bool linuxConsole = false;      // TERM=linux: no cursor shapes, no images
    bool cursorShapes = true;
    bool keyboardProtocol = false;  // answered CSI ? u
    bool sixel = false;             // listed 4 in its device attributes
    bool kittyGraphics = false;     // answered the image query OK
};

// From TERM, COLORTERM and the locale's character set.
Capabilities capabilitiesFromEnvironment();

class TerminalHost : public machine::Host {
public:
    // How long start-up waits for the terminal's answers.
    static constexpr int kQueryTimeoutMs = 300;
    // Graphics frames are sent at most this often.
    static constexpr std::chrono::milliseconds kGraphicsInterval{33};

    TerminalHost() = default;
    TerminalHost(const TerminalHost&) = delete;
    TerminalHost& operator=(const TerminalHost&) = delete;
    ~TerminalHost() override;

    // Takes over the terminal on `inFd`/`outFd` and asks what it can do.
    // False with `error` set when they are no terminal.
    bool open(int inFd, int outFd, std::string* error);

    void poll(bool idle) override;
    void keepAlive() override;
    void keepAliveBusy() override;  // as keepAlive without its wait, presenting once a frame
    bool quitRequested() const override { return quit_; }
    void idleWithinTick() override;
    void programEnded() override;

    const Capabilities& capabilities() const { return caps_; }

private:
    void keepAliveWaiting(bool wait);  // keepAlive (waiting for input up to 10 ms) or keepAliveBusy
    void probe();
    bool readInput(int timeoutMs);
    void handle(const InputEvent& event);
    void pushKey(uint16_t code, const char* recordedName);
    void typeKey(uint16_t code);
    bool feedTypedKeys();
    void deliverQueued();
    bool inputHeld() const;
    void mouse(const InputEvent& event);
    void catchUpTime();
    int millisecondsToNextTick() const;
    void checkSignals();
    void updateSize();
    void presentIfChanged(bool now);
    void present();
    void presentSixel(const machine::LineSpan& lines);
    void presentKitty(const machine::LineSpan& lines);
    void writeOut(const std::string& bytes);
    void writeRecording();
    bool textUnchanged();
    void saveScreenshot();

    int in_ = -1, out_ = -1;
    TerminalState state_;
    Capabilities caps_;
    InputDecoder decoder_;
    std::vector<InputEvent> events_;
    std::deque<InputEvent> queued_;  // decoded, not yet given to the program
    uint64_t polls_ = 0, inputFrom_ = 0;
    std::deque<uint16_t> typed_;  // keys waiting for room in the BIOS buffer
    std::chrono::steady_clock::time_point lastInput_{};
    std::chrono::steady_clock::time_point lastLook_{};  // the last look for input
    ScreenWriter writer_;
    CellGrid grid_;
    machine::Frame frame_;
    Placement place_;
    bool sixelShown_ = false, kittyShown_ = false;
    Picture picture_;
    int cellWidth_ = 0, cellHeight_ = 0;  // pixels, 0: unknown
    int areaWidth_ = 0, areaHeight_ = 0;
    bool cellsAnswered_ = false;
    std::vector<uint32_t> textKey_;  // what the text screen was when last shown
    int columns_ = 80, rows_ = 25;
    bool quit_ = false;
    bool dirty_ = true;
    std::string out_buffer_;
    std::chrono::steady_clock::time_point lastPresent_{};
    std::chrono::steady_clock::time_point start_{};
    uint64_t ticksGiven_ = 0;
    uint64_t clocksGiven_ = 0;  // machine time moved on since the host opened
    uint8_t buttons_ = 0;
    uint8_t insertFlag_ = 0;
    uint64_t shiftUntil_ = 0;  // the key's shift flags stand until this tick
    // A terminal reports no key-up: the last key stays down until another
    // key comes or this tick passes (its auto-repeat keeps it down), so a
    // program's own int 09h handler sees it held as a tap holds it.
    uint16_t heldKey_ = 0;
    uint64_t heldUntil_ = 0;
    void releaseHeldKey();
    RecordedSession session_;
    SessionRecorder* recorder_ = nullptr;  // the session's, null when not recording
    std::filesystem::path shotsFolder_;
};

}  // namespace host::terminal
