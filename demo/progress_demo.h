// The wait demonstration: a non-modal "Please Wait" dialog whose bar counts
// to 100 % in timed steps under the wait pointer, until done or cancelled.
#pragma once
#include "demo/progress_bar.h"
#include "mouse/pointer_shape.h"

class TDemoApp;

class TWaitDialog : public TDialog {
public:
    TWaitDialog();
    // Over the Cancel button the normal pointer, elsewhere the wait
    // pointer; mouse moves are not consumed.
    void handleEvent(TEvent& event) override;
    // A move of the dialog runs its own loop, which takes no mouse moves:
    // meanwhile the wait pointer, and where the move ends the pointer for
    // where the mouse then is.
    void setState(ushort aState, Boolean enable) override;

    TProgressBar* bar;
    TButton* cancelButton;
    TPointerShape shownShape;  // what this dialog last put on the pointer

private:
    void showShapeFor(TPoint where);
};

// Runs the demonstration: 100 steps of at least 200 ms each, the idle work
// going on meanwhile; cmCancel, cmClose and cmQuit stop it at once and are
// consumed.  The pointer shown before comes back.  Returns the bar's last
// value: 100 when it ran to the end.
unsigned long runProgressDemo(TDemoApp& app);
