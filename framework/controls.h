// Everything a program needs for dialogs: the dialog window, its
// controls, message boxes, and the file stream.
#pragma once
#include "framework/button.h"
#include "framework/cluster.h"
#include "framework/dialog.h"
#include "framework/fpstream.h"
#include "framework/input_line.h"
#include "framework/label.h"
#include "framework/msgbox.h"
#include "framework/static_text.h"

// The hot key of a tilde string: its first highlighted character, upper
// case; 0 when it has none.
char hotKey(const char* s);

// Marker pairs drawn beside a control when colours cannot show its state
// (monochrome): focused, default, plain.
extern const char specialChars[];
