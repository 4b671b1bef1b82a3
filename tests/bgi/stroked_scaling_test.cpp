// Stroked text against its strokes placed one by one: every point at
// floor((2u x mult + div) / 2div) of its font units u along the text (the
// running sum of advances plus its own x) and across it, each stroke drawn
// as a solid line.  Sizes 1..10 and odd user factors, both directions.
#include <cstdint>
#include <string>

#include "bgi/int_math.h"
#include "bgi/kernel_state.h"
#include "bgi/stroked_font.h"
#include "bgi_fixture.h"
#include "machine/data_folder.h"

using namespace bgi_test;

namespace {

constexpr int kSizes[11][2] = {{1, 1}, {3, 5}, {2, 3}, {3, 4}, {1, 1}, {4, 3}, {5, 3}, {2, 1}, {5, 2}, {3, 1}, {4, 1}};

int placed(int64_t u, int mult, int div) {
    return bgi::clamp16(bgi::floorDiv(2 * u * mult + div, 2 * int64_t{div}));
}

// What outtextxy(x, y, s) draws with the pen starting at (x, y): LEFT_TEXT
// and BOTTOM_TEXT justification across, RIGHT_TEXT and BOTTOM_TEXT up.
void drawReference(const bgi::StrokedFont& font, int x, int y, const char* s, int mx, int dx, int my, int dy,
                   bool vertical) {
    int64_t advance = 0;
    for (; *s; ++s) {
        const bgi::StrokedGlyph* g = font.glyph(static_cast<unsigned char>(*s));
        if (g == nullptr) continue;
        auto point = [&](int64_t gx, int gy) {
            const int a = placed(advance + gx, mx, dx), b = placed(gy, my, dy);
            return vertical ? std::pair{x - b, y - a} : std::pair{x + a, y - b};
        };
        auto at = point(0, 0);
        for (const bgi::Stroke& st : g->strokes) {
            const auto next = point(st.x, st.y);
            if (st.draw) line(at.first, at.second, next.first, next.second);
            at = next;
        }
        advance += g->width;
    }
}

TEST_F(KernelTest, StrokedTextIsItsStrokesScaledOneByOne) {
    const char* text = "Wavy {gj} 0123 ~%&";
    struct Case {
        int font, size;  // size 0: user factors
        int mx, dx, my, dy;
    };
    std::vector<Case> cases;
    for (int font : {GOTHIC_FONT, TRIPLEX_FONT, SMALL_FONT})
        for (int size = 1; size <= 10; ++size) cases.push_back({font, size, kSizes[size][0], kSizes[size][1],
                                                                kSizes[size][0], kSizes[size][1]});
    cases.push_back({SANS_SERIF_FONT, 0, 7, 3, 5, 11});
    cases.push_back({SCRIPT_FONT, 0, 1, 7, 13, 4});
    cases.push_back({GOTHIC_FONT, 0, 300, 1, 1, 300});  // far past the screen along the text
    for (const Case& c : cases)
        for (bool vertical : {false, true}) {
            SCOPED_TRACE(testing::Message() << "font " << c.font << " size " << c.size << " " << c.mx << "/" << c.dx
                                            << " by " << c.my << "/" << c.dy << (vertical ? " vertical" : ""));
            setcolor(WHITE);
            setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
            settextjustify(vertical ? RIGHT_TEXT : LEFT_TEXT, BOTTOM_TEXT);
            settextstyle(c.font, vertical ? VERT_DIR : HORIZ_DIR, c.size);
            if (c.size == 0) setusercharsize(c.mx, c.dx, c.my, c.dy);
            ASSERT_EQ(graphresult(), grOk);
            const int x = vertical ? 400 : 15, y = vertical ? 470 : 300;
            cleardevice();
            outtextxy(x, y, text);
            const auto drawn = snapshot();
            int error = grOk;
            const std::string file = std::string("GOTHTRIPLITTSANSSCRI").substr(
                static_cast<size_t>(4 * (c.font == GOTHIC_FONT ? 0 : c.font == TRIPLEX_FONT ? 1 : c.font == SMALL_FONT ? 2
                                         : c.font == SANS_SERIF_FONT ? 3 : 4)), 4);
            const auto font = bgi::loadStrokedFont(machine::findDataFile(std::string(LUMORA_DATA_DIR) + "/" + file + ".CHR"),
                                                   &error);
            ASSERT_TRUE(font) << file;
            cleardevice();
            drawReference(*font, x, y, text, c.mx, c.dx, c.my, c.dy, vertical);
            EXPECT_TRUE(snapshot() == drawn);
        }
}

}  // namespace
