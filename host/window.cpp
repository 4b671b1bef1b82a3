#include "host/window.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "host/bios_keys.h"
#include "host/png_file.h"
#include "machine/keyboard.h"
#include "machine/mouse_driver.h"
#include "machine/timer.h"

namespace host {
namespace {

// Every mode is shown on a 4:3 picture of this logical size; a 640 x 400
// text frame is stretched to it as a monitor would.
constexpr int kLogicalWidth = 640;
constexpr int kLogicalHeight = 480;
// Room for the window manager's decorations when choosing the first scale.
constexpr int kDecorationRoom = 64;
// Presents while the program is busy (not idle) at most this often.
constexpr auto kBusyPresentInterval = std::chrono::milliseconds(16);

uint8_t buttonBit(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 1;
        case SDL_BUTTON_RIGHT: return 2;
        case SDL_BUTTON_MIDDLE: return 4;
        default: return 0;
    }
}

bool sameName(const char* a, const char* b) { return a && b && SDL_strcasecmp(a, b) == 0; }

bool nearInteger(double value) { return std::fabs(value - std::round(value)) < 1e-3; }

}  // namespace

bool videoDriverShowsWindow(const char* driver, const char* requested) {
    if (driver == nullptr) return false;
    const bool invisible = sameName(driver, "offscreen") || sameName(driver, "dummy");
    return !invisible || sameName(driver, requested);
}

Window::~Window() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

bool Window::open(std::string* error) {
    // Ctrl-C on the terminal keeps its usual meaning.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        *error = std::string("cannot open a window: ") + SDL_GetError() +
                 " (LUMORA_SCRIPT=FILE runs a scenario without one)";
        return false;
    }
    sdlStarted_ = true;
    if (!videoDriverShowsWindow(SDL_GetCurrentVideoDriver(), std::getenv("SDL_VIDEODRIVER"))) {
        *error = "cannot open a window: no display (neither DISPLAY nor WAYLAND_DISPLAY "
                 "reaches one); LUMORA_SCRIPT=FILE runs a scenario without one";
        return false;
    }
    int scale = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        scale = std::max(1, std::min(usable.w / kLogicalWidth,
                                     (usable.h - kDecorationRoom) / kLogicalHeight));
    }
    window_ = SDL_CreateWindow("Lumora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kLogicalWidth * scale, kLogicalHeight * scale, SDL_WINDOW_RESIZABLE);
    if (window_) {
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        *error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kLogicalWidth / 2, kLogicalHeight / 2);
    // Letterboxes a resized window and maps mouse events to logical pixels.
    SDL_RenderSetLogicalSize(renderer_, kLogicalWidth, kLogicalHeight);
    SDL_ShowCursor(SDL_DISABLE);  // the mouse driver draws its own pointer
    SDL_StopTextInput();          // keys come as key events, no input method
    start_ = std::chrono::steady_clock::now();
    ticksGiven_ = 0;
    present();
    return true;
}

void Window::poll(bool idle) {
    pumpEvents();
    catchUpTime();
    presentIfChanged(idle);
    if (!idle || quit_) return;
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, millisecondsToNextTick())) {
        handle(event);
        pumpEvents();
    }
    catchUpTime();
}

void Window::keepAlive() {
    pumpEvents();
    catchUpTime();
    presentIfChanged(true);
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, 10)) handle(event);
}

void Window::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
}

void Window::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: handleKey(event.key); break;
        case SDL_MOUSEMOTION: mouseAt(event.motion.x, event.motion.y); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                buttons_ |= buttonBit(event.button.button);
            } else {
                buttons_ &= uint8_t(~buttonBit(event.button.button));
            }
            mouseAt(event.button.x, event.button.y);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                machine::setShiftFlags(biosShiftFlags(uint16_t(SDL_GetModState())) | insertFlag_);
            }
            dirty_ = true;  // exposed, resized, moved: show the frame again
            break;
        default: break;
    }
}

void Window::handleKey(const SDL_KeyboardEvent& key) {
    const SDL_Keycode sym = key.keysym.sym;
    const uint16_t mods = key.keysym.mod;
    if (key.type == SDL_KEYDOWN) {
        const bool plain = (mods & (KMOD_SHIFT | KMOD_CTRL | KMOD_ALT)) == 0;
        if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (mods & KMOD_ALT)) {
            if (!key.repeat) toggleFullScreen();
        } else if (sym == SDLK_PRINTSCREEN) {
            if (!key.repeat) saveScreenshot();
        } else {
            if (sym == SDLK_INSERT && plain && !key.repeat) insertFlag_ ^= 0x80;
            if (const uint16_t code = biosKeyCode(sym, mods)) machine::pushKey(code);
        }
    }
    machine::setShiftFlags(biosShiftFlags(uint16_t(SDL_GetModState())) | insertFlag_);
}

void Window::mouseAt(int x, int y) {
    mouseX_ = std::clamp(x, 0, kLogicalWidth - 1);
    mouseY_ = std::clamp(y, 0, kLogicalHeight - 1);
    const int frameHeight = frame_.height > 0 ? frame_.height : kLogicalHeight;
    machine::mouseInput(mouseX_, mouseY_ * frameHeight / kLogicalHeight, buttons_);
}

double Window::secondsSinceStart() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void Window::catchUpTime() {
    const auto due = uint64_t(secondsSinceStart() * machine::kTicksPerSecond);
    if (due > ticksGiven_) {
        machine::advanceTicks(uint32_t(due - ticksGiven_));
        ticksGiven_ = due;
    }
}

int Window::millisecondsToNextTick() const {
    const double next = double(ticksGiven_ + 1) / machine::kTicksPerSecond;
    const double wait = (next - secondsSinceStart()) * 1000.0;
    return std::clamp(int(std::ceil(wait)), 1, 60);
}

void Window::presentIfChanged(bool now) {
    if (machine::takeFrameChanged()) dirty_ = true;
    if (!dirty_) return;
    if (now || std::chrono::steady_clock::now() - lastPresent_ >= kBusyPresentInterval) present();
}

void Window::present() {
    dirty_ = false;
    lastPresent_ = std::chrono::steady_clock::now();
    machine::renderFrame(frame_);
    if (!texture_ || textureHeight_ != frame_.height) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     frame_.width, frame_.height);
        textureHeight_ = frame_.height;
        if (!texture_) return;
    }
    SDL_UpdateTexture(texture_, nullptr, frame_.pixels.data(), frame_.width * 4);
    // Sharp pixels when the picture is an integer multiple of the frame;
    // otherwise smooth, so that stretched rows do not look uneven.
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    const bool sharp = nearInteger(kLogicalWidth * scaleX / frame_.width) &&
                       nearInteger(kLogicalHeight * scaleY / frame_.height);
    SDL_SetTextureScaleMode(texture_, sharp ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect picture{0, 0, kLogicalWidth, kLogicalHeight};
    SDL_RenderCopy(renderer_, texture_, nullptr, &picture);
    SDL_RenderPresent(renderer_);
}

void Window::saveScreenshot() {
    for (int n = 0; n < 1000; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "lumora-%03d.png", n);
        std::error_code ec;
        if (std::filesystem::exists(name, ec)) continue;
        machine::Frame frame;
        machine::renderFrame(frame);
        std::string error;
        if (writePng(name, frame, &error)) {
            std::fprintf(stderr, "lumora: saved %s\n", name);
        } else {
            std::fprintf(stderr, "lumora: %s\n", error.c_str());
        }
        return;
    }
    std::fputs("lumora: lumora-000.png to lumora-999.png all exist; screenshot not saved\n", stderr);
}

void Window::toggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    dirty_ = true;
}

}  // namespace host
