// The child's terminal shown in text memory: libvterm keeps the screen, we
// copy its cells into the PC's character set and attributes.
#include "machine/terminal_screen.h"

#include <vterm.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "machine/bios.h"
#include "machine/detail.h"
#include "machine/speaker.h"
#include "machine/registers.h"
#include "machine/terminal_filter.h"
#include "machine/terminal_keys.h"
#include "machine/utf8.h"
#include "machine/vga.h"
#include "tools/romfont/cp437.h"

namespace machine {
namespace {

// ANSI colour order (black red green yellow blue magenta cyan white) against
// the PC's (black blue green cyan red magenta brown light grey): the same
// permutation maps both ways.
constexpr std::array<uint8_t, 8> kAnsiPc = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr uint16_t kHiddenCursor = 0x2000;  // start line bit 5: no cursor

// Unicode to code page 437, sorted for lookup: the table the ROM fonts are
// made with and the look-alikes a terminal may send for the same glyph.
struct Entry {
    char32_t unicode;
    uint8_t code;
    bool operator<(const Entry& other) const { return unicode < other.unicode; }
};

std::vector<Entry> reverseTable() {
    std::vector<Entry> table;
    for (int code = 1; code < 256; ++code) table.push_back({romfont::kCp437[code], uint8_t(code)});
    for (const romfont::LookAlike& l : romfont::kLookAlikes)
        if (l.unicode != U' ') table.push_back({l.unicode, l.code});
    std::stable_sort(table.begin(), table.end());
    return table;
}

uint8_t pcIndex(int ansi) { return ansi < 8 ? kAnsiPc[ansi] : uint8_t(8 + kAnsiPc[ansi - 8]); }

int sqr(int v) { return v * v; }

}  // namespace

uint8_t cp437Code(char32_t c) {
    if (c >= 0x20 && c < 0x7F) return uint8_t(c);
    static const std::vector<Entry> table = reverseTable();
    const auto it = std::lower_bound(table.begin(), table.end(), Entry{c, 0});
    return it != table.end() && it->unicode == c ? it->code : uint8_t('?');
}

struct TerminalScreen::State final : TerminalFilter::Sink {
    VTerm* vt = nullptr;
    VTermScreen* screen = nullptr;
    int columns = 80, rows = 25;
    bool cursorVisible = true;
    uint16_t cursorShape = 0;  // the shape in force when the terminal started
    TerminalFilter filter{80};
    std::string toChild;  // the terminal's answers, in order with the library's
    bool unshown = true;  // interpreted since text memory was last written

    ~State() {
        if (vt) vterm_free(vt);
    }

    void pass(std::string_view bytes) override { vterm_input_write(vt, bytes.data(), bytes.size()); }
    bool cursorOnLastRow() override {
        VTermPos pos;
        vterm_state_get_cursorpos(vterm_obtain_state(vt), &pos);
        return pos.row == rows - 1;
    }
    void reply(std::string_view bytes) override {
        drainOutput();
        toChild += bytes;
    }
    void drainOutput() {
        char chunk[256];
        while (const size_t n = vterm_output_read(vt, chunk, sizeof chunk)) toChild.append(chunk, n);
    }

    // The PC colour nearest to what the terminal asks for.
    uint8_t pcColour(VTermColor colour, bool foreground) const {
        if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour))
            return foreground ? 7 : 0;
        if (VTERM_COLOR_IS_INDEXED(&colour) && colour.indexed.idx < 16) return pcIndex(colour.indexed.idx);
        vterm_screen_convert_color_to_rgb(screen, &colour);
        int best = 0, bestDistance = 1 << 30;
        for (int i = 0; i < 16; ++i) {
            const uint32_t p = paletteColour(i);
            const int d = sqr(int(p >> 16 & 0xFF) - colour.rgb.red) +
                          sqr(int(p >> 8 & 0xFF) - colour.rgb.green) + sqr(int(p & 0xFF) - colour.rgb.blue);
            if (d < bestDistance) best = i, bestDistance = d;
        }
        return uint8_t(best);
    }

    uint8_t attribute(const VTermScreenCell& cell) const {
        const bool monochrome = detail::videoMode() == 7;
        uint8_t fg = pcColour(cell.fg, true), bg = pcColour(cell.bg, false);
        if (cell.attrs.bold && fg < 8) fg += 8;  // bold shows as bright
        if (monochrome) {
            // Mode 7 knows normal, bright, underlined and reverse only.
            if (cell.attrs.reverse) return 0x70;
            const uint8_t base = cell.attrs.underline ? 0x01 : 0x07;
            return uint8_t(base | (fg >= 8 ? 0x08 : 0));
        }
        if (cell.attrs.reverse) std::swap(fg, bg);
        return uint8_t(bg << 4 | fg);
    }
};

namespace {

int setTermProp(VTermProp prop, VTermValue* value, void* user) {
    auto* state = static_cast<TerminalScreen::State*>(user);
    if (prop == VTERM_PROP_CURSORVISIBLE) state->cursorVisible = value->boolean;
    return 1;
}

// A command's BEL beeps as the console's does.
int ringBell(void*) {
    beep();
    return 1;
}

const VTermScreenCallbacks kCallbacks = {
    nullptr, nullptr, nullptr, setTermProp, ringBell, nullptr, nullptr, nullptr,
};

// SGR parameters for a PC attribute, the inverse of State::attribute.
std::string sgr(uint8_t attribute) {
    const int fg = attribute & 0x0F, bg = attribute >> 4;
    return "\x1b[0;" + std::to_string(fg < 8 ? 30 + kAnsiPc[fg] : 90 + kAnsiPc[fg - 8]) + ";" +
           std::to_string(bg < 8 ? 40 + kAnsiPc[bg] : 100 + kAnsiPc[bg - 8]) + "m";
}

uint16_t biosCursor() {  // DH row, DL column
    REGS r{};
    r.h.ah = 0x03;
    int86(0x10, &r, &r);
    return r.x.dx;
}

}  // namespace

TerminalScreen::TerminalScreen() : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.columns = detail::textColumns();
    s.rows = detail::textRows();
    s.filter = TerminalFilter(s.columns, s.rows);
    s.cursorShape = peek(0x40, 0x60);
    s.vt = vterm_new(s.rows, s.columns);
    vterm_set_utf8(s.vt, 1);
    s.screen = vterm_obtain_screen(s.vt);
    vterm_screen_enable_altscreen(s.screen, 1);
    vterm_screen_set_callbacks(s.screen, &kCallbacks, &s);
    vterm_screen_reset(s.screen, 1);
}

TerminalScreen::~TerminalScreen() {
    // The program finds the cursor as it left it.
    if (!state_->cursorVisible) {
        REGS r{};
        r.h.ah = 0x01;
        r.x.cx = state_->cursorShape;
        int86(0x10, &r, &r);
    }
}

int TerminalScreen::columns() const { return state_->columns; }
int TerminalScreen::rows() const { return state_->rows; }

void TerminalScreen::adoptScreen() {
    const uint16_t* cells = textMemory();
    std::string bytes;
    for (int row = 0; row < rows(); ++row) {
        bytes += "\x1b[" + std::to_string(row + 1) + ";1H";
        int attribute = -1;
        for (int column = 0; column < columns(); ++column) {
            const uint16_t cell = cells[row * columns() + column];
            if ((cell >> 8) != attribute) {
                attribute = cell >> 8;
                bytes += sgr(uint8_t(attribute));
            }
            const uint8_t code = cell & 0xFF;
            appendUtf8(bytes, code == 0 ? U' ' : romfont::kCp437[code]);
        }
    }
    const uint16_t cursor = biosCursor();
    bytes += "\x1b[0m\x1b[" + std::to_string((cursor >> 8) + 1) + ";" + std::to_string((cursor & 0xFF) + 1) + "H";
    feed(bytes);
}

void TerminalScreen::feed(std::string_view bytes) {
    interpret(bytes);
    show();
}

void TerminalScreen::interpret(std::string_view bytes) {
    if (bytes.empty()) return;
    // Through the filter: the library is not safe on every stream.
    state_->filter.feed(bytes, *state_);
    state_->unshown = true;
}

void TerminalScreen::passEveryLine() { state_->filter = TerminalFilter(state_->columns); }

void TerminalScreen::key(uint16_t biosKey) { sendBiosKey(state_->vt, biosKey); }

std::string TerminalScreen::takeInput() {
    state_->drainOutput();
    return std::exchange(state_->toChild, std::string());
}

bool TerminalScreen::show() {
    State& s = *state_;
    if (!s.unshown) return false;
    s.unshown = false;
    uint16_t* cells = textMemory();
    bool changed = false;
    VTermScreenCell cell;
    for (int row = 0; row < s.rows; ++row) {
        for (int column = 0; column < s.columns; ++column) {
            if (!vterm_screen_get_cell(s.screen, VTermPos{row, column}, &cell)) continue;
            // 0: blank; the right half of a wide character holds -1.
            const char32_t c = cell.chars[0];
            const uint8_t code = c == 0 || c == char32_t(-1) ? uint8_t(' ') : cp437Code(c);
            const uint16_t value = uint16_t(s.attribute(cell) << 8 | code);
            uint16_t& target = cells[row * s.columns + column];
            if (target != value) target = value, changed = true;
        }
    }
    if (changed) detail::markFrameChanged();

    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(s.vt), &pos);
    const int row = std::clamp(pos.row, 0, s.rows - 1), column = std::clamp(pos.col, 0, s.columns - 1);
    if (biosCursor() != (row << 8 | column)) {
        REGS r{};
        r.h.ah = 0x02;
        r.h.dh = uint8_t(row);
        r.h.dl = uint8_t(column);
        int86(0x10, &r, &r);
    }
    const uint16_t shape = s.cursorVisible ? s.cursorShape : kHiddenCursor;
    if (peek(0x40, 0x60) != shape) {
        REGS r{};
        r.h.ah = 0x01;
        r.x.cx = shape;
        int86(0x10, &r, &r);
    }
    return true;
}

}  // namespace machine
