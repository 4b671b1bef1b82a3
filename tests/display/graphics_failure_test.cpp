// Entering graphics mode on hardware that cannot do it: the reason in a
// message box, and the program left running in text mode.
#include <string>

#include "bgi/graphics.h"
#include "display/graphics_state.h"
#include "machine/bios.h"
#include "tests/framework/fixture.h"

namespace {

class GraphicsFailureTest : public tvtest::AppTest {
protected:
    machine::Settings settings() const override {
        machine::Settings s;
        s.adapter = adapter;
        return s;
    }
    // The box's text, read while it is up; then Esc closes it.
    void expectBoxSaying(const std::string& message) {
        then([this, message] {
            std::string screen;
            for (int row = 0; row < 25; ++row) screen += line(row) + "\n";
            EXPECT_NE(screen.find(message), std::string::npos) << screen;
            EXPECT_NE(screen.find("Error"), std::string::npos) << screen;
            boxSeen = true;
        });
        key(kbEsc);
    }

    machine::Adapter adapter = machine::Adapter::VGA;
    bool boxSeen = false;
};

class CgaAdapterTest : public GraphicsFailureTest {
protected:
    CgaAdapterTest() { adapter = machine::Adapter::CGA; }
};

TEST_F(CgaAdapterTest, NotVgaStandardModeThenTextMode) {
    expectBoxSaying("Not VGA standard mode");
    EXPECT_EQ(enterGraphics(DETECT, 0), graphicsFailed);
    EXPECT_TRUE(boxSeen);
    EXPECT_EQ(machine::peekb(0x40, 0x49), 3);
    EXPECT_EQ(graphicsMode, 0);
    EXPECT_EQ(graphicsOutput, 0);
    EXPECT_EQ(shadowCells, nullptr);
    EXPECT_EQ(TScreen::screenHeight, 25);
}

class EgaAdapterTest : public GraphicsFailureTest {
protected:
    EgaAdapterTest() { adapter = machine::Adapter::EGA; }
};

TEST_F(EgaAdapterTest, KernelErrorShowsTheKernelsMessage) {
    const std::string message = grapherrormsg(grNotDetected);
    expectBoxSaying(message);
    EXPECT_EQ(enterGraphics(VGA, VGAHI), graphicsFailed);  // no VGA modes on an EGA
    EXPECT_TRUE(boxSeen);
    EXPECT_EQ(machine::peekb(0x40, 0x49), 3) << "screen mode untouched";
    EXPECT_EQ(graphicsMode, 0);
}

}  // namespace
