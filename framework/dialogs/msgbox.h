// Message boxes: a modal dialog with a text, a title chosen by the kind of
// message and up to four buttons.  Without buttons the box is closed by
// Esc or its close icon, and the result is cmCancel.
#pragma once
#include "framework/views/group.h"

// Kind of message, which gives the title (low two bits).
const ushort mfWarning = 0x0000;       // "Warning"
const ushort mfError = 0x0001;         // "Error"
const ushort mfInformation = 0x0002;   // "Information"
const ushort mfConfirmation = 0x0003;  // "Confirm"

// Run the box in the application instead of the desktop, centred on it.
const ushort mfInsertInApp = 0x0080;

const ushort mfYesButton = 0x0100;
const ushort mfNoButton = 0x0200;
const ushort mfOKButton = 0x0400;
const ushort mfCancelButton = 0x0800;

const ushort mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton;
const ushort mfOKCancel = mfOKButton | mfCancelButton;

// A 40 x 9 box centred on the desktop; returns the command that ended it.
ushort messageBox(const char* msg, ushort aOptions);
// The same with printf formatting of the text (at most 255 characters).
ushort messageBox(unsigned aOptions, const char* fmt, ...);
// A box with the bounds `r` in the coordinates of the view it runs in.
ushort messageBoxRect(const TRect& r, const char* msg, ushort aOptions);
ushort messageBoxRect(const TRect& r, ushort aOptions, const char* fmt, ...);
