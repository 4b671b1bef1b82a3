#include "host/window.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

#include "host/bios_keys.h"
#include "host/cp437.h"
#include "host/interactive.h"
#include "host/png_file.h"
#include "host/screen_text.h"
#include "host/real_time.h"
#include "host/window_manager.h"
#include "machine/keyboard.h"
#include "machine/keyboard_controller.h"
#include "machine/mouse_driver.h"
#include "machine/program_heap.h"
#include "machine/registers.h"
#include "machine/speaker.h"
#include "machine/timer.h"
#include "machine/timer_chip.h"

#if defined(__SANITIZE_ADDRESS__)
// What SDL's system libraries keep until the process ends; nothing of ours.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer finds this function by its name and matches each pattern against the modules
    // and functions on a leak's stack.
    return "leak:libdbus-1.so\n"
           "leak:libX11.so\n"
           "leak:libxcb.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libgallium\n"
           "leak:swrast_dri.so\n"
           "leak:_dri.so\n"
           "leak:libLLVM\n";
}
#endif

namespace host {
namespace {

// The first window: a 4:3 picture at the largest whole multiple of this
// that fits the desktop.
constexpr int kPictureWidth = 640;
constexpr int kFrameWidth = 640;  // in every mode
constexpr int kPictureHeight = 480;
// Room for the window manager's decorations when choosing the first scale.
constexpr int kDecorationRoom = 64;
// Presents while the program is busy (not idle) at most this often.
constexpr auto kBusyPresentInterval = std::chrono::milliseconds(16);
constexpr auto kTitleMessageTime = std::chrono::seconds(2);
constexpr const char* kTitle = "Lumora";

// Other buttons give 0, which leaves buttons_ as it was, though their events still report the
// pointer's position.
uint8_t buttonBit(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 1;
        case SDL_BUTTON_RIGHT: return 2;
        case SDL_BUTTON_MIDDLE: return 4;
        default: return 0;
    }
}

// A null on either side is no match, so an unset SDL_VIDEODRIVER names no driver.
bool sameName(const char* a, const char* b) { return a && b && SDL_strcasecmp(a, b) == 0; }

// A key that types a character on the host's layout (its text comes as a
// text-input event after the key event).
bool printableKey(SDL_Keycode sym) {
    // SDL sets this bit in the codes of keys without a character of their own, such as arrows,
    // function keys and the keypad. Return, Tab and Escape fall below 0x20 and Delete is 0x7F, so
    // they are excluded by the ranges.
    if (sym & SDLK_SCANCODE_MASK) return false;
    return (sym >= 0x20 && sym < 0x7F) || sym >= 0xA0;
}

// Whether the Wayland library could connect at all: a socket path of its
// own, or the runtime folder its socket names are relative to.
bool waylandReachable() {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    if (display && display[0] == '/') return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    return runtime && runtime[0] == '/' && std::filesystem::is_directory(runtime, ec);
}

// "DISPLAY=:1, WAYLAND_DISPLAY not set": what a window was looked for on.
std::string displaysTried() {
    std::string tried;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* v = std::getenv(name);
        if (!tried.empty()) tried += ", ";
        tried += v && *v ? std::string(name) + "=" + v : std::string(name) + " not set";
    }
    return tried;
}

}  // namespace

// With "dummy" as the driver, a null request gives false and a request for "Dummy" gives true.
bool videoDriverShowsWindow(const char* driver, const char* requested) {
    if (driver == nullptr) return false;
    const bool invisible = sameName(driver, "offscreen") || sameName(driver, "dummy");
    return !invisible || sameName(driver, requested);
}

// The search starts at 000 each time, so a gap left by a deleted file is filled before higher
// numbers are used.
std::string freeScreenshotName(const std::filesystem::path& folder) {
    for (int n = 0; n < 1000; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "lumora-%03d.png", n);
        std::error_code ec;
        if (!std::filesystem::exists(folder / name, ec)) return name;
    }
    return "";
}

Window::~Window() {
    if (audio_) machine::removeSpeakerListener(audio_.get());
    audio_.reset();  // its device goes before SDL
    presenter_.reset();  // its renderer goes before the window
    // With the display gone the window is left to the process's end: SDL
    // hides it first and waits for the server's answer, for ever; and its
    // shut-down closes connections with the handlers it had before ours,
    // whose end is Xlib's exit().
    if (displayLost()) return;
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

bool Window::open(std::string* error) {
    const machine::HostAllocations hostWork;
    // Ctrl-C on the terminal keeps its usual meaning.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Where Wayland cannot be reached, SDL's try of it only has the Wayland
    // library print its complaint about XDG_RUNTIME_DIR before our message.
    if (!std::getenv("SDL_VIDEODRIVER") && !waylandReachable()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        *error = "cannot open a window: no display (" + displaysTried() + ": " + SDL_GetError() +
                 "); LUMORA_SCRIPT=FILE runs a scenario without one";
        return false;
    }
    sdlStarted_ = true;
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    if (!videoDriverShowsWindow(SDL_GetCurrentVideoDriver(), requested)) {
        *error = "cannot open a window: no display (" + displaysTried() +
                 "); LUMORA_SCRIPT=FILE runs a scenario without one";
        return false;
    }
    if (!sameName(SDL_GetCurrentVideoDriver(), "x11") && !sameName(SDL_GetCurrentVideoDriver(), "wayland") &&
        (sameName(requested, "dummy") || sameName(requested, "offscreen")))
        std::fprintf(stderr,
                     "lumora: SDL_VIDEODRIVER=%s shows no window: Lumora runs unseen until it is ended "
                     "(LUMORA_SCRIPT=FILE runs a scenario without one)\n",
                     requested);
    ScaleMode mode = ScaleMode::Sharp;
    if (const char* v = std::getenv("LUMORA_SCALE")) {
        if (const auto m = scaleModeFromName(v)) mode = *m;
        else std::fprintf(stderr, "lumora: LUMORA_SCALE=%s is not sharp or smooth; using sharp\n", v);
    }
    std::error_code ec;
    shotsFolder_ = std::filesystem::current_path(ec);
    if (const char* v = std::getenv("LUMORA_SHOTS"); v && *v) shotsFolder_ = v;

    int scale = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        scale = std::max(1, std::min(usable.w / kPictureWidth,
                                     (usable.h - kDecorationRoom) / kPictureHeight));
    }
    window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kPictureWidth * scale, kPictureHeight * scale, SDL_WINDOW_RESIZABLE);
    if (!window_) {
        *error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    if (!presenter_->open(window_, mode, error)) return false;
    watchDisplayLoss(window_);
    SDL_SetWindowMinimumSize(window_, kPictureWidth / 2, kPictureHeight / 2);
    SDL_ShowCursor(SDL_DISABLE);  // the mouse driver draws its own pointer
    SDL_StartTextInput();         // characters by the host's keyboard layout

    session_.openFromEnvironment();
    recorder_ = session_.recorder();
    traceLatency_ = std::getenv("LUMORA_LATENCY") != nullptr;
    if (traceLatency_) std::fprintf(stderr, "lumora: presenting with %s\n", presenter_->description().c_str());
    start_ = std::chrono::steady_clock::now();
    ticksGiven_ = clocksGiven_ = 0;
    machineStart_ = machine::machineTime();
    audio_ = std::make_unique<SpeakerAudio>([this] {
        return machineStart_ + uint64_t(secondsSinceStart() * machine::kTimerClockHz);
    });
    machine::addSpeakerListener(audio_.get());
    present();
    return true;
}

// The display gone: the same as a close request, said once.  Nothing of
// SDL's is called any more but its clean-up.
bool Window::checkDisplayLost() {
    if (!displayLost()) return false;
    if (!displayLostSaid_) {
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr, "lumora: the display%s%s was lost; quitting as on closing the window (exit code %d)\n",
                     display ? " " : "", display ? display : "", kDisplayLostExit);
        displayLostSaid_ = true;
    }
    quit_ = true;
    return true;
}

void Window::poll(bool idle) {
    const machine::HostAllocations hostWork;
    ++polls_;
    if (checkDisplayLost()) return;
    catchUpTime();
    pumpEvents();
    feedPastedKeys();
    followProgramPointer();
    presentIfChanged(idle);
    restoreTitleWhenDue();
    writeRecording();
    if (!idle || quit_ || inputHeld()) return;
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, millisecondsToNextTick())) {
        catchUpTime();
        handle(event);
        if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
            inputFrom_ = polls_ + 2;
        } else {
            pumpEvents();
        }
        followProgramPointer();
    }
    catchUpTime();
}

void Window::keepAlive() { keepAliveWaiting(true); }

void Window::keepAliveBusy() { keepAliveWaiting(false); }

void Window::keepAliveWaiting(bool wait) {
    const machine::HostAllocations hostWork;
    ++polls_;
    if (checkDisplayLost()) {
        // What waits (a child being ended) waits in real time, as ever.
        if (wait) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return;
    }
    catchUpTime();
    pumpEvents();
    followProgramPointer();
    presentIfChanged(wait);
    restoreTitleWhenDue();
    SDL_Event event;
    if (wait && SDL_WaitEventTimeout(&event, 10)) handle(event);
}

void Window::idleWithinTick() {
    const machine::HostAllocations hostWork;
    if (checkDisplayLost()) return;
    catchUpTime();
    const uint32_t tick = machine::ticks();
    const double target = withinTickTarget(ticksGiven_);
    presentIfChanged(true);
    while (!quit_ && machine::ticks() == tick) {
        const int ms = millisecondsUntil(start_, target);
        if (ms == 0) break;
        SDL_Event event;
        if (inputHeld()) {
            SDL_Delay(Uint32(ms));  // the input after a button change waits for the program's next poll
        } else if (SDL_WaitEventTimeout(&event, ms)) {
            handle(event);
            if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) inputFrom_ = polls_ + 2;
        }
        if (checkDisplayLost()) return;
        catchUpTime();
    }
    followProgramPointer();
}

void Window::programEnded() {
    dropTypedAhead();  // what was typed ahead is not the answer
    uint16_t key;
    if (checkDisplayLost()) return;
    SDL_SetWindowTitle(window_, "Lumora: the program ended (press a key or close the window)");
    titleShown_ = false;
    while (!quit_ && !machine::peekKey(&key)) poll(true);
    if (!displayLost()) SDL_SetWindowTitle(window_, kTitle);
}

// A real mouse's press or release reaches a polling program well before
// the movement after it, however quick the hand: the program polls many
// times a millisecond.  The framework's handler records the state before
// each change, so it needs one more poll to see the state after it; a press
// and a move taken in one go would be seen as a press where the move ended.
// So after a button change the rest of the input waits out the next poll.
void Window::pumpEvents() {
    if (inputHeld()) return;
    SDL_Event event;
    while (!displayLost() && SDL_PollEvent(&event)) {
        handle(event);
        if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
            inputFrom_ = polls_ + 2;
            break;
        }
    }
    checkDisplayLost();
}

void Window::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: handleKey(event.key); break;
        case SDL_TEXTINPUT: handleText(event.text); break;
        case SDL_MOUSEMOTION:
            if (warpPending_ && event.motion.x == warpX_ && event.motion.y == warpY_) {
                warpPending_ = false;  // our own warp arriving
                break;
            }
            warpPending_ = false;
            mouseAt(event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const uint8_t bit = buttonBit(event.button.button);
            // A drag with Ctrl+Alt held marks cells to copy; the program
            // does not see it.
            const uint16_t held = uint16_t(SDL_GetModState());
            if (bit == 1 && (copyFrom_ || ((held & KMOD_CTRL) && (held & KMOD_ALT)))) {
                int fx = 0, fy = 0;
                drawableToFrame(windowPlan(), kFrameWidth, std::max(machine::shownFrameHeight(), 1), event.button.x,
                                event.button.y, &fx, &fy);
                machine::Frame frame;
                machine::renderFrame(frame);
                const CellGrid grid = cellGrid(frame);
                const std::pair<int, int> cell{fx / grid.cellWidth, fy / grid.cellHeight};
                if (event.type == SDL_MOUSEBUTTONDOWN) {
                    copyFrom_ = cell;
                } else if (copyFrom_) {
                    copyScreen(copyFrom_->first, copyFrom_->second, cell.first, cell.second);
                    copyFrom_.reset();
                }
                break;
            }
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (down) buttons_ |= bit;
            else buttons_ &= uint8_t(~bit);
            warpPending_ = false;
            mouseAt(event.button.x, event.button.y);
            if (recorder_ && (bit == 1 || bit == 2)) recorder_->button(ticksGiven_, down, bit == 2);
            break;
        }
        case SDL_MOUSEWHEEL: {
            // SDL counts away from the user; the driver towards.
            int notches = -event.wheel.y;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            if (notches == 0) break;
            machine::mouseWheel(notches);
            if (recorder_) recorder_->wheel(ticksGiven_, notches);
            break;
        }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Its key-ups go elsewhere: nothing stays held.
                    releaseAllHeld();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    machine::setShiftFlags(biosShiftFlags(uint16_t(SDL_GetModState())) | insertFlag_);
                    break;
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    pictureMoved_ = true;
                    dirty_ = wholeNeeded_ = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_RESTORED:
                    dirty_ = wholeNeeded_ = true;
                    break;
                default: break;
            }
            break;
        default: break;
    }
}

void Window::pressHeld(uint16_t code, SDL_Scancode heldBy) {
    if (heldBy == SDL_SCANCODE_UNKNOWN) {
        machine::pushKey(code);
        return;
    }
    // Another word on a key still down (Shift went down meanwhile): the
    // keyboard's codes are the key's, so only the new word is made.
    machine::pressKey(code);
    heldKeys_[heldBy] = code;
}

void Window::releaseHeld(SDL_Scancode key) {
    const auto held = heldKeys_.find(key);
    if (held == heldKeys_.end()) return;
    machine::releaseKey(held->second);
    heldKeys_.erase(held);
    if (recorder_) recorder_->keyUp(ticksGiven_, int(key));
}

void Window::releaseAllHeld() {
    while (!heldKeys_.empty()) releaseHeld(heldKeys_.begin()->first);
}

void Window::pushKey(uint16_t code, const char* recordedName, SDL_Scancode heldBy) {
    if (code == 0) return;
    pressHeld(code, heldBy);
    if (recorder_ && recordedName) {
        // Held, it is written as held once its key-up shows it was.
        if (heldBy == SDL_SCANCODE_UNKNOWN) recorder_->key(ticksGiven_, recordedName);
        else recorder_->keyDown(ticksGiven_, int(heldBy), recordedName);
    }
    if (traceLatency_ && !keyPending_) {
        keyAt_ = std::chrono::steady_clock::now();
        keyPending_ = true;
    }
}

void Window::handleKey(const SDL_KeyboardEvent& key) {
    const SDL_Keycode sym = key.keysym.sym;
    const uint16_t mods = key.keysym.mod;
    auto sendKey = [&](SDL_Keycode k, uint16_t m) {
        const auto name = keyName(k, m);
        const uint16_t code = biosKeyCode(k, m);
        pushKey(code, name ? name->c_str() : nullptr, key.keysym.scancode);
        // A key the script cannot name that types a character (the keypad's
        // + - * /) is recorded as that character.
        const char c = char(code & 0xFF);
        if (!name && recorder_ && code && c >= 0x20 && c < 0x7F) recorder_->character(ticksGiven_, char32_t(c));
    };
    if (altGrCandidate_ && (key.type == SDL_KEYDOWN || key.keysym.scancode == altGrScancode_)) {
        // Right Alt with a key that typed nothing: the Alt combination.
        const uint16_t code = altGrCandidate_;
        altGrCandidate_ = 0;
        const auto name = keyName(SDL_GetKeyFromScancode(SDL_Scancode(altGrScancode_)), KMOD_LALT);
        pushKey(code, name ? name->c_str() : nullptr);
    }
    if (key.type == SDL_KEYUP) {
        releaseHeld(key.keysym.scancode);
        // Its text not come yet: typed as a key pressed and let go.
        if (textKey_ == key.keysym.scancode) textKey_ = SDL_SCANCODE_UNKNOWN;
    }
    if (key.type == SDL_KEYDOWN) {
        textScan_ = 0;
        textKey_ = SDL_SCANCODE_UNKNOWN;
        swallowText_ = false;
        const bool ctrl = (mods & KMOD_CTRL) != 0;
        const bool leftAlt = (mods & KMOD_LALT) != 0;
        const bool rightAlt = (mods & KMOD_RALT) != 0;
        const bool plain = (mods & (KMOD_SHIFT | KMOD_CTRL | KMOD_ALT)) == 0;
        const bool clipKey = ctrl && (leftAlt || rightAlt) && !(mods & KMOD_SHIFT);
        if ((sym == SDLK_PAUSE || sym == SDLK_CANCEL) && ctrl) {
            // Ctrl+Break has no key word: the keyboard's codes, int 1Bh, int 23h.
            if (!key.repeat) machine::pressCtrlBreak();
        } else if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (mods & KMOD_ALT)) {
            if (!key.repeat) toggleFullScreen();
        } else if (clipKey && sym == SDLK_v) {
            if (!key.repeat) pasteAsKeys();
            swallowText_ = true;
        } else if (clipKey && sym == SDLK_c) {
            if (!key.repeat) copyScreen(0, 0, 1000, 1000);
            swallowText_ = true;
        } else if (sym == SDLK_PRINTSCREEN || (clipKey && sym == SDLK_p)) {
            // Ctrl+Alt+P as well: desktops often keep Print Screen for their
            // own tool, and no program of the PC's era reads Ctrl+Alt+P.
            swallowText_ = true;
            if (!key.repeat) saveScreenshot();
        } else if (printableKey(sym) && !ctrl && !leftAlt && !rightAlt) {
            textScan_ = pcScanCode(key.keysym.scancode);  // the text follows
            textKey_ = key.keysym.scancode;
        } else if (printableKey(sym) && rightAlt && !ctrl && !leftAlt) {
            // AltGr on many layouts: text if it types any, else Alt+key.
            textScan_ = pcScanCode(key.keysym.scancode);
            altGrCandidate_ = biosKeyCode(sym, uint16_t((mods & ~KMOD_RALT) | KMOD_LALT));
            altGrScancode_ = key.keysym.scancode;
        } else {
            if (sym == SDLK_INSERT && plain && !key.repeat) insertFlag_ ^= 0x80;
            sendKey(sym, mods);
            // Its text, if any, is the key's already: Alt+x types "x", the
            // keypad's 1 under Num Lock types "1".
            swallowText_ = true;
        }
    }
    machine::setShiftFlags(biosShiftFlags(uint16_t(SDL_GetModState())) | insertFlag_);
}

void Window::handleText(const SDL_TextInputEvent& event) {
    if (swallowText_) {
        swallowText_ = false;
        return;
    }
    std::string_view text(event.text);
    if (altGrCandidate_) {
        const SDL_Keycode plainKey = SDL_GetKeyFromScancode(SDL_Scancode(altGrScancode_));
        const uint16_t code = altGrCandidate_;
        altGrCandidate_ = 0;
        if (text.size() == 1 && SDL_Keycode(text[0]) == plainKey) {
            const auto name = keyName(plainKey, KMOD_LALT);
            pushKey(code, name ? name->c_str() : nullptr);
            return;
        }
    }
    std::string_view probe = text;
    int count = 0;
    while (takeUtf8(probe)) ++count;
    const uint8_t scan = count == 1 ? textScan_ : 0;
    // One character of the key still down is held with it; others (a
    // composed or pasted text) have no key to hold.
    const SDL_Scancode heldBy = count == 1 && scan ? textKey_ : SDL_SCANCODE_UNKNOWN;
    textScan_ = 0;
    textKey_ = SDL_SCANCODE_UNKNOWN;
    while (const auto c = takeUtf8(text)) {
        const auto code = unicodeToCp437(*c);
        if (!code || *code == 0) continue;  // the code page lacks it
        pressHeld(uint16_t(scan << 8 | *code), heldBy);
        if (recorder_) recorder_->character(ticksGiven_, *c);
        if (traceLatency_ && !keyPending_) {
            keyAt_ = std::chrono::steady_clock::now();
            keyPending_ = true;
        }
    }
}

std::optional<std::string> Window::clipboardText() {
    if (!SDL_HasClipboardText()) return std::nullopt;
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return std::nullopt;
    std::string result(text);
    SDL_free(text);
    return result;
}

void Window::setClipboardText(const std::string& utf8) { SDL_SetClipboardText(utf8.c_str()); }

// Each character of the desktop's clipboard as the key that types it: line
// ends as Enter, tabs as Tab, characters code page 437 lacks dropped, as
// typing them would.  They go in as the BIOS buffer takes them.
void Window::pasteAsKeys() {
    const std::optional<std::string> text = clipboardText();
    if (!text) return;
    std::string_view rest(*text);
    while (const auto c = takeUtf8(rest)) {
        if (*c == '\r') continue;
        if (*c == '\n') {
            pasted_.push_back(biosKeyCode(SDLK_RETURN, KMOD_NONE));
        } else if (*c == '\t') {
            pasted_.push_back(biosKeyCode(SDLK_TAB, KMOD_NONE));
        } else if (*c >= 0x20 && *c < 0x7F) {
            if (const auto named = keyForCharacter(char(*c))) pasted_.push_back(biosKeyCode(named->key, named->mods));
        } else if (const auto code = unicodeToCp437(*c); code && *code != 0) {
            pasted_.push_back(*code);
        }
    }
    feedPastedKeys();
}

void Window::feedPastedKeys() {
    while (!pasted_.empty() && machine::pushKey(pasted_.front())) pasted_.pop_front();
}

// The cells from (fromCol, fromRow) to (toCol, toRow), either corner first,
// as UTF-8 lines without their trailing blanks.
void Window::copyScreen(int fromCol, int fromRow, int toCol, int toRow) {
    machine::Frame frame;
    machine::renderFrame(frame);
    const std::string screen = screenText(frame);
    const int left = std::min(fromCol, toCol), right = std::max(fromCol, toCol);
    const int top = std::min(fromRow, toRow), bottom = std::max(fromRow, toRow);
    std::string copied;
    size_t lineStart = 0;
    for (int row = 0; lineStart < screen.size(); ++row) {
        size_t lineEnd = screen.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = screen.size();
        if (row >= top && row <= bottom) {
            std::string_view line(screen.data() + lineStart, lineEnd - lineStart);
            std::string cells;
            for (int col = 0; const auto c = takeUtf8(line); ++col) {
                if (col >= left && col <= right) appendUtf8(cells, *c);
            }
            while (!cells.empty() && cells.back() == ' ') cells.pop_back();
            if (!copied.empty() || row > top) copied += '\n';
            copied += cells;
        }
        lineStart = lineEnd + 1;
    }
    setClipboardText(copied);
    showTitle("Copied " + std::to_string(right - left + 1) + " x " + std::to_string(bottom - top + 1) + " cells");
}

// Mouse events and warps speak window coordinates, which are the
// drawable's pixels (no high-density scaling is asked for).
ScalePlan Window::windowPlan() const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    return planScale(w, h, kFrameWidth, std::max(machine::shownFrameHeight(), 1), ScaleMode::Sharp);
}

void Window::mouseAt(int x, int y) {
    const int frameH = std::max(machine::shownFrameHeight(), 1);
    drawableToFrame(windowPlan(), kFrameWidth, frameH, x, y, &frameX_, &frameY_);
    machine::mouseInput(frameX_, frameY_, buttons_);
    if (recorder_) recorder_->move(ticksGiven_, frameX_, frameY_);
}

void Window::followProgramPointer() {
    if (SDL_GetMouseFocus() != window_) return;  // kept until the pointer is in
    int fx = 0, fy = 0;
    if (!machine::takeProgramPlacedPointer(&fx, &fy)) {
        // With no placement by the program, a warp is needed only after a resize, and then only if
        // the mouse driver is installed.
        if (!pictureMoved_ || !machine::mouseInstalled()) return;
        machine::pointerInFrame(&fx, &fy);  // the picture moved under the host pointer
    }
    pictureMoved_ = false;
    const int frameH = std::max(machine::shownFrameHeight(), 1);
    fx = std::clamp(fx, 0, kFrameWidth - 1);
    fy = std::clamp(fy, 0, frameH - 1);
    frameToDrawable(windowPlan(), kFrameWidth, frameH, fx, fy, &warpX_, &warpY_);
    // The target is noted before the warp so that handle can recognise the motion event it causes.
    warpPending_ = true;
    // Stored directly and not through mouseAt, so the warp is neither reported to the driver nor
    // recorded as the user's move.
    frameX_ = fx;
    frameY_ = fy;
    SDL_WarpMouseInWindow(window_, warpX_, warpY_);
}

double Window::secondsSinceStart() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void Window::catchUpTime() {
    clocksGiven_ = catchUpClocks(start_, clocksGiven_);
    ticksGiven_ = clocksGiven_ / 65536;
}

int Window::millisecondsToNextTick() const { return millisecondsUntilTick(start_, ticksGiven_); }

void Window::presentIfChanged(bool now) {
    if (machine::takeFrameChanged()) dirty_ = true;
    if (!dirty_) return;
    // When it is too soon, dirty_ stays set and a later call presents the change, so the last
    // frame of a busy stretch is not lost.
    if (now || std::chrono::steady_clock::now() - lastPresent_ >= kBusyPresentInterval) present();
}

void Window::present() {
    dirty_ = false;
    lastPresent_ = std::chrono::steady_clock::now();
    const machine::LineSpan lines = machine::renderChangedLines(frame_);
    const bool whole = wholeNeeded_;
    wholeNeeded_ = false;
    changed_.clear();
    // Frames of different sizes cannot be compared line by line, so the copy is replaced and one
    // area covers the whole picture.
    if (shown_.width != frame_.width || shown_.height != frame_.height) {
        shown_ = frame_;
        changed_.push_back({0, frame_.height - 1, 0, frame_.width - 1});
    } else if (!lines.empty()) {
        // The lines within the span that really differ from what is shown,
        // in runs, each with the columns that differ: a menu and the status
        // line are two areas, not the screen.
        constexpr int kJoin = 4;  // runs this close are one
        const int w = frame_.width;
        for (int y = lines.first; y <= lines.last; ++y) {
            uint32_t* now = &frame_.pixels[size_t(y) * size_t(w)];
            uint32_t* was = &shown_.pixels[size_t(y) * size_t(w)];
            if (std::memcmp(now, was, size_t(w) * 4) == 0) continue;
            // The lines are known to differ, so both scans stop within the line and left never
            // passes right.
            int left = 0, right = w - 1;
            while (now[left] == was[left]) ++left;
            while (now[right] == was[right]) --right;
            // Bringing the copy up to date here makes it equal to the frame, which the next
            // comparison relies on.
            std::memcpy(was + left, now + left, size_t(right - left + 1) * 4);
            if (!changed_.empty() && y - changed_.back().last <= kJoin) {
                ChangedArea& area = changed_.back();
                area.last = y;
                area.left = std::min(area.left, left);
                area.right = std::max(area.right, right);
            } else {
                changed_.push_back({y, y, left, right});
            }
        }
    }
    presenter_->show(frame_, changed_, whole);
    const int first = changed_.empty() ? 0 : changed_.front().first;
    const int last = changed_.empty() ? -1 : changed_.back().last;
    // A frame without any change does not end the measurement; the key waits for one that shows
    // something new.
    if (keyPending_ && (whole || !changed_.empty())) {
        keyPending_ = false;
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - keyAt_).count();
        std::fprintf(stderr, "lumora: key to presented frame %.3f ms (rows %d-%d, %zu area(s)%s)\n", ms, first,
                     last, changed_.size(), whole ? ", whole" : "");
    }
}

void Window::showTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
    titleUntil_ = std::chrono::steady_clock::now() + kTitleMessageTime;
    titleShown_ = true;
}

// There is no timer behind this: the title returns at the first poll or keepAlive after its time
// is up.
void Window::restoreTitleWhenDue() {
    if (titleShown_ && std::chrono::steady_clock::now() >= titleUntil_) {
        SDL_SetWindowTitle(window_, kTitle);
        titleShown_ = false;
    }
}

void Window::saveScreenshot() {
    const std::string name = freeScreenshotName(shotsFolder_);
    if (name.empty()) {
        std::fprintf(stderr, "lumora: lumora-000.png to lumora-999.png all exist in %s; screenshot not saved\n",
                     shotsFolder_.c_str());
        showTitle("Screenshot not saved: lumora-000.png to lumora-999.png all exist");
        return;
    }
    const std::filesystem::path path = shotsFolder_ / name;
    // A separate full render, so that the frame kept for comparing changed lines is not touched.
    machine::Frame frame;
    machine::renderFrame(frame);
    std::string error;
    if (writePng(path.string(), frame, &error)) {
        std::fprintf(stderr, "lumora: saved %s\n", path.c_str());
        showTitle("Saved " + name);
        // Recorded only after the file was written, and by name without the folder.
        if (recorder_) recorder_->snap(ticksGiven_, name);
    } else {
        std::fprintf(stderr, "lumora: %s\n", error.c_str());
        showTitle("Screenshot not saved: " + error);
    }
}

void Window::toggleFullScreen() {
    dirty_ = wholeNeeded_ = true;
    if (ownFullScreen_) {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        ownFullScreen_ = false;
        return;
    }
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // A window already in SDL's full screen leaves it the same way, whether or not a window
    // manager still runs.
    if (full || windowManagerRuns(window_)) {
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    // No window manager to do it: cover the display with a bare window.
    SDL_Rect display{};
    // SDL gives a negative index on failure, which becomes display 0. Without the display's bounds
    // the window stays as it is.
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display) != 0) return;
    // Position and size are saved before anything changes, because the next toggle restores them
    // from here.
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
    SDL_RaiseWindow(window_);
    ownFullScreen_ = true;
}

void Window::writeRecording() { session_.write(); }

}  // namespace host
