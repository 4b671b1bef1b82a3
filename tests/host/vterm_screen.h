// A terminal emulator (libvterm) reading what Lumora writes to its terminal,
// so tests see the screen a user would: characters, colours, the cursor,
// the modes set (alternate screen, mouse reporting).
#pragma once
#include <cstdint>
#include <string>

struct VTerm;
struct VTermScreen;

namespace host_test {

struct ScreenCell {
    char32_t ch = U' ';
    // -1 default, 0-255 an index, else 0x1000000 | RGB.
    int64_t fg = -1, bg = -1;
    bool blink = false, underline = false;
};

class VtermScreen {
public:
    VtermScreen(int columns, int rows);
    ~VtermScreen();
    VtermScreen(const VtermScreen&) = delete;
    VtermScreen& operator=(const VtermScreen&) = delete;

    void feed(const std::string& bytes);
    // What the terminal answers (to device attribute queries and such).
    std::string takeAnswers();
    void resize(int columns, int rows);

    ScreenCell cell(int column, int row) const;
    // Row `row` as UTF-8, trailing blanks kept, `width` cells from `column`.
    std::string text(int row, int column = 0, int width = -1) const;
    // The whole screen, rows joined by '\n' (for failure messages).
    std::string dump() const;
    bool contains(const std::string& utf8) const;

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int cursorColumn() const;
    int cursorRow() const;

    // The modes as the bytes so far left them.
    bool altScreen = false;
    bool cursorVisible = true;
    int cursorShape = 1;   // VTERM_PROP_CURSORSHAPE_*
    bool cursorBlink = false;
    int mouseMode = 0;     // VTERM_PROP_MOUSE_*

private:
    VTerm* vt_ = nullptr;
    VTermScreen* screen_ = nullptr;
    int columns_, rows_;
};

}  // namespace host_test
