// The stream forms of the menus (the menu tree with its commands, keys,
// help contexts and submenus) and of the status line (its definitions and
// their items).
#include <memory>

#include "framework/controls/menu_popup.h"
#include "framework/menus/menu.h"
#include "framework/menus/status_line.h"
#include "framework/streams/fpstream.h"

namespace {

// Submenus nested deeper than this are no program's menu.
constexpr int maxMenuDepth = 32;

// A menu: a byte 0 for none, or 1 and each item after a byte 1, a byte 0
// after the last, then the place of the default item (from 1, 0 for
// none).  An item: its name (null for a separator line), command,
// disabled flag, key code and help context, then for a named item its
// submenu (command 0) or its key text.
void writeMenu(opstream& os, const TMenu* m) {
    os << static_cast<uchar>(m != nullptr ? 1 : 0);
    if (m == nullptr) return;
    ushort deflt = 0, n = 0;
    for (const TMenuItem* i = m->items; i != nullptr; i = i->next) {
        ++n;
        if (i == m->deflt) deflt = n;
        os << uchar(1) << i->name << i->command << static_cast<uchar>(i->disabled ? 1 : 0) << i->keyCode
           << i->helpCtx;
        if (i->name == nullptr) continue;
        if (i->command == 0) writeMenu(os, i->subMenu);
        else os << i->param;
    }
    os << uchar(0) << deflt;
}

TMenu* readMenu(ipstream& is, int depth) {
    if (is.readByte() == 0 || is.fail()) return nullptr;
    if (depth > maxMenuDepth) {
        is.error(pstream::peInvalidType);
        return nullptr;
    }
    auto m = std::make_unique<TMenu>();
    TMenuItem** tail = &m->items;
    for (;;) {
        const uchar more = is.readByte();
        if (more == 0 || is.fail()) break;
        if (more != 1) {
            is.error(pstream::peInvalidType);
            break;
        }
        std::unique_ptr<char[]> name(is.readString());
        ushort command = 0, keyCode = 0, helpCtx = 0;
        uchar disabled = 0;
        is >> command >> disabled >> keyCode >> helpCtx;
        auto* item = new TMenuItem(nullptr, command, keyCode, helpCtx, nullptr, nullptr);
        *tail = item;
        tail = &item->next;
        item->name = name.release();
        item->disabled = Boolean(disabled != 0);
        if (item->name == nullptr) continue;
        if (command == 0) item->subMenu = readMenu(is, depth + 1);
        else item->param = is.readString();
    }
    const ushort deflt = is.readWord();
    m->deflt = nullptr;
    ushort n = 0;
    for (TMenuItem* i = m->items; i != nullptr; i = i->next)
        if (++n == deflt) m->deflt = i;
    if (deflt > n) is.error(pstream::peInvalidType);
    return m.release();
}

}  // namespace

LUMORA_REGISTER_STREAMABLE(TMenuView, RMenuView)
LUMORA_REGISTER_STREAMABLE(TMenuBar, RMenuBar)
LUMORA_REGISTER_STREAMABLE(TMenuBox, RMenuBox)
LUMORA_REGISTER_STREAMABLE(TMenuPopup, RMenuPopup)
LUMORA_REGISTER_STREAMABLE(TStatusLine, RStatusLine)

// TMenuView: the view and its menu.  The menu a view reads is its own:
// the parent menu and the item shown current are the running program's.
TMenuView::TMenuView(StreamableInit) : TMenuView(TRect(0, 0, 0, 0)) {}

void TMenuView::write(opstream& os) {
    TView::write(os);
    writeMenu(os, menu);
}

void* TMenuView::read(ipstream& is) {
    TView::read(is);
    delete readMenu_;
    readMenu_ = menu = readMenu(is, 0);
    parentMenu = nullptr;
    current = nullptr;
    return this;
}

// A bar deletes its menu however it got it.
TMenuBar::TMenuBar(StreamableInit) : TMenuBar(TRect(0, 0, 0, 0), static_cast<TMenu*>(nullptr)) {}
void TMenuBar::write(opstream& os) { TMenuView::write(os); }
void* TMenuBar::read(ipstream& is) {
    delete menu;
    menu = nullptr;
    TMenuView::read(is);
    readMenu_ = nullptr;
    return this;
}

TMenuBox::TMenuBox(StreamableInit) : TMenuView(streamableInit) {}
void TMenuBox::write(opstream& os) { TMenuView::write(os); }
void* TMenuBox::read(ipstream& is) { return TMenuView::read(is); }

TMenuPopup::TMenuPopup(StreamableInit) : TMenuBox(streamableInit) {}
void TMenuPopup::write(opstream& os) { TMenuBox::write(os); }
void* TMenuPopup::read(ipstream& is) { return TMenuBox::read(is); }

// TStatusLine: the view, then the number of definitions and each one's
// help-context range, number of items and items (text, key, command).
TStatusLine::TStatusLine(StreamableInit) : TView(streamableInit), defs(nullptr) {}

void TStatusLine::write(opstream& os) {
    TView::write(os);
    ushort count = 0;
    for (const TStatusDef* d = defs; d != nullptr; d = d->next) ++count;
    os << count;
    for (const TStatusDef* d = defs; d != nullptr; d = d->next) {
        ushort items = 0;
        for (const TStatusItem* i = d->items; i != nullptr; i = i->next) ++items;
        os << d->min << d->max << items;
        for (const TStatusItem* i = d->items; i != nullptr; i = i->next) os << i->text << i->keyCode << i->command;
    }
}

void* TStatusLine::read(ipstream& is) {
    TView::read(is);
    deleteDefs();
    TStatusDef** defTail = &defs;
    const ushort count = is.readWord();
    for (ushort n = 0; n < count && !is.fail(); ++n) {
        ushort min = 0, max = 0, items = 0;
        is >> min >> max >> items;
        auto* d = new TStatusDef(min, max);
        *defTail = d;
        defTail = &d->next;
        TStatusItem** itemTail = &d->items;
        for (ushort k = 0; k < items && !is.fail(); ++k) {
            std::unique_ptr<char[]> text(is.readString());
            ushort key = 0, command = 0;
            is >> key >> command;
            auto* i = new TStatusItem(nullptr, key, command);
            i->text = text.release();
            *itemTail = i;
            itemTail = &i->next;
        }
    }
    findItems();
    return this;
}
