#include "host/browser_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "machine/keyboard.h"
#include "machine/mouse_driver.h"
#include "machine/program_heap.h"
#include "machine/timer.h"

// The page's side, in web/lumora_page.js.
extern "C" {
int lumora_page_open();
// The next queued event: 0 none, 1 key down, 2 key up (fields: flags;
// text: "code key"), 3 mouse (fields: x, y in 640 x 480, buttons).
int lumora_page_next_event(int* fields, char* text, int textSize);
// Gives the browser its turn until an event arrives or `ms` pass (Asyncify).
void lumora_page_wait(int ms);
void lumora_page_show(const void* rgba, int width, int height, int firstRow, int rows);
}

namespace host {
namespace {

constexpr int kLogicalHeight = 480;
// While the program is busy (never idle), the browser still gets a turn and
// a changed frame at least this often.
constexpr double kBusyTurnMs = 16;
// A scenario runs flat out; the page shows it and stays responsive at
// this pace, without any effect on the run's virtual time.
constexpr double kScenarioTurnMs = 50;

uint32_t rgba(uint32_t rgb) {
    return 0xFF000000u | (rgb & 0xFFu) << 16 | (rgb & 0xFF00u) | (rgb >> 16 & 0xFFu);
}

}  // namespace

bool BrowserHost::open(std::string* error) {
    const machine::HostAllocations hostWork;  // the frames are not the program's memory
    if (!lumora_page_open()) {
        *error = "the page has no canvas for Lumora";
        return false;
    }
    start_ = lastYield_ = emscripten_get_now();
    ticksGiven_ = 0;
    present();
    return true;
}

bool BrowserHost::quitRequested() const { return scenario_ ? scenario_->quitRequested() : false; }

void BrowserHost::poll(bool idle) {
    const machine::HostAllocations hostWork;
    if (scenario_) {
        scenario_->poll(idle);
        if (scenario_->quitRequested() && !quitShown_) {
            // The script's last state stays on the page, not what quitting shows.
            quitShown_ = true;
            presentIfChanged(true);
        } else if (emscripten_get_now() - lastYield_ >= kScenarioTurnMs) {
            pumpEvents();
            presentIfChanged(true);
            lumora_page_wait(0);
            lastYield_ = emscripten_get_now();
        }
        return;
    }
    pumpEvents();
    catchUpTime();
    presentIfChanged(idle);
    const double now = emscripten_get_now();
    if (idle) {
        lumora_page_wait(millisecondsToNextTick());
    } else if (now - lastYield_ >= kBusyTurnMs) {
        lumora_page_wait(0);
    } else {
        return;
    }
    lastYield_ = emscripten_get_now();
    pumpEvents();
    catchUpTime();
}

void BrowserHost::keepAlive() {
    const machine::HostAllocations hostWork;
    pumpEvents();
    catchUpTime();
    presentIfChanged(true);
    lumora_page_wait(10);
    lastYield_ = emscripten_get_now();
}

void BrowserHost::pumpEvents() {
    int fields[3];
    char text[64];
    while (const int type = lumora_page_next_event(fields, text, sizeof text)) {
        if (scenario_) continue;  // the run's input is the script's
        if (type == 3) {
            buttons_ = uint8_t(fields[2]);
            mouseAt(fields[0], fields[1]);
            continue;
        }
        if (type == 4) {  // the wheel, in notches towards the user
            machine::mouseWheel(fields[0]);
            continue;
        }
        const std::string_view both(text);
        const size_t blank = both.find(' ');
        const std::string_view code = both.substr(0, blank);
        const std::string_view key = blank == std::string_view::npos ? "" : both.substr(blank + 1);
        if (type == 1) {
            if (const uint16_t bios = keyboard_.keyDown(code, key, unsigned(fields[0]))) {
                machine::pushKey(bios);
            }
        } else {
            keyboard_.keyUp(code, unsigned(fields[0]));
        }
        machine::setShiftFlags(keyboard_.shiftFlags());
    }
}

void BrowserHost::mouseAt(int x, int y) {
    const int frameHeight = frame_.height > 0 ? frame_.height : kLogicalHeight;
    x = std::clamp(x, 0, 639);
    y = std::clamp(y, 0, kLogicalHeight - 1);
    machine::mouseInput(x, y * frameHeight / kLogicalHeight, buttons_);
}

void BrowserHost::catchUpTime() {
    const double seconds = (emscripten_get_now() - start_) / 1000.0;
    const auto due = uint64_t(seconds * machine::kTicksPerSecond);
    if (due > ticksGiven_) {
        machine::advanceTicks(uint32_t(due - ticksGiven_));
        ticksGiven_ = due;
    }
}

int BrowserHost::millisecondsToNextTick() const {
    const double next = double(ticksGiven_ + 1) / machine::kTicksPerSecond * 1000.0;
    const double wait = next - (emscripten_get_now() - start_);
    return std::clamp(int(std::ceil(wait)), 1, 60);
}

void BrowserHost::presentIfChanged(bool now) {
    if (machine::takeFrameChanged()) dirty_ = true;
    if (dirty_ && (now || emscripten_get_now() - lastPresent_ >= kBusyTurnMs)) present();
}

void BrowserHost::present() {
    dirty_ = false;
    const machine::LineSpan span = machine::renderChangedLines(frame_);
    const int width = frame_.width, height = frame_.height;
    const bool resized = height != shownHeight_;
    if (resized) {
        shown_.assign(size_t(width) * height, 0);
        shownHeight_ = height;
    }
    const int first = resized ? 0 : std::max(span.first, 0);
    const int last = resized ? height - 1 : std::min(span.last, height - 1);
    // Of the lines the machine converted, only runs of rows that really
    // changed go to the canvas.
    int runStart = -1;
    for (int y = first; y <= last + 1; ++y) {
        bool changed = false;
        if (y <= last) {
            const uint32_t* from = &frame_.pixels[size_t(y) * width];
            uint32_t* to = &shown_[size_t(y) * width];
            for (int x = 0; x < width; ++x) {
                const uint32_t pixel = rgba(from[x]);
                changed = changed || pixel != to[x];
                to[x] = pixel;
            }
        }
        if (changed && runStart < 0) runStart = y;
        if (!changed && runStart >= 0) {
            lumora_page_show(&shown_[size_t(runStart) * width], width, height, runStart, y - runStart);
            runStart = -1;
        }
    }
    lastPresent_ = emscripten_get_now();
}

}  // namespace host
