/*
 * Runs a libvterm emulator in memory: feed parses the bytes, and tests then read cells, rows of
 * text and the cursor back. Modes such as the alternate screen come through a callback while bytes
 * are parsed and stay in the public fields, whereas cells and cursor position are asked of
 * libvterm at each call. The size is held both here and in the emulator, and the two must change
 * together because the text loops run by the local copy.
 */
#include "tests/host/vterm_screen.h"

#include <vterm.h>

#include "host/cp437.h"

namespace host_test {
namespace {

// Called by libvterm with the object given at registration. The property decides which member of
// the value union is valid, so each case has to read the right one; returning 1 reports the
// property as handled.
int settermprop(VTermProp prop, VTermValue* value, void* user) {
    auto* s = static_cast<VtermScreen*>(user);
    switch (prop) {
        case VTERM_PROP_ALTSCREEN: s->altScreen = value->boolean; break;
        case VTERM_PROP_CURSORVISIBLE: s->cursorVisible = value->boolean; break;
        case VTERM_PROP_CURSORSHAPE: s->cursorShape = value->number; break;
        case VTERM_PROP_CURSORBLINK: s->cursorBlink = value->boolean; break;
        case VTERM_PROP_MOUSE: s->mouseMode = value->number; break;
        default: break;
    }
    return 1;
}

// Filled by position, so settermprop must stay fourth; libvterm skips the null entries. It keeps a
// pointer to this table, which therefore needs static lifetime.
const VTermScreenCallbacks kCallbacks = {
    nullptr, nullptr, nullptr, settermprop, nullptr, nullptr, nullptr, nullptr,
};

// The default flag is tested first because a default colour also carries an ordinary colour value.
// RGB 0, 170, 0 gives 0x100AA00, with the high bit keeping it apart from an index.
int64_t colour(const VTermColor& c, bool foreground) {
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return -1;
    if (VTERM_COLOR_IS_INDEXED(&c)) return c.indexed.idx;
    return 0x1000000 | int64_t(c.rgb.red) << 16 | int64_t(c.rgb.green) << 8 | c.rgb.blue;
}

}  // namespace

VtermScreen::VtermScreen(int columns, int rows) : columns_(columns), rows_(rows) {
    // libvterm takes rows before columns, the reverse of this class.
    vt_ = vterm_new(rows, columns);
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_enable_altscreen(screen_, 1);
    // Registered before the reset so that the modes the reset sets reach the fields. The emulator
    // keeps this pointer, so the object must stay at its address.
    vterm_screen_set_callbacks(screen_, &kCallbacks, this);
    vterm_screen_reset(screen_, 1);
}

VtermScreen::~VtermScreen() { vterm_free(vt_); }

void VtermScreen::feed(const std::string& bytes) {
    if (!bytes.empty()) vterm_input_write(vt_, bytes.data(), bytes.size());
    vterm_screen_flush_damage(screen_);
}

std::string VtermScreen::takeAnswers() {
    std::string out;
    // Reading empties libvterm's output buffer, so a second call returns only newer answers.
    char chunk[256];
    while (const size_t n = vterm_output_read(vt_, chunk, sizeof chunk)) out.append(chunk, n);
    return out;
}

void VtermScreen::resize(int columns, int rows) {
    columns_ = columns;
    rows_ = rows;
    vterm_set_size(vt_, rows, columns);
}

ScreenCell VtermScreen::cell(int column, int row) const {
    ScreenCell out;
    VTermScreenCell c{};
    // A position libvterm refuses yields the default cell: a blank in default colours.
    if (!vterm_screen_get_cell(screen_, VTermPos{row, column}, &c)) return out;
    // An unwritten cell holds 0 and reads as a space; of a combined character only the first code
    // point is kept.
    out.ch = c.chars[0] ? char32_t(c.chars[0]) : U' ';
    out.fg = colour(c.fg, true);
    out.bg = colour(c.bg, false);
    out.blink = c.attrs.blink;
    out.underline = c.attrs.underline != 0;
    return out;
}

std::string VtermScreen::text(int row, int column, int width) const {
    if (width < 0) width = columns_ - column;
    std::string out;
    for (int x = column; x < column + width && x < columns_; ++x) host::appendUtf8(out, cell(x, row).ch);
    return out;
}

std::string VtermScreen::dump() const {
    std::string out;
    for (int y = 0; y < rows_; ++y) out += text(y) + "\n";
    return out;
}

// Searches row by row, so text that wraps onto the next row is not found.
bool VtermScreen::contains(const std::string& utf8) const {
    for (int y = 0; y < rows_; ++y) {
        if (text(y).find(utf8) != std::string::npos) return true;
    }
    return false;
}

int VtermScreen::cursorColumn() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.col;
}

int VtermScreen::cursorRow() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.row;
}

}  // namespace host_test
