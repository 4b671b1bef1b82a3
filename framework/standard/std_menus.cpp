/*
 * Builds the standard menu entries and status-line keys as linked lists on the heap, ready to be
 * joined to a menu or status definition. The three menu functions list their entries in display
 * order and let chain link them; the status keys are linked through their constructors instead. A
 * caller's own entries can follow through `next`, and each function returns the first element.
 */
#include "framework/standard/std_menus.h"

#include <initializer_list>

#include "framework/support/keys.h"

namespace {

// Links the items in the order given and hangs `next` behind the last. The list must not be empty,
// as `last` is used unchecked after the loop. Each item's own `next` is overwritten, so pass
// single items, not chains.
TMenuItem& chain(std::initializer_list<TMenuItem*> items, TMenuItem* next) {
    TMenuItem* first = nullptr;
    TMenuItem* last = nullptr;
    for (TMenuItem* item : items) {
        if (first == nullptr) first = item;
        else last->next = item;
        last = item;
    }
    last->next = next;
    return *first;
}

TMenuItem* item(const char* name, ushort command, ushort key, ushort help, const char* keyText = nullptr) {
    return new TMenuItem(name, command, key, help, keyText);
}

}  // namespace

// The key code and the key text are separate arguments, so a changed shortcut needs both changed.
TMenuItem& stdFileMenuItems(TMenuItem* next) {
    return chain({item("~N~ew", cmNew, kbNoKey, hcNew),
                  item("~O~pen...", cmOpen, kbF3, hcOpen, "F3"),
                  item("~S~ave", cmSave, kbF2, hcSave, "F2"),
                  item("S~a~ve as...", cmSaveAs, kbNoKey, hcSaveAs),
                  item("Save a~l~l", cmSaveAll, kbNoKey, hcSaveAll),
                  &newLine(),
                  item("~C~hange dir...", cmChDir, kbNoKey, hcChangeDir),
                  item("~D~OS shell", cmDosShell, kbNoKey, hcDosShell),
                  item("E~x~it", cmQuit, kbAltX, hcExit, "Alt-X")},
                 next);
}

TMenuItem& stdEditMenuItems(TMenuItem* next) {
    return chain({item("~U~ndo", cmUndo, kbAltBack, hcUndo, "Alt-BkSp"),
                  &newLine(),
                  item("Cu~t~", cmCut, kbShiftDel, hcCut, "Shift-Del"),
                  item("~C~opy", cmCopy, kbCtrlIns, hcCopy, "Ctrl-Ins"),
                  item("~P~aste", cmPaste, kbShiftIns, hcPaste, "Shift-Ins"),
                  item("C~l~ear", cmClear, kbCtrlDel, hcClear, "Ctrl-Del")},
                 next);
}

TMenuItem& stdWindowMenuItems(TMenuItem* next) {
    return chain({item("~T~ile", cmTile, kbNoKey, hcTile),
                  item("C~a~scade", cmCascade, kbNoKey, hcCascade),
                  item("Cl~o~se all", cmCloseAll, kbNoKey, hcCloseAll),
                  &newLine(),
                  item("~S~ize/Move", cmResize, kbCtrlF5, hcResize, "Ctrl-F5"),
                  item("~Z~oom", cmZoom, kbF5, hcZoom, "F5"),
                  item("~N~ext", cmNext, kbF6, hcNext, "F6"),
                  item("~P~revious", cmPrev, kbShiftF6, hcPrev, "Shift-F6"),
                  item("~C~lose", cmClose, kbAltF3, hcClose, "Alt-F3")},
                 next);
}

// Built from the back, because each constructor takes its follower: the F5 to Shift-F6 part comes
// first, then Alt-X, F10 and Alt-F3 go before it.
TStatusItem& stdStatusKeys(TStatusItem* next) {
    auto* zoom = new TStatusItem(nullptr, kbF5, cmZoom,
                 new TStatusItem(nullptr, kbCtrlF5, cmResize,
                 new TStatusItem(nullptr, kbF6, cmNext,
                 new TStatusItem(nullptr, kbShiftF6, cmPrev, next))));
    return *new TStatusItem(nullptr, kbAltX, cmQuit,
            new TStatusItem(nullptr, kbF10, cmMenu,
            new TStatusItem(nullptr, kbAltF3, cmClose, zoom)));
}
