// The about box: title, credits, the free memory and the image view's
// animation, shown modally.
#pragma once

class TDemoApp;

// Runs the about box until it is closed.  With no animation slot free the
// box is shown without its image.
void runAboutBox(TDemoApp& app);
