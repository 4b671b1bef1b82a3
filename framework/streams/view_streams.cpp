// The stream forms of the views, the dialogs' controls and the windows.
#include <algorithm>
#include <memory>
#include <cstring>
#include <vector>

#include "framework/controls/button.h"
#include "framework/controls/cluster.h"
#include "framework/dialogs/dialog.h"
#include "framework/streams/fpstream.h"
#include "framework/streams/view_pointers.h"
#include "framework/views/frame.h"
#include "framework/controls/input_line.h"
#include "framework/controls/label.h"
#include "framework/controls/static_text.h"
#include "framework/validators/validator.h"
#include "framework/views/window.h"

namespace {

// Peer pointers of the group being read, filled in when all its subviews
// are there (a label may name the input line that follows it).
struct PeerFixup {
    // The address of the pointer to fill, untyped here; only the assign kept beside it knows what
    // it points to.
    void* slot;
    bool (*assign)(void*, TView*);
    unsigned index;
};
// One list per group being read, the innermost last. Empty means that no group is being read, and
// awakenIfOutermostView and readPeerSlot both rely on that.
std::vector<std::vector<PeerFixup>> peerFixups;
// The group being written, whose subviews peer pointers are numbered in.
std::vector<TGroup*> groupsWritten;

// Views wider or taller than this are no screen's; a stream giving one is
// corrupt.
constexpr short maxViewExtent = 1024;

// The lower bound is the caller's: an origin may be negative, down to -1024, while a size starts
// at 0. A size of 1024 passes and 1025 does not.
bool sane(TPoint p, short lo) { return p.x >= lo && p.y >= lo && p.x <= maxViewExtent && p.y <= maxViewExtent; }

}  // namespace

// A subview must not awaken while its group is incomplete, since its peer pointers stay null until
// TGroup::read has run the fixups. An object that is no view is left alone.
void awakenIfOutermostView(TStreamable* t) {
    if (!peerFixups.empty()) return;  // a group around it is still being read
    if (auto* v = dynamic_cast<TView*>(t)) v->awaken();
}

LUMORA_REGISTER_STREAMABLE(TView, RView)
LUMORA_REGISTER_STREAMABLE(TGroup, RGroup)
LUMORA_REGISTER_STREAMABLE(TFrame, RFrame)
LUMORA_REGISTER_STREAMABLE(TWindow, RWindow)
LUMORA_REGISTER_STREAMABLE(TDialog, RDialog)
LUMORA_REGISTER_STREAMABLE(TStaticText, RStaticText)
LUMORA_REGISTER_STREAMABLE(TLabel, RLabel)
LUMORA_REGISTER_STREAMABLE(TButton, RButton)
LUMORA_REGISTER_STREAMABLE(TInputLine, RInputLine)
LUMORA_REGISTER_STREAMABLE(TCluster, RCluster)
LUMORA_REGISTER_STREAMABLE(TRadioButtons, RRadioButtons)
LUMORA_REGISTER_STREAMABLE(TCheckBoxes, RCheckBoxes)

// TView.
TView::TView(StreamableInit) : TView(TRect(0, 0, 0, 0)) {}

// What a view's state is as its owner has it now, never the writer's.
constexpr ushort ownersState = sfActive | sfSelected | sfFocused | sfExposed;

void TView::write(opstream& os) {
    const ushort saved = state & ~ownersState;
    os << origin.x << origin.y << size.x << size.y << cursor.x << cursor.y << growMode << dragMode
       << helpCtx << saved << options << eventMask;
}

void* TView::read(ipstream& is) {
    is >> origin.x >> origin.y >> size.x >> size.y >> cursor.x >> cursor.y >> growMode >> dragMode >>
        helpCtx >> state >> options >> eventMask;
    state &= ~ownersState;
    // A view out of range fails the stream and is emptied too, because the object is still
    // returned to the caller.
    if (!sane(origin, -maxViewExtent) || !sane(size, 0)) {
        is.error(pstream::peInvalidType);
        origin = size = cursor = TPoint{0, 0};
    }
    return this;
}

// A peer is stored as its number in the innermost group being written, not as an object. 0 stands
// for a null pointer and for a view written outside a group.
void TView::writePeerViewPtr(opstream& os, const TView* p) {
    TGroup* g = groupsWritten.empty() ? nullptr : groupsWritten.back();
    os << static_cast<ushort>(g != nullptr && p != nullptr ? g->indexOf(const_cast<TView*>(p)) : 0);
}

void TView::readPeerSlot(ipstream& is, void* slot, bool (*assign)(void*, TView*)) {
    // Null first, so the pointer holds no stale view if the index is 0, no group is being read or
    // the fixup never runs.
    assign(slot, nullptr);
    const ushort index = is.readWord();
    // Only the number is noted, because the peer may not be read yet. The slot must stay at the
    // same address until the group runs its fixups.
    if (index != 0 && !peerFixups.empty()) peerFixups.back().push_back({slot, assign, index});
}

void TView::readPeerViewPtr(ipstream& is, TView*& p) {
    // The lambda captures nothing, so it converts to the plain function pointer a fixup stores.
    readPeerSlot(is, &p, [](void* slot, TView* v) {
        *static_cast<TView**>(slot) = v;
        return true;
    });
}

// TGroup.
TGroup::TGroup(StreamableInit) : TGroup(TRect(0, 0, 0, 0)) {}

// The count goes before the subviews because read loops by it, and the number of the current one
// goes last because read looks it up among them.
void TGroup::write(opstream& os) {
    TView::write(os);
    ushort count = 0;
    for (TView* v = first(); v != nullptr; v = v->nextView()) ++count;
    os << count;
    // On top while the subviews are written, so that their peer pointers are numbered in this
    // group; a nested group pushes and pops its own entry.
    groupsWritten.push_back(this);
    for (TView* v = first(); v != nullptr; v = v->nextView()) os << v;
    groupsWritten.pop_back();
    os << static_cast<ushort>(current != nullptr ? indexOf(current) : 0);
}

void* TGroup::read(ipstream& is) {
    TView::read(is);
    clip = getExtent();
    const ushort count = is.readWord();
    peerFixups.emplace_back();
    ushort inserted = 0;
    for (ushort i = 0; i < count && !is.fail(); ++i) {
        if (TView* v = is.readOwned<TView>()) {
            insertView(v, nullptr);
            ++inserted;
        }
    }
    // The level is taken off even if the loop stopped on a failure, so an enclosing group finds
    // its own fixups on top again.
    std::vector<PeerFixup> fixups = std::move(peerFixups.back());
    peerFixups.pop_back();
    for (const PeerFixup& f : fixups) {
        // The range test comes first, so at is not asked for a subview that is not there: with 3
        // inserted, number 4 fails the stream. An assign that refuses the view fails it too.
        if (f.index > inserted || !f.assign(f.slot, at(static_cast<short>(f.index))))
            is.error(pstream::peInvalidType);
    }
    const ushort cur = is.readWord();
    if (is.fail()) return this;
    if (cur > inserted) is.error(pstream::peInvalidType);
    else if (cur != 0) setCurrent(at(static_cast<short>(cur)), normalSelect);
    return this;
}

void writeSubViewPtr(opstream& os, TGroup* g, const TView* v) {
    os << static_cast<ushort>(v != nullptr ? g->indexOf(const_cast<TView*>(v)) : 0);
}

// Looks the number up at once, without a fixup, so the subviews must be in the group already. A
// null result with the stream still good means an optional pointer that was null.
TView* readSubView(ipstream& is, TGroup* g, bool (*isType)(TView*), bool required) {
    const ushort index = is.readWord();
    if (is.fail()) return nullptr;
    if (index == 0) {
        if (required) is.error(pstream::peInvalidType);
        return nullptr;
    }
    ushort count = 0;
    // Counts no further than index, which is enough to know whether at will find it. Number 5 in a
    // group of 3 stops at 3 and gives null.
    for (TView* v = g->first(); v != nullptr && count < index; v = v->nextView()) ++count;
    TView* v = index <= count ? g->at(static_cast<short>(index)) : nullptr;
    if (v == nullptr || !isType(v)) {
        is.error(pstream::peInvalidType);
        return nullptr;
    }
    return v;
}

// TFrame.
TFrame::TFrame(StreamableInit) : TView(streamableInit) {}
void TFrame::write(opstream& os) { TView::write(os); }
void* TFrame::read(ipstream& is) { return TView::read(is); }

// TWindow: a window read back gets its frame among its subviews, so it
// makes none of its own.
TWindow::TWindow(StreamableInit)
    : TWindowInit(nullptr), TGroup(streamableInit), flags(0), number(0), palette(0), title(nullptr) {}

void TWindow::write(opstream& os) {
    TGroup::write(os);
    os << flags << zoomRect.a.x << zoomRect.a.y << zoomRect.b.x << zoomRect.b.y << number << palette;
    writeSubViewPtr(os, this, frame);
    os << title;
}

void* TWindow::read(ipstream& is) {
    // The group part comes first because readSubViewPtr looks the frame up among the subviews it
    // has inserted.
    TGroup::read(is);
    is >> flags >> zoomRect.a.x >> zoomRect.a.y >> zoomRect.b.x >> zoomRect.b.y >> number >> palette;
    readSubViewPtr(is, this, frame);
    delete[] title;
    title = is.readString();
    return this;
}

TDialog::TDialog(StreamableInit) : TWindowInit(nullptr), TWindow(streamableInit) {}
void TDialog::write(opstream& os) { TWindow::write(os); }
void* TDialog::read(ipstream& is) { return TWindow::read(is); }

// TStaticText and TLabel.
TStaticText::TStaticText(StreamableInit) : TView(streamableInit), text(nullptr) {}
void TStaticText::write(opstream& os) {
    TView::write(os);
    os << text;
}
void* TStaticText::read(ipstream& is) {
    TView::read(is);
    delete[] text;
    text = is.readString();
    return this;
}

TLabel::TLabel(StreamableInit) : TStaticText(streamableInit), link(nullptr), light(False) {}
void TLabel::write(opstream& os) {
    TStaticText::write(os);
    writePeerViewPtr(os, link);
}
void* TLabel::read(ipstream& is) {
    TStaticText::read(is);
    // The link stays null until the enclosing group runs its fixups, and a label read outside a
    // group keeps it null.
    readPeerViewPtr(is, link);
    return this;
}

// TButton.
TButton::TButton(StreamableInit) : TView(streamableInit), title(nullptr), command(0), flags(0), amDefault(False) {}
void TButton::write(opstream& os) {
    TView::write(os);
    os << title << command << flags << static_cast<uchar>(amDefault ? 1 : 0);
}
void* TButton::read(ipstream& is) {
    TView::read(is);
    delete[] title;
    title = is.readString();
    uchar def = 0;
    is >> command >> flags >> def;
    amDefault = def != 0;
    // Whether the command may be given is the program's state now, not
    // the writer's.
    if (commandEnabled(command)) state &= ~sfDisabled;
    else state |= sfDisabled;
    return this;
}

// TInputLine.
TInputLine::TInputLine(StreamableInit) : TInputLine(TRect(0, 0, 0, 0), 1) {}
void TInputLine::write(opstream& os) {
    TView::write(os);
    os << maxLen << curPos << firstPos << selStart << selEnd << data;
    os << validator;
}
void* TInputLine::read(ipstream& is) {
    TView::read(is);
    // Read into a local and checked before use, since a negative length must not reach the
    // allocation below.
    int len = 0;
    is >> len >> curPos >> firstPos >> selStart >> selEnd;
    if (len < 0) {
        is.error(pstream::peInvalidType);
        len = 0;
    }
    delete[] data;
    maxLen = len;
    data = new char[static_cast<std::size_t>(maxLen) + 1];
    is.readString(data, static_cast<unsigned>(maxLen) + 1);
    // Positions always inside the text, whatever the stream said.
    const int n = static_cast<int>(std::strlen(data));
    curPos = std::clamp(curPos, 0, n);
    firstPos = std::clamp(firstPos, 0, n);
    selStart = std::clamp(selStart, 0, n);
    // Clamped from selStart, which must be settled first, so the end never precedes the start:
    // selStart 4 and selEnd 2 in a text of 5 give 4 and 4.
    selEnd = std::clamp(selEnd, selStart, n);
    setValidator(is.readOwned<TValidator>());
    return this;
}

// The clusters.
TCluster::TCluster(StreamableInit) : TCluster(TRect(0, 0, 0, 0), nullptr) {}
void TCluster::write(opstream& os) {
    TView::write(os);
    const ushort count = static_cast<ushort>(itemCount());
    os << value << sel << enableMask << count;
    for (ushort i = 0; i < count; ++i) os << itemText(i);
}
void* TCluster::read(ipstream& is) {
    TView::read(is);
    ushort count = 0;
    is >> value >> sel >> enableMask >> count;
    strings->freeAll();
    for (ushort i = 0; i < count && !is.fail(); ++i) {
        // newStr makes the list's own copy and s frees the one read. A null string becomes an
        // empty one, so later items keep their index.
        std::unique_ptr<char[]> s(is.readString());
        strings->atInsert(strings->getCount(), newStr(s ? s.get() : ""));
    }
    // Checked last, against the items now in place: with 3 items sel 2 stays and 3 becomes 0.
    if (sel < 0 || sel >= std::max(itemCount(), 1)) sel = 0;
    return this;
}

TRadioButtons::TRadioButtons(StreamableInit) : TCluster(streamableInit) {}
void TRadioButtons::write(opstream& os) { TCluster::write(os); }
void* TRadioButtons::read(ipstream& is) { return TCluster::read(is); }

TCheckBoxes::TCheckBoxes(StreamableInit) : TCluster(streamableInit) {}
void TCheckBoxes::write(opstream& os) { TCluster::write(os); }
void* TCheckBoxes::read(ipstream& is) { return TCluster::read(is); }
