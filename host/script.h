// The scenario script: one command a line, parsed completely before the
// program starts so that a bad line stops the run at once.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// One key as the BIOS sees it: its code and the shift flags (0040:0017)
// the program sees while it reads the key.
struct KeyStroke {
    uint16_t code = 0;
    uint8_t shiftFlags = 0;
    bool operator==(const KeyStroke&) const = default;
};

enum class Op { Key, Press, Release, Type, Move, Cell, Down, Up, Click, DoubleClick, Wait, Snap, Text, Wheel, Clipboard, Clip };

struct Command {
    Op op = Op::Wait;
    int line = 0;
    std::vector<KeyStroke> keys;  // Key, Press, Release: one; Type: one per character
    // Press, Release: the key held, without its modifiers (an SDL key, or
    // for Shift, Ctrl and Alt alone their SDL modifier with code 0).
    int32_t heldKey = 0;
    int x = 0, y = 0;             // Move: frame pixel; Cell: column, row; Wheel: x notches
    uint8_t button = 1;           // Down, Up, Click, DoubleClick: 1 left, 2 right
    uint32_t ticks = 0;           // Wait
    std::string file;             // Snap, Text, Clip
    std::string text;             // Clipboard: UTF-8, \n for a line end
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// Parses the whole script; false with `error` set at the first bad line.
bool parseScript(std::string_view text, std::vector<Command>* commands, ScriptError* error);

// Reads and parses FILE; false with a message naming FILE and the line.
bool loadScript(const std::string& path, std::vector<Command>* commands, std::string* error);

// The most of a script that is read.
constexpr size_t kScriptLimit = size_t{64} << 20;

// How messages show a token of the script: at most `limit` characters
// (then "..."), with controls, NUL, a byte-order mark and bytes that are no
// UTF-8 written as \xNN, so nothing raw reaches the terminal.
constexpr size_t kShownTokenLimit = 40;
std::string shownToken(std::string_view token, size_t limit);

// Timer ticks of `ms` milliseconds: round(ms * 18.2065 / 1000).
uint32_t ticksForMilliseconds(uint64_t ms);

}  // namespace host
