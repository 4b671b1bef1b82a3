// What the dialog and control tests share: typing text through the BIOS
// keyboard, Alt+letter, the gray dialog's colours, and a dialog placed at
// a known spot of the screen.
#pragma once
#include <cctype>
#include <initializer_list>
#include <iterator>
#include <cstring>
#include <string>

#include "tests/framework/fixture.h"

namespace tvtest {

// The BIOS key word (scan code << 8 | character) of a typed character.
inline ushort charKey(char c) {
    static const char row1[] = "qwertyuiop", row2[] = "asdfghjkl", row3[] = "zxcvbnm";
    const char lower = char(std::tolower(static_cast<unsigned char>(c)));
    int scan = 0;
    if (const char* p = std::strchr(row1, lower); p != nullptr && lower != 0) scan = 0x10 + int(p - row1);
    else if (const char* q = std::strchr(row2, lower); q != nullptr && lower != 0) scan = 0x1E + int(q - row2);
    else if (const char* r = std::strchr(row3, lower); r != nullptr && lower != 0) scan = 0x2C + int(r - row3);
    else if (c >= '1' && c <= '9') scan = 0x02 + (c - '1');
    else if (c == '0') scan = 0x0B;
    else if (c == ' ') scan = 0x39;
    return ushort(scan << 8 | uchar(c));
}

// The item chain of a cluster, in the order given.
inline TSItem* items(std::initializer_list<const char*> texts) {
    TSItem* head = nullptr;
    for (auto it = std::rbegin(texts); it != std::rend(texts); ++it) head = newSItem(*it, head);
    return head;
}

// Colours of the gray dialog palette in the application's colour palette.
namespace gray {
constexpr uchar frameActive = 0x7F, staticText = 0x70;
constexpr uchar labelNormal = 0x70, labelLight = 0x7F, labelShortcut = 0x7E;
constexpr uchar buttonNormal = 0x20, buttonDefault = 0x2B, buttonSelected = 0x2F,
                buttonDisabled = 0x78, buttonShortcut = 0x2E, buttonShadow = 0x70;
constexpr uchar clusterNormal = 0x30, clusterSelected = 0x3F, clusterShortcut = 0x3E,
                clusterDisabled = 0x38;
constexpr uchar inputNormal = 0x1F, inputSelected = 0x2F, inputArrows = 0x1A;
}  // namespace gray

class ControlsTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        app = &start<TestApp>();
    }

    // Types each character as its key, upper case with Shift held.
    void type(const std::string& s) {
        for (char c : s) key(charKey(c), std::isupper(static_cast<unsigned char>(c)) ? kbLeftShift : 0);
    }
    void alt(char letter) { key(getAltCode(letter), kbAltShift); }
    void shifted(ushort keyCode) { key(keyCode, kbLeftShift); }

    // A gray dialog whose origin is screen cell (dx, dy): its bounds are
    // desktop coordinates, and the desktop starts on row 1.
    TDialog* dialogAt(int x, int y, int w, int h, const char* title = "Test") {
        dx = x;
        dy = y + 1;
        return new TDialog(TRect(x, y, x + w, y + h), title);
    }
    int dx = 0, dy = 0;

    // Screen cells at dialog coordinates (those its subviews are placed in).
    ushort dcell(int x, int y) { return cell(dx + x, dy + y); }
    uchar dch(int x, int y) { return ch(dx + x, dy + y); }
    uchar dattr(int x, int y) { return attr(dx + x, dy + y); }
    std::string dtext(int x, int y, int length) { return text(dx + x, dy + y, length); }
    void dclick(int x, int y) { click(dx + x, dy + y); }
    void dpress(int x, int y) { press(dx + x, dy + y); }
    void drelease(int x, int y) { release(dx + x, dy + y); }
    void dmove(int x, int y, uchar buttons) { mouse(dx + x, dy + y, buttons); }

    TestApp* app = nullptr;
};

}  // namespace tvtest
