// The view that execView runs modally; framework-internal.
#pragma once

class TView;
extern TView* TheTopView;
