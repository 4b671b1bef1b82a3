// Lumora's BGI graphics kernel (initgraph, lines, fills, stroked fonts, ...)
// for a program that has its own main and calls host::run itself.  A
// classic BGI program includes <graphics.h> from the classic folder
// instead (Lumora::classic, pkg-config lumora-classic), whose main is the
// library's.
#pragma once
#include "bgi/graphics.h"
#include "host/host.h"
