/*
 * Shows a tree of nodes as an indented, scrollable list and lets the user move through it, fold
 * and unfold it. Drawing, counting, measuring and lookup all rest on one walk, visitTree, which
 * numbers the visible nodes from the top, so a node's position is also its row. TOutlineViewer
 * reaches the tree through calls such as getRoot, getChild and isExpanded, and TOutline answers
 * them from linked TNode objects that it owns. After nodes are folded, unfolded or changed, update
 * must run so that the scroll limits and the focus fit the new rows.
 */
#include "framework/outlines/outline.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "framework/draw_buffer.h"
#include "framework/group.h"
#include "framework/event.h"
#include "framework/keys.h"

// createGraph picks characters by index: 0 blank, 1 a branch passing by, 2 a node with siblings
// after it, 3 the last sibling, 4 filler, 5 expanded or 6 collapsed children, 7 no children.
const char* TOutlineViewer::graphChars = "\x20\xB3\xC3\xC0\xC4\xC4+\xC4";

TNode::TNode(const char* aText) : text(newStr(aText)) {}

TNode::TNode(const char* aText, TNode* aChildren, TNode* aNext, Boolean initialState)
    : next(aNext), text(newStr(aText)), childList(aChildren), expanded(initialState) {}

// Frees the text and everything below the node, but not its own siblings; those belong to whoever
// holds the list.
TNode::~TNode() {
    delete[] text;
    // Siblings one after another, not by recursion down a long list.
    while (childList != nullptr) {
        TNode* child = childList;
        childList = child->next;
        child->next = nullptr;
        delete child;
    }
}

namespace {

using Visit = std::function<bool(TNode*, int position, int level, long lines, ushort flags)>;

// A node and, when it is expanded, its children: `lines` has a bit for
// each level whose branch goes on below this node.
bool visitNode(TOutlineViewer* v, TNode* node, int level, long lines, bool last, int& position, const Visit& visit) {
    ushort flags = last ? ovLast : 0;
    const bool children = v->hasChildren(node);
    const bool expanded = v->isExpanded(node);
    if (children) flags |= ovChildren;
    if (expanded) flags |= ovExpanded;
    // The number is taken before the children are visited, so a parent comes directly above them.
    // True from visit stops the whole walk, not just this branch.
    if (visit(node, position++, level, lines, flags)) return true;
    if (children && expanded) {
        // Bit n says that a branch line runs down at level n. A first node that is not last turns
        // 0 into 1 for its children; such a child at level 1 turns 1 into 3 for its own. Levels
        // from 31 on get no bit, which keeps the shift within a 32-bit long.
        const long below = last || level >= 31 ? lines : lines | (1L << level);
        const int count = v->getNumChildren(node);
        for (int i = 0; i < count; ++i) {
            if (visitNode(v, v->getChild(node, i), level + 1, below, i == count - 1, position, visit)) return true;
        }
    }
    return false;
}

// The root and the nodes after it on the first level.
TNode* visitTree(TOutlineViewer* v, const Visit& visit) {
    TNode* found = nullptr;
    int position = 0;
    for (TNode* n = v->getRoot(); n != nullptr; n = n->next) {
        // Wraps the visitor to note the node at which it stopped; a walk that runs to the end
        // returns null. The position counter is shared by all first-level nodes, so numbering goes
        // on across them.
        const Visit remember = [&](TNode* node, int pos, int level, long lines, ushort flags) {
            if (!visit(node, pos, level, lines, flags)) return false;
            found = node;
            return true;
        };
        if (visitNode(v, n, 0, 0, n->next == nullptr, position, remember)) break;
    }
    return found;
}

}  // namespace

TNode* TOutlineViewer::firstThat(Boolean (*test)(TOutlineViewer*, TNode*, int, int, long, ushort)) {
    return visitTree(this, [&](TNode* n, int pos, int level, long lines, ushort flags) {
        // The callback takes level before position, the reverse of the order used by the internal
        // visitor.
        return bool(test(this, n, level, pos, lines, flags));
    });
}

TNode* TOutlineViewer::forEach(Boolean (*action)(TOutlineViewer*, TNode*, int, int, long, ushort)) {
    // Shares the stopping rule of firstThat, so the action must return False to go on to the next
    // node.
    return firstThat(action);
}

TOutlineViewer::TOutlineViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TScroller(bounds, aHScrollBar, aVScrollBar) {
    growMode = gfGrowHiX | gfGrowHiY;
}

TPalette& TOutlineViewer::getPalette() const {
    static TPalette palette(cpOutlineViewer, sizeof(cpOutlineViewer) - 1);
    return palette;
}

// Builds the branch drawing to the left of a node's text: levWidth columns for each outer level,
// then endWidth columns for the node itself. The caller owns the result and frees it with
// delete[].
char* TOutlineViewer::createGraph(int level, long lines, ushort flags, int levWidth, int endWidth,
                                  const char* chars) {
    std::string graph;
    for (int l = 0; l < level; ++l) {
        graph += (l < 31 && (lines & (1L << l))) ? chars[1] : chars[0];
        graph.append(size_t(std::max(levWidth - 1, 0)), chars[0]);
    }
    if (endWidth > 0) {
        graph += (flags & ovLast) ? chars[3] : chars[2];
        if (endWidth > 2) graph.append(size_t(endWidth - 2), chars[4]);
        if (endWidth > 1) graph += (flags & ovChildren) ? ((flags & ovExpanded) ? chars[5] : chars[6]) : chars[7];
    }
    return newStr(graph.c_str());
}

char* TOutlineViewer::getGraph(int level, long lines, ushort flags) {
    // Three columns per level plus three for the node, so a node at level 2 gets 2 * 3 + 3 = 9
    // columns before its text.
    return createGraph(level, lines, flags, 3, 3, graphChars);
}

TNode* TOutlineViewer::getNode(int i) {
    // Walks from the top each time. A position outside the visible nodes gives null.
    return visitTree(this, [i](TNode*, int pos, int, long, ushort) { return pos == i; });
}

int TOutlineViewer::countShown() {
    int count = 0;
    visitTree(this, [&count](TNode*, int, int, long, ushort) {
        ++count;
        return false;
    });
    return count;
}

Boolean TOutlineViewer::isSelected(int i) { return Boolean(i == foc); }

void TOutlineViewer::focused(int i) { foc = i; }

// Tells the owner's views which outline was used; the receiver has to ask it for the node.
void TOutlineViewer::selected(int) { message(owner, evBroadcast, cmOutlineItemSelected, this); }

void TOutlineViewer::adjustFocus(int newFocus) {
    const int count = countShown();
    // The lower bound is applied last, so an empty outline, where count - 1 is -1, gives 0.
    newFocus = std::max(0, std::min(newFocus, count - 1));
    if (newFocus != foc) focused(newFocus);
    // Scrolls just far enough to bring the focus into view. With 10 rows and the focus moving to
    // 12, the top becomes 12 - 10 + 1 = 3 and rows 3 to 12 show.
    if (foc < delta.y) scrollTo(delta.x, foc);
    else if (foc >= delta.y + size.y) scrollTo(delta.x, foc - size.y + 1);
}

void TOutlineViewer::update() {
    int width = 0, count = 0;
    visitTree(this, [&](TNode* node, int, int level, long lines, ushort flags) {
        char* graph = getGraph(level, lines, flags);
        const int w = int(std::strlen(graph)) + int(std::strlen(getText(node)));
        delete[] graph;
        width = std::max(width, w);
        ++count;
        return false;
    });
    // The limits are passed as short, so both are capped at 32767 to keep them from turning
    // negative.
    setLimit(short(std::min(width, 0x7FFF)), short(std::min(count, 0x7FFF)));
    // Folding may have removed the focused row, so the focus is clamped again, after the new
    // limits are in place.
    adjustFocus(foc);
    drawView();
}

void TOutlineViewer::expandAll(TNode* node) {
    if (node == nullptr || !hasChildren(node)) return;
    // Opens the node before its children and does not refresh the view; the caller runs update
    // once when the whole branch is done.
    adjust(node, True);
    const int count = getNumChildren(node);
    for (int i = 0; i < count; ++i) expandAll(getChild(node, i));
}

void TOutlineViewer::draw() {
    const ushort normal = getColor(0x0401), focusedColor = getColor(0x0202), selectedColor = getColor(0x0303);
    int row = 0;
    visitTree(this, [&](TNode* node, int pos, int level, long lines, ushort flags) {
        // Rows above the window are passed over, and the first one below it stops the walk.
        if (pos < delta.y) return false;
        if (pos >= delta.y + size.y) return true;
        ushort color = normal;
        // The focus colour needs the view itself to be focused; otherwise the focused row falls
        // back to the selected colour.
        if (pos == foc && (state & sfFocused)) color = focusedColor;
        else if (isSelected(pos)) color = selectedColor;
        TDrawBuffer b;
        b.moveChar(0, ' ', color, ushort(size.x));
        char* graph = getGraph(level, lines, flags);
        std::string line = std::string(graph) + getText(node);
        delete[] graph;
        if (int(line.size()) > delta.x) {
            // Not expanded: the text in the fourth colour.
            const size_t textAt = line.size() - std::strlen(getText(node));
            // The high byte of normal holds the colour for collapsed nodes. It applies on ordinary
            // rows, so focus and selection colours win over it.
            const ushort textColor = (flags & ovChildren) && !(flags & ovExpanded) && color == normal ? ushort(normal >> 8) : color;
            // Screen column x shows character delta.x + x of the line, which is how horizontal
            // scrolling works.
            for (int x = 0; x < size.x && size_t(delta.x + x) < line.size(); ++x) {
                const size_t at = size_t(delta.x + x);
                b.moveChar(ushort(x), line[at], at >= textAt ? uchar(textColor) : uchar(color), 1);
            }
        }
        writeLine(0, short(row++), short(size.x), 1, b);
        return false;
    });
    TDrawBuffer blank;
    blank.moveChar(0, ' ', normal, ushort(size.x));
    // Clears the rows below the last node, which would otherwise keep old text after a branch is
    // folded.
    if (row < size.y) writeLine(0, short(row), short(size.x), short(size.y - row), blank);
}

void TOutlineViewer::handleEvent(TEvent& event) {
    TScroller::handleEvent(event);
    switch (event.what) {
        case evMouseDown: {
            int newFocus = foc;
            do {
                const TPoint mouse = makeLocal(event.mouse.where);
                newFocus = delta.y + mouse.y;
                // While the mouse is dragged above or below the view the focus stays where it was.
                if (newFocus >= delta.y && newFocus < delta.y + size.y) adjustFocus(newFocus);
                drawView();
            } while (mouseEvent(event, evMouseMove | evMouseAuto));
            if (event.mouse.eventFlags & meDoubleClick) {
                selected(foc);
            } else if (TNode* node = getNode(foc)) {
                // A click on the branch graph of a node with children toggles it.
                int level = 0;
                long lines = 0;
                ushort flags = 0;
                // The branch drawing depends on level, lines and flags, which are known during a
                // walk, so the focused row is visited again to collect them.
                visitTree(this, [&](TNode*, int pos, int lvl, long ln, ushort f) {
                    if (pos != foc) return false;
                    level = lvl;
                    lines = ln;
                    flags = f;
                    return true;
                });
                char* graph = getGraph(level, lines, flags);
                const int graphWidth = int(std::strlen(graph));
                delete[] graph;
                const TPoint mouse = makeLocal(event.mouse.where);
                // Adding delta.x turns the screen column into a column of the line. For a node at
                // level 0 the drawing is 3 wide, so columns 0 to 2 toggle it and the text does
                // not.
                if ((flags & ovChildren) && mouse.x + delta.x < graphWidth) {
                    adjust(node, Boolean(!isExpanded(node)));
                    update();
                }
            }
            clearEvent(event);
            break;
        }
        case evKeyDown: {
            const int count = countShown();
            switch (ctrlToArrow(event.keyDown.keyCode)) {
                case kbUp: adjustFocus(foc - 1); break;
                case kbDown: adjustFocus(foc + 1); break;
                // A page moves one row less than the height, so one row of the old page stays in
                // view.
                case kbPgUp: adjustFocus(foc - (size.y - 1)); break;
                case kbPgDn: adjustFocus(foc + (size.y - 1)); break;
                // Home and End stay within the visible page; Ctrl-PgUp and Ctrl-PgDn go to the
                // ends of the outline.
                case kbHome: adjustFocus(delta.y); break;
                case kbEnd: adjustFocus(delta.y + size.y - 1); break;
                case kbCtrlPgUp: adjustFocus(0); break;
                case kbCtrlPgDn: adjustFocus(count - 1); break;
                case kbEnter:
                case kbCtrlEnter: selected(foc); break;
                default: {
                    TNode* node = getNode(foc);
                    const char c = event.keyDown.charScan.charCode;
                    if (node != nullptr && (c == '+' || c == '-' || c == '*')) {
                        // '*' opens the whole branch, while '+' and '-' change this node alone and
                        // leave the state of its descendants as it was.
                        if (c == '*') expandAll(node);
                        else if (hasChildren(node)) adjust(node, Boolean(c == '+'));
                        update();
                    } else {
                        // The key is not used here, so it stays uncleared for other views.
                        return;
                    }
                }
            }
            drawView();
            clearEvent(event);
            break;
        }
        default: break;
    }
}

void TOutlineViewer::setState(ushort aState, Boolean enable) {
    TScroller::setState(aState, enable);
    // The focused row has a different colour with and without focus, so a change of focus needs a
    // redraw.
    if (aState & sfFocused) drawView();
}

TOutline::TOutline(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, TNode* aRoot)
    : TOutlineViewer(bounds, aHScrollBar, aVScrollBar), root(aRoot) {
    // update calls getRoot and the other overrides. They reach TOutline's versions because its
    // base is complete by now, and root must be set before this call.
    update();
}

TOutline::~TOutline() {
    // The first-level nodes are a sibling list that no TNode frees, so they are deleted one by one
    // here.
    while (root != nullptr) {
        TNode* n = root;
        root = n->next;
        n->next = nullptr;
        delete n;
    }
}

// Changes the flag alone; the caller must run update to refresh the rows and limits.
void TOutline::adjust(TNode* node, Boolean expand) { node->expanded = expand; }

TNode* TOutline::getRoot() { return root; }

int TOutline::getNumChildren(TNode* node) {
    int count = 0;
    for (TNode* n = node->childList; n != nullptr; n = n->next) ++count;
    return count;
}

TNode* TOutline::getChild(TNode* node, int i) {
    // Counts along the sibling list, so the cost grows with i. An index past the last child gives
    // null.
    TNode* n = node->childList;
    while (n != nullptr && i-- > 0) n = n->next;
    return n;
}

// The text still belongs to the node and must not be freed by the caller, unlike the result of
// getGraph.
char* TOutline::getText(TNode* node) { return node->text; }

Boolean TOutline::isExpanded(TNode* node) { return node->expanded; }

Boolean TOutline::hasChildren(TNode* node) { return Boolean(node->childList != nullptr); }
