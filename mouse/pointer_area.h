// Where the graphics pointer's picture lies on the screen.
#pragma once

// The top-left pixel of the pointer's 16 x 16 picture: the driver's position
// less the hot spot of the shape last given to it.  False without a mouse.
// In driver units, which are pixels in the graphics modes.
bool pointerPictureCorner(int& left, int& top);

constexpr int pointerPictureSize = 16;
