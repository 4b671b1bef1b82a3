// Commands and options of the file and folder dialogs.
#pragma once
#include "framework/support/types.h"

const ushort cmFileOpen = 1001;     // the Open or OK button
const ushort cmFileReplace = 1002;  // the Replace button
const ushort cmFileClear = 1003;    // the Clear button
const ushort cmFileInit = 1004;     // the dialog reading its first folder
const ushort cmChangeDir = 1005;    // the Chdir button, a folder chosen in the tree
const ushort cmRevert = 1006;       // the Revert button
// Broadcasts of the file list: an entry focused, an entry chosen.
const ushort cmFileFocused = 102;
const ushort cmFileDoubleClicked = 103;

// TFileDialog options.
const ushort fdOKButton = 0x0001;
const ushort fdOpenButton = 0x0002;
const ushort fdReplaceButton = 0x0004;
const ushort fdClearButton = 0x0008;
const ushort fdHelpButton = 0x0010;
const ushort fdNoLoadDir = 0x0100;

// TChDirDialog options.
const ushort cdNormal = 0x0000;
const ushort cdNoLoadDir = 0x0001;
const ushort cdHelpButton = 0x0002;
