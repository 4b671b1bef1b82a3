#include "host/browser_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "machine/keyboard.h"
#include "machine/mouse_driver.h"
#include "machine/program_heap.h"
#include "machine/timer.h"
#include "machine/timer_chip.h"

// The page's side, in web/lumora_page.js.
extern "C" {
int lumora_page_open();
// The next queued event: 0 none, 1 key down, 2 key up (fields: flags;
// text: "code key"), 3 mouse (fields: x, y in 640 x 480, buttons).
int lumora_page_next_event(int* fields, char* text, int textSize);
// Gives the browser its turn until an event arrives or `ms` pass (Asyncify).
void lumora_page_wait(int ms);
// Rows of the frame at its own size (kept for scripts driving the page).
void lumora_page_frame(const void* rgba, int width, int height, int firstRow, int rows);
// The canvas's size in device pixels; rows of the picture drawn on it.
void lumora_page_picture_size(int* width, int* height);
void lumora_page_show(const void* rgba, int width, int height, int firstRow, int rows);
// The clipboard: its length and text (-1: none); a new text for it.
int lumora_page_clipboard(char* out, int size);
void lumora_page_set_clipboard(const char* text);
// Plays `count` samples (-1..1) at `rate` right after those given before
// (after a pause: at once).
void lumora_page_sound(const float* samples, int count, int rate);
// The frame filtered down onto a canvas smaller than it.
void lumora_page_reduce();
}

namespace host {
namespace {

constexpr int kLogicalHeight = 480;
// Picture rows scaled and handed over at a time.
constexpr int kPictureBand = 64;
// While the program is busy (never idle), the browser still gets a turn and
// a changed frame at least this often.
constexpr double kBusyTurnMs = 16;
// A scenario runs flat out; the page shows it and stays responsive at
// this pace, without any effect on the run's virtual time.
constexpr double kScenarioTurnMs = 50;
// While the speaker sounds an idle wait lasts at most this, so the sound
// reaches the page in pieces this short.
constexpr int kSoundTurnMs = 20;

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
    ticksGiven_ = clocksGiven_ = 0;
    if (!scenario_) {  // a scenario's sound is on virtual time: the page does not play it
        synth_ = machine::SpeakerSynth(kSoundRate, machine::machineTime());
        synth_.change(machine::machineTime(), machine::speakerWave());
        machine::addSpeakerListener(this);
        listening_ = true;
    }
    present();
    return true;
}

std::optional<std::string> BrowserHost::clipboardText() {
    if (scenario_) return scenario_->clipboardText();
    const int length = lumora_page_clipboard(nullptr, 0);
    if (length < 0) return std::nullopt;
    std::string text(size_t(length) + 1, '\0');
    lumora_page_clipboard(text.data(), length + 1);
    text.resize(size_t(length));
    return text;
}

void BrowserHost::setClipboardText(const std::string& utf8) {
    if (scenario_) scenario_->setClipboardText(utf8);
    else lumora_page_set_clipboard(utf8.c_str());
}

BrowserHost::~BrowserHost() {
    if (listening_) machine::removeSpeakerListener(this);
}

void BrowserHost::speakerChanged(uint64_t at, const machine::SpeakerWave& wave) {
    const machine::HostAllocations hostWork;
    playSound();  // what sounded up to now, as it was
    synth_.change(at, wave);
}

void BrowserHost::playSound() {
    const uint64_t now = machine::machineTime();
    if (synth_.silent()) return synth_.skipTo(now);
    samples_.clear();
    synth_.renderUntil(now, samples_);
    if (samples_.empty()) return;
    sound_.resize(samples_.size());
    for (size_t i = 0; i < samples_.size(); ++i) sound_[i] = float(samples_[i]) / 32768.0f;
    lumora_page_sound(sound_.data(), int(sound_.size()), int(kSoundRate));
}

bool BrowserHost::quitRequested() const { return scenario_ ? scenario_->quitRequested() : false; }

void BrowserHost::poll(bool idle) {
    const machine::HostAllocations hostWork;
    ++polls_;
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
        const int wait = millisecondsToNextTick();
        lumora_page_wait(synth_.silent() ? wait : std::min(wait, kSoundTurnMs));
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
    ++polls_;
    pumpEvents();
    catchUpTime();
    presentIfChanged(true);
    lumora_page_wait(10);
    lastYield_ = emscripten_get_now();
}

// A real mouse's press or release reaches a polling program well before
// the movement after it, however quick the hand: the program polls many
// times a millisecond.  The framework's handler records the state before
// each change, so it needs one more poll to see the state after it; a press
// and a move taken in one go would be seen as a press where the move ended.
// So after a button change the rest of the input waits out the next poll.
void BrowserHost::pumpEvents() {
    if (polls_ < inputFrom_) return;
    int fields[3];
    char text[64];
    while (const int type = lumora_page_next_event(fields, text, sizeof text)) {
        if (scenario_) continue;  // the run's input is the script's
        if (type == 4) {  // the page resized the canvas
            dirty_ = true;
            continue;
        }
        if (type == 3) {
            const uint8_t buttons = uint8_t(fields[2]);
            const bool changed = buttons != buttons_;
            buttons_ = buttons;
            mouseAt(fields[0], fields[1]);
            // A real mouse's press reaches a polling program before the
            // movement after it: what follows waits for the next poll.
            if (changed) {
                inputFrom_ = polls_ + 2;
                break;
            }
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
                machine::pressKey(bios);
                heldKeys_[std::string(code)] = bios;
            }
        } else {
            keyboard_.keyUp(code, unsigned(fields[0]));
            if (const auto held = heldKeys_.find(code); held != heldKeys_.end()) {
                machine::releaseKey(held->second);
                heldKeys_.erase(held);
            }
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
    const auto due = uint64_t(seconds * machine::kTimerClockHz);
    if (due > clocksGiven_) {
        machine::advanceTime(due - clocksGiven_);
        clocksGiven_ = due;
        ticksGiven_ = clocksGiven_ / 65536;
    }
    if (listening_) playSound();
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
    int pictureW = 0, pictureH = 0;
    lumora_page_picture_size(&pictureW, &pictureH);
    const bool resized = height != shownHeight_ || pictureW != pictureW_ || pictureH != pictureH_;
    if (resized) {
        shown_.assign(size_t(width) * height, 0);
        shownHeight_ = height;
    }
    const int first = resized ? 0 : std::max(span.first, 0);
    const int last = resized ? height - 1 : std::min(span.last, height - 1);
    // Of the lines the machine converted, only runs of rows that really
    // changed go to the page.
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
        const bool show = y <= last && (changed || resized);
        if (show && runStart < 0) runStart = y;
        if (!show && runStart >= 0) {
            lumora_page_frame(&shown_[size_t(runStart) * width], width, height, runStart, y - runStart);
            showPicture(runStart, y - 1);
            runStart = -1;
        }
    }
    lastPresent_ = emscripten_get_now();
}

// The picture rows that frame rows [firstFrameRow, lastFrameRow] reach,
// scaled by the window's own band scaler, so the page shows what the
// window shows at that size: whole factors with the nearest pixel, then
// one pixel blended per edge.
void BrowserHost::showPicture(int firstFrameRow, int lastFrameRow) {
    const int width = frame_.width, height = frame_.height;
    int pictureW = 0, pictureH = 0;
    lumora_page_picture_size(&pictureW, &pictureH);
    if (pictureW <= 0 || pictureH <= 0) return;
    if (pictureW < width || pictureH < height) {
        // Smaller than the frame nothing can be sharp; the browser's own
        // filtering averages what two taps a pixel would alias.
        lumora_page_reduce();
        return;
    }
    if (pictureW != pictureW_ || pictureH != pictureH_ || height != scaledFrameH_) {
        // The canvas is 4:3 already: the plan's picture is all of it.
        const ScalePlan plan = planScale(pictureW, pictureH, width, height, ScaleMode::Sharp);
        ScalePlan whole = plan;
        whole.picture = {0, 0, pictureW, pictureH};
        scaler_.prepare(whole, ScaleMode::Sharp, width, height);
        pictureW_ = pictureW;
        pictureH_ = pictureH;
        scaledFrameH_ = height;
        picture_.assign(size_t(pictureW) * kPictureBand, 0);
    }
    int top = 0, bottom = 0;
    scaler_.pictureRowsOf(firstFrameRow, lastFrameRow, &top, &bottom);
    for (int y = top; y < bottom; y += kPictureBand) {
        const int rows = std::min(kPictureBand, bottom - y);
        scaler_.scaleRows(frame_.pixels.data(), y, y + rows, picture_.data(), pictureW);
        for (size_t i = 0, n = size_t(rows) * size_t(pictureW); i < n; ++i) picture_[i] = rgba(picture_[i]);
        lumora_page_show(picture_.data(), pictureW, pictureH, y, rows);
    }
}

}  // namespace host
