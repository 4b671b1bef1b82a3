// Arguments far outside the screen, huge radii and sizes, negative sizes:
// every call stays inside the screen of its mode (and the viewport when
// clipping is on), never faults, and leaves the registers at their defaults.
#include <climits>
#include <cstdint>
#include <functional>
#include <utility>

#include "bgi_fixture.h"

using namespace bgi_test;

namespace {

using ExtremesTest = KernelTest;

// Paired in two nested loops these nine values give 81 argument pairs. -32768 and 32767 are the
// ends of a 16-bit integer and ±40000 lie past them. INT_MIN has no positive counterpart in an
// int, so negating it or subtracting from it overflows.
constexpr int kValues[] = {INT_MIN, -40000, -32768, -1, 0, 7, 32767, 40000, INT_MAX};

// Each call, and the registers checked after it: a routine that left them
// changed could be hidden by the next one setting them again.
void everyPrimitive(int a, int b) {
    // When a equals b the first two vertices and the last coincide, which gives the polygon calls
    // edges of no length.
    const int pts[] = {a, b, b, a, 0, 0, a, a};
    // The lambdas hold a, b and pts by reference, so they may run only while this call is active.
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"line", [&] { line(a, b, b, a); }},
        {"rectangle", [&] { rectangle(a, b, b, a); }},
        {"bar", [&] { bar(a, b, b, a); }},
        {"bar3d", [&] { bar3d(a, b, b, a, a, 1); }},
        {"bar3d depth", [&] { bar3d(10, 10, 20, 20, b, 1); }},
        {"circle", [&] { circle(a, b, a); }},
        {"circle radius", [&] { circle(50, 50, b); }},
        {"arc", [&] { arc(50, 50, a, b, b); }},
        {"ellipse", [&] { ellipse(a, b, a, b, a, b); }},
        {"fillellipse", [&] { fillellipse(50, 50, a, b); }},
        {"pieslice", [&] { pieslice(50, 50, a, b, a); }},
        {"sector", [&] { sector(50, 50, a, b, a, b); }},
        {"putpixel", [&] { putpixel(a, b, 3); }},
        {"getpixel", [&] { getpixel(a, b); }},
        {"lineto", [&] {
             moveto(a, b);
             lineto(b, a);
         }},
        {"linerel", [&] {
             // linerel starts from the position lineto left, not from a fixed point, so its
             // offsets are added to a coordinate that may already be extreme.
             linerel(a, b);
             moverel(a, b);
         }},
        {"fillpoly", [&] { fillpoly(4, pts); }},
        {"drawpoly", [&] { drawpoly(4, pts); }},
        {"outtextxy", [&] { outtextxy(a, b, "Ag"); }},
        {"outtext", [&] { outtext("Ag"); }},
        {"floodfill", [&] { floodfill(a, b, 15); }},
    };
    // A failed ASSERT leaves only this helper; the caller's loops go on with the next pair.
    for (const auto& [name, call] : calls) {
        call();
        ASSERT_TRUE(registersAtDefaults()) << name << "(" << a << ", " << b << ")";
    }
}

// Video memory past the last row of the mode is never written.
bool belowTheScreenUntouched(int rows) {
    // A row is 640 / 8 = 80 bytes in each plane, so with 200 rows the check covers offsets 16000
    // to 65535.
    for (int p = 0; p < 4; ++p)
        for (uint32_t offset = static_cast<uint32_t>(rows) * 80; offset < 0x10000; ++offset)
            if (machine::vgaPlane(p)[offset] != 0) return false;
    return true;
}

TEST_F(ExtremesTest, EveryPrimitiveStaysOnTheScreenAndInTheViewport) {
    for (int mode : {VGALO, VGAMED, VGAHI}) {
        SCOPED_TRACE(mode);
        start(machine::Adapter::VGA, VGA, mode);
        const int rows = getmaxy() + 1;
        for (int font : {DEFAULT_FONT, GOTHIC_FONT}) {
            settextstyle(font, HORIZ_DIR, font == DEFAULT_FONT ? 10 : 6);
            // The unclipped pass of the previous font has drawn over the screen, so it must be
            // wiped before the area outside the viewport can be expected to be 0.
            cleardevice();
            setviewport(100, 50, 300, 150, 1);
            for (int a : kValues)
                for (int b : kValues) everyPrimitive(a, b);
            for (int y = 0; y < rows; ++y)
                for (int x = 0; x < 640; ++x)
                    if (x < 100 || x > 300 || y < 50 || y > 150) { ASSERT_EQ(colourAt(x, y), 0) << x << "," << y; }
            // The clipped result has to be checked before this point, since from here on drawing
            // outside the old viewport is allowed.
            setviewport(0, 0, getmaxx(), getmaxy(), 0);
            for (int a : kValues)
                for (int b : kValues) everyPrimitive(a, b);
            EXPECT_TRUE(belowTheScreenUntouched(rows));
            EXPECT_TRUE(registersAtDefaults());
        }
    }
}

TEST_F(ExtremesTest, HugeUserCharSizesAreSafe) {
    struct Case {
        int multx, divx, multy, divy;
    } cases[] = {{INT_MAX, 1, INT_MAX, 1}, {30000, 1, 30000, 1}, {1, INT_MAX, 1, INT_MAX}, {INT_MAX, 3, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.multx) + "/" + std::to_string(c.divx));
        for (int direction : {HORIZ_DIR, VERT_DIR}) {
            settextstyle(GOTHIC_FONT, direction, USER_CHAR_SIZE);
            // The user size applies to stroked fonts, so the sizes below mean something only if
            // this font was really selected.
            ASSERT_EQ(graphresult(), grOk);
            setusercharsize(c.multx, c.divx, c.multy, c.divy);
            // A width or height that overflowed while being scaled could show up here as a
            // negative number.
            const int w = textwidth("AB"), h = textheight("AB");
            EXPECT_GE(w, 0);
            EXPECT_GE(h, 0);
            for (int horiz : {LEFT_TEXT, CENTER_TEXT, RIGHT_TEXT})
                for (int vert : {BOTTOM_TEXT, CENTER_TEXT, TOP_TEXT}) {
                    // Centred and right-justified text starts at the given point less some or all
                    // of its width, so a huge width also pushes the start far off the screen.
                    settextjustify(horiz, vert);
                    outtextxy(320, 240, "AB");
                    moveto(32000, 0);
                    outtext("AB");
                }
        }
    }
    EXPECT_TRUE(registersAtDefaults());
}

}  // namespace
