// The demonstration application on the graphics screen, its windows opened
// through its own commands, and the pixels of the views inside them.
#pragma once
#include <gtest/gtest.h>

#include "demo/demo_app.h"
#include "demo/demo_commands.h"
#include "demo/program.h"
#include "display/graphics_state.h"
#include "graphview/graph_view.h"
#include "machine/mouse_driver.h"
#include "tests/app/app_fixture.h"
#include "tests/display/planar_screen.h"

namespace demotest {

using display_test::pixel;

class GraphicWindowTest : public apptest::MachineTest {
protected:
    void TearDown() override {
        delete app;  // clears demoApp
        EXPECT_EQ(demoApp, nullptr);
        EXPECT_EQ(paintBusy, 0);
        MachineTest::TearDown();
    }

    void make(ushort mode = smGraphics) {
        // Far right of the screen, clear of every window opened here.
        machine::mouseInput(636, 300, 0);
        app = new TDemoApp(mode, LUMORA_DATA_DIR);
        demoApp = app;
    }

    // Returns what the application left of the event.
    ushort command(ushort cmd) {
        TEvent event;
        event.what = evCommand;
        event.message.command = cmd;
        event.message.infoPtr = nullptr;
        app->handleEvent(event);
        return event.what;
    }
    // A window command: handled, the event cleared.
    void open(ushort cmd) { EXPECT_EQ(command(cmd), evNothing) << "command " << cmd << " left uncleared"; }

    // The window in front, where every window command opens its window.
    TDialog* front() const { return dynamic_cast<TDialog*>(app->deskTop->first()); }

    int windowCount() const {
        int n = 0;
        for (TView* p = app->deskTop->first(); p != nullptr && p != app->deskTop->last; p = p->nextView())
            if (dynamic_cast<TWindow*>(p) != nullptr) ++n;
        return n;
    }

    // A window's children in insertion order (the frame first).
    static std::vector<TView*> children(TGroup* g) {
        std::vector<TView*> list;
        if (g->last == nullptr) return list;
        TView* p = g->last;
        do {
            list.push_back(p);
            p = p->prev();
        } while (p != g->last);
        return list;
    }

    template <class View>
    static View* child(TGroup* g, int index) {
        int seen = 0;
        for (TView* p : children(g))
            if (auto* v = dynamic_cast<View*>(p); v != nullptr && seen++ == index) return v;
        return nullptr;
    }

    // Colour of view pixel (x, y) on the screen.
    static uint8_t viewPixel(TGraphView* v, int x, int y) {
        const TPixelRect g = v->globalPixelRect();
        return pixel(g.left + x, g.top + y);
    }

    TDemoApp* app = nullptr;
};

}  // namespace demotest
