// TMenuView: the modal loop shared by the menu bar and the boxes.
#include <cctype>
#include <cstring>

#include "framework/views/group.h"
#include "framework/menus/menu.h"

TMenuView::TMenuView(const TRect& bounds, TMenu* aMenu, TMenuView* aParent)
    : TView(bounds), parentMenu(aParent), menu(aMenu) {
    // Without broadcasts handleEvent would not see cmCommandSetChanged, and the disabled flags of
    // the items would go stale.
    eventMask |= evBroadcast;
}

TMenuView::~TMenuView() { delete readMenu_; }

TPalette& TMenuView::getPalette() const {
    static TPalette palette(cpMenuView, sizeof(cpMenuView) - 1);
    return palette;
}

ushort TMenuView::itemColor(const TMenuItem* item, ushort cNormal, ushort cSelect,
                            ushort cNormDisabled, ushort cSelDisabled) const {
    // Selection and disabling are independent, which gives four colours: a disabled item can still
    // be the current one.
    const bool selected = item == current;
    if (item->disabled) return selected ? cSelDisabled : cNormDisabled;
    return selected ? cSelect : cNormal;
}

TMenuView* TMenuView::topMenu() {
    TMenuView* p = this;
    while (p->parentMenu != nullptr) p = p->parentMenu;
    return p;
}

TRect TMenuView::getItemRect(TMenuItem*) { return TRect(0, 0, 0, 0); }

ushort TMenuView::getHelpCtx() {
    TMenuView* c = this;
    // Walks outwards from this box to the nearest menu whose current item has a name and a help
    // context. If none has one, the view's own helpCtx is the answer.
    while (c != nullptr && (c->current == nullptr || c->current->helpCtx == hcNoContext ||
                            c->current->name == nullptr))
        c = c->parentMenu;
    return c != nullptr ? c->current->helpCtx : helpCtx;
}

TMenuItem* TMenuView::findItem(char ch) {
    // A zero character means "no letter", which is how callers pass on a key that getAltChar does
    // not translate.
    if (menu == nullptr || ch == 0) return nullptr;
    ch = char(std::toupper(static_cast<unsigned char>(ch)));
    for (TMenuItem* p = menu->items; p != nullptr; p = p->next) {
        if (p->name == nullptr || p->disabled) continue;
        // The letter after the first '~' is the hot letter: "E~x~it" answers to x or X. Separators
        // and disabled items never match.
        const char* loc = std::strchr(p->name, '~');
        if (loc != nullptr && ch == char(std::toupper(static_cast<unsigned char>(loc[1])))) return p;
    }
    return nullptr;
}

namespace {

// Depth-first search through the submenus; the first enabled item with this key wins. Command 0
// marks an entry that opens a submenu, so its own keyCode is not compared.
TMenuItem* findHotKey(TMenuItem* p, ushort keyCode) {
    for (; p != nullptr; p = p->next) {
        if (p->name == nullptr) continue;
        if (p->command == 0) {
            if (p->subMenu != nullptr)
                if (TMenuItem* t = findHotKey(p->subMenu->items, keyCode); t != nullptr) return t;
        } else if (!p->disabled && p->keyCode != kbNoKey && p->keyCode == keyCode) {
            return p;
        }
    }
    return nullptr;
}

}  // namespace

TMenuItem* TMenuView::hotKey(ushort keyCode) {
    return menu != nullptr ? findHotKey(menu->items, keyCode) : nullptr;
}

// execute asks the topmost menu view for the box, so the outermost view decides which kind is
// opened at each depth.
TMenuView* TMenuView::newSubView(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu) {
    return new TMenuBox(bounds, aMenu, aParentMenu);
}

// --- moving the selection --------------------------------------------------------

void TMenuView::nextItem() {
    // Wraps from the last item to the first. The current item must not be null, which trackKey
    // checks before calling.
    if ((current = current->next) == nullptr) current = menu->items;
}

void TMenuView::prevItem() {
    // The list is linked one way, so the predecessor is searched from the front. With items A, B,
    // C and current C the loop stops at B; with current A the target is null and it stops at C,
    // which gives the wrap.
    TMenuItem* p = current == menu->items ? nullptr : current;
    TMenuItem* q = menu->items;
    while (q->next != p) q = q->next;
    current = q;
}

void TMenuView::trackKey(Boolean findNext) {
    if (current == nullptr) return;
    // Moves at least one step, then goes on past separators. The menu must hold a named item,
    // since a name is what ends the loop.
    do {
        if (findNext) {
            nextItem();
        } else {
            prevItem();
        }
    } while (current->name == nullptr);
}

void TMenuView::trackMouse(TEvent& e, Boolean& mouseActive) {
    TPoint mouse = makeLocal(e.mouse.where);
    // When no item lies under the mouse the loop runs out and leaves current null, so nothing is
    // selected. mouseActive is set on a hit and not reset here, so it remembers that the mouse has
    // touched an item before.
    for (current = menu->items; current != nullptr; current = current->next) {
        if (getItemRect(current).contains(mouse)) {
            mouseActive = True;
            return;
        }
    }
}

// The mouse is on this box's item in the menu bar that opened it.
Boolean TMenuView::mouseInOwner(TEvent& e) {
    // A height of one row is how this code tells a menu bar from a box.
    if (parentMenu == nullptr || parentMenu->size.y != 1) return False;
    TPoint mouse = parentMenu->makeLocal(e.mouse.where);
    return parentMenu->getItemRect(parentMenu->current).contains(mouse);
}

Boolean TMenuView::mouseInMenus(TEvent& e) {
    // Starts at the parent, so this view itself does not count.
    TMenuView* p = parentMenu;
    while (p != nullptr && !p->mouseInView(e.mouse.where)) p = p->parentMenu;
    return Boolean(p != nullptr);
}

// --- the modal loop ----------------------------------------------------------------

ushort TMenuView::execute() {
    // doNothing keeps the loop going, doSelect opens or picks the current item, and doReturn ends
    // this level.
    enum Action { doNothing, doSelect, doReturn };
    // Once set, each newly selected item opens its submenu without Enter. This is what makes a bar
    // unfold menu after menu while the user moves along it.
    Boolean autoSelect = False;
    Boolean mouseActive = False;
    ushort result = 0;
    TMenuItem* itemShown = nullptr;
    TEvent e;
    Action action;
    if (menu == nullptr) return 0;
    // The default item shows selected at once, before the first event.
    current = menu->deflt;
    itemShown = current;
    drawView();
    do {
        action = doNothing;
        getEvent(e);
        switch (e.what) {
            case evMouseDown:
                if (mouseInView(e.mouse.where) || mouseInOwner(e)) {
                    trackMouse(e, mouseActive);
                    if (size.y == 1) autoSelect = True;
                } else {
                    // A press outside closes this level. The event is put back at the end, so a
                    // parent menu can judge the same click for itself.
                    action = doReturn;
                }
                break;
            case evMouseUp:
                trackMouse(e, mouseActive);
                // Releasing on the bar item that opened this box keeps the box open and returns to
                // its default item.
                if (mouseInOwner(e)) {
                    current = menu->deflt;
                } else if (current != nullptr && current->name != nullptr) {
                    // Releasing on a named item chooses it. A release on a separator, or off the
                    // items after one was touched, closes the menu instead.
                    action = doSelect;
                } else if (mouseActive || mouseInView(e.mouse.where)) {
                    action = doReturn;
                } else {
                    // The mouse never reached an item, so the selection falls back to the default
                    // or the first item and the keyboard has a place to start.
                    current = menu->deflt;
                    if (current == nullptr) current = menu->items;
                }
                break;
            case evMouseMove:
                if (e.mouse.buttons != 0) {
                    trackMouse(e, mouseActive);
                    // Dragging onto an outer menu closes this one; the move event is put back and
                    // tracked there.
                    if (!(mouseInView(e.mouse.where) || mouseInOwner(e)) && mouseInMenus(e))
                        action = doReturn;
                }
                break;
            case evKeyDown: {
                const ushort key = ctrlToArrow(e.keyDown.keyCode);
                switch (key) {
                    case kbUp:
                    case kbDown:
                        if (size.y != 1) {
                            trackKey(Boolean(key == kbDown));
                        } else if (e.keyDown.keyCode == kbDown) {
                            autoSelect = True;
                        }
                        break;
                    case kbLeft:
                    case kbRight:
                        // In a submenu Left and Right end this level and are put back. The parent
                        // bar then reads the same key, moves to its neighbour and, with autoSelect
                        // still on, opens that submenu.
                        if (parentMenu == nullptr) {
                            trackKey(Boolean(key == kbRight));
                        } else {
                            action = doReturn;
                        }
                        break;
                    case kbHome:
                    case kbEnd:
                        if (size.y != 1) {
                            // End goes to the first item and then one step back, which wraps to
                            // the last named item.
                            current = menu->items;
                            if (key == kbEnd) trackKey(False);
                        }
                        break;
                    case kbEnter:
                        if (size.y == 1) autoSelect = True;
                        action = doSelect;
                        break;
                    case kbEsc:
                        action = doReturn;
                        // Under a box, or at the top, Esc is used up and closes one level.
                        // Directly under a bar it stays alive, is put back and closes the bar as
                        // well.
                        if (parentMenu == nullptr || parentMenu->size.y != 1) clearEvent(e);
                        break;
                    default: {
                        TMenuView* target = this;
                        // An Alt letter is looked up in the topmost menu, a plain letter in this
                        // one.
                        char ch = getAltChar(e.keyDown.keyCode);
                        if (ch == 0) {
                            ch = char(e.keyDown.charScan.charCode);
                        } else {
                            target = topMenu();
                        }
                        TMenuItem* p = target->findItem(ch);
                        if (p == nullptr) {
                            // No item has this letter, so the key is tried as a shortcut in the
                            // whole menu tree. A hit returns its command without opening anything.
                            p = topMenu()->hotKey(e.keyDown.keyCode);
                            if (p != nullptr && commandEnabled(p->command)) {
                                result = p->command;
                                action = doReturn;
                            }
                        } else if (target == this) {
                            if (size.y == 1) autoSelect = True;
                            action = doSelect;
                            current = p;
                        } else if (parentMenu != target || parentMenu->current != p) {
                            action = doReturn;
                        }
                    }
                }
                break;
            }
            case evCommand:
                // cmMenu folds nested levels back to the topmost menu, which stays active without
                // opening a box. Another command ends the loop and is put back for the program.
                if (e.message.command == cmMenu) {
                    autoSelect = False;
                    if (parentMenu != nullptr) action = doReturn;
                } else {
                    action = doReturn;
                }
                break;
        }

        if (itemShown != current) {
            // Redraws when the selection has changed, and before a submenu opens over it, so the
            // item shows as selected behind the box.
            itemShown = current;
            drawView();
        }

        if ((action == doSelect || (action == doNothing && autoSelect)) && current != nullptr &&
            current->name != nullptr) {
            if (current->command == 0) {
                // Open the submenu below (or beside) the item.
                if ((e.what & (evMouseDown | evMouseMove)) != 0) putEvent(e);
                // The item rectangle is local to this view, and adding origin turns it into owner
                // coordinates. An item at (3,0)-(9,1) in a bar at (0,0) gives the corner (3,1),
                // then x drops to 2. r.b.y must be read before r.b is overwritten with the owner's
                // size, the limit for the box.
                TRect r = getItemRect(current);
                r.a.x = short(r.a.x + origin.x);
                r.a.y = short(r.b.y + origin.y);
                r.b = owner->size;
                if (size.y == 1) r.a.x--;
                TMenuView* target = topMenu()->newSubView(r, current->subMenu, this);
                // Runs the same loop for the submenu. Its command comes back as result, so a
                // choice made deep down ends each level in turn.
                result = owner->execView(target);
                destroy(target);
            } else if (action == doSelect) {
                result = current->command;
            }
        }

        // An enabled command ends the loop, and clearing the event keeps the key or click from
        // being put back below. A disabled command is dropped and the menu stays open.
        if (result != 0 && commandEnabled(result)) {
            action = doReturn;
            clearEvent(e);
        } else {
            result = 0;
        }
    } while (action != doReturn);

    // An event that closed a submenu goes back into the queue for the parent. The topmost menu
    // puts back commands, not stray keys or clicks.
    if (e.what != evNothing && (parentMenu != nullptr || e.what == evCommand)) putEvent(e);
    if (current != nullptr) {
        // Remembers the selection so that the menu opens on it next time. A null current then
        // draws the menu with nothing selected.
        menu->deflt = current;
        current = nullptr;
        drawView();
    }
    return result;
}

// --- events ------------------------------------------------------------------------

void TMenuView::do_a_select(TEvent& event) {
    // The event is queued again first, so the modal loop in execute reads it as its first event
    // and the click or key that woke the menu also picks the item.
    putEvent(event);
    event.message.command = owner->execView(this);
    if (event.message.command != 0 && commandEnabled(event.message.command)) {
        event.what = evCommand;
        event.message.infoPtr = nullptr;
        putEvent(event);
    }
    clearEvent(event);
}

Boolean TMenuView::updateMenu(TMenu* m) {
    Boolean changed = False;
    if (m == nullptr) return changed;
    for (TMenuItem* p = m->items; p != nullptr; p = p->next) {
        if (p->name == nullptr) continue;
        if (p->command == 0) {
            // The recursive call runs for each submenu even after a change was found, because it
            // also updates the flags.
            if (updateMenu(p->subMenu)) changed = True;
        } else {
            const Boolean commandState = commandEnabled(p->command);
            // Equal values mean the flag is out of date: disabled is True while the command is
            // enabled, or both are False. The return value tells the caller whether a redraw is
            // needed.
            if (p->disabled == commandState) {
                p->disabled = Boolean(!commandState);
                changed = True;
            }
        }
    }
    return changed;
}

void TMenuView::handleEvent(TEvent& event) {
    if (menu == nullptr) return;
    switch (event.what) {
        case evMouseDown:
            do_a_select(event);
            break;
        case evKeyDown:
            // An Alt letter opens the menu. Failing that, the key is looked up as a shortcut, and
            // its command is queued while the key itself is used up.
            if (findItem(getAltChar(event.keyDown.keyCode)) != nullptr) {
                do_a_select(event);
            } else if (TMenuItem* p = hotKey(event.keyDown.keyCode);
                       p != nullptr && commandEnabled(p->command)) {
                event.what = evCommand;
                event.message.command = p->command;
                event.message.infoPtr = nullptr;
                putEvent(event);
                clearEvent(event);
            }
            break;
        case evCommand:
            if (event.message.command == cmMenu) do_a_select(event);
            break;
        case evBroadcast:
            if (event.message.command == cmCommandSetChanged && updateMenu(menu)) drawView();
            break;
    }
}
