// TStatusLine: the items of the definition whose help-context range holds
// the current help context; their keys become commands.
#include "framework/menus/status_line.h"

#include <algorithm>
#include <cstring>

#include "framework/views/group.h"
#include "framework/application/program.h"

const char* TStatusLine::hintSeparator = "\xB3 ";

TStatusItem::TStatusItem(const char* aText, ushort key, ushort cmd, TStatusItem* aNext)
    : next(aNext), text(newStr(aText)), keyCode(key), command(cmd) {}

TStatusItem::~TStatusItem() { delete[] text; }

TStatusDef& operator+(TStatusDef& s1, TStatusItem& s2) {
    // Walks to the last definition and then to the end of its items, so in "def1 + def2 + item"
    // the item belongs to def2 and items keep the order they were written in.
    TStatusDef* def = &s1;
    while (def->next != nullptr) def = def->next;
    if (def->items == nullptr) {
        def->items = &s2;
    } else {
        TStatusItem* cur = def->items;
        while (cur->next != nullptr) cur = cur->next;
        cur->next = &s2;
    }
    return s1;
}

TStatusDef& operator+(TStatusDef& s1, TStatusDef& s2) {
    TStatusDef* def = &s1;
    while (def->next != nullptr) def = def->next;
    def->next = &s2;
    return s1;
}

TStatusLine::TStatusLine(const TRect& bounds, TStatusDef& aDefs) : TView(bounds), defs(&aDefs) {
    // Pre-processing lets the line see keys before the focused view does, so its hot keys work
    // wherever the focus is.
    options |= ofPreProcess;
    eventMask |= evBroadcast;
    growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    findItems();
}

TStatusLine::~TStatusLine() { deleteDefs(); }

void TStatusLine::deleteDefs() {
    // The definitions and their items are owned here once passed to the constructor, so they must
    // come from new. Each link is read before its holder is deleted.
    while (defs != nullptr) {
        TStatusDef* d = defs;
        defs = defs->next;
        while (d->items != nullptr) {
            TStatusItem* i = d->items;
            d->items = i->next;
            delete i;
        }
        delete d;
    }
}

TPalette& TStatusLine::getPalette() const {
    static TPalette palette(cpStatusLine, sizeof(cpStatusLine) - 1);
    return palette;
}

// The first definition with min <= helpCtx <= max wins, so a narrow range must come before a wide
// one that covers it. Without a match the line has no items.
void TStatusLine::findItems() {
    TStatusDef* p = defs;
    while (p != nullptr && (helpCtx < p->min || helpCtx > p->max)) p = p->next;
    items = p != nullptr ? p->items : nullptr;
}

void TStatusLine::draw() { drawSelect(nullptr); }

void TStatusLine::drawSelect(TStatusItem* selected) {
    const ushort cNormal = getColor(0x0301), cSelect = getColor(0x0604),
                 cNormDisabled = getColor(0x0202), cSelDisabled = getColor(0x0505);
    TDrawBuffer b;
    b.moveChar(0, ' ', uchar(cNormal), size.x);
    short i = 0;
    for (TStatusItem* t = items; t != nullptr; t = t->next) {
        if (t->text == nullptr) continue;
        const short l = short(cstrlen(t->text));
        // An item takes its text plus a blank on each side: with 5 visible characters at column 0
        // it fills columns 0 to 6 and the next starts at 7. One that does not fit is not drawn but
        // still advances i.
        if (i + l < size.x) {
            ushort color;
            if (commandEnabled(t->command)) {
                color = t == selected ? cSelect : cNormal;
            } else {
                color = t == selected ? cSelDisabled : cNormDisabled;
            }
            b.moveChar(ushort(i), ' ', uchar(color), 1);
            b.moveCStr(ushort(i + 1), t->text, color);
            b.moveChar(ushort(i + l + 1), ' ', uchar(color), 1);
        }
        i = short(i + l + 2);
    }
    if (size.y == 1 && i < size.x) {
        const char* h = hint(helpCtx);
        // A null or empty hint draws nothing, not even the separator.
        if (h != nullptr && *h != 0 && i + 2 < size.x) {
            b.moveStr(ushort(i), hintSeparator, uchar(cNormal));
            i = short(i + 2);
            // The copy is cut at the right edge: with a width of 80 and i at 30, at most 50
            // characters are taken.
            b.moveBuf(ushort(i), h, uchar(cNormal), ushort(std::min<size_t>(std::strlen(h), size_t(size.x - i))));
        }
    }
    writeLine(0, 0, size.x, 1, b);
}

const char* TStatusLine::hint(ushort) { return ""; }

TStatusItem* TStatusLine::itemMouseIsIn(TPoint mouse) {
    if (mouse.y != 0) return nullptr;
    short i = 0;
    for (TStatusItem* t = items; t != nullptr; t = t->next) {
        if (t->text == nullptr) continue;
        // Must use the same width as drawSelect, text plus two blanks, or clicks would hit the
        // wrong item. Items without text take no room in either place.
        const short k = short(i + cstrlen(t->text) + 2);
        if (mouse.x >= i && mouse.x < k) return t;
        i = k;
    }
    return nullptr;
}

void TStatusLine::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    switch (event.what) {
        case evMouseDown: {
            // Tracks the item under the mouse until release.
            TStatusItem* t = nullptr;
            do {
                TPoint mouse = makeLocal(event.mouse.where);
                // Redraws when the mouse crosses to another item or leaves them all, in which case
                // t is null and no command follows.
                if (t != itemMouseIsIn(mouse)) drawSelect(t = itemMouseIsIn(mouse));
            } while (mouseEvent(event, evMouseMove));
            if (t != nullptr && commandEnabled(t->command)) {
                event.what = evCommand;
                event.message.command = t->command;
                event.message.infoPtr = nullptr;
                putEvent(event);
            }
            clearEvent(event);
            // Takes the highlight off again after the release.
            drawView();
            break;
        }
        case evKeyDown:
            // Items without text are checked too, which is what makes them work as invisible hot
            // keys.
            for (TStatusItem* t = items; t != nullptr; t = t->next) {
                if (event.keyDown.keyCode == t->keyCode && commandEnabled(t->command)) {
                    // The key event is rewritten in place and not cleared, so the views that
                    // handle it after this one receive the command instead of the key.
                    event.what = evCommand;
                    event.message.command = t->command;
                    event.message.infoPtr = nullptr;
                    return;
                }
            }
            break;
        case evBroadcast:
            if (event.message.command == cmCommandSetChanged) drawView();
            break;
    }
}

void TStatusLine::update() {
    TView* p = TopView();
    const ushort h = p != nullptr ? p->getHelpCtx() : hcNoContext;
    // Comparing first avoids a new search and redraw while the help context of the top view stays
    // the same.
    if (helpCtx != h) {
        helpCtx = h;
        findItems();
        drawView();
    }
}
