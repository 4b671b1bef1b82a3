#include "tools/soak/scenario.h"

#include <random>
#include <vector>

namespace soak {
namespace {

constexpr const char* kCorner = "move 639 479";

// Keys with the weight they are drawn with.  The program's own keys come
// often (menus, the status line's window keys, the keyboard move and
// resize of Ctrl+F5); Alt+X and 'x', which would end the program early,
// never.
struct WeightedKey {
    const char* name;
    int weight;
};
constexpr WeightedKey kKeys[] = {
    {"alt+f", 10}, {"alt+h", 5},  {"f10", 5},      {"esc", 8},     {"enter", 8},   {"tab", 6},
    {"shift+tab", 4}, {"up", 6},  {"down", 8},     {"left", 5},    {"right", 5},    {"home", 2},
    {"end", 2},    {"pgup", 2},   {"pgdn", 2},     {"space", 4},   {"backspace", 2}, {"ins", 1},
    {"del", 1},    {"f5", 8},     {"ctrl+f5", 30}, {"f6", 6},      {"alt+f3", 4},   {"f1", 1},
    {"shift+f6", 1}, {"ctrl+f6", 1}, {"alt+f5", 1}, {"ctrl+alt+del", 1}, {"g", 3}, {"t", 3},
    {"d", 1},      {"a", 3},      {"p", 2},        {"m", 2},       {"c", 2},        {"o", 2},
    {"alt+g", 1},  {"alt+t", 1},  {"alt+a", 1},    {"alt+o", 2},   {"alt+c", 2},    {"shift+up", 1},
    {"ctrl+left", 1}, {"ctrl+right", 1}, {"1", 1}, {"f12", 1},     {"shift+f10", 1},
};

void both(Scenario& s, const std::string& line) {
    s.main += line + "\n";
    s.twin += line + "\n";
}

// The pointer to the corner, a picture and the text, a sweep across the
// screen (row by row, then a diagonal) and home, a second picture.
void addCheckpoint(Scenario& s) {
    const int n = s.checkpoints++;
    both(s, kCorner);
    both(s, "snap " + checkpointPicture(n));
    both(s, "text " + checkpointText(n));
    for (int y = 0; y < 480; y += 40) {
        both(s, "move 0 " + std::to_string(y));
        both(s, "move 639 " + std::to_string(y + 20));
    }
    for (int i = 0; i <= 8; ++i) both(s, "move " + std::to_string(i * 79) + " " + std::to_string(479 - i * 59));
    both(s, kCorner);
    both(s, "snap " + sweptPicture(n));
}

class Generator {
public:
    explicit Generator(uint64_t seed) : random_(seed) {}

    Scenario make(uint64_t virtualMs) {
        int sinceCheckpoint = 0;
        int nextCheckpoint = between(3, 8);
        while (s_.virtualMs < virtualMs) {
            event();
            if (++sinceCheckpoint >= nextCheckpoint && !held_) {
                checkpoint();
                sinceCheckpoint = 0;
                nextCheckpoint = between(3, 8);
            }
        }
        release();
        checkpoint();
        return s_;
    }

private:
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    bool chance(int percent) { return between(1, 100) <= percent; }

    // A line both scripts have.
    void both(const std::string& line) {
        s_.main += line + "\n";
        s_.twin += line + "\n";
    }
    // A key, text or wait: P first moves the pointer away, unless a button is held.
    void awayFirst(const std::string& line) {
        if (!held_) s_.twin += std::string(kCorner) + "\n";
        both(line);
    }

    std::string anyPoint() { return "move " + std::to_string(between(0, 639)) + " " + std::to_string(between(0, 479)); }

    // A point for a click: anywhere but the status line's "Alt-X Exit"
    // (the bottom row's first 13 cells, where a frame of any height ends),
    // which would end most runs early.
    std::string clickablePoint() {
        const int x = between(0, 639), y = between(0, 479);
        return "move " + std::to_string(y >= 330 && x < 104 ? x + 104 : x) + " " + std::to_string(y);
    }
    std::string clickableCell() {
        const int c = between(0, 79), r = between(0, 29);
        return "cell " + std::to_string(r >= 20 && c < 13 ? c + 13 : c) + " " + std::to_string(r);
    }

    // Where clicks land: often the menu bar and the rows of an open menu,
    // else anywhere.
    std::string clickPoint() {
        const int r = between(1, 100);
        if (r <= 15) return "cell " + std::to_string(between(1, 12)) + " 0";
        if (r <= 40) {
            int row = between(2, 14);  // the File menu's items, Exit's row left out
            return "cell " + std::to_string(between(2, 30)) + " " + std::to_string(row);
        }
        if (r <= 55) return clickableCell();
        return clickablePoint();
    }

    void event() {
        const int r = between(1, 100);
        if (r <= 8) {
            menuCommand();
        } else if (r <= 30) {
            key();
        } else if (r <= 36) {
            typing();
        } else if (r <= 50) {
            ++s_.events;
            both(chance(50) ? anyPoint() : "cell " + std::to_string(between(0, 79)) + " " + std::to_string(between(0, 29)));
        } else if (r <= 68) {
            click(chance(85) ? "click" : "click right");
        } else if (r <= 73) {
            click("dblclick");
        } else if (r <= 82) {
            drag();
        } else {
            wait();
        }
    }

    void key() {
        int total = 0;
        for (const WeightedKey& k : kKeys) total += k.weight;
        int pick = between(1, total);
        for (const WeightedKey& k : kKeys) {
            if ((pick -= k.weight) <= 0) {
                ++s_.events;
                awayFirst(std::string("key ") + k.name);
                return;
            }
        }
    }

    // A command from the menu bar as a user picks one: a click on a menu's
    // title then on one of its rows, or its Alt key, some Downs and Enter.
    // File's Exit (its twelfth item, row 15) is left out.
    void menuCommand() {
        const bool file = chance(75);
        if (chance(50)) {
            click("click", "cell " + std::to_string(file ? between(1, 5) : between(8, 11)) + " 0");
            click("click", "cell " + std::to_string(between(3, 25)) + " " + std::to_string(file ? between(2, 14) : 2));
            return;
        }
        ++s_.events;
        awayFirst(file ? "key alt+f" : "key alt+h");
        for (int n = file ? between(0, 9) : 0; n > 0; --n) {
            ++s_.events;
            awayFirst("key down");
        }
        ++s_.events;
        awayFirst("key enter");
    }

    void typing() {
        static const std::string chars = "abcdefghijklmnopqrstuvwyz ABCDEFGHIJKLMNOPQRSTUVWYZ0123456789.,-/";
        std::string text;
        for (int n = between(1, 8); n > 0; --n) text += chars[between(0, static_cast<int>(chars.size()) - 1)];
        s_.events += static_cast<int>(text.size());
        awayFirst("type " + text);
    }

    void click(const char* what) { click(what, clickPoint()); }
    void click(const char* what, const std::string& where) {
        s_.events += 2;
        both(where);
        both(what);
        // A key often follows a click at once, the pointer still there.
        if (chance(50)) key();
    }

    // Press somewhere, move a few times across the screen (now and then
    // waiting, the button held), release.
    void drag() {
        s_.events += 2;
        both(chance(50) ? clickPoint() : anyPoint());
        right_ = chance(10);
        both(right_ ? "down right" : "down");
        held_ = true;
        for (int n = between(1, 6); n > 0; --n) {
            ++s_.events;
            both(anyPoint());
            if (chance(15)) wait();
        }
        release();
    }

    void release() {
        if (!held_) return;
        both(right_ ? "up right" : "up");
        held_ = false;
    }

    void wait() {
        const int r = between(1, 100);
        const int ms = r <= 50 ? between(0, 300) : r <= 90 ? between(300, 3000) : between(3000, 20000);
        ++s_.events;
        s_.virtualMs += static_cast<uint64_t>(ms);
        awayFirst("wait " + std::to_string(ms));
    }

    void checkpoint() { addCheckpoint(s_); }

    std::mt19937_64 random_;
    Scenario s_;
    bool held_ = false;   // a button is down
    bool right_ = false;  // it is the right one
};

}  // namespace

Scenario makeScenario(uint64_t seed, uint64_t virtualMs) { return Generator(seed).make(virtualMs); }

Scenario twinsOf(const std::string& script) {
    Scenario s;
    bool held = false;
    size_t start = 0;
    while (start < script.size()) {
        size_t end = script.find('\n', start);
        if (end == std::string::npos) end = script.size();
        std::string line = script.substr(start, end - start);
        start = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        const std::string word = line.substr(0, line.find(' '));
        if (line == "checkpoint") {
            addCheckpoint(s);
            continue;
        }
        if (word == "down") held = true;
        if (word == "up") held = false;
        if ((word == "key" || word == "type" || word == "wait") && !held) s.twin += std::string(kCorner) + "\n";
        if (!word.empty() && word[0] != '#') ++s.events;
        both(s, line);
    }
    return s;
}

namespace {
// Appended rather than prefixed: GCC 12 warns falsely about a string
// inserted before another (-Wrestrict).
std::string checkpointFile(int n, const char* ending) {
    std::string name = "c";
    name += std::to_string(n);
    name += ending;
    return name;
}
}  // namespace

std::string checkpointPicture(int n) { return checkpointFile(n, ".png"); }
std::string sweptPicture(int n) { return checkpointFile(n, "-swept.png"); }
std::string checkpointText(int n) { return checkpointFile(n, ".txt"); }

}  // namespace soak
