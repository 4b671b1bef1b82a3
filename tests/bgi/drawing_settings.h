// Random drawing settings for tests that draw the same thing two ways:
// colours, fill style (a user pattern too), line style and thickness,
// write mode.
#pragma once
#include <random>

#include "bgi/graphics.h"

namespace bgi_test {

struct DrawingSettings {
    int colour, background, fillStyle, fillColour, lineStyle, thickness, writeMode;
    unsigned pattern;
    char user[8];

    static DrawingSettings random(std::mt19937& r) {
        auto upTo = [&](int n) { return static_cast<int>(r() % static_cast<unsigned>(n + 1)); };
        DrawingSettings s{};
        s.colour = upTo(15), s.background = upTo(15), s.fillColour = upTo(15);
        s.fillStyle = upTo(USER_FILL);
        s.lineStyle = upTo(USERBIT_LINE);
        s.thickness = r() % 2 ? NORM_WIDTH : THICK_WIDTH;
        s.writeMode = r() % 2 ? XOR_PUT : COPY_PUT;
        s.pattern = static_cast<unsigned>(r() & 0xFFFF);
        for (char& c : s.user) c = static_cast<char>(r());
        return s;
    }
    void apply() const {
        setcolor(colour);
        setbkcolor(background);
        if (fillStyle == USER_FILL) setfillpattern(user, fillColour);
        else setfillstyle(fillStyle, fillColour);
        setlinestyle(lineStyle, pattern, thickness);
        setwritemode(writeMode);
    }
};

}  // namespace bgi_test
