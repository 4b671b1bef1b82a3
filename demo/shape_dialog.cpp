/*
 * Lets the user pick four pointer shapes and try them before accepting. The dialog's constructor
 * fills the four global lists, and a radio button's position is from then on an index into its
 * group's list. Mouse events find the test area under the pointer, and its group's radio value
 * selects the shape to show. runShapeDialog converts the application's shapes to positions, runs
 * the dialog on that record and converts the result back.
 */
#include "demo/shape_dialog.h"

#include <cstring>

#include "app/graph_app.h"
#include "bgi/graphics.h"
#include "demo/demo_app.h"

TShapeList pointerList;
TShapeList moveList;
TShapeList resizeList;
TShapeList waitList;

namespace {

struct GroupLayout {
    TShapeList* list;
    std::initializer_list<int16_t> shapes;
    const char* label;
    TRect labelRect;
    TRect buttonsRect;
    short previewX;
    TRect testRect;
    const char* testText;
};

// Holds at most 10 shapes. The unused entries stay 0, which is itself a valid table shape, so
// readers need `count` to tell them apart.
TShapeList fill(std::initializer_list<int16_t> shapes) {
    TShapeList l{};
    for (int16_t s : shapes) l.index[l.count++] = s;
    return l;
}

TSItem* itemChain(const TShapeList& l) {
    TSItem* chain = nullptr;
    // Each TSItem takes its successor, so the chain is built from the back; button 0 then names
    // index[0].
    for (int k = int(l.count) - 1; k >= 0; --k) chain = new TSItem(shapeNames[l.index[k]], chain);
    return chain;
}

TPointerShape tableShape(const TShapeList& l, ushort position) {
    TPointerShape s{};
    // A position past the array falls back to entry 0. In moveList position 2 gives table shape
    // 12.
    getShape(l.index[position < 10 ? position : 0], s);
    return s;
}

ushort radioValue(TRadioButtons* b) {
    // getData of a radio group writes one ushort, the chosen position.
    ushort v = 0;
    b->getData(&v);
    return v;
}

}  // namespace

TShapePreview::TShapePreview(const TRect& bounds, int16_t aShapeIndex)
    : TGraphView(bounds), shapeIndex(aShapeIndex) {}

void TShapePreview::paint() {
    TPointerShape s{};
    getShape(shapeIndex, s);
    setcolor(0);
    for (short y = 0; y < 16; ++y) line(0, y, 15, y);
    // Bit 15 is the leftmost pixel. A pointer pixel is the background AND the screen mask, XOR the
    // cursor mask; over black that leaves just the cursor mask.
    for (short y = 0; y < 16; ++y)
        for (short x = 0; x < 16; ++x)
            if (s.cursorMask[y] >> (15 - x) & 1) putpixel(x, y, 15);
    setcolor(15);
    for (short y = 0; y < 16; ++y) line(16, y, 31, y);
    // Over white the same rule leaves screen XOR cursor, so a pixel turns black where the two mask
    // bits are equal.
    for (short y = 0; y < 16; ++y)
        for (short x = 0; x < 16; ++x)
            if ((s.screenMask[y] >> (15 - x) & 1) == (s.cursorMask[y] >> (15 - x) & 1))
                putpixel(short(16 + x), y, 0);
}

TShapeDialog::TShapeDialog()
    : TWindowInit(&TShapeDialog::initFrame),
      TDialog(TRect(0, 3, 80, 23), "Graphic Mouse Shape Selection") {
    // The previews paint over the cells; a cached dialog would cover them.
    options &= ~ofBuffered;
    // The order pointer, move, resize, wait is shared by this table, the two member arrays below,
    // groupLists and TShapeChoice; a change in one has to be made in all of them.
    const GroupLayout groups[4] = {
        {&pointerList, {0, 1, 2, 3, 4, 5, 6, 7}, "Pointer", TRect(2, 2, 10, 3), TRect(3, 3, 18, 11), 18,
         TRect(3, 12, 18, 15), "\3Pointer\n\3test\n\3area\n"},
        {&moveList, {10, 11, 12, 13}, "Move", TRect(23, 2, 28, 3), TRect(24, 3, 33, 7), 33,
         TRect(24, 12, 33, 15), "\3Move\n\3test\n\3area"},
        {&resizeList, {8, 9, 12, 13}, "Resize", TRect(38, 2, 45, 3), TRect(39, 3, 50, 7), 50,
         TRect(39, 12, 50, 15), "\3Resize\n\3test\n\3area"},
        {&waitList, {14, 15, 16, 17}, "Wait", TRect(55, 2, 60, 3), TRect(56, 3, 73, 7), 73,
         TRect(56, 12, 73, 15), "\3Wait\n\3test\n\3area"},
    };
    TRadioButtons** buttons[4] = {&pointerButtons, &moveButtons, &resizeButtons, &waitButtons};
    TStaticText** tests[4] = {&pointerTest, &moveTest, &resizeTest, &waitTest};

    for (int g = 0; g < 4; ++g) {
        const GroupLayout& l = groups[g];
        *l.list = fill(l.shapes);
        *buttons[g] = new TRadioButtons(l.buttonsRect, itemChain(*l.list));
        // Radio groups go in by group order because the dialog's data record follows insertion
        // order. The labels between them carry no data and do not shift it.
        insert(*buttons[g]);
        insert(new TLabel(l.labelRect, l.label, *buttons[g]));
        for (int k = 0; k < l.list->count; ++k) {
            // Row 3 is where every buttonsRect starts, so preview k stands beside button k.
            const short y = short(3 + k);
            insert(new TShapePreview(TRect(l.previewX, y, short(l.previewX + 4), short(y + 1)), l.list->index[k]));
        }
    }
    for (int g = 0; g < 4; ++g) {
        *tests[g] = new TStaticText(groups[g].testRect, groups[g].testText);
        (*tests[g])->options |= ofFramed;
        insert(*tests[g]);
    }
    insert(new TButton(TRect(15, 17, 25, 19), "Apply", cmOK, bfDefault));
    insert(new TButton(TRect(48, 17, 58, 19), "Cancel", cmCancel, bfNormal));
    normalShape = TGraphApp::pointerShape;
    // Starting equal to normalShape makes showShape do nothing until the pointer enters a test
    // area.
    shownShape = normalShape;
    selectNext(False);
}

namespace {

const TShapeList* const groupLists[4] = {&pointerList, &moveList, &resizeList, &waitList};

}  // namespace

int TShapeDialog::testAreaAt(TPoint where) const {
    TStaticText* const tests[4] = {pointerTest, moveTest, resizeTest, waitTest};
    for (int g = 0; g < 4; ++g)
        if (tests[g]->mouseInView(where)) return g;
    return -1;
}

TPointerShape TShapeDialog::shapeAt(TPoint where) const {
    TRadioButtons* const buttons[4] = {pointerButtons, moveButtons, resizeButtons, waitButtons};
    const int over = testAreaAt(where);
    // Outside the test areas no radio group is consulted.
    return over < 0 ? normalShape : tableShape(*groupLists[over], radioValue(buttons[over]));
}

void TShapeDialog::showShape(const TPointerShape& shape) {
    // Only a change reaches the driver, not every movement.
    if (shape == shownShape) return;
    shownShape = shape;
    TGraphApp::setPointerShape(shownShape);
}

void TShapeDialog::handleEvent(TEvent& event) {
    if (event.what == evMouseMove) {
        showShape(shapeAt(event.mouse.where));
    } else if (event.what == evMouseDown) {
        TRadioButtons* const buttons[4] = {pointerButtons, moveButtons, resizeButtons, waitButtons};
        const int over = testAreaAt(event.mouse.where);
        if (over >= 0 && groupLists[over]->count > 0) {
            // Wraps after the last button: in a group of 4, position 3 goes to 0. The test of
            // `count` above keeps the remainder from dividing by zero.
            ushort v = ushort((unsigned(radioValue(buttons[over])) + 1) % groupLists[over]->count);
            buttons[over]->setData(&v);
            // The value is read back from the buttons, so the pointer shows what they now hold.
            shownShape = tableShape(*groupLists[over], radioValue(buttons[over]));
            TGraphApp::setPointerShape(shownShape);
        }
    }
    TDialog::handleEvent(event);
}

void TShapeDialog::setState(ushort aState, Boolean enable) {
    TDialog::setState(aState, enable);
    if ((aState & sfDragging) == 0) return;
    if (enable) {
        // Before a mouse drag's saver takes the pointer: it gives back this.
        showShape(normalShape);
    } else {
        MouseEventType mouse{};
        // Off every view, so if getEvent leaves the position alone no test area matches and
        // normalShape is shown.
        mouse.where = TPoint{-1, -1};
        THWMouse::getEvent(mouse);
        showShape(shapeAt(mouse.where));
    }
}

// Only the positions in use: the others hold table shape 0, which a slot
// holding that shape would find there, past the group's buttons.
int findShape(const TPointerShape& shape, const TShapeList& list) {
    const int inUse = list.count < 10 ? int(list.count) : 10;
    for (int p = 0; p < inUse; ++p) {
        TPointerShape s{};
        getShape(list.index[p], s);
        // Compares the whole structure, so shapes that differ in any byte do not match; the first
        // match wins.
        if (std::memcmp(&s, &shape, sizeof s) == 0) return p;
    }
    return 0;
}

ushort runShapeDialog(TDemoApp& app) {
    // Must come before the findShape calls: the constructor fills the lists they search.
    TShapeDialog* dialog = new TShapeDialog;
    TShapeChoice record{ushort(findShape(TGraphApp::pointerShape, pointerList)),
                        ushort(findShape(TGraphApp::moveShape, moveList)),
                        ushort(findShape(TGraphApp::resizeShape, resizeList)),
                        ushort(findShape(TGraphApp::waitShape, waitList))};
    // The dialog is gone after this call. On cmCancel the record is not read back and still holds
    // the presets, which the else branch uses to restore the pointer.
    const ushort result = app.executeDialog(dialog, &record);
    if (result == cmOK) {
        // The remainder keeps the subscript inside the 10 entries.
        TGraphApp::setPointerShape(pointerList.index[record.pointer % 10]);
        TGraphApp::setMoveShape(moveList.index[record.move % 10]);
        TGraphApp::setResizeShape(resizeList.index[record.resize % 10]);
        TGraphApp::setWaitShape(waitList.index[record.wait % 10]);
    } else {
        TGraphApp::setPointerShape(pointerList.index[record.pointer % 10]);
    }
    return result;
}
