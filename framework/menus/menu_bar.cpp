// TMenuBar (one line of submenu names) and TMenuBox (a framed drop-down).
#include <algorithm>
#include <cstring>

#include "framework/menus/menu.h"

// --- TMenuBar ------------------------------------------------------------------------

TMenuBar::TMenuBar(const TRect& bounds, TMenu* aMenu) : TMenuView(bounds, aMenu) {
    growMode = gfGrowHiX;
    // Pre-processing shows the bar each key before the focused view gets it.
    options |= ofPreProcess;
}

// The TMenu made here is freed by the destructor.
TMenuBar::TMenuBar(const TRect& bounds, TSubMenu& aMenu) : TMenuBar(bounds, new TMenu(aMenu)) {}

// The bar owns its menu, so a menu passed in must come from new and must not be deleted elsewhere.
TMenuBar::~TMenuBar() { delete menu; }

void TMenuBar::draw() {
    // Each value is a pair: the low byte colours normal text, the high byte the part of a name
    // between tildes. Casting to uchar keeps the normal colour.
    const ushort cNormal = getColor(0x0301), cSelect = getColor(0x0604),
                 cNormDisabled = getColor(0x0202), cSelDisabled = getColor(0x0505);
    TDrawBuffer b;
    b.moveChar(0, ' ', uchar(cNormal), size.x);
    if (menu != nullptr) {
        short x = 1;
        for (TMenuItem* p = menu->items; p != nullptr; p = p->next) {
            if (p->name == nullptr) continue;
            const short l = short(cstrlen(p->name));
            // An item without room is skipped, yet x still advances. The closing blank may fall
            // one cell past the edge, where writeBuf cuts it off.
            if (x + l < size.x) {
                const ushort color = itemColor(p, cNormal, cSelect, cNormDisabled, cSelDisabled);
                b.moveChar(ushort(x), ' ', uchar(color), 1);
                b.moveCStr(ushort(x + 1), p->name, color);
                b.moveChar(ushort(x + l + 1), ' ', uchar(color), 1);
            }
            x = short(x + l + 2);
        }
    }
    writeBuf(0, 0, size.x, 1, b);
}

// Must match the spacing in draw: names of 4 visible characters take cells 1 to 6, then 7 to 12. A
// nameless item gets an empty rectangle, and an item not in the menu gets that of the last one.
TRect TMenuBar::getItemRect(TMenuItem* item) {
    TRect r(1, 0, 1, 1);
    if (menu == nullptr) return r;
    for (TMenuItem* p = menu->items; p != nullptr; p = p->next) {
        r.a.x = r.b.x;
        if (p->name != nullptr) r.b.x = short(r.b.x + cstrlen(p->name) + 2);
        if (p == item) return r;
    }
    return r;
}

// --- TMenuBox ------------------------------------------------------------------------

// Left margin and corner, line, corner and right margin: top, bottom,
// item and separator rows.
const char* TMenuBox::frameChars = " \xDA\xC4\xBF  \xC0\xC4\xD9  \xB3 \xB3  \xC3\xC4\xB4 ";

namespace {

// Wide enough for the longest item (text, key text or submenu arrow) and
// tall enough for all items, placed inside `bounds`.
TRect boxRect(const TRect& bounds, TMenu* aMenu) {
    // The height starts at 2 for the top and bottom frame lines.
    short w = 10, h = 2;
    if (aMenu != nullptr) {
        for (TMenuItem* p = aMenu->items; p != nullptr; p = p->next) {
            if (p->name != nullptr) {
                // Six cells cover two frame cells and a blank on each side. A 4-character name
                // with a 6-character key text needs 4 + 6 + 6 + 2 = 18, which leaves two blanks
                // between them.
                short l = short(cstrlen(p->name) + 6);
                if (p->command == 0) {
                    l += 3;
                } else if (p->param != nullptr) {
                    l = short(l + cstrlen(p->param) + 2);
                }
                w = std::max(l, w);
            }
            ++h;
        }
    }
    TRect r = bounds;
    // The box grows right and down from the corner of bounds. Without room it is held at the far
    // edge instead: 60 to 80 with width 25 starts at 55, left of bounds.
    if (r.a.x + w < r.b.x) {
        r.b.x = short(r.a.x + w);
    } else {
        r.a.x = short(r.b.x - w);
    }
    if (r.a.y + h < r.b.y) {
        r.b.y = short(r.a.y + h);
    } else {
        r.a.y = short(r.b.y - h);
    }
    return r;
}

}  // namespace

TMenuBox::TMenuBox(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu)
    : TMenuView(boxRect(bounds, aMenu), aMenu, aParentMenu) {
    state |= sfShadow;
    options |= ofPreProcess;
}

void TMenuBox::frameLine(TDrawBuffer& b, short n, ushort cNormal, ushort color) {
    b.moveBuf(0, &frameChars[n], uchar(cNormal), 2);
    // The limit of 0 keeps a very narrow box from turning a negative count into a huge ushort.
    b.moveChar(2, frameChars[n + 2], uchar(color), ushort(std::max(0, size.x - 4)));
    b.moveBuf(ushort(std::max(0, size.x - 2)), &frameChars[n + 3], uchar(cNormal), 2);
}

void TMenuBox::draw() {
    const ushort cNormal = getColor(0x0301), cSelect = getColor(0x0604),
                 cNormDisabled = getColor(0x0202), cSelDisabled = getColor(0x0505);
    TDrawBuffer b;
    short y = 0;
    frameLine(b, 0, cNormal, cNormal);
    writeBuf(0, y++, size.x, 1, b);
    if (menu != nullptr) {
        for (TMenuItem* p = menu->items; p != nullptr; p = p->next) {
            if (p->name == nullptr) {
                frameLine(b, 15, cNormal, cNormal);
            } else {
                const ushort color = itemColor(p, cNormal, cSelect, cNormDisabled, cSelDisabled);
                frameLine(b, 10, cNormal, color);
                b.moveCStr(3, p->name, color);
                if (p->command == 0) {
                    b.putChar(ushort(size.x - 4), 16);  // the submenu arrow
                } else if (p->param != nullptr) {
                    // Key text is right-aligned and ends at column size.x - 4, where the submenu
                    // arrow goes on other items.
                    b.moveStr(ushort(size.x - 3 - std::strlen(p->param)), p->param, uchar(color));
                }
            }
            writeBuf(0, y++, size.x, 1, b);
        }
    }
    frameLine(b, 5, cNormal, cNormal);
    writeBuf(0, y, size.x, 1, b);
}

// Counts rows from 1, below the top frame line, and includes separators because draw gives them a
// row too. An item not in the menu yields the row of the bottom frame line.
TRect TMenuBox::getItemRect(TMenuItem* item) {
    short y = 1;
    TMenuItem* p = menu != nullptr ? menu->items : nullptr;
    while (p != nullptr && p != item) {
        ++y;
        p = p->next;
    }
    return TRect(2, y, size.x - 2, y + 1);
}
