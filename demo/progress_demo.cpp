/*
 * Runs a timed wait with its own event loop instead of a modal call. runProgressDemo creates the
 * dialog, feeds it events between steps, moves the bar and destroys it at the end. TWaitDialog
 * itself only chooses the pointer, from mouse moves and from the start and end of a drag.
 */
#include "demo/progress_demo.h"

#include <cstdint>

#include "demo/demo_app.h"
#include "machine/timer.h"
#include "mouse/pointer_saver.h"

namespace {

constexpr unsigned long steps = 100;
constexpr int32_t stepMs = 200;  // a step is over once more than 199 ms passed

bool cancels(const TEvent& event) {
    if (event.what != evCommand) return false;
    const ushort c = event.message.command;
    return c == cmCancel || c == cmClose || c == cmQuit;
}

}  // namespace

TWaitDialog::TWaitDialog()
    : TWindowInit(&TWaitDialog::initFrame),
      TDialog(TRect(17, 9, 63, 16), "Please Wait"),
      shownShape(TGraphApp::waitShape) {
    // A buffered dialog would write its cached cells over the painted bar
    // whenever it is drawn as a whole.
    options &= ~ofBuffered;
    bar = new TProgressBar(TRect(6, 2, 40, 3), steps, char(0xB2));
    insert(bar);
    cancelButton = new TButton(TRect(18, 4, 28, 6), "~C~ancel", cmCancel, bfNormal);
    insert(cancelButton);
    selectNext(False);
}

void TWaitDialog::showShapeFor(TPoint where) {
    const TPointerShape& candidate =
        cancelButton->mouseInView(where) ? TGraphApp::pointerShape : TGraphApp::waitShape;
    // Only a change of shape reaches selectShape, not every mouse move.
    if (!(candidate == shownShape)) {
        shownShape = candidate;
        selectShape(shownShape);
    }
}

void TWaitDialog::handleEvent(TEvent& event) {
    if (event.what == evMouseMove) showShapeFor(event.mouse.where);
    TDialog::handleEvent(event);
}

void TWaitDialog::setState(ushort aState, Boolean enable) {
    TDialog::setState(aState, enable);
    if ((aState & sfDragging) == 0) return;
    MouseEventType mouse{};
    mouse.where = TPoint{-1, -1};  // off every view
    // At the start of a drag the position stays at -1, -1, which gives the wait pointer; at its
    // end the real position decides.
    if (!enable) THWMouse::getEvent(mouse);
    showShapeFor(mouse.where);
}

unsigned long runProgressDemo(TDemoApp& app) {
    TPointerSaver waiting(TGraphApp::waitShape);
    TWaitDialog* dialog = new TWaitDialog;
    app.deskTop->insert(dialog);

    TEvent event;
    bool cancelled = false;
    for (unsigned long i = 0; i < steps && !cancelled; ++i) {
        const long t0 = machine::clock();
        while (int32_t(machine::clock() - t0) < stepMs) {
            app.idle();
            dialog->getEvent(event);
            // Tested before the dialog sees the event: a non-modal window closes itself on
            // cmClose, and the loop would go on using a destroyed dialog.
            if (cancels(event)) {
                cancelled = true;
                break;
            }
            dialog->handleEvent(event);
        }
        if (!cancelled) dialog->bar->setValue(i + 1);
    }
    // Read while the dialog still owns the bar. Cancelled during the 38th step, the result is 37.
    const unsigned long reached = dialog->bar->current;
    TObject::destroy(dialog);
    return reached;
}
