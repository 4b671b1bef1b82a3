// The pointer-shape dialog run through its command on the graphics screen:
// a script of steps, one per idle poll of the modal dialog, presses keys,
// moves and clicks the mouse and looks at the dialog.
#include <deque>
#include <functional>

#include "demo/shape_dialog.h"
#include "machine/keyboard.h"
#include "machine/timer.h"
#include "tests/demo/graphic_window_fixture.h"
#include "tests/mouse/pointer_pixels.h"

namespace {

using pointer_test::pointerShows;

constexpr uint16_t kEnter = 0x1C0D;

class ScriptHost : public machine::Host {
public:
    void poll(bool idle) override {
        if (!idle) return;
        if (steps.empty()) {
            // A dialog the script failed to close is closed, not waited on.
            if (++spare == 1000) {
                ADD_FAILURE() << "the script ended with the dialog open";
                machine::pushKey(0x011B);
            }
            return;
        }
        auto step = std::move(steps.front());
        steps.pop_front();
        step();
    }
    void keepAlive() override {}
    bool quitRequested() const override { return false; }

    std::deque<std::function<void()>> steps;
    int spare = 0;
};

TPointerShape table(int index) { return shapeTable[index]; }

class ShapeDialogTest : public demotest::GraphicWindowTest {
protected:
    void SetUp() override {
        GraphicWindowTest::SetUp();
        machine::setHost(&script);
        make();
        ASSERT_EQ(graphicsMode, 1);
    }

    TShapeDialog* dialog() const { return dynamic_cast<TShapeDialog*>(app->deskTop->current); }

    TShapeChoice choice() const {
        TShapeChoice c{};
        dialog()->getData(&c);
        return c;
    }

    // Frame pixel inside the middle of a view of the open dialog.
    TPoint centre(TView* v) const {
        TPoint a = v->makeGlobal(TPoint{0, 0});
        // A button's second row is its shadow.
        const short row = dynamic_cast<TButton*>(v) != nullptr ? 0 : short(v->size.y / 2);
        return TPoint{short((a.x + v->size.x / 2) * charWidth + 3), short((a.y + row) * charHeight + 3)};
    }

    void then(std::function<void()> step) { script.steps.push_back(std::move(step)); }
    void key(uint16_t k) { then([k] { machine::pushKey(k); }); }
    void moveTo(std::function<TPoint()> where, uint8_t buttons = 0) {
        then([where, buttons] {
            const TPoint p = where();
            machine::mouseInput(p.x, p.y, buttons);
        });
    }
    void clickOn(std::function<TView*()> view) {
        moveTo([this, view] { return centre(view()); }, 1);
        moveTo([this, view] { return centre(view()); }, 0);
    }

    // Runs the command; the script must close the dialog.
    void run() {
        script.spare = 0;
        EXPECT_EQ(command(cmCursorShape), evNothing);
        EXPECT_TRUE(script.steps.empty()) << "the dialog closed before the script ended";
        EXPECT_EQ(dynamic_cast<TShapeDialog*>(app->deskTop->current), nullptr);
    }

    ScriptHost script;
};

TEST_F(ShapeDialogTest, OpensWithTheApplicationsShapesMarkedAndTheFocusOnThePointerGroup) {
    struct Case {
        int pointer, move, resize, wait;
        TShapeChoice marked;
    };
    const Case cases[] = {
        {0, 10, 8, 14, {0, 0, 0, 0}},
        {7, 13, 12, 17, {7, 3, 2, 3}},
        {5, 12, 13, 15, {5, 2, 3, 1}},
        // Not among the group's shapes: its first button.
        {9, 8, 10, 15, {0, 0, 0, 1}},
        {0, 8, 10, 3, {0, 0, 0, 0}},
        // Table shape 0 also sits in every unused position, which is not
        // searched: the wait group opens with its first button marked.
        {0, 10, 8, 0, {0, 0, 0, 0}},
        {0, 0, 0, 14, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        TGraphApp::setPointerShape(c.pointer);
        TGraphApp::setMoveShape(c.move);
        TGraphApp::setResizeShape(c.resize);
        TGraphApp::setWaitShape(c.wait);
        then([&] {
            ASSERT_NE(dialog(), nullptr);
            const TShapeChoice m = choice();
            EXPECT_EQ(m.pointer, c.marked.pointer) << c.pointer;
            EXPECT_EQ(m.move, c.marked.move) << c.move;
            EXPECT_EQ(m.resize, c.marked.resize) << c.resize;
            EXPECT_EQ(m.wait, c.marked.wait) << c.wait;
            EXPECT_EQ(dialog()->current, dialog()->pointerButtons);
        });
        key(apptest::kEsc);
        run();
    }
}

TEST_F(ShapeDialogTest, ApplyGivesTheFourSlotsTheMarkedShapesAndShowsTheNormalOne) {
    then([&] {
        TShapeChoice c{6, 3, 1, 2};
        dialog()->setData(&c);
    });
    key(kEnter);
    run();
    EXPECT_EQ(TGraphApp::pointerShape, table(6));
    EXPECT_EQ(TGraphApp::moveShape, table(13));
    EXPECT_EQ(TGraphApp::resizeShape, table(9));
    EXPECT_EQ(TGraphApp::waitShape, table(16));
    EXPECT_TRUE(pointerShows(6));
}

TEST_F(ShapeDialogTest, CancelAndEscLeaveTheSlotsAndPutTheNormalPointerBack) {
    for (bool useButton : {true, false}) {
        TGraphApp::setPointerShape(3);
        then([&] {
            TShapeChoice c{6, 3, 1, 2};
            dialog()->setData(&c);
        });
        // The test area changes the pointer; closing must undo that.
        moveTo([&] { return centre(dialog()->waitTest); });
        then([] { EXPECT_TRUE(pointerShows(16)); });
        if (useButton)
            clickOn([&] { return child<TButton>(dialog(), 1); });  // Cancel
        else
            key(apptest::kEsc);
        run();
        EXPECT_EQ(TGraphApp::pointerShape, table(3));
        EXPECT_EQ(TGraphApp::moveShape, table(10));
        EXPECT_EQ(TGraphApp::resizeShape, table(8));
        EXPECT_EQ(TGraphApp::waitShape, table(14));
        EXPECT_TRUE(pointerShows(3));
    }
}

TEST_F(ShapeDialogTest, TestAreasShowTheirGroupsChoiceAndTheNormalPointerElsewhere) {
    then([&] {
        TShapeChoice c{2, 1, 3, 2};
        dialog()->setData(&c);
    });
    struct Stop {
        TStaticText* TShapeDialog::*area;
        int shows;
    };
    const Stop stops[] = {{&TShapeDialog::pointerTest, 2}, {&TShapeDialog::moveTest, 11},
                          {&TShapeDialog::resizeTest, 13}, {&TShapeDialog::waitTest, 16}};
    for (const Stop& s : stops) {
        moveTo([&, s] { return centre(dialog()->*s.area); });
        then([&, s] {
            EXPECT_TRUE(pointerShows(s.shows));
            EXPECT_EQ(dialog()->shownShape, table(s.shows));
        });
    }
    // Off every test area: the pointer the application had.
    moveTo([] { return TPoint{600, 20}; });
    then([&] {
        EXPECT_TRUE(pointerShows(0));
        EXPECT_EQ(dialog()->shownShape, dialog()->normalShape);
    });
    // Resting on a test area, Enter applies the marks: the normal pointer is
    // the Pointer group's, though the mouse is still where the area was.
    moveTo([&] { return centre(dialog()->waitTest); });
    key(kEnter);
    run();
    EXPECT_EQ(TGraphApp::waitShape, table(16));
    EXPECT_EQ(TGraphApp::pointerShape, table(2));
    EXPECT_TRUE(pointerShows(2));
}

TEST_F(ShapeDialogTest, ClicksInATestAreaStepTheGroupRoundAndChangeThePointerAtOnce) {
    struct Group {
        TStaticText* TShapeDialog::*area;
        uint16_t TShapeChoice::*value;
        const TShapeList* list;
    };
    const Group groups[] = {{&TShapeDialog::pointerTest, &TShapeChoice::pointer, &pointerList},
                            {&TShapeDialog::moveTest, &TShapeChoice::move, &moveList},
                            {&TShapeDialog::resizeTest, &TShapeChoice::resize, &resizeList},
                            {&TShapeDialog::waitTest, &TShapeChoice::wait, &waitList}};
    for (const Group& g : groups) {
        const int count = g.list == &pointerList ? 8 : 4;
        for (int i = 1; i <= count; ++i) {
            clickOn([&, g] { return dialog()->*g.area; });
            then([&, g, i, count] {
                const TShapeChoice c = choice();
                const int v = i % count;
                EXPECT_EQ(c.*g.value, v);
                EXPECT_TRUE(pointerShows(g.list->index[v])) << "click " << i;
                // The other groups kept their marks: "+ 1"/"+ 2" are not shared.
                for (const Group& other : groups)
                    if (other.value != g.value) {
                        EXPECT_EQ(c.*other.value, 0);
                    }
            });
        }
    }
    key(apptest::kEsc);
    run();
}

TEST_F(ShapeDialogTest, HoldingTheButtonStepsTheChoiceOnce) {
    moveTo([&] { return centre(dialog()->moveTest); }, 1);
    // Idle polls with the button still down: the framework's auto-repeat.
    for (int i = 0; i < 40; ++i) then([] { machine::advanceTicks(1); });
    moveTo([&] { return centre(dialog()->moveTest); }, 0);
    then([&] { EXPECT_EQ(choice().move, 1); });
    key(apptest::kEsc);
    run();
}

// A keyboard move of the dialog takes every event until Enter or Esc, mouse
// movements included, so the test areas cannot follow the mouse meanwhile:
// the pointer is the normal one from its start, whatever happens during it,
// and at its end takes the shape for where the mouse then is.
TEST_F(ShapeDialogTest, KeyboardMoveShowsTheNormalPointerUntilItEnds) {
    constexpr uint16_t kCtrlF5 = 0x6200;
    constexpr uint16_t kF5 = 0x3F00;
    moveTo([&] { return centre(dialog()->moveTest); });
    then([] { EXPECT_TRUE(pointerShows(10)); });
    key(kCtrlF5);
    then([&] {
        EXPECT_TRUE(dialog()->state & sfDragging);
        EXPECT_TRUE(pointerShows(0));
    });
    key(kEnter);  // ends the move; the mouse is still over the area
    then([&] {
        EXPECT_FALSE(dialog()->state & sfDragging);
        EXPECT_TRUE(pointerShows(10));
    });
    // Clicks and F5 do not end a keyboard move; the mouse leaves meanwhile.
    key(kCtrlF5);
    moveTo([] { return TPoint{600, 440}; }, 1);
    moveTo([] { return TPoint{600, 440}; }, 0);
    key(kF5);
    then([&] {
        EXPECT_TRUE(dialog()->state & sfDragging);
        EXPECT_TRUE(pointerShows(0));
    });
    key(apptest::kEsc);  // ends the move, not the dialog
    then([&] {
        ASSERT_NE(dialog(), nullptr);
        EXPECT_FALSE(dialog()->state & sfDragging);
        EXPECT_TRUE(pointerShows(0));
        EXPECT_EQ(dialog()->shownShape, dialog()->normalShape);
    });
    moveTo([&] { return centre(dialog()->waitTest); });
    then([] { EXPECT_TRUE(pointerShows(14)); });
    key(apptest::kEsc);
    run();
}

TEST(FindShape, FirstOfThePositionsInUseOrZero) {
    TShapeList l{{3, 5, 3, 0, 0, 0, 0, 0, 0, 9}, 3};
    EXPECT_EQ(findShape(shapeTable[5], l), 1);
    EXPECT_EQ(findShape(shapeTable[3], l), 0);
    EXPECT_EQ(findShape(shapeTable[9], l), 0);  // past count: not searched
    EXPECT_EQ(findShape(shapeTable[0], l), 0);
    EXPECT_EQ(findShape(shapeTable[17], l), 0);
    TShapeList last{{3, 5, 0, 7}, 4};
    EXPECT_EQ(findShape(shapeTable[7], last), 3);
    TShapeList garbage{{1, 2}, 0xFFFF};  // a count past the ten is cut to them
    EXPECT_EQ(findShape(shapeTable[2], garbage), 1);
    TPointerShape moved = shapeTable[5];
    moved.hotX = short(moved.hotX + 1);
    EXPECT_EQ(findShape(moved, l), 0);  // another hot spot is another shape
}

TEST_F(ShapeDialogTest, PreviewsShowEachShapeOverBlackAndOverWhite) {
    then([&] {
        int checked = 0;
        for (TView* p : children(dialog())) {
            auto* v = dynamic_cast<TShapePreview*>(p);
            if (v == nullptr) continue;
            EXPECT_EQ(v->size.x, 4);
            EXPECT_EQ(v->size.y, 1);
            const TPointerShape& s = shapeTable[v->shapeIndex];
            const int rows = charHeight < 16 ? charHeight : 16;
            for (int y = 0; y < rows; ++y)
                for (int x = 0; x < 16; ++x) {
                    const bool cursor = s.cursorMask[y] >> (15 - x) & 1;
                    const bool screen = s.screenMask[y] >> (15 - x) & 1;
                    ASSERT_EQ(viewPixel(v, x, y), cursor ? 15 : 0) << v->shapeIndex << " " << x << "," << y;
                    ASSERT_EQ(viewPixel(v, 16 + x, y), cursor == screen ? 0 : 15)
                        << v->shapeIndex << " " << x << "," << y;
                }
            ++checked;
        }
        EXPECT_EQ(checked, 8 + 4 + 4 + 4);
    });
    key(apptest::kEsc);
    run();
}

}  // namespace
