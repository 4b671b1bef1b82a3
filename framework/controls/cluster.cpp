/*
 * Implements a group of items that share one value, plus the radio button and check box kinds.
 * Both kinds take layout, drawing, mouse and key handling from the base class and differ in the
 * hooks that turn an item number into the value and back. handleEvent() changes sel and calls
 * those hooks; drawing asks multiMark() afresh, so a change of value, sel or enableMask shows only
 * after drawView(). Item numbers map to cells through column() and row(), and findSel() is the way
 * back.
 */
#include "framework/controls/cluster.h"

#include <cctype>
#include <cstring>

#include "framework/controls/controls.h"
#include "framework/support/keys.h"

namespace {

// normal text, selected text, normal shortcut, selected shortcut, disabled
const char cpCluster[] = "\x10\x11\x12\x12\x1F";

}  // namespace

// The item holds its own copy of the text. The destructor frees that copy but not next, so whoever
// holds the chain has to walk it.
TSItem::TSItem(const char* aValue, TSItem* aNext) : value(newStr(aValue)), next(aNext) {}

TSItem::~TSItem() { delete[] value; }

TCluster::TCluster(const TRect& bounds, TSItem* aStrings)
    : TView(bounds), strings(new TStringCollection(0, 10)) {
    options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    while (aStrings != nullptr) {
        TSItem* item = aStrings;
        // The position becomes the item's number, and so its bit in enableMask.
        strings->atInsert(strings->getCount(), newStr(item->value != nullptr ? item->value : ""));
        // next has to be read before the item is deleted.
        aStrings = item->next;
        delete item;
    }
    setCursor(2, 0);
    showCursor();
}

TCluster::~TCluster() { destroy(strings); }

const char* TCluster::itemText(int item) const {
    const char* s = static_cast<const char*>(strings->at(item));
    return s != nullptr ? s : "";
}

ushort TCluster::dataSize() { return sizeof(ushort); }

void TCluster::getData(void* rec) {
    // Narrowed first, so that the record is 16 bits however wide unsigned long is.
    const auto v = static_cast<ushort>(value);
    std::memcpy(rec, &v, sizeof v);
}

void TCluster::setData(void* rec) {
    ushort v = 0;
    std::memcpy(&v, rec, sizeof v);
    value = v;
    drawView();
}

TPalette& TCluster::getPalette() const {
    static TPalette palette(cpCluster, sizeof(cpCluster) - 1);
    return palette;
}

Boolean TCluster::mark(int) { return False; }
uchar TCluster::multiMark(int item) { return mark(item) ? 1 : 0; }
void TCluster::press(int) {}
void TCluster::movedTo(int) {}

Boolean TCluster::buttonState(int item) {
    // enableMask is used as 32 bits, so items from number 32 on count as disabled, and the shift
    // stays within the width of unsigned long.
    if (item < 0 || item >= 32) return False;
    return Boolean((enableMask & (1UL << item)) != 0);
}

void TCluster::setButtonState(unsigned long aMask, Boolean enable) {
    if (enable) enableMask |= aMask;
    else enableMask &= ~aMask;
    // A cluster with nothing left to choose cannot take the focus.
    bool any = false;
    // Only existing items count: with three items, clearing mask 0x7 leaves higher bits set, yet
    // the cluster stops being selectable.
    for (int i = 0; i < itemCount(); ++i) any = any || buttonState(i);
    if (any) options |= ofSelectable;
    else options &= ~ofSelectable;
    drawView();
}

void TCluster::setState(ushort aState, Boolean enable) {
    TView::setState(aState, enable);
    // The selected item's colour and markers depend on sfSelected.
    if (aState == sfSelected) drawView();
}

// Items fill the view column by column, size.y to a column; each column is
// as wide as its longest text plus the five icon cells and one gap.
int TCluster::column(int item) {
    if (item < rows()) return 0;
    int width = 0;
    // Starts at -6 so that the first pass, with width still 0, puts the first column at 0. With
    // three rows and a longest first-column text of 5, item 3 comes out at 5 + 6 = 11.
    int col = -6;
    int len = 0;
    for (int i = 0; i <= item; ++i) {
        if (i % rows() == 0) {
            col += width + 6;
            width = 0;
        }
        // Numbers past the last item are allowed: len keeps the last text's length and the columns
        // go on growing, which findSel() and the right-hand marker rely on.
        if (i < itemCount()) len = cstrlen(itemText(i));
        if (len > width) width = len;
    }
    return col;
}

int TCluster::row(int item) { return item % rows(); }

int TCluster::findSel(TPoint p) {
    TRect r = getExtent();
    if (!r.contains(p)) return -1;
    // Steps right one column at a time until the next one starts beyond p.x. Each step adds at
    // least 6, even past the last item, so the loop ends.
    int first = 0;
    while (p.x >= column(first + rows())) first += rows();
    const int s = first + p.y;
    // Cells below the last item or right of the last column give a number past the end and count
    // as no item.
    return s < itemCount() ? s : -1;
}

void TCluster::drawBox(const char* icon, char marker) {
    // Index 0 is the blank of an unmarked item and index 1 its mark, matching the 0 or 1 of the
    // base multiMark().
    const char markers[] = {' ', marker, '\0'};
    drawMultiBox(icon, markers);
}

void TCluster::drawMultiBox(const char* icon, const char* markers) {
    const int markerCount = static_cast<int>(std::strlen(markers));
    // The low byte picks the text colour, the high byte the hot key's: 0x0301 takes palette
    // entries 1 and 3. Disabled items use entry 5 for both, so their hot key does not stand out.
    const ushort cNorm = getColor(0x0301);
    const ushort cSel = getColor(0x0402);
    const ushort cDis = getColor(0x0505);
    // Rounds up: 7 items in 3 rows need 6 / 3 + 1 = 3 columns.
    const int columns = (itemCount() - 1) / rows() + 1;
    const int iconLen = static_cast<int>(std::strlen(icon));
    for (int y = 0; y < size.y; ++y) {
        TDrawBuffer b;
        b.moveChar(0, ' ', cNorm, size.x);
        for (int c = 0; c < columns; ++c) {
            const int cur = c * rows() + y;
            if (cur >= itemCount()) continue;
            const int col = column(cur);
            if (col >= size.x) continue;
            ushort color = cNorm;
            if (!buttonState(cur)) color = cDis;
            else if (cur == sel && (state & sfSelected) != 0) color = cSel;
            // Blanks up to the right edge in the item's colour; columns are drawn left to right,
            // so the next one overwrites its part.
            b.moveChar(col, ' ', color, size.x - col);
            b.moveCStr(col, icon, color);
            // The mark is left out when the icon has no third cell or the index has no marker.
            if (const int m = multiMark(cur); iconLen > 2 && m < markerCount) b.putChar(col + 2, markers[m]);
            b.moveCStr(col + iconLen, itemText(cur), color);
            if (showMarkers && (state & sfSelected) != 0 && cur == sel) {
                b.putChar(col, specialChars[0]);
                // The gap cell just before the next column.
                b.putChar(column(cur + rows()) - 1, specialChars[1]);
            }
        }
        writeBuf(0, y, size.x, 1, b);
    }
    setCursor(column(sel) + 2, row(sel));
}

// The item an arrow key leads to from `s`.  Up and Down run through all
// items in order, wrapping; Right goes to the same row of the next column
// and from the last column to the next row of the first; Left the reverse.
int TCluster::neighbour(int s, ushort arrow) {
    const int count = itemCount();
    switch (arrow) {
    case kbUp:
        return s <= 0 || s > count - 1 ? count - 1 : s - 1;
    case kbDown:
        return s + 1 >= count ? 0 : s + 1;
    case kbRight:
        // With 5 items in 3 rows, item 4 goes to 7, past the end, and (7 + 1) % 3 gives item 2,
        // one row lower in the first column.
        s += rows();
        if (s >= count) {
            s = (s + 1) % rows();
            if (s >= count) s = 0;
        }
        return s;
    default:
        if (s <= 0) return count - 1;
        s -= rows();
        if (s < 0) {
            // Rounds count up to full columns, then goes one row up: with 5 items in 3 rows, item
            // 1 gives -2, then 6 - 2 - 1 = 3. An empty cell in the last column falls back to the
            // last item.
            s = ((count + rows() - 1) / rows()) * rows() + s - 1;
            if (s >= count) s = count - 1;
        }
        return s;
    }
}

void TCluster::moveSel(int tries, int s) {
    // More tries than items means no enabled item was found, so sel stays.
    if (tries <= itemCount()) {
        sel = s;
        movedTo(sel);
        drawView();
    }
}

void TCluster::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if ((options & ofSelectable) == 0) return;

    if (event.what == evMouseDown) {
        TPoint mouse = makeLocal(event.mouse.where);
        const int i = findSel(mouse);
        // A press on a disabled item or an empty cell leaves sel as it was.
        if (i != -1 && buttonState(i)) sel = i;
        drawView();
        // The item is chosen only when the button goes up on it; the
        // cursor shows whether it would be.
        do {
            mouse = makeLocal(event.mouse.where);
            if (findSel(mouse) == sel) showCursor();
            else hideCursor();
        } while (mouseEvent(event, evMouseMove));
        showCursor();
        mouse = makeLocal(event.mouse.where);
        if (findSel(mouse) == sel && buttonState(sel)) {
            press(sel);
            drawView();
        }
        clearEvent(event);
        return;
    }
    if (event.what != evKeyDown) return;

    const int count = itemCount();
    const bool focused = (state & sfFocused) != 0;
    const ushort arrow = ctrlToArrow(event.keyDown.keyCode);
    if (arrow == kbUp || arrow == kbDown || arrow == kbLeft || arrow == kbRight) {
        if (!focused || count == 0) return;
        // Step past disabled items; give up after a full round.
        int s = sel;
        int tries = 0;
        do {
            ++tries;
            s = neighbour(s, arrow);
        } while (!buttonState(s) && tries <= count);
        moveSel(tries, s);
        clearEvent(event);
        return;
    }

    // Alt+hot key anywhere in the group, the plain hot key while focused or
    // after the focused view passed it on.
    const bool plainKeysAllowed = focused || (owner != nullptr && owner->phase == TGroup::phPostProcess);
    for (int i = 0; i < count; ++i) {
        const char c = hotKey(itemText(i));
        // An item without a hot key gives 0, which must not match a key that has no character.
        if (event.keyDown.keyCode == 0 || c == 0) continue;
        const bool altHit = getAltCode(c) == event.keyDown.keyCode;
        const bool plainHit =
            plainKeysAllowed && std::toupper(static_cast<unsigned char>(event.keyDown.charScan.charCode)) == c;
        if (!altHit && !plainHit) continue;
        // A disabled item's key is left uncleared. For an enabled item the key is used up even if
        // focus() refuses, but then nothing is pressed.
        if (buttonState(i)) {
            if (focus()) {
                sel = i;
                movedTo(sel);
                press(sel);
                drawView();
            }
            clearEvent(event);
        }
        return;
    }
    if (event.keyDown.charScan.charCode == ' ' && focused && sel < count && buttonState(sel)) {
        press(sel);
        drawView();
        clearEvent(event);
    }
}

const char* const TRadioButtons::button = " ( ) ";

void TRadioButtons::draw() { drawBox(button, '\x07'); }
Boolean TRadioButtons::mark(int item) { return Boolean(item >= 0 && static_cast<unsigned long>(item) == value); }
void TRadioButtons::press(int item) { value = static_cast<ushort>(item); }
// Arrow keys choose as they move, so the mark follows sel without a press of Space.
void TRadioButtons::movedTo(int item) { value = static_cast<ushort>(item); }

void TRadioButtons::setData(void* rec) {
    TCluster::setData(rec);
    // The cursor goes to the marked item. The base call has already drawn with the old sel, hence
    // the second drawing.
    sel = static_cast<int>(value);
    drawView();
}

const char* const TCheckBoxes::button = " [ ] ";

void TCheckBoxes::draw() { drawBox(button, 'X'); }

Boolean TCheckBoxes::mark(int item) {
    return Boolean(item >= 0 && item < 16 && (value & (1u << item)) != 0);
}

void TCheckBoxes::press(int item) {
    // Flips the item's bit: item 2 toggles 4. Items from 16 on have no place in the 16-bit record
    // and stay unmarked.
    if (item >= 0 && item < 16) value ^= 1UL << item;
}
