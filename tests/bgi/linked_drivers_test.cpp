// The drivers a program links in: each symbol's number, and initgraph
// after it as for that adapter on this machine.
#include <gtest/gtest.h>

#include "tests/bgi/bgi_fixture.h"

using namespace bgi_test;

namespace {

// Registers driver symbols through the near and the far call and checks the number that comes
// back, then checks that initgraph still decides by the machine's adapter, whichever driver was
// registered before it. Both tests run a table of cases in a loop. The second closes graphics and
// resets the machine for each row, so that no row builds on the one before.
class LinkedDrivers : public KernelTest {};

TEST_F(LinkedDrivers, EachSymbolGivesItsDriversNumber) {
    struct Case {
        void (*driver)(void);
        const int* far;
        int number;
    };
    const Case cases[] = {
        {EGAVGA_driver, EGAVGA_driver_far, EGA},    {CGA_driver, CGA_driver_far, CGA},
        {Herc_driver, Herc_driver_far, HERCMONO},   {ATT_driver, ATT_driver_far, ATT400},
        {PC3270_driver, PC3270_driver_far, PC3270}, {IBM8514_driver, IBM8514_driver_far, IBM8514},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(registerbgidriver(c.driver), c.number);
        EXPECT_EQ(registerfarbgidriver(c.far), c.number);
        EXPECT_EQ(graphresult(), grOk);
    }
    // Anything else is no driver.
    const int notADriver[4] = {};
    // An all-zero block holds nothing that marks a driver, so it has to be refused by its content,
    // unlike the null pointer below.
    EXPECT_EQ(registerfarbgidriver(notADriver), grInvalidDriver);
    EXPECT_EQ(graphresult(), grInvalidDriver);
    EXPECT_EQ(registerbgidriver(nullptr), grInvalidDriver);
    EXPECT_EQ(installuserdriver("EGAVGA", nullptr), grInvalidDriver);
}

TEST_F(LinkedDrivers, InitgraphAfterwardsIsAsForThatAdapter) {
    struct Case {
        machine::Adapter adapter;
        void (*driver)(void);
        int graphdriver;
        int graphmode;
        int result;
    };
    const Case cases[] = {
        {machine::Adapter::VGA, EGAVGA_driver, DETECT, 0, grOk},
        {machine::Adapter::VGA, EGAVGA_driver, VGA, VGAHI, grOk},
        {machine::Adapter::EGA, EGAVGA_driver, EGA, EGAHI, grOk},
        {machine::Adapter::EGA, EGAVGA_driver, VGA, VGAHI, grNotDetected},
        {machine::Adapter::VGA, Herc_driver, HERCMONO, 0, grNotDetected},
        {machine::Adapter::VGA, IBM8514_driver, IBM8514, 0, grNotDetected},
        {machine::Adapter::CGA, CGA_driver, CGA, 4, grOk},
    };
    for (const Case& c : cases) {
        closegraph();
        resetMachine(c.adapter);
        ASSERT_GE(registerbgidriver(c.driver), 0);
        // initgraph takes both by pointer and can write the detected driver and mode back, so it
        // gets copies and the row stays intact for the failure message.
        int d = c.graphdriver, m = c.graphmode;
        initgraph(&d, &m, "");
        EXPECT_EQ(graphresult(), c.result) << "driver " << c.graphdriver << " on adapter " << int(c.adapter);
    }
}

}  // namespace
