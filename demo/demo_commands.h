// The demonstration's commands; TDemoApp::handleEvent dispatches them.
#pragma once
#include "framework/tv.h"

const ushort cmPopGraphics = 120;
const ushort cmGraphMode = 121;
const ushort cmTextMode = 122;
const ushort cmAbout = 123;
const ushort cmPopMovement = 124;
const ushort cmPopBarChart = 125;
const ushort cmPopTextTest = 126;
const ushort cmPopPieChart = 127;
// Used as ::cmDosShell: the framework's standard cmDosShell (36), which
// TApplication would answer with its own shell, is in sight as well.
const ushort cmDosShell = 128;
const ushort cmCursorShape = 150;
const ushort cmProgressDemo = 151;

// Every command the demonstration looks at lies in this range.
const ushort firstDemoCommand = 120;
const ushort lastDemoCommand = 151;
