// Everything a program needs for dialogs: the dialog window, its
// controls, message boxes, and the file stream.
#pragma once
#include "framework/controls/button.h"
#include "framework/controls/cluster.h"
#include "framework/dialogs/dialog.h"
#include "framework/streams/fpstream.h"
#include "framework/controls/input_line.h"
#include "framework/controls/label.h"
#include "framework/dialogs/msgbox.h"
#include "framework/controls/static_text.h"

// The hot key of a tilde string: its first highlighted character, upper
// case; 0 when it has none.
char hotKey(const char* s);

// Marker pairs drawn beside a control when colours cannot show its state
// (monochrome): focused, default, plain.
extern const char specialChars[];
