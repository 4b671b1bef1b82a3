// Standard command codes and help contexts.
#pragma once
#include "framework/types.h"

// Gives commands and broadcasts one shared numbering, carried in the command field of a message
// event. TDialog, for instance, sends cmDefault as a broadcast. All the codes here are below 256,
// so a TCommandSet can hold them.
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
