// Running out of memory while painting: no memory for a clip rectangle is
// fatal, no memory for the cell map paints nothing.  The nothrow
// allocation functions are replaced here so that a test can make them fail.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <new>

#include "graph_view_fixture.h"

namespace {
// Two flags because the failures differ: a clip rectangle is allocated as a single object, the
// cell map as an array.
bool failObjects = false;
bool failArrays = false;
}  // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (failObjects) return nullptr;
    try {
        // Goes through the throwing form and turns its exception into null; one escaping this
        // noexcept function would end the program.
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (failArrays) return nullptr;
    try {
        return ::operator new[](size);
    } catch (...) {
        return nullptr;
    }
}

using namespace graphview_test;

namespace {

class MemoryFailureTest : public GraphViewTest {
protected:
    void TearDown() override {
        // Cleared before the base class shuts the application down, so a test that stops early
        // cannot make that fail too.
        failObjects = failArrays = false;
        GraphViewTest::TearDown();
    }
};

TEST_F(MemoryFailureTest, NoMemoryForAClipRectangleEndsTheProgram) {
    RecordingView* view = openGraphWindow(TRect(0, 0, 30, 12), TRect(2, 2, 12, 7));
    const std::string out = ::testing::TempDir() + "graphview_out_of_memory.txt";
    // The block runs in a child process, so the redirected stdout and the raised flag never reach
    // this one. EXPECT_EXIT matches only stderr, hence the file. Code 3 means the redirect failed,
    // 4 that beginPaint returned.
    EXPECT_EXIT(
        {
            if (std::freopen(out.c_str(), "w", stdout) == nullptr) std::_Exit(3);
            failObjects = true;
            view->beginPaint();
            std::_Exit(4);
        },
        ::testing::ExitedWithCode(1), "");
    std::ifstream file(out);
    const std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, "Error allocating memory!!");
}

TEST_F(MemoryFailureTest, NoMemoryForTheCellMapPaintsNothing) {
    RecordingView* view = openGraphWindow(TRect(0, 0, 30, 12), TRect(2, 2, 12, 7));
    const int paints = view->paints;
    THWMouse::hide();
    display_test::paintPattern(480);
    const display_test::Picture before = display_test::snapshot(480);
    THWMouse::show();

    failArrays = true;
    // A refused paint leaves paintBusy at 0, so no endPaint follows.
    EXPECT_EQ(view->beginPaint(), 0);
    EXPECT_EQ(paintBusy, 0);
    view->draw();
    EXPECT_FALSE(view->isWhollyVisible());
    failArrays = false;

    EXPECT_EQ(view->paints, paints);
    THWMouse::hide();
    EXPECT_EQ(display_test::differences(before, display_test::snapshot(480)), "");
    THWMouse::show();
    // With memory back the answer is true, so the false above came from the failed allocation, not
    // from a covering window.
    EXPECT_TRUE(view->isWhollyVisible());
}

}  // namespace
