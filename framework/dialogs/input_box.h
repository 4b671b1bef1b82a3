// A dialog asking for one line of text: a label, an input line, OK and
// Cancel.
#pragma once
#include "framework/support/geometry.h"
#include "framework/support/types.h"

// A 60 x 8 box centred on the desktop.  `s` is the line's data record: it
// holds `limit` bytes, gives the text shown first and gets the text typed
// unless the box was cancelled.  Returns the command that closed it.
ushort inputBox(const char* title, const char* aLabel, char* s, uchar limit);
ushort inputBoxRect(const TRect& bounds, const char* title, const char* aLabel, char* s, uchar limit);
