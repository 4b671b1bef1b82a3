// initgraph, closegraph, detection, errors and the defaults of a fresh
// kernel, on every adapter the machine can be.
#include <cstring>

#include "bgi_fixture.h"
#include "machine/bios.h"
#include "machine/registers.h"

using namespace bgi_test;

namespace {

// The byte at 0040:0049 is where the PC BIOS keeps the number of the current video mode. Reading
// it there checks the mode the machine is really in, independently of what getgraphmode reports.
int biosMode() { return machine::peekb(0x40, 0x49); }

void setBiosMode(int mode) {
    // Zeroing the registers also sets AH to 0, which selects the set-video-mode function of
    // interrupt 10h. Only AL then has to be filled in.
    machine::REGS r{};
    r.h.al = static_cast<uint8_t>(mode);
    machine::int86(0x10, &r, &r);
}

class GraphSystemTest : public KernelTest {
protected:
    // This override does not call the base class's SetUp, so tests here begin with graphics
    // closed. A test that needs a particular adapter picks it itself, through resetMachine or
    // start.
    void SetUp() override { closegraph(); }
};

// Detection is checked by two routes that must agree: detectgraph, which only reports, and
// initgraph with DETECT, which also opens the mode. The CGA row still expects grOk and a 640 by
// 200 screen of two colours, while the BIOS mode stays 3.
TEST_F(GraphSystemTest, DetectTakesTheAdaptersHighestModeAndReportsIt) {
    struct Case {
        machine::Adapter adapter;
        int driver, mode, maxY, maxColour, biosMode;
        const char* name;
    } cases[] = {
        {machine::Adapter::VGA, VGA, VGAHI, 479, 15, 0x12, "EGAVGA"},
        {machine::Adapter::EGA, EGA, EGAHI, 349, 15, 0x10, "EGAVGA"},
        {machine::Adapter::CGA, CGA, CGAHI, 199, 1, 0x03, "CGA"},  // no CGA graphics on this machine
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::to_string(c.driver));
        resetMachine(c.adapter);
        // -99 is no driver or mode in the table, so an output that detectgraph fails to write
        // shows up as a mismatch.
        int d = -99, m = -99;
        detectgraph(&d, &m);
        EXPECT_EQ(d, c.driver);
        EXPECT_EQ(m, c.mode);

        // With DETECT both variables are outputs. On the VGA row the mode goes in as 0 and must
        // come back as VGAHI.
        int driver = DETECT, mode = 0;
        initgraph(&driver, &mode, "");
        EXPECT_EQ(graphresult(), grOk);
        EXPECT_EQ(driver, c.driver);
        EXPECT_EQ(mode, c.mode);
        EXPECT_EQ(getgraphmode(), c.mode);
        EXPECT_EQ(getmaxx(), 639);
        EXPECT_EQ(getmaxy(), c.maxY);
        EXPECT_EQ(getmaxcolor(), c.maxColour);
        EXPECT_STREQ(getdrivername(), c.name);
        EXPECT_EQ(biosMode(), c.biosMode);
        closegraph();
    }
}

TEST_F(GraphSystemTest, MonochromeAdapterIsNotDetected) {
    resetMachine(machine::Adapter::Mono);
    int d = 0, m = 0;
    // When nothing is detected, the driver variable receives the error code itself.
    detectgraph(&d, &m);
    EXPECT_EQ(d, grNotDetected);
    // Reading the result also clears it, so the later check after initgraph can only pass if
    // initgraph reports the error anew.
    EXPECT_EQ(graphresult(), grNotDetected);

    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    EXPECT_EQ(driver, grNotDetected);
    EXPECT_EQ(graphresult(), grNotDetected);
    EXPECT_EQ(biosMode(), 7) << "a failed initgraph leaves the screen alone";
}

// The rows separate three kinds of refusal. A known driver the adapter cannot run gives
// grNotDetected, a mode outside the driver's range gives grInvalidMode, and a number that is no
// driver gives grInvalidDeviceNum. The EGA driver is accepted on a VGA but not the reverse, and
// VGAHI fails with the EGA driver because that has only modes 0 and 1.
TEST_F(GraphSystemTest, RequestedDriverAndModeMustSuitTheAdapter) {
    struct Case {
        machine::Adapter adapter;
        int driver, mode, result, biosMode;
    } cases[] = {
        {machine::Adapter::VGA, VGA, VGALO, grOk, 0x0E},
        {machine::Adapter::VGA, VGA, VGAMED, grOk, 0x10},
        {machine::Adapter::VGA, VGA, VGAHI, grOk, 0x12},
        {machine::Adapter::VGA, EGA, EGALO, grOk, 0x0E},
        {machine::Adapter::VGA, EGA, EGAHI, grOk, 0x10},
        {machine::Adapter::EGA, EGA, EGALO, grOk, 0x0E},
        {machine::Adapter::EGA, VGA, VGAHI, grNotDetected, 3},
        {machine::Adapter::VGA, CGA, CGAHI, grNotDetected, 3},
        {machine::Adapter::VGA, HERCMONO, 0, grNotDetected, 3},
        {machine::Adapter::VGA, VGA, 3, grInvalidMode, 3},
        {machine::Adapter::VGA, EGA, VGAHI, grInvalidMode, 3},
        {machine::Adapter::EGA, EGA, -1, grInvalidMode, 3},
        {machine::Adapter::VGA, 11, 0, grInvalidDeviceNum, 3},
        {machine::Adapter::VGA, -5, 0, grInvalidDeviceNum, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("driver " + std::to_string(c.driver) + " mode " + std::to_string(c.mode));
        resetMachine(c.adapter);
        int driver = c.driver, mode = c.mode;
        initgraph(&driver, &mode, "");
        EXPECT_EQ(graphresult(), c.result);
        // On success the driver variable keeps the requested number; on failure it is overwritten
        // with the same code that graphresult gives.
        EXPECT_EQ(driver, c.result == grOk ? c.driver : c.result);
        // The refused rows all expect 3, the text mode in place before the call, so a refusal must
        // come before any mode switch.
        EXPECT_EQ(biosMode(), c.biosMode);
        closegraph();
    }
}

TEST_F(GraphSystemTest, ClosegraphRestoresTheModeFoundAtInitgraph) {
    resetMachine(machine::Adapter::VGA);
    // Mode 2 differs from the 3 that other tests find after a reset, so a closegraph that simply
    // set mode 3 would fail here.
    setBiosMode(2);
    int driver = VGA, mode = VGAMED;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(biosMode(), 0x10);
    // A second initgraph keeps the mode the first one found.
    driver = VGA, mode = VGAHI;
    // There is no closegraph between the two calls. If this one saved the current mode again,
    // closing would go back to 0x10 instead of 2.
    initgraph(&driver, &mode, "");
    ASSERT_EQ(biosMode(), 0x12);
    closegraph();
    EXPECT_EQ(biosMode(), 2);
    closegraph();  // a second close does nothing
    EXPECT_EQ(biosMode(), 2);
}

TEST_F(GraphSystemTest, GraphresultIsResetWhenRead) {
    resetMachine(machine::Adapter::VGA);
    int driver = VGA, mode = 7;
    initgraph(&driver, &mode, "");
    // The first read returns the code and puts grOk back, so a caller that needs the error twice
    // has to keep its own copy.
    EXPECT_EQ(graphresult(), grInvalidMode);
    EXPECT_EQ(graphresult(), grOk);
}

TEST_F(GraphSystemTest, DrawingBeforeInitgraphIsRefusedAndTouchesNothing) {
    resetMachine(machine::Adapter::VGA);
    // The screen is put into 640 by 480 graphics through the BIOS, behind the library's back, so
    // that a stray write would appear as a pixel.
    setBiosMode(0x12);
    line(0, 0, 100, 100);
    EXPECT_EQ(graphresult(), grNoInitGraph);
    bar(0, 0, 100, 100);
    outtextxy(10, 10, "x");
    // The read after line cleared the error, so this one must have been set again by bar or
    // outtextxy.
    EXPECT_EQ(graphresult(), grNoInitGraph);
    // All 307200 pixels must still have colour 0.
    EXPECT_TRUE(pixelsOf(0).size() == 640u * 480u);
}

TEST_F(GraphSystemTest, ErrorTexts) {
    const std::pair<int, const char*> texts[] = {
        {grOk, "No error"},
        {grNoInitGraph, "(BGI) graphics not installed (use initgraph)"},
        {grNotDetected, "Graphics hardware not detected"},
        {grFileNotFound, "Device driver file not found"},
        {grInvalidDriver, "Invalid device driver file"},
        {grNoLoadMem, "Not enough memory to load driver"},
        {grNoScanMem, "Out of memory in scan fill"},
        {grNoFloodMem, "Out of memory in flood fill"},
        {grFontNotFound, "Font file not found"},
        {grNoFontMem, "Not enough memory to load font"},
        {grInvalidMode, "Invalid graphics mode for selected driver"},
        {grError, "Graphics error"},
        {grIOerror, "Graphics I/O error"},
        {grInvalidFont, "Invalid font file"},
        {grInvalidFontNum, "Invalid font number"},
        {grInvalidDeviceNum, "Invalid device number"},
        {grInvalidVersion, "Invalid version number"},
    };
    for (auto [code, text] : texts) EXPECT_STREQ(grapherrormsg(code), text) << code;
    // A code with no text of its own falls back to the general one with the number added.
    EXPECT_STREQ(grapherrormsg(-16), "Graphics error (-16)");
}

TEST_F(GraphSystemTest, DefaultsAfterInitgraphAndGraphdefaults) {
    start(machine::Adapter::VGA, DETECT, 0);
    // The same checks run twice, once on a fresh screen and once after graphdefaults, so both must
    // lead to one set of defaults.
    auto expectDefaults = [] {
        viewporttype vp{};
        getviewsettings(&vp);
        EXPECT_EQ(vp.left, 0);
        EXPECT_EQ(vp.top, 0);
        EXPECT_EQ(vp.right, 639);
        EXPECT_EQ(vp.bottom, 479);
        EXPECT_EQ(vp.clip, 1);
        EXPECT_EQ(getx(), 0);
        EXPECT_EQ(gety(), 0);
        EXPECT_EQ(getcolor(), 15);
        EXPECT_EQ(getbkcolor(), 0);
        linesettingstype ls{};
        getlinesettings(&ls);
        EXPECT_EQ(ls.linestyle, SOLID_LINE);
        EXPECT_EQ(ls.upattern, 0xFFFFu);
        EXPECT_EQ(ls.thickness, NORM_WIDTH);
        fillsettingstype fs{};
        getfillsettings(&fs);
        EXPECT_EQ(fs.pattern, SOLID_FILL);
        EXPECT_EQ(fs.color, 15);
        textsettingstype ts{};
        gettextsettings(&ts);
        EXPECT_EQ(ts.font, DEFAULT_FONT);
        EXPECT_EQ(ts.direction, HORIZ_DIR);
        EXPECT_EQ(ts.charsize, 1);
        EXPECT_EQ(ts.horiz, LEFT_TEXT);
        EXPECT_EQ(ts.vert, TOP_TEXT);
    };
    expectDefaults();

    setviewport(10, 10, 100, 100, 0);
    // The move has to follow setviewport, which puts the position back at the corner and would
    // hide whether graphdefaults resets it.
    moveto(5, 5);
    setcolor(3);
    setbkcolor(2);
    setlinestyle(DASHED_LINE, 0, THICK_WIDTH);
    setfillstyle(HATCH_FILL, 4);
    settextstyle(DEFAULT_FONT, VERT_DIR, 3);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    graphdefaults();
    expectDefaults();
}

TEST_F(GraphSystemTest, AspectRatioOfEachMode) {
    // The pair gives a pixel's width against its height. Equal numbers mean square pixels, and
    // 4500 to 10000 means a pixel less than half as wide as it is tall.
    const std::pair<int, int> modes[] = {{VGAHI, 10000}, {VGAMED, 7750}, {VGALO, 4500}};
    for (auto [mode, xasp] : modes) {
        start(machine::Adapter::VGA, VGA, mode);
        int x = 0, y = 0;
        getaspectratio(&x, &y);
        EXPECT_EQ(x, xasp) << mode;
        EXPECT_EQ(y, 10000) << mode;
    }
    setaspectratio(3, 4);
    int x = 0, y = 0;
    getaspectratio(&x, &y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
    // Zero is refused, while the pair 3 and 4 above was stored just as given.
    setaspectratio(0, 4);
    EXPECT_EQ(graphresult(), grError);
}

// Reading graphresult after each bad call clears the error, so every check stands for the call
// just before it.
TEST_F(GraphSystemTest, InvalidSettingsAreRefusedAndKept) {
    start(machine::Adapter::VGA, VGA, VGAHI);
    setviewport(10, 10, 20, 20, 1);
    setviewport(30, 10, 20, 20, 1);
    EXPECT_EQ(graphresult(), grError);
    // 640 is one past the last column, 639, so even a viewport that is one pixel too wide is
    // refused rather than trimmed.
    setviewport(0, 0, 640, 479, 1);
    EXPECT_EQ(graphresult(), grError);
    viewporttype vp{};
    // Both refused calls must leave the first viewport, 10 to 20, in force.
    getviewsettings(&vp);
    EXPECT_EQ(vp.left, 10);
    EXPECT_EQ(vp.right, 20);

    setlinestyle(5, 0, 1);
    EXPECT_EQ(graphresult(), grError);
    // Only widths 1 and 3 exist, so 2 is refused even though it lies between them.
    setlinestyle(SOLID_LINE, 0, 2);
    EXPECT_EQ(graphresult(), grError);
    // USER_FILL needs a pattern, which setfillstyle has no argument for; setfillpattern is the
    // call that selects it.
    setfillstyle(USER_FILL, 3);
    EXPECT_EQ(graphresult(), grError);
    fillsettingstype fs{};
    getfillsettings(&fs);
    EXPECT_EQ(fs.pattern, SOLID_FILL);
    settextjustify(3, 0);
    EXPECT_EQ(graphresult(), grError);
    // A bad font number has its own error code, unlike the other settings here, which give
    // grError.
    settextstyle(11, HORIZ_DIR, 1);
    EXPECT_EQ(graphresult(), grInvalidFontNum);
}

}  // namespace
