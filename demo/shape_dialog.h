// The pointer-shape dialog: four groups of radio buttons choosing the
// application's normal, move, resize and wait pointers among the built-in
// shapes, each button with a picture of its shape, each group with a test
// area under which the pointer takes the group's choice.
#pragma once
#include <cstdint>

#include "framework/tv.h"
#include "graphview/graph_view.h"
#include "mouse/pointer_shape.h"

class TDemoApp;

// The table shapes one group offers: radio button k stands for index[k].
struct TShapeList {
    int16_t index[10];
    uint16_t count;
};

// Filled by every TShapeDialog; they outlive it, since the command reads
// them once the dialog is gone.
extern TShapeList pointerList;
extern TShapeList moveList;
extern TShapeList resizeList;
extern TShapeList waitList;

// A 4 x 1 cell picture of a table shape: over black on the left, over
// white on the right.
class TShapePreview : public TGraphView {
public:
    TShapePreview(const TRect& bounds, int16_t aShapeIndex);
    void paint() override;

    int16_t shapeIndex;
};

class TShapeDialog : public TDialog {
public:
    TShapeDialog();
    // Over a test area the pointer shows that group's choice, and a press
    // there steps the choice on; neither event is consumed.
    void handleEvent(TEvent& event) override;
    // A move or resize of the dialog runs its own event loop, and the
    // keyboard's takes only keys: no mouse movement reaches handleEvent
    // until it ends.  The pointer is the normal one for that time and then
    // takes the shape for where it is.
    void setState(ushort aState, Boolean enable) override;

    TRadioButtons* pointerButtons;
    TRadioButtons* moveButtons;
    TRadioButtons* resizeButtons;
    TRadioButtons* waitButtons;
    TStaticText* pointerTest;
    TStaticText* moveTest;
    TStaticText* resizeTest;
    TStaticText* waitTest;
    TPointerShape normalShape;  // the application's pointer when the dialog opened
    TPointerShape shownShape;   // what this dialog last put on the pointer

private:
    // The group whose test area holds screen cell `where`, or -1.
    int testAreaAt(TPoint where) const;
    // What the pointer shows at `where`: that group's choice, or normalShape.
    TPointerShape shapeAt(TPoint where) const;
    // Gives `shape` to the pointer unless it shows it already.
    void showShape(const TPointerShape& shape);
};

// The position in `list` (the `count` entries in use) of the table shape
// equal to `shape`; 0 when none is.
int findShape(const TPointerShape& shape, const TShapeList& list);

// The dialog's data record, in the order its radio buttons are inserted.
struct TShapeChoice {
    uint16_t pointer, move, resize, wait;
};

// Runs the dialog modally, preset from the application's four shapes.  OK
// makes the choices the application's shapes; otherwise they stay, and the
// normal pointer is put back.  Returns the dialog's result.
ushort runShapeDialog(TDemoApp& app);
