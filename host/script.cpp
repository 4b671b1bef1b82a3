/*
 * Turns the text of a scenario script into a list of commands, or into one error with a line
 * number. loadScript reads the file and hands the text to parseScript, which cuts it into lines,
 * skips blank and comment lines and gives each remaining one to a fresh LineParser that fills a
 * Command. What spans lines stays in parseScript: the line count and the list of held keys that a
 * release is checked against. Parsing stops at the first bad line. Script text quoted in messages
 * goes through shownToken, so that control bytes do not reach the terminal.
 */
#include "host/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <new>
#include <optional>
#include <utility>

#include "host/bios_keys.h"
#include "host/cp437.h"
#include "machine/host_file.h"
#include "machine/timer.h"

namespace host {
namespace {

constexpr std::string_view kBlank = " \t";

std::string_view trim(std::string_view s) {
    const size_t begin = s.find_first_not_of(kBlank);
    if (begin == std::string_view::npos) return {};
    const size_t end = s.find_last_not_of(kBlank);
    return s.substr(begin, end - begin + 1);
}

// The returned views point into the caller's text, so they last only as long as that text does;
// parseFile copies its word for this reason.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    for (;;) {
        const size_t begin = s.find_first_not_of(kBlank);
        if (begin == std::string_view::npos) return out;
        s.remove_prefix(begin);
        // The last word has no blank after it and the search gives npos; the minimum turns that
        // into the rest of the text, since remove_prefix must not go past the end.
        const size_t end = std::min(s.find_first_of(kBlank), s.size());
        out.push_back(s.substr(0, end));
        s.remove_prefix(end);
    }
}

// A trailing comment starts at a '#' that opens a word.
std::string_view withoutComment(std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
        // A '#' within a word stays: "snap a#1 # first" is cut to "snap a#1 ", with the file name
        // whole.
        if (s[i] == '#' && (i == 0 || kBlank.find(s[i - 1]) != std::string_view::npos)) {
            return s.substr(0, i);
        }
    }
    return s;
}

// A token of the script as a message shows it.
std::string shown(std::string_view token) { return shownToken(token, kShownTokenLimit); }

// The whole word must be digits: from_chars takes no sign or leading blank for an unsigned type,
// and the end check refuses "12x". An empty word or one too big for 64 bits fails through ec. On
// failure *out may be unset or above max, so callers must not use it.
bool parseNumber(std::string_view word, uint64_t max, uint64_t* out) {
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, *out);
    return ec == std::errc() && ptr == end && *out <= max;
}

class LineParser {
public:
    LineParser(int line, ScriptError* error) : line_(line), error_(error) {}

    // Expects text to start with the command's name, without leading blanks; parseScript strips
    // them. The rest keeps the blank after the name, which parseType and parseClipboard then take
    // off themselves.
    bool parse(std::string_view text, Command* command) {
        command->line = line_;
        const std::string_view name = text.substr(0, std::min(text.find_first_of(kBlank), text.size()));
        const std::string_view rest = text.substr(name.size());
        // These two get the raw rest of the line, before comments are cut and words split, because
        // '#' and runs of blanks belong to their text.
        if (name == "type") return parseType(rest, command);
        if (name == "clipboard") return parseClipboard(rest, command);
        const std::vector<std::string_view> args = words(withoutComment(rest));
        if (name == "key") return parseKey(args, command);
        if (name == "press") return parseHeld(args, Op::Press, command);
        if (name == "release") return parseHeld(args, Op::Release, command);
        if (name == "move") return parsePoint(args, Op::Move, 639, 479, command);
        if (name == "cell") return parsePoint(args, Op::Cell, 79, 49, command);
        if (name == "down") return parseButton(args, Op::Down, command);
        if (name == "up") return parseButton(args, Op::Up, command);
        if (name == "click") return parseButton(args, Op::Click, command);
        if (name == "dblclick") return parseButton(args, Op::DoubleClick, command);
        if (name == "wait") return parseWait(args, command);
        if (name == "wheel") return parseWheel(args, command);
        if (name == "snap") return parseFile(args, Op::Snap, command);
        if (name == "text") return parseFile(args, Op::Text, command);
        if (name == "clip") return parseFile(args, Op::Clip, command);
        return fail("unknown command '" + shown(name) + "'");
    }

private:
    // Returns false so that a parse method can record its message and leave in one statement.
    bool fail(std::string message) {
        error_->line = line_;
        error_->message = std::move(message);
        return false;
    }

    bool argumentCount(const std::vector<std::string_view>& args, size_t min, size_t max,
                       const char* usage) {
        if (args.size() >= min && args.size() <= max) return true;
        return fail(std::string("usage: ") + usage);
    }

    bool parseKey(const std::vector<std::string_view>& args, Command* command) {
        if (!argumentCount(args, 1, 1, "key NAME")) return false;
        const std::optional<NamedKey> key = keyFromName(args[0]);
        if (!key) return fail("unknown key '" + shown(args[0]) + "'");
        // A name can be known and still have no BIOS code with its modifiers; code 0 stands for
        // that, so it must be refused here and not stored as a keystroke.
        const uint16_t code = biosKeyCode(key->key, key->mods);
        if (code == 0) return fail("the keyboard has no code for '" + shown(args[0]) + "'");
        command->op = Op::Key;
        command->keys.push_back({code, biosShiftFlags(key->mods)});
        return true;
    }

    // A key held from `press` to `release`: its modifiers are held as long.
    // Shift, Ctrl and Alt may be held alone.
    bool parseHeld(const std::vector<std::string_view>& args, Op op, Command* command) {
        if (!argumentCount(args, 1, 1, op == Op::Press ? "press NAME" : "release NAME")) return false;
        command->op = op;
        static constexpr std::pair<std::string_view, uint16_t> kAlone[] = {
            {"shift", KMOD_LSHIFT}, {"ctrl", KMOD_LCTRL}, {"alt", KMOD_LALT}};
        for (const auto& [modifier, mod] : kAlone) {
            if (args[0] != modifier) continue;
            command->keys.push_back({0, biosShiftFlags(mod)});
            // Negative, so that a modifier's small bit value cannot equal an SDL key code in the
            // list of held keys.
            command->heldKey = -int32_t(mod);
            return true;
        }
        const std::optional<NamedKey> key = keyFromName(args[0]);
        if (!key) return fail("unknown key '" + shown(args[0]) + "'");
        const uint16_t code = biosKeyCode(key->key, key->mods);
        if (code == 0) return fail("the keyboard has no code for '" + shown(args[0]) + "'");
        command->keys.push_back({code, biosShiftFlags(key->mods)});
        // Modifiers are left out, so "press ctrl+a" is ended by "release a" as well as by "release
        // ctrl+a".
        command->heldKey = int32_t(key->key);
        return true;
    }

    // The text is the rest of the line after one blank, '#' included.
    bool parseType(std::string_view rest, Command* command) {
        if (rest.empty() || rest.size() == 1) return fail("usage: type TEXT");
        // Only the one separating blank goes: "type  a" with two blanks types a space and then a.
        // Trailing blanks are typed too.
        std::string_view text = rest.substr(1);
        command->op = Op::Type;
        while (!text.empty()) {
            const std::optional<char32_t> c = takeUtf8(text);
            if (!c) return fail("type: the text is not valid UTF-8");
            if (*c < 0x80) {
                const std::optional<NamedKey> key = keyForCharacter(char(*c));
                // The character is given as its decimal code, so a control character is not put
                // into the message raw.
                if (!key) return fail("type: no key types character " + std::to_string(*c));
                command->keys.push_back({biosKeyCode(key->key, key->mods), biosShiftFlags(key->mods)});
                continue;
            }
            // Characters beyond ASCII come as Alt+keypad entry does: scan code 0.
            const std::optional<uint8_t> code = unicodeToCp437(*c);
            if (!code) {
                std::string character;
                appendUtf8(character, *c);
                return fail("type: '" + shown(character) + "' is not in code page 437");
            }
            // The one-byte code widens with a zero high byte, where the scan code sits: é is 0x82
            // in code page 437 and becomes 0x0082.
            command->keys.push_back({*code, 0});
        }
        return true;
    }

    // The rest of the line, as the host's clipboard gets it: \n is a line
    // end, \\ a backslash; nothing after the blank empties the clipboard.
    bool parseClipboard(std::string_view rest, Command* command) {
        // A bare "clipboard" has no blank to skip, and substr(1) on an empty view would throw.
        std::string_view text = rest.empty() ? rest : rest.substr(1);
        command->op = Op::Clipboard;
        // A copy is used up by the check, so text is still whole for the loop below. That loop can
        // go byte by byte, as no byte of a multi-byte UTF-8 character equals a backslash.
        std::string_view check = text;
        while (!check.empty()) {
            if (!takeUtf8(check)) return fail("clipboard: the text is not valid UTF-8");
        }
        for (size_t i = 0; i < text.size(); ++i) {
            // A backslash before another character, or at the end of the line, stays as it is.
            // Skipping the second character of a pair makes \\n a backslash and the letter n, not
            // a line end.
            if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
                command->text += text[i + 1] == 'n' ? '\n' : '\\';
                ++i;
            } else {
                command->text += text[i];
            }
        }
        return true;
    }

    bool parsePoint(const std::vector<std::string_view>& args, Op op, uint64_t maxX, uint64_t maxY,
                    Command* command) {
        const char* usage = op == Op::Move ? "move X Y (0-639, 0-479)" : "cell C R (0-79, 0-49)";
        if (!argumentCount(args, 2, 2, usage)) return false;
        uint64_t x, y;
        if (!parseNumber(args[0], maxX, &x) || !parseNumber(args[1], maxY, &y)) {
            return fail(std::string("bad position, usage: ") + usage);
        }
        command->op = op;
        command->x = int(x);
        command->y = int(y);
        return true;
    }

    bool parseButton(const std::vector<std::string_view>& args, Op op, Command* command) {
        if (!argumentCount(args, 0, 1, "down|up|click|dblclick [left|right]")) return false;
        command->op = op;
        if (args.empty() || args[0] == "left") {
            command->button = 1;
        } else if (args[0] == "right") {
            command->button = 2;
        } else {
            return fail("unknown button '" + shown(args[0]) + "' (left or right)");
        }
        return true;
    }

    bool parseWait(const std::vector<std::string_view>& args, Command* command) {
        if (!argumentCount(args, 1, 1, "wait MS")) return false;
        uint64_t ms;
        // An hour of virtual time is more than any scenario needs.
        if (!parseNumber(args[0], 3'600'000, &ms)) {
            return fail("bad time '" + shown(args[0]) + "' (milliseconds, at most 3600000)");
        }
        command->op = Op::Wait;
        command->ticks = ticksForMilliseconds(ms);
        return true;
    }

    // Notches, positive towards the user, as one byte of the driver holds.
    bool parseWheel(const std::vector<std::string_view>& args, Command* command) {
        if (!argumentCount(args, 1, 1, "wheel N (-127..127, not 0)")) return false;
        std::string_view word = args[0];
        // The sign is taken off first because parseNumber reads unsigned digits only: "-5" is read
        // as 5 and negated below. "-" and "--5" fail there.
        const bool negative = !word.empty() && word[0] == '-';
        if (negative) word.remove_prefix(1);
        uint64_t notches;
        if (!parseNumber(word, 127, &notches) || notches == 0) {
            return fail("bad notches '" + shown(args[0]) + "' (-127..127, not 0)");
        }
        command->op = Op::Wheel;
        command->x = negative ? -int(notches) : int(notches);
        return true;
    }

    bool parseFile(const std::vector<std::string_view>& args, Op op, Command* command) {
        if (!argumentCount(args, 1, 1, op == Op::Snap ? "snap FILE" : op == Op::Text ? "text FILE" : "clip FILE"))
            return false;
        command->op = op;
        // The name is one word, so it cannot hold a blank. It is only stored here; nothing is
        // opened while parsing.
        command->file = std::string(args[0]);
        return true;
    }

    int line_;
    ScriptError* error_;
};

}  // namespace

std::string shownToken(std::string_view token, size_t limit) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::string out;
    for (size_t count = 0; !token.empty(); ++count) {
        // Checked only while something is left, so a token of exactly `limit` characters gets no
        // "...". An escaped byte counts as one, and so does a whole byte-order mark.
        if (count == limit) {
            out += "...";
            break;
        }
        // Decoding works on a copy, so that token still starts at the raw bytes if they have to be
        // escaped.
        std::string_view rest = token;
        const std::optional<char32_t> c = takeUtf8(rest);
        const bool printable = c && *c >= 0x20 && *c != 0x7F && !(*c >= 0x80 && *c < 0xA0) && *c != 0xFEFF;
        if (printable) {
            out.append(token.substr(0, token.size() - rest.size()));
            token = rest;
            continue;
        }
        // A mark, a control or a byte that is no UTF-8: its bytes as \xNN.
        const size_t bytes = token.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 1;
        // Apart from the mark, one byte is escaped per round. U+0085, bytes C2 85, comes out as
        // \xC2\x85 over two rounds, the second byte being no UTF-8 on its own.
        for (size_t i = 0; i < bytes; ++i) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            // char may be signed; without the cast a byte of 0x80 or more could give a negative
            // index into kHex.
            const auto b = uint8_t(token[i]);
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
        token.remove_prefix(bytes);
    }
    return out;
}

// Short times can round to nothing: 27 ms is 0.49 ticks and gives 0, 28 ms is 0.51 and gives 1.
// The longest wait the parser accepts, 3600000 ms, is about 65543 ticks.
uint32_t ticksForMilliseconds(uint64_t ms) {
    return uint32_t(std::llround(double(ms) * machine::kTicksPerSecond / 1000.0));
}

// Old contents of commands are dropped first. On failure it holds the commands before the bad
// line, so callers must go by the result. Keys still held at the end are no error.
bool parseScript(std::string_view text, std::vector<Command>* commands, ScriptError* error) {
    commands->clear();
    std::vector<int32_t> held;  // pressed and not yet released
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        // Without a final newline the last line takes all that is left, which empties text and
        // ends the loop.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Leading blanks go, but trailing ones must stay for `type` and `clipboard`. The empty
        // test below comes before line[0], which an empty line does not have.
        line.remove_prefix(std::min(line.find_first_not_of(kBlank), line.size()));
        if (trim(line).empty() || line[0] == '#') continue;
        Command command;
        if (!LineParser(lineNumber, error).parse(line, &command)) return false;
        // A second press of a held key is accepted as a command but not listed again, so one
        // release ends it and another release after that is an error.
        if (command.op == Op::Press && std::find(held.begin(), held.end(), command.heldKey) == held.end()) {
            held.push_back(command.heldKey);
        } else if (command.op == Op::Release) {
            const auto pressed = std::find(held.begin(), held.end(), command.heldKey);
            if (pressed == held.end()) {
                error->line = lineNumber;
                error->message = "release: that key is not pressed";
                return false;
            }
            held.erase(pressed);
        }
        commands->push_back(std::move(command));
    }
    return true;
}

bool loadScript(const std::string& path, std::vector<Command>* commands, std::string* error) {
    std::vector<uint8_t> bytes;
    const machine::FileRead read = machine::readHostFile(path, kScriptLimit, false, bytes);
    if (read == machine::FileRead::tooLarge) {
        *error = "the script " + shownToken(path, 4096) + " is larger than 64 MiB";
        return false;
    }
    if (read != machine::FileRead::ok) {
        *error = "cannot read the script " + shownToken(path, 4096) + " (it " + machine::describe(read) + ")";
        return false;
    }
    // The view lasts only as long as bytes; the commands keep their own copies of names and text,
    // so they outlive this function.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    ScriptError parseError;
    try {
        if (!parseScript(text, commands, &parseError)) {
            *error = shownToken(path, 4096) + ":" + std::to_string(parseError.line) + ": " + parseError.message;
            return false;
        }
    } catch (const std::bad_alloc&) {
        // Tens of millions of short lines: more commands than memory holds.
        commands->clear();
        *error = "the script " + shownToken(path, 4096) + " has more commands than memory can hold";
        return false;
    }
    return true;
}

}  // namespace host
