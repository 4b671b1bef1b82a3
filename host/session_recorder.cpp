#include "host/session_recorder.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "host/cp437.h"
#include "host/recording_file.h"
#include "machine/timer.h"

namespace host {

// At 18.2065 ticks a second one tick is 54.9 ms, written as 55, which rounds back to 1.
uint64_t millisecondsForTicks(uint64_t ticks) {
    return uint64_t(std::llround(double(ticks) * 1000.0 / machine::kTicksPerSecond));
}

void SessionRecorder::line(const std::string& text) {
    out_ += text;
    out_ += '\n';
}

void SessionRecorder::waitUntil(uint64_t tick) {
    if (tick <= lastTick_) return;
    line("wait " + std::to_string(millisecondsForTicks(tick - lastTick_)));
    lastTick_ = tick;
}

void SessionRecorder::flushMove() {
    if (!move_) return;
    waitUntil(moveTick_);
    // Returning to the position the script already has writes only the wait.
    if (move_ != written_) line("move " + std::to_string(move_->first) + " " + std::to_string(move_->second));
    written_ = move_;
    move_.reset();
}

void SessionRecorder::flushText() {
    if (text_.empty()) return;
    waitUntil(textTick_);
    line("type " + text_);
    text_.clear();
}

void SessionRecorder::flushTap() {
    if (!tap_) return;
    waitUntil(tap_->tick);
    line("press " + tap_->name);
    held_.push_back(std::move(*tap_));
    tap_.reset();
}

void SessionRecorder::flushPending() {
    flushMove();
    flushText();
    flushTap();
}

namespace {
// The key a script's `press`/`release` holds: its name without the
// modifiers (the keypad's Enter and Enter are both "enter").
std::string_view heldKeyOf(std::string_view name) {
    for (std::string_view modifier : {"ctrl+", "alt+", "shift+"})
        if (name.size() > modifier.size() && name.substr(0, modifier.size()) == modifier)
            name.remove_prefix(modifier.size());
    return name;
}
}  // namespace

void SessionRecorder::key(uint64_t tick, const std::string& name) {
    flushPending();
    waitUntil(tick);
    line("key " + name);
}

void SessionRecorder::keyDown(uint64_t tick, int key, const std::string& name) {
    flushPending();
    const std::string_view held = heldKeyOf(name);
    const bool down = std::any_of(held_.begin(), held_.end(),
                                  [&](const Down& d) { return d.key == key || heldKeyOf(d.name) == held; });
    if (down) {
        // A repeat, or a second key of the same name (both Enters): another
        // make code of the key the script holds.
        waitUntil(tick);
        line("press " + name);
        if (std::none_of(held_.begin(), held_.end(), [&](const Down& d) { return d.key == key; }))
            held_.push_back({key, name, tick});
        return;
    }
    tap_ = Down{key, name, tick};
}

void SessionRecorder::keyUp(uint64_t tick, int key) {
    if (tap_ && tap_->key == key && tap_->tick == tick) {
        // Nothing came between, or it would have written the press.
        waitUntil(tick);
        line("key " + tap_->name);
        tap_.reset();
        return;
    }
    const auto up = std::find_if(held_.begin(), held_.end(), [&](const Down& d) { return d.key == key; });
    if (up == held_.end() && !(tap_ && tap_->key == key)) return;
    flushPending();
    const auto released = std::find_if(held_.begin(), held_.end(), [&](const Down& d) { return d.key == key; });
    const std::string name = released->name;
    held_.erase(released);
    // The script's key stays down while another key of its name is.
    const std::string_view held = heldKeyOf(name);
    if (std::any_of(held_.begin(), held_.end(), [&](const Down& d) { return heldKeyOf(d.name) == held; })) return;
    waitUntil(tick);
    line("release " + std::string(held));
}

void SessionRecorder::character(uint64_t tick, char32_t c) {
    flushMove();
    flushTap();
    if (!text_.empty() && tick != textTick_) flushText();
    if (text_.empty()) textTick_ = tick;
    appendUtf8(text_, c);
}

void SessionRecorder::move(uint64_t tick, int frameX, int frameY) {
    flushText();
    flushTap();
    // Moves within one tick are one move: the program sees only the last.
    if (move_ && tick != moveTick_) flushMove();
    move_ = std::make_pair(frameX, frameY);
    moveTick_ = tick;
}

void SessionRecorder::button(uint64_t tick, bool down, bool right) {
    flushPending();
    waitUntil(tick);
    line(std::string(down ? "down" : "up") + (right ? " right" : " left"));
}

void SessionRecorder::wheel(uint64_t tick, int notches) {
    if (notches == 0) return;
    flushPending();
    waitUntil(tick);
    // A script's wheel holds what one byte of the driver does.
    while (notches != 0) {
        const int part = notches > 127 ? 127 : notches < -127 ? -127 : notches;
        line("wheel " + std::to_string(part));
        notches -= part;
    }
}

void SessionRecorder::snap(uint64_t tick, const std::string& file) {
    flushPending();
    waitUntil(tick);
    line("snap " + file);
}

void SessionRecorder::finish() {
    flushMove();
    flushText();
    // The key that ended the session (Alt+X) is still down: the replay
    // lets every key go at the script's end anyway.
    if (tap_) {
        waitUntil(tap_->tick);
        line("key " + tap_->name);
        tap_.reset();
    }
}

std::string SessionRecorder::take() {
    std::string taken;
    taken.swap(out_);
    return taken;
}

RecordedSession::~RecordedSession() {
    if (recorder_) {
        recorder_->finish();
        write();
    }
    if (file_) std::fclose(file_);
}

void RecordedSession::openFromEnvironment() {
    const char* v = std::getenv("LUMORA_RECORD");
    if (!v || !*v) return;
    // Without blocking, regular files only (recording_file.h).
    RecordingFile opened = openRecording(v);
    if (!opened.file) {
        std::fprintf(stderr, "lumora: LUMORA_RECORD=%s cannot be written (%s); not recording\n", v,
                     opened.why.c_str());
        return;
    }
    if (opened.replaced) std::fprintf(stderr, "lumora: LUMORA_RECORD=%s exists; overwriting it\n", v);
    file_ = opened.file;
    name_ = v;
    recorder_ = std::make_unique<SessionRecorder>();
    writeText("# A Lumora session; LUMORA_SCRIPT=FILE replays it.\n");
}

void RecordedSession::write() {
    if (!recorder_ || !file_) return;
    const std::string lines = recorder_->take();
    if (!lines.empty()) writeText(lines);
}

void RecordedSession::writeText(const std::string& text) {
    // A full disk loses the recording: said once, and recording stops.
    if (std::fputs(text.c_str(), file_) < 0 || std::fflush(file_) != 0) {
        std::fprintf(stderr, "lumora: LUMORA_RECORD=%s cannot be written (%s); the recording stops here\n",
                     name_.c_str(), std::strerror(errno));
        std::fclose(file_);
        file_ = nullptr;
    }
}

}  // namespace host
