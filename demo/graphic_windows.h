// The windows that show the demonstration's graphic views.  Each opens at
// the desktop's top-left corner without a draw buffer, since the clip walk
// of a graphic view stops at a buffered group.
#pragma once
#include "framework/tv.h"

class TDemoApp;

// "Graphics", "Bar Chart", "Text Test" or "Pie Chart" for cmPopGraphics,
// cmPopBarChart, cmPopTextTest or cmPopPieChart; null for any other command.
TDialog* newGraphicWindow(ushort command);

// Opens "Moving Graphics" with its view registered for animation; when
// the application already steps as many objects as it can, tells so in an
// error box and opens nothing.
void popMovingGraphics(TDemoApp& app);
