// The .CHR reader, then drawing with the font it gives: outtextxy,
// textwidth and textheight in several sizes, both directions and every
// justification, near the middle and across the edges of the screen.
// Every drawing call must leave the VGA registers at their defaults.
#include <string>

#include "bgi/graphics.h"
#include "bgi/kernel_state.h"
#include "bgi/stroked_font.h"
#include "fuzz/fuzz_target.h"
#include "machine/machine.h"
#include "machine/vga.h"

namespace {

bool start() {
    std::string error;
    if (!machine::reset(machine::Settings{}, &error)) fuzz::broken(error.c_str());
    int driver = VGA, mode = VGAHI;
    initgraph(&driver, &mode, "");
    if (graphresult() != grOk) fuzz::broken("initgraph");
    return true;
}

void checkRegisters() {
    const uint8_t expected[9] = {0, 0, 0, 0, 0, 0, machine::graphicsControllerRegister(6), 0x0F, 0xFF};
    for (int i = 0; i < 9; ++i)
        if (machine::graphicsControllerRegister(i) != expected[i]) fuzz::broken("graphics controller not at defaults");
    if (machine::sequencerRegister(2) != 0x0F) fuzz::broken("map mask not at defaults");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = start();
    (void)started;
    std::unique_ptr<bgi::StrokedFont> font = bgi::parseStrokedFont(data, size);
    if (!font) return 0;

    // Some of the font's own characters, and a few it may not have.
    std::string text;
    for (int c = font->firstChar; c < font->firstChar + static_cast<int>(font->glyphs.size()) && text.size() < 12; ++c)
        if (c != 0) text += static_cast<char>(c);
    text += "Ag\x01\xFF";

    graphdefaults();
    cleardevice();
    bgi::kernel().fonts[GOTHIC_FONT] = std::move(font);
    const int sizes[] = {1, 4, 10, USER_CHAR_SIZE};
    const int points[][2] = {{320, 240}, {2, 3}, {637, 476}, {-30, 500}};
    for (int size : sizes) {
        for (int direction : {HORIZ_DIR, VERT_DIR}) {
            settextstyle(GOTHIC_FONT, direction, size);
            if (size == USER_CHAR_SIZE) setusercharsize(7, 2, 1, 3);
            if (graphresult() != grOk) fuzz::broken("settextstyle on a parsed font");
            for (int horiz = LEFT_TEXT; horiz <= RIGHT_TEXT; ++horiz) {
                for (int vert = BOTTOM_TEXT; vert <= TOP_TEXT; ++vert) {
                    settextjustify(horiz, vert);
                    // Advances are unsigned; the height follows the font's
                    // own capital top and descender, whatever their order.
                    if (textwidth(text.c_str()) < 0) fuzz::broken("negative text width");
                    textheight(text.c_str());
                    const auto& p = points[(horiz * 3 + vert + size) % 4];
                    outtextxy(p[0], p[1], text.c_str());
                    checkRegisters();
                }
            }
        }
    }
    // Inside a small viewport, clipped, with outtext moving the position.
    setviewport(100, 100, 140, 120, 1);
    settextstyle(GOTHIC_FONT, HORIZ_DIR, 2);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    moveto(-5, 5);
    outtext(text.c_str());
    outtext(text.c_str());
    checkRegisters();
    setviewport(0, 0, 639, 479, 1);
    return 0;
}
