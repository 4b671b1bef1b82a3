// The interactive host: an SDL2 window on real time.
#pragma once
#include <chrono>
#include <cstdint>
#include <string>

#include "machine/machine.h"
#include "machine/vga.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;
struct SDL_KeyboardEvent;

namespace host {

// Without a display SDL falls back to drivers that show nothing (offscreen,
// dummy).  A window there would leave the program running unseen, so such a
// driver counts only when the user asked for it by name in SDL_VIDEODRIVER.
bool videoDriverShowsWindow(const char* driver, const char* requested);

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
    void keepAlive() override;
    bool quitRequested() const override { return quit_; }

private:
    void pumpEvents();
    void handle(const SDL_Event& event);
    void handleKey(const SDL_KeyboardEvent& key);
    void mouseAt(int x, int y);
    void catchUpTime();
    int millisecondsToNextTick() const;
    double secondsSinceStart() const;
    void presentIfChanged(bool now);
    void present();
    void saveScreenshot();
    void toggleFullScreen();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureHeight_ = 0;
    machine::Frame frame_;
    bool sdlStarted_ = false;
    bool quit_ = false;
    bool dirty_ = true;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastPresent_;
    uint64_t ticksGiven_ = 0;
    int mouseX_ = 0, mouseY_ = 0;  // logical window position, 640 x 480
    uint8_t buttons_ = 0;
    uint8_t insertFlag_ = 0;  // the BIOS's Insert toggle, bit 7 of the shift flags
};

}  // namespace host
