// The terminal host's input decoder on any bytes a terminal could send:
// fed whole, then cut into pieces (the cuts from the input itself), the
// same events must come out, each a key the BIOS table takes, a valid
// character or a mouse report of sane values; nothing kept grows past the
// longest sequence.
#include <string>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "host/bios_keys.h"
#include "host/terminal/input_decoder.h"

namespace {

using host::terminal::InputDecoder;
using host::terminal::InputEvent;

bool same(const InputEvent& a, const InputEvent& b) {
    return a.kind == b.kind && a.key == b.key && a.mods == b.mods && a.character == b.character &&
           a.column == b.column && a.row == b.row && a.buttons == b.buttons && a.wheel == b.wheel &&
           a.reply == b.reply && a.sixel == b.sixel && a.ok == b.ok && a.width == b.width && a.height == b.height;
}

void check(const std::vector<InputEvent>& events) {
    for (const InputEvent& e : events) {
        switch (e.kind) {
            case InputEvent::Kind::Key: (void)host::biosKeyCode(e.key, e.mods); break;
            case InputEvent::Kind::Character:
                if (e.character > 0x10FFFF) fuzz::broken("a character beyond Unicode");
                break;
            case InputEvent::Kind::Mouse:
                if (e.column < 0 || e.row < 0) fuzz::broken("a mouse cell before the screen");
                if (e.buttons > 7) fuzz::broken("buttons the PC mouse has no bits for");
                if (e.wheel < -1 || e.wheel > 1) fuzz::broken("more than a wheel step a report");
                break;
            case InputEvent::Kind::Reply: break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    InputDecoder whole;
    std::vector<InputEvent> once;
    whole.feed(input, once);
    whole.expire(once);
    if (whole.pending()) fuzz::broken("something kept after the timeout");
    check(once);

    // The same bytes in pieces, of lengths taken from the bytes themselves.
    InputDecoder pieces;
    std::vector<InputEvent> cut;
    size_t at = 0;
    while (at < input.size()) {
        const size_t length = 1 + uint8_t(input[at]) % 7;
        pieces.feed(std::string_view(input).substr(at, length), cut);
        at += length;
    }
    pieces.expire(cut);
    check(cut);
    // A sequence longer than the decoder keeps is dropped wherever it was
    // cut, so only shorter inputs must agree.
    if (input.size() < InputDecoder::kMaxSequence) {
        if (cut.size() != once.size()) fuzz::broken("cut into pieces, other events came");
        for (size_t i = 0; i < cut.size(); ++i)
            if (!same(cut[i], once[i])) fuzz::broken("cut into pieces, an event differs");
    }
    return 0;
}
