/*
 * Builds the dialogs around the graphic views. newGraphicWindow turns a command into a finished
 * dialog that still has to be inserted by its caller, while popMovingGraphics inserts its own once
 * the application has agreed to animate the view. Both get their dialogs from newUnbufferedDialog,
 * which clears ofBuffered before a view goes in.
 */
#include "demo/graphic_windows.h"

#include "demo/chart_views.h"
#include "demo/circle_view.h"
#include "demo/demo_app.h"
#include "demo/demo_commands.h"
#include "demo/moving_view.h"

namespace {

TDialog* newUnbufferedDialog(const TRect& bounds, const char* title) {
    auto* d = new TDialog(bounds, title);
    d->options &= ~ofBuffered;
    return d;
}

// The OK button and the input line the three two-view windows share, then
// the two views side by side.
template <class View>
TDialog* newPairWindow(const char* title) {
    TDialog* d = newUnbufferedDialog(TRect(0, 0, 50, 11), title);
    d->insert(new TButton(TRect(38, 8, 48, 10), "~O~K", cmOK, bfDefault));
    d->insert(new TInputLine(TRect(2, 8, 36, 9), 32));
    d->insert(new View(TRect(2, 2, 24, 6)));
    d->insert(new View(TRect(26, 2, 48, 6)));
    return d;
}

TDialog* newPieChartWindow() {
    TDialog* d = newUnbufferedDialog(TRect(0, 0, 35, 11), "Pie Chart");
    d->flags |= wfGrow;
    // 33 x 9 cells leave a one-cell margin for the frame of the 35 x 11 dialog; the grow mode
    // keeps that margin when the window is resized.
    auto* pie = new TPieChart(TRect(1, 1, 34, 10));
    pie->growMode = gfGrowHiX | gfGrowHiY;
    d->insert(pie);
    return d;
}

}  // namespace

TDialog* newGraphicWindow(ushort command) {
    switch (command) {
    case cmPopGraphics:
        return newPairWindow<TCircleView>("Graphics");
    case cmPopBarChart:
        return newPairWindow<TBarChart>("Bar Chart");
    case cmPopTextTest:
        return newPairWindow<TTextTest>("Text Test");
    case cmPopPieChart:
        return newPieChartWindow();
    default:
        return nullptr;
    }
}

void popMovingGraphics(TDemoApp& app) {
    TDialog* d = newUnbufferedDialog(TRect(0, 0, 50, 11), "Moving Graphics");
    d->flags |= wfGrow;
    auto* moving = new TMovingView(TRect(1, 1, 49, 10));
    moving->growMode = gfGrowHiX | gfGrowHiY;
    d->insert(moving);
    // Registering comes before inserting, so a refused dialog has never been on the desktop and
    // destroying it, with the view it owns, is all the tidying needed.
    if (app.addAnimated(moving)) {
        app.deskTop->insert(d);
        return;
    }
    messageBox("\3 Sorry, cannot insert more Moving Graphics.", mfError | mfOKButton);
    TObject::destroy(d);
}
