// Alone in its executable: what the module's start-up object left behind
// before main, untouched by any other test.
#include "mouse/pointer_shape.h"

#include "tests/mouse/pointer_screen.h"

namespace {

using pointer_test::PointerScreenTest;
using pointer_test::pointerShows;

TEST_F(PointerScreenTest, StartUpMadeTheDefaultArrowCurrentWithItsMasksReady) {
    EXPECT_EQ(currentPointerShape(), shapeTable[0]);
    // The buffer already holds shape 0's masks: a resend is all it takes.
    resendShape();
    EXPECT_TRUE(pointerShows(0));
}

}  // namespace
