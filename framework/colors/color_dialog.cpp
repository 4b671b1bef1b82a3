/*
 * Edits a palette entry by entry through views that pass news to each other as broadcasts sent to
 * their owner. Focusing a group hands its items to the item list, which focuses the remembered
 * item and announces that item's palette index; the dialog then points the sample at that palette
 * byte, and the sample broadcasts the byte for the selectors to show. A choice in a selector
 * travels back as a foreground or background change, which the sample writes straight into the
 * palette. These steps run nested inside one focusItem call, so the order of base calls and
 * broadcasts matters. The group list owns the groups and, through them, the items; the item list
 * only borrows them.
 */
#include "framework/colors/color_dialog.h"

#include <cstdint>
#include <cstring>

#include "framework/controls/button.h"
#include "framework/controls/cluster.h"
#include "framework/support/keys.h"
#include "framework/controls/label.h"
#include "framework/lists/scroll_bar.h"
#include "framework/application/program.h"

namespace {

// A list entry's text, cut to the list's width.
void copyName(char* dest, const char* name, short maxLen) {
    // dest needs room for maxLen + 1 characters. A missing name leaves an empty string.
    dest[0] = '\0';
    if (name != nullptr && maxLen > 0) {
        // strncpy writes no terminator when the name fills the space, hence the explicit one:
        // "Highlight" with maxLen 4 becomes "High".
        std::strncpy(dest, name, static_cast<std::size_t>(maxLen));
        dest[maxLen] = '\0';
    }
}

// The byte travels as the pointer value itself, so a receiver must read it with infoByteOf and not
// dereference it.
void* byteInfo(uchar b) { return reinterpret_cast<void*>(static_cast<uintptr_t>(b)); }
uchar infoByteOf(const TEvent& e) { return static_cast<uchar>(reinterpret_cast<uintptr_t>(e.message.infoPtr)); }

}  // namespace

// Items and groups.
TColorItem::TColorItem(const char* nm, uchar idx, TColorItem* nxt) : name(newStr(nm)), index(idx), next(nxt) {}
// Does not follow next: whoever owns the chain walks it and deletes each item.
TColorItem::~TColorItem() { delete[] name; }

TColorGroup::TColorGroup(const char* nm, TColorItem* itm, TColorGroup* nxt) : name(newStr(nm)), items(itm), next(nxt) {}
TColorGroup::~TColorGroup() {
    delete[] name;
    while (items != nullptr) {
        // The link is read before the delete, since the item takes it along.
        TColorItem* n = items->next;
        delete items;
        items = n;
    }
}

// Appends i2 at the tail and returns the head, so a chain of + keeps its order. Only addresses are
// stored and a group later deletes its items, so the items must come from new.
TColorItem& operator+(TColorItem& i1, TColorItem& i2) {
    TColorItem* cur = &i1;
    while (cur->next != nullptr) cur = cur->next;
    cur->next = &i2;
    return i1;
}

TColorGroup& operator+(TColorGroup& g, TColorItem& i) {
    // The item goes to the last group of the chain although the first is returned: in G1 + I1 + G2
    // + I2, I2 lands in G2.
    TColorGroup* grp = &g;
    while (grp->next != nullptr) grp = grp->next;
    if (grp->items == nullptr) {
        grp->items = &i;
    } else {
        TColorItem* cur = grp->items;
        while (cur->next != nullptr) cur = cur->next;
        cur->next = &i;
    }
    return g;
}

TColorGroup& operator+(TColorGroup& g1, TColorGroup& g2) {
    TColorGroup* cur = &g1;
    while (cur->next != nullptr) cur = cur->next;
    cur->next = &g2;
    return g1;
}

// The selectors.
TColorSelector::TColorSelector(const TRect& bounds, ColorSel aSelType) : TView(bounds), selType(aSelType) {
    options |= ofSelectable | ofFirstClick | ofFramed;
    eventMask |= evBroadcast;
}

void TColorSelector::draw() {
    TDrawBuffer b;
    // Background colours stop at 8 because the selector takes just three bits for them from an
    // attribute.
    const int colors = selType == csForeground ? 16 : 8;
    for (int y = 0; y < size.y; ++y) {
        b.moveChar(0, ' ', 0x70, size.x);
        for (int x = 0; x < 4; ++x) {
            const int c = y * 4 + x;
            if (c >= colors) break;
            b.moveChar(x * 3, '\xDB', static_cast<uchar>(c), 3);
            if (c == color) {
                b.putChar(x * 3 + 1, '\x08');
                // Colour 0 on background 0 would hide the mark, so that cell gets a light
                // background.
                if (c == 0) b.putAttribute(x * 3 + 1, 0x70);
            }
        }
        writeLine(0, y, size.x, 1, b);
    }
}

void TColorSelector::colorChanged() {
    message(owner, evBroadcast, selType == csForeground ? cmColorForegroundChanged : cmColorBackgroundChanged,
            byteInfo(color));
}

void TColorSelector::handleEvent(TEvent& event) {
    const int colors = selType == csForeground ? 16 : 8;
    TView::handleEvent(event);
    switch (event.what) {
    case evMouseDown: {
        const uchar old = color;
        do {
            if (mouseInView(event.mouse.where)) {
                const TPoint p = makeLocal(event.mouse.where);
                // Cells are three columns wide, four to a row: column 7 of row 2 gives 2 * 4 + 2 =
                // 10. The test on p.x / 3 keeps a click right of the fourth cell from counting as
                // the first cell of the next row.
                const int c = p.y * 4 + p.x / 3;
                if (p.x / 3 < 4 && c < colors) color = static_cast<uchar>(c);
            }
            if (color != old) {
                drawView();
                colorChanged();
            }
        } while (mouseEvent(event, evMouseMove));
        clearEvent(event);
        break;
    }
    case evKeyDown: {
        int c = color;
        switch (ctrlToArrow(event.keyDown.keyCode)) {
        // Left and right run through all colours and wrap at the ends; up and down stay in their
        // column. With 16 colours, up from 2 gives 2 + 16 - 4 = 14, and down from 14 gives 14 - 12
        // = 2.
        case kbLeft: c = c > 0 ? c - 1 : colors - 1; break;
        case kbRight: c = c < colors - 1 ? c + 1 : 0; break;
        case kbUp: c = c >= 4 ? c - 4 : c + colors - 4; break;
        case kbDown: c = c < colors - 4 ? c + 4 : c - (colors - 4); break;
        // Other keys leave the event uncleared for other views.
        default: return;
        }
        color = static_cast<uchar>(c);
        drawView();
        colorChanged();
        clearEvent(event);
        break;
    }
    case evBroadcast:
        if (event.message.command == cmColorSet) {
            const uchar attr = infoByteOf(event);
            // An attribute of 0x1E gives background 1 and foreground 14. The new value is only
            // drawn, not announced with colorChanged, so the sample's broadcast does not come back
            // to it as a change.
            color = selType == csBackground ? static_cast<uchar>(attr >> 4 & 0x07) : static_cast<uchar>(attr & 0x0F);
            drawView();
        }
        break;
    }
}

namespace {

// Paired by position with the labels in monoItems; the two must be changed together.
const uchar monoColors[] = {0x07, 0x0F, 0x01, 0x70, 0x09};

TSItem* monoItems() {
    return new TSItem("Normal", new TSItem("Highlight", new TSItem("Underline", new TSItem("Inverse", nullptr))));
}

}  // namespace

TMonoSelector::TMonoSelector(const TRect& bounds) : TCluster(bounds, monoItems()) { eventMask |= evBroadcast; }

void TMonoSelector::draw() { drawBox(" ( ) ", '\x07'); }

// Compares attributes rather than positions, so a palette entry that matches none of the looks
// leaves every item unmarked.
Boolean TMonoSelector::mark(int item) { return Boolean(monoColors[item] == color); }

// Sends the attribute as two halves, which the sample merges one after the other: 0x70 goes out as
// foreground 0, then background 7.
void TMonoSelector::newColor() {
    message(owner, evBroadcast, cmColorForegroundChanged, byteInfo(color & 0x0F));
    message(owner, evBroadcast, cmColorBackgroundChanged, byteInfo(color >> 4 & 0x0F));
}

void TMonoSelector::press(int item) {
    color = monoColors[item];
    newColor();
}

// Moving to an item chooses it at once, just as pressing it does.
void TMonoSelector::movedTo(int item) {
    color = monoColors[item];
    newColor();
}

void TMonoSelector::handleEvent(TEvent& event) {
    TCluster::handleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmColorSet) {
        // Set without newColor, as this value came from the sample and needs no sending back.
        color = infoByteOf(event);
        drawView();
    }
}

// The sample.
TColorDisplay::TColorDisplay(const TRect& bounds, const char* aText) : TView(bounds), text(newStr(aText)) {
    eventMask |= evBroadcast;
}

TColorDisplay::~TColorDisplay() { delete[] text; }

void TColorDisplay::draw() {
    uchar c = color != nullptr ? *color : 0;
    // A missing entry, or one whose attribute is 0, is shown in the error colour.
    if (c == 0) c = errorAttr;
    const int len = text != nullptr ? static_cast<int>(std::strlen(text)) : 0;
    TDrawBuffer b;
    // Repeats the text across the view: "Text " in 14 columns starts at 0, 5 and 10. Testing len
    // first also avoids dividing by zero for an empty text.
    for (int i = 0; len > 0 && i <= size.x / len; ++i) b.moveStr(i * len, text, c);
    writeLine(0, 0, size.x, size.y, b);
}

// Keeps the pointer without owning it, so it must stay valid until the next setColor. The
// broadcast brings the selectors in line with the entry; null is announced as attribute 0.
void TColorDisplay::setColor(uchar* aColor) {
    color = aColor;
    message(owner, evBroadcast, cmColorSet, byteInfo(color != nullptr ? *color : 0));
    drawView();
}

void TColorDisplay::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    // With no entry chosen there is nothing to write a colour into.
    if (event.what != evBroadcast || color == nullptr) return;
    const uchar v = infoByteOf(event);
    switch (event.message.command) {
    // Each change replaces one half of the byte and keeps the other: 0x1E with background 4
    // becomes 0x4E, and with foreground 7 becomes 0x17.
    case cmColorBackgroundChanged:
        *color = static_cast<uchar>((*color & 0x0F) | (v << 4 & 0xF0));
        drawView();
        break;
    case cmColorForegroundChanged:
        *color = static_cast<uchar>((*color & 0xF0) | (v & 0x0F));
        drawView();
        break;
    }
}

// The lists.
TColorGroupList::TColorGroupList(const TRect& bounds, TScrollBar* aScrollBar, TColorGroup* aGroups)
    : TListViewer(bounds, 1, nullptr, aScrollBar), groups(aGroups) {
    short i = 0;
    for (TColorGroup* g = aGroups; g != nullptr; g = g->next) ++i;
    setRange(i);
}

TColorGroupList::~TColorGroupList() {
    while (groups != nullptr) {
        TColorGroup* n = groups->next;
        delete groups;
        groups = n;
    }
}

void TColorGroupList::focusItem(short item) {
    // The base call comes first so that focused already names the new group: the broadcast below
    // makes the item list send cmSaveColorIndex, which is stored under focused before this method
    // returns.
    TListViewer::focusItem(item);
    TColorGroup* g = getGroup(static_cast<uchar>(item));
    if (g != nullptr) message(owner, evBroadcast, cmNewColorItem, g);
}

void TColorGroupList::getText(char* dest, short item, short maxLen) {
    TColorGroup* g = getGroup(static_cast<uchar>(item));
    copyName(dest, g != nullptr ? g->name : nullptr, maxLen);
}

void TColorGroupList::handleEvent(TEvent& event) {
    TListViewer::handleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmSaveColorIndex)
        setGroupIndex(static_cast<uchar>(focused), infoByteOf(event));
}

TColorGroup* TColorGroupList::getGroup(uchar groupNum) {
    // Counts groups from 0 and gives null past the end; callers check for that.
    TColorGroup* g = groups;
    while (g != nullptr && groupNum-- > 0) g = g->next;
    return g;
}

void TColorGroupList::setGroupIndex(uchar groupNum, uchar itemNum) {
    if (TColorGroup* g = getGroup(groupNum)) g->index = itemNum;
}

uchar TColorGroupList::getGroupIndex(uchar groupNum) {
    TColorGroup* g = getGroup(groupNum);
    return g != nullptr ? g->index : 0;
}

uchar TColorGroupList::getNumGroups() { return static_cast<uchar>(range); }

TColorItemList::TColorItemList(const TRect& bounds, TScrollBar* aScrollBar, TColorItem* aItems)
    : TListViewer(bounds, 1, nullptr, aScrollBar), items(aItems) {
    // Broadcasts must be let in, as cmNewColorItem is how the list learns of a new group.
    eventMask |= evBroadcast;
    short i = 0;
    for (TColorItem* it = aItems; it != nullptr; it = it->next) ++i;
    setRange(i);
}

void TColorItemList::focusItem(short item) {
    TListViewer::focusItem(item);
    // Two different numbers go out: the position in the list, for the group to remember, and then
    // the item's palette index, for the dialog to look up. An item at position 2 may well have
    // palette index 30.
    message(owner, evBroadcast, cmSaveColorIndex, byteInfo(static_cast<uchar>(item)));
    TColorItem* it = items;
    while (it != nullptr && item-- > 0) it = it->next;
    if (it != nullptr) message(owner, evBroadcast, cmNewColorIndex, byteInfo(it->index));
}

void TColorItemList::getText(char* dest, short item, short maxLen) {
    TColorItem* it = items;
    while (it != nullptr && item-- > 0) it = it->next;
    copyName(dest, it != nullptr ? it->name : nullptr, maxLen);
}

void TColorItemList::handleEvent(TEvent& event) {
    TListViewer::handleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmNewColorItem) {
        auto* g = static_cast<TColorGroup*>(event.message.infoPtr);
        // Borrows the group's chain; the group still deletes it.
        items = g->items;
        short i = 0;
        for (TColorItem* it = items; it != nullptr; it = it->next) ++i;
        setRange(i);
        // Returns to the item last focused in this group, or to the first when the remembered
        // position is beyond the list. focusItem also saves the position again and leads to the
        // sample being updated.
        focusItem(g->index < i ? g->index : 0);
        drawView();
    }
}

// The dialog.
TColorDialog::TColorDialog(TPalette* aPalette, TColorGroup* aGroups)
    : TWindowInit(&TColorDialog::initFrame), TDialog(TRect(0, 0, 61, 18), "Colors") {
    options |= ofCentered;
    if (aPalette != nullptr) pal = new TPalette(*aPalette);

    // Each scroll bar is made before its list, and each list before its label, because the later
    // view takes a pointer to the earlier one.
    auto* sb = new TScrollBar(TRect(18, 3, 19, 14));
    insert(sb);
    groups = new TColorGroupList(TRect(3, 3, 18, 14), sb, aGroups);
    insert(groups);
    insert(new TLabel(TRect(2, 2, 8, 3), "~G~roup", groups));

    sb = new TScrollBar(TRect(41, 3, 42, 14));
    insert(sb);
    auto* itemList = new TColorItemList(TRect(21, 3, 41, 14), sb, aGroups != nullptr ? aGroups->items : nullptr);
    insert(itemList);
    insert(new TLabel(TRect(20, 2, 25, 3), "~I~tem", itemList));

    forSel = new TColorSelector(TRect(45, 3, 57, 7), TColorSelector::csForeground);
    insert(forSel);
    forLabel = new TLabel(TRect(45, 2, 57, 3), "~F~oreground", forSel);
    insert(forLabel);
    bakSel = new TColorSelector(TRect(45, 9, 57, 11), TColorSelector::csBackground);
    insert(bakSel);
    bakLabel = new TLabel(TRect(45, 8, 57, 9), "~B~ackground", bakSel);
    insert(bakLabel);

    display = new TColorDisplay(TRect(44, 12, 58, 14), "Text ");
    insert(display);

    // Shares the area of the foreground selector, so only one of the two sets may be visible; this
    // one starts hidden.
    monoSel = new TMonoSelector(TRect(44, 3, 59, 7));
    monoSel->hide();
    insert(monoSel);
    monoLabel = new TLabel(TRect(43, 2, 49, 3), "Color", monoSel);
    monoLabel->hide();
    insert(monoLabel);

    // On a monochrome screen the looks replace the colour fields.
    if (TProgram::appPalette == apMonochrome) {
        forSel->hide();
        forLabel->hide();
        bakSel->hide();
        bakLabel->hide();
        monoSel->show();
        monoLabel->show();
    }

    insert(new TButton(TRect(36, 15, 46, 17), "O~K~", cmOK, bfDefault));
    insert(new TButton(TRect(48, 15, 58, 17), "Cancel", cmCancel, bfNormal));
    selectNext(False);
    // Passing the palette's own data makes setData keep the palette and only run the focus chain
    // that fills the views. It needs display, groups and the item list in place, so it comes last.
    if (pal != nullptr) setData(pal->data);
}

TColorDialog::~TColorDialog() { delete pal; }

void TColorDialog::handleEvent(TEvent& event) {
    // Noted before the base call, which passes the broadcast on to the item list and so starts the
    // nested ones.
    if (event.what == evBroadcast && event.message.command == cmNewColorItem)
        groupIndex = static_cast<uchar>(groups->focused);
    TDialog::handleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmNewColorIndex && pal != nullptr) {
        const uchar i = infoByteOf(event);
        // Entries count from 1 and data[0] holds their number, so an index outside that range
        // leaves the sample as it was.
        if (i >= 1 && i <= pal->data[0]) display->setColor(&pal->data[i]);
    }
}

// The record is the palette: its length byte, then the entries.
ushort TColorDialog::dataSize() { return pal != nullptr ? static_cast<ushort>(pal->data[0] + 1) : 0; }

void TColorDialog::getData(void* rec) {
    if (pal != nullptr) std::memcpy(rec, pal->data, dataSize());
}

void TColorDialog::setData(void* rec) {
    const auto* p = static_cast<const uchar*>(rec);
    // When rec is the dialog's own data the palette is kept, since replacing it would delete the
    // very record being read. Otherwise the new one is built before the old is deleted.
    if (pal == nullptr || pal->data != p) {
        auto* fresh = new TPalette(reinterpret_cast<const char*>(p + 1), p[0]);
        delete pal;
        pal = fresh;
    }
    // The sample may still point into the replaced palette, so it is detached before focusing the
    // group picks an entry in the current one.
    display->setColor(nullptr);
    groups->focusItem(groupIndex);
}

void TColorDialog::getIndexes(uchar& gi, uchar& ii) const {
    gi = static_cast<uchar>(groups->focused);
    ii = groups->getGroupIndex(gi);
}

void TColorDialog::setIndexes(uchar gi, uchar ii) {
    // The item position is stored before the group is focused, because focusing makes the item
    // list read it.
    groups->setGroupIndex(gi, ii);
    groupIndex = gi;
    groups->focusItem(gi);
}
