// A command's output through the terminal screen of the DOS shell, at every
// text size a program can leave it in: 40 and 80 columns, 25, 28, 43 and 50
// rows, the monochrome card.  The first byte chooses the size and where
// the stream is cut into pieces (so sequences are split across reads); keys and
// the terminal's answers are taken in between.  The BIOS cursor must stay on
// the screen and the answers must stay in proportion to what was asked; the
// screen, cursor and answers must be those of every line interpreted.
#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "machine/bios.h"
#include "machine/machine.h"
#include "machine/registers.h"
#include "machine/terminal_screen.h"
#include "machine/vga.h"

namespace {

struct Size {
    machine::Adapter adapter;
    uint8_t mode;
    uint8_t font;  // int 10h 11h AL: 0 none, 11h 14-line, 12h 8-line
};

constexpr Size kSizes[] = {
    {machine::Adapter::VGA, 0x01, 0},    {machine::Adapter::VGA, 0x03, 0},    {machine::Adapter::VGA, 0x03, 0x11},
    {machine::Adapter::VGA, 0x03, 0x12}, {machine::Adapter::EGA, 0x03, 0x12}, {machine::Adapter::Mono, 0x07, 0},
};

void enter(const Size& size) {
    machine::Settings settings;
    settings.adapter = size.adapter;
    std::string error;
    if (!machine::reset(settings, &error)) fuzz::broken(error.c_str());
    machine::REGS r{};
    r.x.ax = size.mode;
    machine::int86(0x10, &r, &r);
    if (size.font) {
        r.x.ax = uint16_t(0x1100 | size.font);
        r.h.bl = 0;
        machine::int86(0x10, &r, &r);
    }
}

// What the stream leaves: the text cells, the BIOS cursor, the answers.
struct Outcome {
    std::vector<uint16_t> cells;
    uint16_t cursor = 0;
    std::string answers;
    bool operator==(const Outcome&) const = default;
};

Outcome run(std::string_view stream, size_t piece, bool everyLine) {
    machine::TerminalScreen screen;
    if (screen.columns() <= 0 || screen.rows() <= 0) fuzz::broken("no screen");
    if (everyLine) screen.passEveryLine();
    screen.adoptScreen();
    Outcome outcome;
    size_t step = 0;
    for (size_t at = 0; at < stream.size(); at += piece, ++step) {
        const std::string_view part = stream.substr(at, piece);
        screen.feed(part);
        if (step % 3 == 0) screen.key(uint16_t(uint8_t(part[0]) << 8 | uint8_t(part.back())));
        outcome.answers += screen.takeInput();
        machine::REGS r{};
        r.h.ah = 0x03;
        machine::int86(0x10, &r, &r);
        if (r.h.dh >= screen.rows() || r.h.dl >= screen.columns()) fuzz::broken("cursor off the screen");
        outcome.cursor = r.x.dx;
    }
    // Each answer (a report, DECRQSS, a key) is asked for by a few bytes.
    if (outcome.answers.size() > 64 * (stream.size() + 16)) fuzz::broken("answers out of proportion");
    const uint16_t* cells = machine::textMemory();
    outcome.cells.assign(cells, cells + screen.columns() * screen.rows());
    return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const std::string_view stream(reinterpret_cast<const char*>(data) + 1, size - 1);
    // At most 16 pieces: each feed copies the whole screen.
    const size_t piece = std::max<size_t>(1 + (data[0] / 6 * 7 % 61), stream.size() / 16 + 1);
    const Size& s = kSizes[data[0] % std::size(kSizes)];
    enter(s);
    const Outcome jumping = run(stream, piece, false);
    // Lines passed over as scrolled off unseen leave what interpreting
    // every one of them leaves.
    enter(s);
    if (!(run(stream, piece, true) == jumping)) fuzz::broken("the jump over scrolled-off lines changed the screen");
    return 0;
}
