// Standard command codes and help contexts.
#pragma once
#include "framework/support/types.h"

const ushort cmValid = 0, cmQuit = 1, cmError = 2, cmMenu = 3, cmClose = 4, cmZoom = 5,
             cmResize = 6, cmNext = 7, cmPrev = 8, cmHelp = 9;
// Dialog results.
const ushort cmOK = 10, cmCancel = 11, cmYes = 12, cmNo = 13, cmDefault = 14;
// Editing and window arrangement.
const ushort cmCut = 20, cmCopy = 21, cmPaste = 22, cmUndo = 23, cmClear = 24, cmTile = 25,
             cmCascade = 26;
// Broadcasts.
const ushort cmReceivedFocus = 50, cmReleasedFocus = 51, cmCommandSetChanged = 52,
             cmScrollBarChanged = 53, cmScrollBarClicked = 54, cmSelectWindowNum = 55,
             cmListItemSelected = 56;
const ushort cmRecordHistory = 60, cmGrabDefault = 61, cmReleaseDefault = 62;

const ushort hcNoContext = 0, hcDragging = 1;

// The application's standard commands.  They live in a namespace of their
// own that every program sees, so that a program may still define a
// command of one of these names itself (the demonstration's cmDosShell is
// 128) and reach its own with a qualified ::name.
namespace tvStandardCommands {
const ushort cmNew = 30, cmOpen = 31, cmSave = 32, cmSaveAs = 33, cmSaveAll = 34,
             cmChDir = 35, cmDosShell = 36, cmCloseAll = 37;
}  // namespace tvStandardCommands
using namespace tvStandardCommands;

// Help contexts of the standard menu entries.
const ushort hcNew = 0xFF01, hcOpen = 0xFF02, hcSave = 0xFF03, hcSaveAs = 0xFF04,
             hcSaveAll = 0xFF05, hcChangeDir = 0xFF06, hcDosShell = 0xFF07, hcExit = 0xFF08;
const ushort hcUndo = 0xFF10, hcCut = 0xFF11, hcCopy = 0xFF12, hcPaste = 0xFF13,
             hcClear = 0xFF14;
const ushort hcTile = 0xFF20, hcCascade = 0xFF21, hcCloseAll = 0xFF22, hcResize = 0xFF23,
             hcZoom = 0xFF24, hcNext = 0xFF25, hcPrev = 0xFF26, hcClose = 0xFF27;
