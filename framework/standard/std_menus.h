// The standard File, Edit and Window menu entries and status-line keys,
// each a chain that joins a menu or status definition with operator+ or
// ends in `next`:
//
//   *new TSubMenu("~F~ile", kbAltF) + stdFileMenuItems() +
//   *new TSubMenu("~W~indow", kbAltW) + stdWindowMenuItems()
//   *new TStatusDef(0, 0xFFFF) + *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) + stdStatusKeys()
#pragma once
#include "framework/menus/menu.h"
#include "framework/menus/status_line.h"

// New, Open (F3), Save (F2), Save as, Save all, Change dir, DOS shell,
// Exit (Alt-X).
TMenuItem& stdFileMenuItems(TMenuItem* next = nullptr);
// Undo, Cut, Copy, Paste, Clear with their Shift/Ctrl keys.
TMenuItem& stdEditMenuItems(TMenuItem* next = nullptr);
// Tile, Cascade, Close all, Size/Move (Ctrl-F5), Zoom (F5), Next (F6),
// Previous (Shift-F6), Close (Alt-F3).
TMenuItem& stdWindowMenuItems(TMenuItem* next = nullptr);
// The unlabelled keys of the standard commands: Alt-X, F10, Alt-F3, F5,
// Ctrl-F5, F6, Shift-F6.
TStatusItem& stdStatusKeys(TStatusItem* next = nullptr);
