/*
 * Shows a list in columns and turns mouse, wheel, key and scroll bar events into moves of one
 * focused item. Input runs through focusItemNum, which clamps, into focusItem, which stores the
 * focus, hands it to the vertical bar and moves topItem. A changed bar value comes back as a
 * broadcast and enters focusItemNum again; the loop ends because the bar stays silent when its
 * value is unchanged. Range starts at 0 and focusItemNum does nothing until setRange has raised
 * it.
 */
#include "framework/lists/list_viewer.h"

#include <algorithm>
#include <cstring>

#include "framework/controls/controls.h"
#include "framework/support/keys.h"
#include "framework/lists/scroll_bar.h"

const char* TListViewer::emptyText = "<empty>";

namespace {
// Held outside the view, an auto-repeat moves the focus once in this many.
constexpr int mouseAutosToSkip = 4;
}  // namespace

// At least one column is kept because widths are divided by numCols.
TListViewer::TListViewer(const TRect& bounds, ushort aNumCols, TScrollBar* aHScrollBar,
                         TScrollBar* aVScrollBar)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar),
      numCols(short(std::max<ushort>(aNumCols, 1))) {
    options |= ofFirstClick | ofSelectable;
    // Without evBroadcast the bars' messages would not reach handleEvent.
    eventMask |= evBroadcast | evMouseWheel;
    if (vScrollBar != nullptr) {
        // One column pages by a row less than the view, so one row stays visible. Several columns
        // page by the whole view and step by a column: 10 rows in 3 columns give 30 and 10.
        if (numCols == 1) vScrollBar->setStep(size.y - 1, 1);
        else vScrollBar->setStep(size.y * numCols, size.y);
    }
    if (hScrollBar != nullptr) hScrollBar->setStep(size.x / numCols, 1);
}

// The base call comes first because the page steps are taken from the new size.
void TListViewer::changeBounds(const TRect& bounds) {
    TView::changeBounds(bounds);
    if (hScrollBar != nullptr) hScrollBar->setStep(size.x / numCols, hScrollBar->arStep);
    if (vScrollBar != nullptr) vScrollBar->setStep(size.y, vScrollBar->arStep);
}

void TListViewer::draw() {
    const bool active = (state & (sfSelected | sfActive)) == (sfSelected | sfActive);
    const ushort normalColor = getColor(active ? 1 : 2);
    const ushort focusedColor = getColor(3);
    const ushort selectedColor = getColor(4);
    const int indent = hScrollBar != nullptr ? std::max(0, hScrollBar->value) : 0;
    // The extra cell puts the last column's divider at or past the right edge: width 30 in 3
    // columns gives 11, with dividers at 10, 21 and 32. The mouse code must use the same width.
    const int colWidth = size.x / numCols + 1;
    TDrawBuffer b;
    for (int i = 0; i < size.y; i++) {
        for (int j = 0; j < numCols; j++) {
            // Items run down each column before the next one starts. With 5 rows and topItem 10,
            // row 2 of column 1 is item 17.
            const int item = j * size.y + i + topItem;
            const int curCol = j * colWidth;
            if (curCol >= maxViewWidth) break;
            const int width = std::min(colWidth, maxViewWidth - curCol);
            ushort color;
            int scOff;
            // The range test keeps an empty list from highlighting item 0. In an inactive view the
            // focused item drops to the isSelected branch instead.
            if (active && focused == item && range > 0) {
                color = focusedColor;
                setCursor(curCol + 1, i);
                scOff = 0;
            } else if (item < range && isSelected(short(item))) {
                color = selectedColor;
                scOff = 2;
            } else {
                color = normalColor;
                scOff = 4;
            }
            b.moveChar(ushort(curCol), ' ', color, ushort(width));
            if (item < range) {
                char text[256] = {};
                // Characters hidden by the indent are requested too, so that the shifted text can
                // still fill the column.
                getText(text, short(item), short(std::min(colWidth + indent, 255)));
                text[255] = '\0';
                // The horizontal bar shifts every column's text left.
                char shown[256] = {};
                // An indent past the end of the text leaves the cell blank and keeps the read
                // inside the buffer.
                if (indent < int(std::strlen(text))) {
                    std::strncpy(shown, text + indent, sizeof shown - 1);
                }
                // Text starts one cell in, so width - 1 characters end at the column's edge; the
                // divider is then written over the last of them.
                shown[std::max(0, std::min(width - 1, 255))] = '\0';
                b.moveStr(ushort(curCol + 1), shown, color);
                if (showMarkers) {
                    b.putChar(ushort(curCol), uchar(specialChars[scOff]));
                    if (curCol + width - 2 >= 0)
                        b.putChar(ushort(curCol + width - 2), uchar(specialChars[scOff + 1]));
                }
            } else if (i == 0 && j == 0) {
                b.moveStr(ushort(curCol + 1), emptyText, getColor(1));
            }
            if (curCol + colWidth - 1 < maxViewWidth)
                b.moveChar(ushort(curCol + colWidth - 1), '\xB3', getColor(5), 1);
        }
        writeLine(0, short(i), size.x, 1, b);
    }
}

// Expects an item already in range. The focus is stored before the bar is told, since the bar's
// broadcast can run this method again from inside setValue. The handlers here redraw afterwards,
// once topItem is final.
void TListViewer::focusItem(short item) {
    focused = item;
    if (vScrollBar != nullptr) vScrollBar->setValue(item);
    else drawView();
    const int perPage = size.y * numCols;
    if (item < topItem) {
        // Several columns need topItem at the start of a column: with 5 rows, item 13 gives 10.
        topItem = numCols == 1 ? item : short(item - item % std::max<int>(size.y, 1));
    } else if (item >= topItem + perPage) {
        // The item becomes the bottom row: 10 rows and item 25 give topItem 16.
        if (numCols == 1) topItem = short(item - size.y + 1);
        else topItem = short(item - item % std::max<int>(size.y, 1) - size.y * (numCols - 1));
    }
    if (topItem < 0) topItem = 0;
}

void TListViewer::focusItemNum(short item) {
    if (item < 0) item = 0;
    else if (item >= range && range > 0) item = short(range - 1);
    // An empty list has no item to focus, so the call changes nothing.
    if (range != 0) focusItem(item);
}

TPalette& TListViewer::getPalette() const {
    static TPalette palette(cpListViewer, sizeof(cpListViewer) - 1);
    return palette;
}

void TListViewer::getText(char* dest, short, short) { *dest = '\0'; }

Boolean TListViewer::isSelected(short item) { return Boolean(item == focused); }

// The inverse of the item formula in draw: column width 11, 5 rows, topItem 10 and a mouse at (14,
// 2) give 2 + 5 + 10 = 17. The result may lie past the last item; focusItemNum clamps it.
short TListViewer::itemAt(TPoint mouse, int colWidth) const {
    return short(mouse.y + size.y * (mouse.x / colWidth) + topItem);
}

void TListViewer::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if (event.what == evMouseDown) {
        const int colWidth = size.x / numCols + 1;
        // Read before the loop, because mouseEvent overwrites the event.
        const bool doubleClick = (event.mouse.eventFlags & meDoubleClick) != 0;
        const int rows = std::max<int>(size.y, 1);
        short newItem = focused;
        int count = 0;
        // The focus follows the pointer at each event rather than at the
        // next one, so that it never lags behind a mouse held still.
        do {
            const TPoint mouse = makeLocal(event.mouse.where);
            if (mouseInView(event.mouse.where)) {
                newItem = itemAt(mouse, colWidth);
            } else {
                // Held above, below or beside the view, the focus walks on.
                if (event.what == evMouseAuto) count++;
                if (count == mouseAutosToSkip) {
                    count = 0;
                    if (numCols == 1) {
                        if (mouse.y < 0) newItem = short(focused - 1);
                        else if (mouse.y >= size.y) newItem = short(focused + 1);
                    } else if (mouse.x < 0) {
                        // Beside the view the focus moves by a whole column and keeps its row.
                        newItem = short(focused - size.y);
                    } else if (mouse.x >= size.x) {
                        newItem = short(focused + size.y);
                    } else if (mouse.y < 0) {
                        // Above or below, it goes to the first or last row of its column: with 5
                        // rows, focus 13 becomes 10 or 14.
                        newItem = short(focused - focused % rows);
                    } else if (mouse.y >= size.y) {
                        newItem = short(focused - focused % rows + rows - 1);
                    }
                }
            }
            if (newItem != focused) {
                focusItemNum(newItem);
                drawView();
            }
        } while (mouseEvent(event, evMouseMove | evMouseAuto));
        focusItemNum(newItem);
        drawView();
        // The range test keeps a double click on an empty list from selecting anything.
        if (doubleClick && range > focused) selectItem(focused);
        clearEvent(event);
    } else if (event.what == evMouseWheel) {
        // A notch moves the focus as an arrow key does: an item, or a
        // column of them when there are several.
        const int step = numCols > 1 ? size.y : 1;
        // The sum is limited as an int, so that the cast to short cannot wrap; focusItemNum then
        // turns -1 into 0.
        focusItemNum(short(std::clamp(focused + event.mouse.wheel * step, -1, 0x7FFF)));
        drawView();
        clearEvent(event);
    } else if (event.what == evKeyDown) {
        short newItem;
        if (event.keyDown.charScan.charCode == ' ' && focused < range) {
            selectItem(focused);
            newItem = focused;
        } else {
            switch (ctrlToArrow(event.keyDown.keyCode)) {
            case kbUp: newItem = short(focused - 1); break;
            case kbDown: newItem = short(focused + 1); break;
            case kbRight:
                // With one column the key stays uncleared, free for another view such as a
                // horizontal bar.
                if (numCols <= 1) return;
                newItem = short(focused + size.y);
                break;
            case kbLeft:
                if (numCols <= 1) return;
                newItem = short(focused - size.y);
                break;
            case kbPgDn: newItem = short(focused + size.y * numCols); break;
            case kbPgUp: newItem = short(focused - size.y * numCols); break;
            // Home and End stay on the visible page, while the Ctrl page keys reach the ends of
            // the list: 10 rows from topItem 20 give 20 and 29.
            case kbHome: newItem = topItem; break;
            case kbEnd: newItem = short(topItem + size.y * numCols - 1); break;
            case kbCtrlPgDn: newItem = short(range - 1); break;
            case kbCtrlPgUp: newItem = 0; break;
            default: return;
            }
        }
        focusItemNum(newItem);
        drawView();
        clearEvent(event);
    } else if (event.what == evBroadcast && (options & ofSelectable) != 0) {
        void* bar = event.message.infoPtr;
        // A missing bar is null as well, so a null sender would otherwise match it.
        if (bar == nullptr) return;
        if (event.message.command == cmScrollBarClicked && (bar == hScrollBar || bar == vScrollBar)) {
            select();
        } else if (event.message.command == cmScrollBarChanged) {
            if (bar == vScrollBar) {
                // The bar's value is the item number itself, not the top row.
                focusItemNum(short(vScrollBar->value));
                drawView();
            } else if (bar == hScrollBar) {
                drawView();
            }
        }
    }
}

// The item number is not sent; a receiver gets the viewer and can read focused from it.
void TListViewer::selectItem(short) { message(owner, evBroadcast, cmListItemSelected, this); }

void TListViewer::setRange(short aRange) {
    range = std::max<short>(aRange, 0);
    // A focus beyond the new end goes back to the first item, not the last: focus 8 with a new
    // range of 5 becomes 0.
    if (focused >= range) focused = 0;
    if (topItem >= range) topItem = 0;
    if (vScrollBar != nullptr) {
        // For an empty list the maximum is -1, which setParams raises to 0.
        vScrollBar->setParams(focused, 0, range - 1, vScrollBar->pgStep, vScrollBar->arStep);
    }
    drawView();
}

void TListViewer::setState(ushort aState, Boolean enable) {
    TView::setState(aState, enable);
    if ((aState & (sfSelected | sfActive | sfVisible)) != 0) {
        // The bars show while the viewer's window is active.
        for (TScrollBar* bar : {hScrollBar, vScrollBar}) {
            if (bar == nullptr) continue;
            if (getState(sfActive) && getState(sfVisible)) bar->show();
            else bar->hide();
        }
        drawView();
    }
}

// The bars are borrowed, so they are not deleted here. Each use of them tests for null and keeps
// working after this.
void TListViewer::shutDown() {
    hScrollBar = nullptr;
    vScrollBar = nullptr;
    TView::shutDown();
}
