#include "host/terminal/input_decoder.h"

#include <algorithm>
#include <array>

#include "host/bios_keys.h"
#include "host/cp437.h"

namespace host::terminal {
namespace {

using Kind = InputEvent::Kind;

// xterm's modifier parameter: 1 + (1 shift, 2 alt, 4 ctrl, 8 meta); the
// fuller protocol's adds more bits (super, hyper, locks), which the PC
// keyboard has no use for.
uint16_t modsFromParameter(int p) {
    if (p < 2) return 0;
    const int bits = p - 1;
    uint16_t mods = 0;
    if (bits & 1) mods |= KMOD_LSHIFT;
    if (bits & (2 | 8 | 32)) mods |= KMOD_LALT;
    if (bits & 4) mods |= KMOD_LCTRL;
    return mods;
}

// Parameters of a CSI sequence: numbers separated by ';', each with
// sub-parameters after ':' (only the first kept, except for the fuller
// protocol's event type).  Missing ones are 0.
struct Params {
    static constexpr int kMax = 8;
    std::array<int, kMax> value{};
    std::array<int, kMax> second{};  // the first sub-parameter, 0 if none
    int count = 0;

    int operator[](int i) const { return i < count ? value[size_t(i)] : 0; }
};

Params parseParams(std::string_view s) {
    Params p;
    int index = 0, sub = 0;
    p.count = s.empty() ? 0 : 1;
    for (const char c : s) {
        if (c == ';') {
            if (++index >= Params::kMax) break;
            p.count = index + 1;
            sub = 0;
        } else if (c == ':') {
            ++sub;
        } else if (c >= '0' && c <= '9') {
            int& v = sub == 0 ? p.value[size_t(index)] : p.second[size_t(index)];
            if (sub <= 1) v = std::min(v * 10 + (c - '0'), 1000000);
        }
    }
    return p;
}

// The key a CSI ... ~ sequence names.
SDL_Keycode tildeKey(int n) {
    switch (n) {
        case 1: case 7: return SDLK_HOME;
        case 2: return SDLK_INSERT;
        case 3: return SDLK_DELETE;
        case 4: case 8: return SDLK_END;
        case 5: return SDLK_PAGEUP;
        case 6: return SDLK_PAGEDOWN;
        case 11: return SDLK_F1;
        case 12: return SDLK_F2;
        case 13: return SDLK_F3;
        case 14: return SDLK_F4;
        case 15: return SDLK_F5;
        case 17: return SDLK_F6;
        case 18: return SDLK_F7;
        case 19: return SDLK_F8;
        case 20: return SDLK_F9;
        case 21: return SDLK_F10;
        case 23: return SDLK_F11;
        case 24: return SDLK_F12;
        default: return SDLK_UNKNOWN;
    }
}

// The key of a CSI or SS3 sequence ending in a letter.
SDL_Keycode letterKey(char final) {
    switch (final) {
        case 'A': return SDLK_UP;
        case 'B': return SDLK_DOWN;
        case 'C': return SDLK_RIGHT;
        case 'D': return SDLK_LEFT;
        case 'H': return SDLK_HOME;
        case 'F': return SDLK_END;
        case 'P': return SDLK_F1;
        case 'Q': return SDLK_F2;
        case 'R': return SDLK_F3;
        case 'S': return SDLK_F4;
        case 'M': return SDLK_KP_ENTER;
        // The keypad in application mode.
        case 'j': return SDLK_KP_MULTIPLY;
        case 'k': return SDLK_KP_PLUS;
        case 'm': return SDLK_KP_MINUS;
        case 'o': return SDLK_KP_DIVIDE;
        default: return SDLK_UNKNOWN;
    }
}

// The fuller protocol's codes beyond Unicode's private area start.
SDL_Keycode functionalKey(int code) {
    switch (code) {
        case 27: return SDLK_ESCAPE;
        case 13: return SDLK_RETURN;
        case 9: return SDLK_TAB;
        case 8: case 127: return SDLK_BACKSPACE;
        case 57399: return SDLK_KP_0;
        case 57400: return SDLK_KP_1;
        case 57401: return SDLK_KP_2;
        case 57402: return SDLK_KP_3;
        case 57403: return SDLK_KP_4;
        case 57404: return SDLK_KP_5;
        case 57405: return SDLK_KP_6;
        case 57406: return SDLK_KP_7;
        case 57407: return SDLK_KP_8;
        case 57408: return SDLK_KP_9;
        case 57409: return SDLK_KP_PERIOD;
        case 57410: return SDLK_KP_DIVIDE;
        case 57411: return SDLK_KP_MULTIPLY;
        case 57412: return SDLK_KP_MINUS;
        case 57413: return SDLK_KP_PLUS;
        case 57414: return SDLK_KP_ENTER;
        case 57417: return SDLK_LEFT;
        case 57418: return SDLK_RIGHT;
        case 57419: return SDLK_UP;
        case 57420: return SDLK_DOWN;
        case 57421: return SDLK_PAGEUP;
        case 57422: return SDLK_PAGEDOWN;
        case 57423: return SDLK_HOME;
        case 57424: return SDLK_END;
        case 57425: return SDLK_INSERT;
        case 57426: return SDLK_DELETE;
        default: return SDLK_UNKNOWN;
    }
}

InputEvent keyEvent(SDL_Keycode key, uint16_t mods) {
    InputEvent e;
    e.kind = Kind::Key;
    e.key = key;
    e.mods = mods;
    return e;
}

InputEvent replyEvent(InputEvent::Reply reply) {
    InputEvent e;
    e.kind = Kind::Reply;
    e.reply = reply;
    return e;
}

// Length of a UTF-8 sequence from its lead byte, 0 for a byte that cannot
// lead one.
// A code point a character can have (no surrogate, nothing past U+10FFFF).
bool isCharacter(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

size_t utf8Length(uint8_t lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

}  // namespace

void InputDecoder::feed(std::string_view bytes, std::vector<InputEvent>& out) {
    held_.append(bytes);
    std::string_view s = held_;
    size_t used = 0;
    while (used < s.size()) {
        const size_t n = decodeOne(s.substr(used), out, false);
        if (n == 0) break;
        used += n;
    }
    held_.erase(0, used);
    if (held_.size() > kMaxSequence) held_.clear();  // nothing we know is this long
}

void InputDecoder::expire(std::vector<InputEvent>& out) {
    std::string_view s = held_;
    size_t used = 0;
    while (used < s.size()) used += decodeOne(s.substr(used), out, true);
    held_.clear();
}

size_t InputDecoder::decodeOne(std::string_view s, std::vector<InputEvent>& out, bool final) {
    const auto b = uint8_t(s[0]);
    if (b == 0x1B) return decodeEscape(s, out, final);
    if (b < 0x20 || b == 0x7F) {
        if (pasting_) {
            // Pasted lines end in CR, LF or both: one Enter each.
            if (b == '\r' || (b == '\n' && !lastWasReturn_)) out.push_back(keyEvent(SDLK_RETURN, 0));
            else if (b == '\t') out.push_back(keyEvent(SDLK_TAB, 0));
            lastWasReturn_ = b == '\r';
            return 1;
        }
        switch (b) {
            case '\r': out.push_back(keyEvent(SDLK_RETURN, 0)); break;
            case '\t': out.push_back(keyEvent(SDLK_TAB, 0)); break;
            // Backspace sends DEL on most terminals and ^H on some.
            case 0x7F: case 0x08: out.push_back(keyEvent(SDLK_BACKSPACE, 0)); break;
            case 0x00: out.push_back(keyEvent('2', KMOD_LCTRL)); break;
            case 0x1C: out.push_back(keyEvent('\\', KMOD_LCTRL)); break;
            case 0x1D: out.push_back(keyEvent(']', KMOD_LCTRL)); break;
            case 0x1E: out.push_back(keyEvent('6', KMOD_LCTRL)); break;
            case 0x1F: out.push_back(keyEvent('-', KMOD_LCTRL)); break;
            default: out.push_back(keyEvent(SDL_Keycode('a' + b - 1), KMOD_LCTRL)); break;
        }
        return 1;
    }
    lastWasReturn_ = false;
    const size_t length = utf8Length(b);
    if (length == 0) return 1;  // a stray continuation or invalid lead byte
    if (s.size() < length) return final ? s.size() : 0;
    std::string_view one = s.substr(0, length);
    const auto c = takeUtf8(one);
    if (!c || !isCharacter(*c)) return 1;  // malformed: skip its lead byte, resynchronise
    character(*c, 0, out);
    return length;
}

size_t InputDecoder::decodeEscape(std::string_view s, std::vector<InputEvent>& out, bool final) {
    if (s.size() < 2) {
        if (!final) return 0;
        if (!pasting_) out.push_back(keyEvent(SDLK_ESCAPE, 0));
        return 1;
    }
    const char kind = s[1];
    if (kind == '[' || kind == 'O') {
        // CSI: parameter bytes, intermediate bytes, a final byte.  SS3: an
        // optional modifier digit, then the final.  The Linux console's
        // F1-F5 are CSI [ A .. E.
        size_t i = 2;
        if (kind == '[' && s.size() > 2 && s[2] == '[') {
            if (s.size() < 4) return final ? s.size() : 0;
            if (!pasting_ && s[3] >= 'A' && s[3] <= 'E') out.push_back(keyEvent(SDL_Keycode(SDLK_F1 + (s[3] - 'A')), 0));
            return 4;
        }
        while (i < s.size() && uint8_t(s[i]) >= 0x30 && uint8_t(s[i]) <= 0x3F) ++i;
        const size_t paramsEnd = i;
        while (i < s.size() && uint8_t(s[i]) >= 0x20 && uint8_t(s[i]) <= 0x2F) ++i;
        if (i >= s.size()) {
            if (!final) return 0;
            if (s.size() == 2 && !pasting_) character(char32_t(kind), KMOD_LALT, out);  // Alt+[ or Alt+O
            return s.size();
        }
        const auto f = uint8_t(s[i]);
        if (f < 0x40 || f > 0x7E) {
            // Broken off by a byte no sequence has: drop what came so far.
            return i;
        }
        const char intermediate = i > paramsEnd ? s[paramsEnd] : 0;
        if (kind == 'O') {
            const Params p = parseParams(s.substr(2, paramsEnd - 2));
            if (!pasting_) {
                if (const SDL_Keycode k = letterKey(char(f))) out.push_back(keyEvent(k, modsFromParameter(p[0])));
            }
        } else {
            csi(s.substr(2, paramsEnd - 2), intermediate, char(f), out);
        }
        return i + 1;
    }
    if (kind == 'P' || kind == ']' || kind == '_') {
        // A string (DCS, OSC, APC): up to ST (Esc \) or, for OSC, BEL.
        for (size_t i = 2; i < s.size(); ++i) {
            const bool bel = s[i] == '\a';
            const bool st = s[i] == 0x1B && i + 1 < s.size() && s[i + 1] == '\\';
            if (s[i] == 0x1B && i + 1 >= s.size() && !final) return 0;
            if (!bel && !st) {
                if (s[i] == 0x1B) break;  // another sequence began: not a string
                continue;
            }
            const std::string_view body = s.substr(2, i - 2);
            if (kind == '_' && !body.empty() && body[0] == 'G') {
                InputEvent e = replyEvent(InputEvent::Reply::KittyGraphics);
                const size_t semi = body.find(';');
                e.ok = semi != std::string_view::npos && body.substr(semi + 1) == "OK";
                out.push_back(e);
            }
            return i + (st ? 2 : 1);
        }
        if (!final && s.size() <= kMaxSequence) return 0;
        // No end in sight: it was Alt with the key, the rest typed after.
        if (!pasting_) character(char32_t(kind), KMOD_LALT, out);
        return 2;
    }
    if (kind == 0x1B) {
        // Esc Esc: Alt+Esc, or Alt with the sequence that follows (rxvt).
        if (s.size() == 2) {
            if (!final) return 0;
            if (!pasting_) out.push_back(keyEvent(SDLK_ESCAPE, KMOD_LALT));
            return 2;
        }
        std::vector<InputEvent> inner;
        const size_t n = decodeEscape(s.substr(1), inner, final);
        if (n == 0) return 0;
        for (InputEvent& e : inner) {
            if (e.kind == Kind::Key) e.mods |= KMOD_LALT;
            out.push_back(e);
        }
        return n + 1;
    }
    // Esc and a key: that key with Alt.
    const auto b = uint8_t(kind);
    if (b < 0x20 || b == 0x7F) {
        if (pasting_) return 2;
        std::vector<InputEvent> inner;
        decodeOne(s.substr(1, 1), inner, true);
        for (InputEvent& e : inner) {
            e.mods |= KMOD_LALT;
            out.push_back(e);
        }
        return 2;
    }
    const size_t length = utf8Length(b);
    if (length == 0) return 2;
    if (s.size() < 1 + length) return final ? s.size() : 0;
    std::string_view one = s.substr(1, length);
    const auto c = takeUtf8(one);
    if (!c || !isCharacter(*c)) return 2;
    if (!pasting_) character(*c, KMOD_LALT, out);
    return 1 + length;
}

void InputDecoder::csi(std::string_view params, char intermediate, char final, std::vector<InputEvent>& out) {
    const char priv = params.empty() ? 0 : params[0];
    const bool isPrivate = priv == '<' || priv == '=' || priv == '>' || priv == '?';
    if (priv == '<' && (final == 'M' || final == 'm') && intermediate == 0) {
        mouse(params.substr(1), final == 'm', out);
        return;
    }
    if (priv == '?' && intermediate == 0) {
        const Params p = parseParams(params.substr(1));
        if (final == 'c') {
            InputEvent e = replyEvent(InputEvent::Reply::DeviceAttributes);
            for (int i = 1; i < p.count; ++i) e.sixel = e.sixel || p[i] == 4;
            out.push_back(e);
        } else if (final == 'u') {
            out.push_back(replyEvent(InputEvent::Reply::KeyboardFlags));
        }
        return;
    }
    if (isPrivate || intermediate != 0) return;
    const Params p = parseParams(params);
    if (final == '~') {
        if (p[0] == 200) {
            pasting_ = true;
            lastWasReturn_ = false;
            return;
        }
        if (p[0] == 201) {
            pasting_ = false;
            return;
        }
        if (pasting_) return;
        if (p[0] == 27 && p.count >= 3) {  // xterm's modifyOtherKeys
            const uint16_t mods = modsFromParameter(p[1]);
            if (const SDL_Keycode k = functionalKey(p[2])) out.push_back(keyEvent(k, mods));
            else if (p[2] >= 0x20 && isCharacter(char32_t(p[2]))) character(char32_t(p[2]), mods, out);
            return;
        }
        if (const SDL_Keycode k = tildeKey(p[0])) out.push_back(keyEvent(k, modsFromParameter(p[1])));
        return;
    }
    if (final == 't') {
        if (p[0] == 4 || p[0] == 6) {
            InputEvent e = replyEvent(p[0] == 4 ? InputEvent::Reply::TextAreaPixels : InputEvent::Reply::CellPixels);
            e.height = p[1];
            e.width = p[2];
            out.push_back(e);
        }
        return;
    }
    if (pasting_) return;
    if (final == 'Z') {
        out.push_back(keyEvent(SDLK_TAB, KMOD_LSHIFT));
        return;
    }
    if (final == 'u') {
        if (p.second[1] == 3) return;  // a release
        const uint16_t mods = modsFromParameter(p[1]);
        if (const SDL_Keycode k = functionalKey(p[0])) {
            out.push_back(keyEvent(k, mods));
        } else if (p[0] >= 0x20 && p[0] < 0xE000) {
            character(char32_t(p[0]), mods, out);
        }
        return;
    }
    if (const SDL_Keycode k = letterKey(final); k && final >= 'A' && final <= 'Z') {
        out.push_back(keyEvent(k, modsFromParameter(p[1])));
    }
}

void InputDecoder::mouse(std::string_view params, bool release, std::vector<InputEvent>& out) {
    const Params p = parseParams(params);
    if (p.count < 3) return;
    const int code = p[0];
    InputEvent e;
    e.kind = Kind::Mouse;
    e.column = std::max(p[1], 1) - 1;
    e.row = std::max(p[2], 1) - 1;
    const int button = code & 3;
    // Left, middle, right as the PC mouse driver numbers them.
    constexpr uint8_t kBit[3] = {1, 4, 2};
    if (code & 64) {
        if (code & 128) return;  // buttons 8-11
        if (!release && button < 2) e.wheel = button == 0 ? -1 : 1;  // 66, 67: sideways, not a PC wheel
    } else if (code & 128) {
        return;  // extra buttons the PC driver has no bits for
    } else if (code & 32) {
        // Motion: with a button held (a drag) or none.
        if (button == 3) buttons_ = 0;
        else buttons_ |= kBit[button];
    } else if (button < 3) {
        if (release) buttons_ &= uint8_t(~kBit[button]);
        else buttons_ |= kBit[button];
    } else {
        buttons_ = 0;  // a release of some button, as X10 reports say it
    }
    e.buttons = buttons_;
    out.push_back(e);
}

void InputDecoder::character(char32_t c, uint16_t mods, std::vector<InputEvent>& out) {
    if (pasting_) {
        pasted(c, out);
        return;
    }
    if (mods != 0 && c < 0x80) {
        if (c >= 'a' && c <= 'z') {
            out.push_back(keyEvent(SDL_Keycode(c), mods));
            return;
        }
        if (c >= 'A' && c <= 'Z') {
            out.push_back(keyEvent(SDL_Keycode(c - 'A' + 'a'), uint16_t(mods | KMOD_LSHIFT)));
            return;
        }
        if (c == ' ') {
            out.push_back(keyEvent(SDLK_SPACE, mods));
            return;
        }
        if (const auto k = keyForCharacter(char(c))) {
            out.push_back(keyEvent(k->key, uint16_t(k->mods | mods)));
            return;
        }
    }
    InputEvent e;
    e.kind = Kind::Character;
    e.character = c;
    out.push_back(e);
}

void InputDecoder::pasted(char32_t c, std::vector<InputEvent>& out) {
    lastWasReturn_ = false;
    InputEvent e;
    e.kind = Kind::Character;
    e.character = c;
    out.push_back(e);
}

}  // namespace host::terminal
