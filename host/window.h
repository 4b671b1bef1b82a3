// The interactive host: an SDL2 window on real time.
#pragma once
#include <deque>
#include <optional>
#include <utility>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SDL_scancode.h>

#include "host/presenter.h"
#include "host/session_recorder.h"
#include "host/speaker_audio.h"
#include "machine/machine.h"
#include "machine/vga.h"

struct SDL_Window;
union SDL_Event;
struct SDL_KeyboardEvent;
struct SDL_TextInputEvent;

namespace host {

// Without a display SDL falls back to drivers that show nothing (offscreen,
// dummy).  A window there would leave the program running unseen, so such a
// driver counts only when the user asked for it by name in SDL_VIDEODRIVER.
bool videoDriverShowsWindow(const char* driver, const char* requested);

// The first free lumora-NNN.png in `folder`, or "" when all 1000 exist.
std::string freeScreenshotName(const std::filesystem::path& folder);

class Window : public machine::Host {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() override;

    // False with `error` set when SDL has no display or cannot make a window.
    bool open(std::string* error);

    // Pumps events, moves the timer on to real time and presents a changed
    // frame; on an idle poll it then sleeps until input or the next tick.
    void poll(bool idle) override;
    // From the machine's watch thread: time catches up, no events are
    // pumped (they belong to the program's thread).
    void spinning() override { catchUpTime(); }
    void keepAlive() override;
    // Events taken and a changed frame presented at most once a frame, no wait.
    void keepAliveBusy() override;
    bool quitRequested() const override { return quit_; }
    // The desktop's clipboard (SDL's).
    std::optional<std::string> clipboardText() override;
    void setClipboardText(const std::string& utf8) override;
    // Sleeps, pumping events, until the real time reaches the machine's.
    void idleWithinTick() override;
    // The title says the program ended; waits for a key or a close.
    void programEnded() override;


private:
    bool checkDisplayLost();
    // keepAlive with its wait for an event, or keepAliveBusy without it,
    // presenting then at most once a frame.
    void keepAliveWaiting(bool wait);
    void pumpEvents();
    // Ctrl+Alt+V: the desktop's clipboard typed into the program; Ctrl+Alt+C
    // (or a drag with Ctrl+Alt held): the text screen, or the cells of the
    // drag's rectangle, to the desktop's clipboard.
    void pasteAsKeys();
    void feedPastedKeys();
    void copyScreen(int fromCol, int fromRow, int toCol, int toRow);
    bool inputHeld() const { return polls_ < inputFrom_; }
    void handle(const SDL_Event& event);
    void handleKey(const SDL_KeyboardEvent& key);
    void handleText(const SDL_TextInputEvent& text);
    // `heldBy`: the physical key that typed it, held until its key-up
    // (SDL_SCANCODE_UNKNOWN: pressed and released at once).
    void pushKey(uint16_t code, const char* recordedName, SDL_Scancode heldBy = SDL_SCANCODE_UNKNOWN);
    void pressHeld(uint16_t code, SDL_Scancode heldBy);
    void releaseHeld(SDL_Scancode key);
    void releaseAllHeld();
    ScalePlan windowPlan() const;
    void mouseAt(int x, int y);
    void followProgramPointer();
    void catchUpTime();
    int millisecondsToNextTick() const;
    double secondsSinceStart() const;
    void presentIfChanged(bool now);
    void present();
    void saveScreenshot();
    void toggleFullScreen();
    void showTitle(const std::string& title);
    void restoreTitleWhenDue();
    void writeRecording();

    SDL_Window* window_ = nullptr;
    std::unique_ptr<Presenter> presenter_ = std::make_unique<Presenter>();
    machine::Frame frame_;  // kept between presents: only changed lines are converted
    machine::Frame shown_;  // what the window shows
    std::vector<ChangedArea> changed_;
    bool sdlStarted_ = false;
    bool quit_ = false;
    bool dirty_ = true;
    bool wholeNeeded_ = true;  // exposed or resized: redraw everything
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastPresent_;
    std::chrono::steady_clock::time_point titleUntil_{};
    bool titleShown_ = false;
    uint64_t ticksGiven_ = 0;
    uint64_t clocksGiven_ = 0;  // machine time moved on since the window opened
    uint64_t machineStart_ = 0;  // machine time when it opened
    std::unique_ptr<SpeakerAudio> audio_;
    int frameX_ = 0, frameY_ = 0;  // the host pointer, in frame pixels
    bool warpPending_ = false;
    bool pictureMoved_ = false;  // resized: the host pointer is over another pixel
    int warpX_ = 0, warpY_ = 0;  // window point of our own warp, not a user's move
    uint8_t buttons_ = 0;
    std::deque<uint16_t> pasted_;  // keys of a paste waiting for room in the BIOS buffer
    std::optional<std::pair<int, int>> copyFrom_;  // cell where a Ctrl+Alt drag began
    // Polls so far, and the first poll that may take input again after a
    // button change (see pumpEvents).
    uint64_t polls_ = 0;
    uint64_t inputFrom_ = 0;
    uint8_t insertFlag_ = 0;  // the BIOS's Insert toggle, bit 7 of the shift flags
    // Text input: the key down that text is expected from.
    uint8_t textScan_ = 0;
    SDL_Scancode textKey_ = SDL_SCANCODE_UNKNOWN;
    // The key word each physical key now down was pressed with: its
    // break code goes to the keyboard controller at the key-up, so a
    // program's own int 09h handler sees how long it is held.
    std::map<SDL_Scancode, uint16_t> heldKeys_;
    bool swallowText_ = false;  // the key went as a key code; its text is not typed
    uint16_t altGrCandidate_ = 0;  // Right Alt + key: Alt code unless text comes
    int altGrScancode_ = 0;
    bool ownFullScreen_ = false;  // full screen done without a window manager
    struct {
        int x = 0, y = 0, w = 0, h = 0;
    } windowed_;  // where the window was before it
    std::filesystem::path shotsFolder_;
    RecordedSession session_;
    SessionRecorder* recorder_ = nullptr;  // the session's, null when not recording
    bool displayLostSaid_ = false;
    // Key to presented frame, for the latency figure (LUMORA_LATENCY).
    bool traceLatency_ = false;
    std::chrono::steady_clock::time_point keyAt_{};
    bool keyPending_ = false;
};

}  // namespace host
