// Menu items, submenus and the '+' builders.
#include "framework/menus/menu.h"

TMenuItem::TMenuItem(const char* aName, ushort aCommand, ushort aKeyCode, ushort aHelpCtx,
                     const char* p, TMenuItem* aNext)
    : next(aNext),
      name(newStr(aName)),
      command(aCommand),
      disabled(Boolean(!TView::commandEnabled(aCommand))),
      keyCode(aKeyCode),
      helpCtx(aHelpCtx),
      param(newStr(p)) {}

TMenuItem::TMenuItem(const char* aName, ushort aKeyCode, TMenu* aSubMenu, ushort aHelpCtx,
                     TMenuItem* aNext)
    : next(aNext),
      name(newStr(aName)),
      command(0),
      disabled(Boolean(!TView::commandEnabled(0))),
      keyCode(aKeyCode),
      helpCtx(aHelpCtx),
      subMenu(aSubMenu) {}

TMenuItem::~TMenuItem() {
    // Frees the item's own strings and, through subMenu, the whole menu below it. The next pointer
    // is not followed, so siblings are left to the TMenu that holds the list.
    delete[] name;
    delete[] param;
    delete subMenu;
}

void TMenuItem::append(TMenuItem* aNext) {
    TMenuItem* p = this;
    while (p->next != nullptr) p = p->next;
    p->next = aNext;
}

// A null name marks a separator line. Searching, key tracking and selection in TMenuView all skip
// items without a name.
TMenuItem& newLine() { return *new TMenuItem(nullptr, 0, 0, hcNoContext, nullptr, nullptr); }

TSubMenu::TSubMenu(const char* nm, ushort key, ushort helpCtx) : TMenuItem(nm, 0, key, helpCtx) {}

TMenu::~TMenu() {
    while (items != nullptr) {
        TMenuItem* p = items;
        // Step on before the delete, because next lives inside the item being freed.
        items = items->next;
        delete p;
    }
}

// Adds an item to the last submenu of the chain.
TSubMenu& operator+(TSubMenu& s, TMenuItem& i) {
    // In "s1 + s2 + item" the left side is still s1, so the walk finds s2 and the item lands
    // there. The cast needs each entry in this chain to be a TSubMenu.
    TSubMenu* sub = &s;
    while (sub->next != nullptr) sub = static_cast<TSubMenu*>(sub->next);
    if (sub->subMenu == nullptr) {
        sub->subMenu = new TMenu(i);
    } else {
        sub->subMenu->items->append(&i);
    }
    return s;
}

TSubMenu& operator+(TSubMenu& s1, TSubMenu& s2) {
    // Returning the head instead of the new tail lets a long chain of + keep its first element.
    s1.append(&s2);
    return s1;
}

TMenuItem& operator+(TMenuItem& i1, TMenuItem& i2) {
    i1.append(&i2);
    return i1;
}
