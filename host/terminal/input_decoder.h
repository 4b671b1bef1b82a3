// The bytes a terminal sends, as keys, typed characters, mouse reports and
// answers to our queries.  Understands the xterm forms (CSI and SS3 keys
// with modifier parameters), the Linux console's function keys, the
// fuller keyboard protocol (CSI u), bracketed paste and SGR mouse reports.
// Everything else (strings, unknown sequences, bytes that are no UTF-8) is
// skipped; the terminal is outside input and nothing it sends may break us.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <SDL_keycode.h>

namespace host::terminal {

struct InputEvent {
    enum class Kind {
        Key,        // `key` with `mods` (KMOD_*): give it to biosKeyCode
        Character,  // `character` typed (any layout, pasted text too)
        Mouse,      // a mouse report
        Reply,      // an answer to a query
    };
    Kind kind = Kind::Key;

    SDL_Keycode key = SDLK_UNKNOWN;
    uint16_t mods = 0;
    char32_t character = 0;

    // Mouse: the cell (0-based), the buttons held after the report (bit 0
    // left, 1 right, 2 middle) and the wheel's steps (negative: away from
    // the user, as the report's button 64).
    int column = 0, row = 0;
    uint8_t buttons = 0;
    int wheel = 0;

    enum class Reply {
        None,
        DeviceAttributes,  // CSI ? ... c; `sixel` when it lists 4
        KeyboardFlags,     // CSI ? flags u: the fuller keyboard protocol is there
        KittyGraphics,     // APC G ... ST answering our query; `ok`
        TextAreaPixels,    // CSI 4 ; height ; width t
        CellPixels,        // CSI 6 ; height ; width t
    };
    Reply reply = Reply::None;
    bool sixel = false;
    bool ok = false;
    int width = 0, height = 0;
};

class InputDecoder {
public:
    // How long a lone Esc waits for the rest of a sequence before it is
    // the Esc key.
    static constexpr int kEscapeTimeoutMs = 50;
    // A sequence longer than this is not one we know: it is dropped.
    static constexpr size_t kMaxSequence = 512;

    // Decodes `bytes`, appending the events they complete to `out`.  An
    // incomplete sequence at the end is kept for the next call.
    void feed(std::string_view bytes, std::vector<InputEvent>& out);
    // True while the start of a sequence is kept (the caller then calls
    // `expire` after kEscapeTimeoutMs without more input).
    bool pending() const { return !held_.empty(); }
    // No more bytes came: a lone Esc is the Esc key, Esc and one character
    // that key with Alt; anything longer was cut off and is dropped.
    void expire(std::vector<InputEvent>& out);

private:
    // Length of the complete sequence at the front of `s`, 0 when more
    // bytes are needed, decoding it into `out`.
    size_t decodeOne(std::string_view s, std::vector<InputEvent>& out, bool final);
    size_t decodeEscape(std::string_view s, std::vector<InputEvent>& out, bool final);
    void csi(std::string_view params, char intermediate, char final, std::vector<InputEvent>& out);
    void mouse(std::string_view params, bool release, std::vector<InputEvent>& out);
    void character(char32_t c, uint16_t mods, std::vector<InputEvent>& out);
    void pasted(char32_t c, std::vector<InputEvent>& out);

    std::string held_;
    bool pasting_ = false;
    bool lastWasReturn_ = false;  // in a paste: CR LF is one Enter
    uint8_t buttons_ = 0;  // held, as the reports so far say
};

}  // namespace host::terminal
