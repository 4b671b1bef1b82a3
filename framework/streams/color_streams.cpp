// The stream forms of the colour dialog and its parts.  The palette the
// dialog edits is no part of it: a program gives it with setData.
#include <algorithm>
#include <memory>

#include "framework/colors/color_dialog.h"
#include "framework/controls/label.h"
#include "framework/streams/view_pointers.h"

namespace {

// Groups: their number, then each group's name, the item last focused,
// the number of its items and each item's name and palette entry.
void writeGroups(opstream& os, const TColorGroup* groups) {
    ushort count = 0;
    for (const TColorGroup* g = groups; g != nullptr; g = g->next) ++count;
    os << count;
    for (const TColorGroup* g = groups; g != nullptr; g = g->next) {
        ushort items = 0;
        for (const TColorItem* i = g->items; i != nullptr; i = i->next) ++items;
        os << g->name << g->index << items;
        for (const TColorItem* i = g->items; i != nullptr; i = i->next) os << i->name << i->index;
    }
}

// What was read is kept when the stream fails, for the list to delete.
TColorGroup* readGroups(ipstream& is) {
    const ushort count = is.readWord();
    TColorGroup* first = nullptr;
    TColorGroup** tail = &first;
    for (ushort n = 0; n < count && !is.fail(); ++n) {
        std::unique_ptr<char[]> name(is.readString());
        uchar index = 0;
        ushort items = 0;
        is >> index >> items;
        auto* g = new TColorGroup(name.get());
        g->index = index;
        *tail = g;
        tail = &g->next;
        TColorItem** itemTail = &g->items;
        for (ushort k = 0; k < items && !is.fail(); ++k) {
            std::unique_ptr<char[]> itemName(is.readString());
            const uchar entry = is.readByte();
            *itemTail = new TColorItem(itemName.get(), entry);
            itemTail = &(*itemTail)->next;
        }
    }
    return first;
}

}  // namespace

LUMORA_REGISTER_STREAMABLE(TColorSelector, RColorSelector)
LUMORA_REGISTER_STREAMABLE(TMonoSelector, RMonoSelector)
LUMORA_REGISTER_STREAMABLE(TColorDisplay, RColorDisplay)
LUMORA_REGISTER_STREAMABLE(TColorGroupList, RColorGroupList)
LUMORA_REGISTER_STREAMABLE(TColorItemList, RColorItemList)
LUMORA_REGISTER_STREAMABLE(TColorDialog, RColorDialog)

// TColorSelector: the view, the colour chosen and which field it is.
TColorSelector::TColorSelector(StreamableInit) : TColorSelector(TRect(0, 0, 0, 0), csForeground) {}

void TColorSelector::write(opstream& os) {
    TView::write(os);
    os << color << static_cast<uchar>(selType);
}

void* TColorSelector::read(ipstream& is) {
    TView::read(is);
    uchar type = 0;
    is >> color >> type;
    if (type > csForeground) is.error(pstream::peInvalidType);
    selType = type == csBackground ? csBackground : csForeground;
    // A background is one of the first eight colours.
    color &= selType == csForeground ? 0x0F : 0x07;
    return this;
}

// The monochrome looks are a cluster's; the look shown is the entry's.
TMonoSelector::TMonoSelector(StreamableInit) : TCluster(streamableInit) {}
void TMonoSelector::write(opstream& os) { TCluster::write(os); }
void* TMonoSelector::read(ipstream& is) {
    TCluster::read(is);
    color = 0;
    return this;
}

// TColorDisplay: the view and its sample text; the entry it shows comes
// from the dialog.
TColorDisplay::TColorDisplay(StreamableInit) : TColorDisplay(TRect(0, 0, 0, 0), nullptr) {}

void TColorDisplay::write(opstream& os) {
    TView::write(os);
    os << text;
}

void* TColorDisplay::read(ipstream& is) {
    TView::read(is);
    delete[] text;
    text = is.readString();
    color = nullptr;
    return this;
}

// TColorGroupList: the list viewer and the groups with their items.
TColorGroupList::TColorGroupList(StreamableInit) : TColorGroupList(TRect(0, 0, 0, 0), nullptr, nullptr) {}

void TColorGroupList::write(opstream& os) {
    TListViewer::write(os);
    writeGroups(os, groups);
}

void* TColorGroupList::read(ipstream& is) {
    TListViewer::read(is);
    while (groups != nullptr) {
        TColorGroup* n = groups->next;
        delete groups;
        groups = n;
    }
    groups = readGroups(is);
    short n = 0;
    for (TColorGroup* g = groups; g != nullptr && n < 0x7FFF; g = g->next) ++n;
    range = n;
    focused = std::clamp<short>(focused, 0, std::max<short>(n - 1, 0));
    topItem = std::clamp<short>(topItem, 0, std::max<short>(n - 1, 0));
    return this;
}

// TColorItemList: the list viewer; its items are the group's the group
// list names when it is focused.
TColorItemList::TColorItemList(StreamableInit) : TColorItemList(TRect(0, 0, 0, 0), nullptr, nullptr) {}
void TColorItemList::write(opstream& os) { TListViewer::write(os); }
void* TColorItemList::read(ipstream& is) {
    TListViewer::read(is);
    items = nullptr;
    range = 0;
    focused = topItem = 0;
    return this;
}

// TColorDialog: the dialog, which of its views are the parts it works
// with, and the group it shows first.
TColorDialog::TColorDialog(StreamableInit)
    : TWindowInit(nullptr),
      TDialog(streamableInit),
      display(nullptr),
      groups(nullptr),
      forLabel(nullptr),
      forSel(nullptr),
      bakLabel(nullptr),
      bakSel(nullptr),
      monoLabel(nullptr),
      monoSel(nullptr) {}

void TColorDialog::write(opstream& os) {
    TDialog::write(os);
    for (TView* v : {static_cast<TView*>(display), static_cast<TView*>(groups), static_cast<TView*>(forLabel),
                     static_cast<TView*>(forSel), static_cast<TView*>(bakLabel), static_cast<TView*>(bakSel),
                     static_cast<TView*>(monoLabel), static_cast<TView*>(monoSel)})
        writeSubViewPtr(os, this, v);
    os << groupIndex;
}

void* TColorDialog::read(ipstream& is) {
    TDialog::read(is);
    // The sample and the group list are what the dialog's data goes
    // through; the rest may be left out.
    readSubViewPtr(is, this, display, true);
    readSubViewPtr(is, this, groups, true);
    readSubViewPtr(is, this, forLabel);
    readSubViewPtr(is, this, forSel);
    readSubViewPtr(is, this, bakLabel);
    readSubViewPtr(is, this, bakSel);
    readSubViewPtr(is, this, monoLabel);
    readSubViewPtr(is, this, monoSel);
    is >> groupIndex;
    delete pal;
    pal = nullptr;
    // The item list shows the items of the group shown first, as in a
    // dialog just made.
    if (!is.fail()) groups->focusItem(std::min<short>(groupIndex, std::max<short>(groups->range - 1, 0)));
    return this;
}
