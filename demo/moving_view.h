// A circle that grows by 4 pixels at each animation pass and starts again
// at 0 past the view's larger half-size; centred anew when the view is
// resized.  Registered with the application's animation pass by whoever
// opens it; unregisters itself when destroyed.
#pragma once
#include "demo/animated.h"
#include "graphview/graph_view.h"

class TMovingView : public TGraphView, public TAnimated {
public:
    explicit TMovingView(const TRect& bounds);
    ~TMovingView() override;

    // Clears the view; the circle comes back at the next step.
    void paint() override;
    // Erases the circle shown, grows it and draws it again; nothing in text
    // mode or while another graphic view paints.
    void step() override;

    short radius = 0;     // of the circle now shown, pixels
    short maxRadius = 0;  // largest radius before it starts again at 0
    short centreX = 0;    // view pixels
    short centreY = 0;

private:
    void centre();
};
