// Writes what the user does in the window as a scenario script, so that
// LUMORA_SCRIPT=FILE replays it headless: keys by name, typed characters
// as `type` lines, mouse moves and buttons, and `wait` for the timer ticks
// between them (in milliseconds that round back to the same ticks).  A key
// let go within the tick it went down in is a `key`; one held longer is a
// `press` and a `release`, so that a program reading the keyboard's codes
// itself sees it held on replay.
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host {

class SessionRecorder {
public:
    // Every event carries the machine's tick count at the moment it
    // happened (ticks since the window started).
    void key(uint64_t tick, const std::string& name);  // "alt+x", a key with no key-up
    // A key that will have a key-up, by the host's own number for the key
    // (its scan code).  Down again while still down is the keyboard's
    // repeat: the replay has no repeat of its own, so each is written as a
    // `press` with no release between.
    void keyDown(uint64_t tick, int key, const std::string& name);
    void keyUp(uint64_t tick, int key);  // a key not down (or not named) is ignored
    void character(uint64_t tick, char32_t c);         // a Unicode character code page 437 has
    void move(uint64_t tick, int frameX, int frameY);
    void button(uint64_t tick, bool down, bool right);
    void wheel(uint64_t tick, int notches);  // positive towards the user
    void snap(uint64_t tick, const std::string& file);
    // Ends the session: what is still pending is written (no wait after
    // the last event: the program has quit by then, or the script's end
    // quits it).
    void finish();

    // The script lines written since the last call.
    std::string take();

private:
    void flushMove();
    void flushText();
    void flushTap();
    void flushPending();  // all that waits for a later event, in order
    void waitUntil(uint64_t tick);
    void line(const std::string& text);

    std::string out_;
    uint64_t lastTick_ = 0;
    std::optional<std::pair<int, int>> move_;  // the last of a run of moves
    uint64_t moveTick_ = 0;
    std::optional<std::pair<int, int>> written_;  // the position the script has
    std::string text_;  // UTF-8 of a run of characters typed within one tick
    uint64_t textTick_ = 0;
    struct Down {
        int key;
        std::string name;  // as pressed, with its modifiers
        uint64_t tick;
    };
    // The last key down, not written while it may still be let go within
    // its tick (a `key` then); anything else happening writes it a `press`.
    std::optional<Down> tap_;
    std::vector<Down> held_;  // written as `press`, not yet released
};

// LUMORA_RECORD's file for an interactive host: opened on start (a file
// that cannot be written is said on stderr, and nothing is recorded),
// written as the recorder has lines, finished and closed at the end.
class RecordedSession {
public:
    RecordedSession() = default;
    RecordedSession(const RecordedSession&) = delete;
    RecordedSession& operator=(const RecordedSession&) = delete;
    ~RecordedSession();

    void openFromEnvironment();
    SessionRecorder* recorder() { return recorder_.get(); }  // null: not recording
    void write();

private:
    void writeText(const std::string& text);

    std::unique_ptr<SessionRecorder> recorder_;
    std::FILE* file_ = nullptr;
    std::string name_;  // LUMORA_RECORD, for messages
};

// Milliseconds that `wait` turns back into exactly `ticks` timer ticks.
uint64_t millisecondsForTicks(uint64_t ticks);

}  // namespace host
