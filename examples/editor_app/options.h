// The editor's Options menu: the colour dialog, and the desktop saved to
// a file and retrieved from it.
#pragma once
#include <lumora/tv.h>

const ushort cmColors = 120;
const ushort cmSaveDesktop = 121;
const ushort cmRetrieveDesktop = 122;

// Where the desktop is kept, in the current folder.
extern const char* const desktopFile;

TSubMenu& optionsMenu();
// Carries out an Options command; false for any other event.
bool optionsCommand(TGraphApp& app, TEvent& event);

// colors.cpp: the colour dialog over the application's palette; the
// palette chosen is the application's at once.
void chooseColors(TGraphApp& app);
// The palette taken and every view drawn again in it.
void usePalette(TGraphApp& app, const TPalette& palette);

// desktop_file.cpp: the palette and the windows (but the clipboard's),
// with their places, editors and files, in an object stream.
bool saveDesktop(TGraphApp& app, const char* fileName);
// The windows on the desktop closed (each asked first, as Close does) and
// the saved ones put there instead; false, and a message, when a window
// may not close or the file is not a saved desktop.
bool retrieveDesktop(TGraphApp& app, const char* fileName);
