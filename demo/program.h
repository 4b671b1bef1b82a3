// The program entry: command line, construction, run, shut-down.
#pragma once
#include "framework/tv.h"

class TDemoApp;

// Screen mode the application is constructed in; the command line may
// change it to the colour text mode.
extern ushort startMode;
// The one application object, set right after it is constructed.
extern TDemoApp* demoApp;

// Sets startMode from the first argument (only its first letter counts: T
// or t for text mode) and returns the BGI directory, the second argument,
// or null.
const char* readCommandLine(int argc, char** argv);

// Reads the command line, constructs the application (which sets its
// screen mode and draws itself), stores it in demoApp and sets the states
// of the two mode commands.
TDemoApp* startDemoApp(int argc, char** argv);

// What main hands to the host; always returns 0.
int lumoraMain(int argc, char** argv);
