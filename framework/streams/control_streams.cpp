// The stream forms of the list boxes, the history arrow, the parameter
// text, the multi-state check boxes, the desktop and its background, and
// the lookup validators.
#include <algorithm>
#include <cstring>
#include <memory>

#include "framework/collections/sorted_collection.h"
#include "framework/controls/multi_check_boxes.h"
#include "framework/controls/param_text.h"
#include "framework/history/history.h"
#include "framework/controls/input_line.h"
#include "framework/lists/list_box.h"
#include "framework/resources/resource_file.h"
#include "framework/streams/view_pointers.h"
#include "framework/validators/validator.h"
#include "framework/views/desktop.h"

LUMORA_REGISTER_STREAMABLE(TListBox, RListBox)
LUMORA_REGISTER_STREAMABLE(TSortedListBox, RSortedListBox)
LUMORA_REGISTER_STREAMABLE(THistory, RHistory)
LUMORA_REGISTER_STREAMABLE(TParamText, RParamText)
LUMORA_REGISTER_STREAMABLE(TMultiCheckBoxes, RMultiCheckBoxes)
LUMORA_REGISTER_STREAMABLE(TBackground, RBackground)
LUMORA_REGISTER_STREAMABLE(TDeskTop, RDeskTop)
LUMORA_REGISTER_STREAMABLE(TLookupValidator, RLookupValidator)
LUMORA_REGISTER_STREAMABLE(TStringLookupValidator, RStringLookupValidator)

// TListBox: the list viewer and its list.  Its items are shown as C
// strings, so the list read must be a collection of strings: any other
// (a resource file's index, whose items are places in the file) would be
// read as text it is not.
TListBox::TListBox(StreamableInit) : TListBox(TRect(0, 0, 0, 0), 1, nullptr) {}

void TListBox::write(opstream& os) {
    TListViewer::write(os);
    os << items;
}

void* TListBox::read(ipstream& is) {
    TListViewer::read(is);
    const short top = topItem, foc = focused;
    if (ownsList_) TObject::destroy(items);
    items = is.readOwned<TStringCollection>();
    ownsList_ = items != nullptr;
    if (dynamic_cast<TResourceCollection*>(items) != nullptr) is.error(pstream::peInvalidType);
    range = items != nullptr ? static_cast<short>(std::min<ccIndex>(items->getCount(), 0x7FFF)) : 0;
    const short last = std::max<short>(range - 1, 0);
    topItem = std::clamp<short>(top, 0, last);
    focused = std::clamp<short>(foc, 0, last);
    return this;
}

TSortedListBox::TSortedListBox(StreamableInit) : TSortedListBox(TRect(0, 0, 0, 0), 1, nullptr) {}
void TSortedListBox::write(opstream& os) { TListBox::write(os); }
void* TSortedListBox::read(ipstream& is) {
    TListBox::read(is);
    shiftState = 0;
    searchPos = -1;
    return this;
}

// THistory: the arrow, its input line (a peer) and the list it shows.
THistory::THistory(StreamableInit) : THistory(TRect(0, 0, 0, 0), nullptr, 0) {}

void THistory::write(opstream& os) {
    TView::write(os);
    writePeerViewPtr(os, link);
    os << historyId;
}

void* THistory::read(ipstream& is) {
    TView::read(is);
    readPeerOf(is, link);
    is >> historyId;
    return this;
}

// TParamText: the static text and the text last set (the era wrote a count
// of parameters the program gave its own way; ours keeps the text).
TParamText::TParamText(StreamableInit) : TParamText(TRect(0, 0, 0, 0)) {}

void TParamText::write(opstream& os) {
    TStaticText::write(os);
    os << str;
}

void* TParamText::read(ipstream& is) {
    TStaticText::read(is);
    char text[256];
    is.readString(text, sizeof text);
    setText("%s", text);
    return this;
}

// TMultiCheckBoxes: the cluster, the number of states, the field width
// and the characters of the states.
TMultiCheckBoxes::TMultiCheckBoxes(StreamableInit)
    : TMultiCheckBoxes(TRect(0, 0, 0, 0), nullptr, 2, cfOneBit, nullptr) {}

void TMultiCheckBoxes::write(opstream& os) {
    TCluster::write(os);
    os << selRange << flags << states;
}

void* TMultiCheckBoxes::read(ipstream& is) {
    TCluster::read(is);
    is >> selRange >> flags;
    std::unique_ptr<char[]> s(is.readString());
    // Only the widths the class has; a state beyond its characters would
    // show nothing to tell it by.
    const bool width = flags == cfOneBit || flags == cfTwoBits || flags == cfFourBits || flags == cfEightBits;
    if (!width || s == nullptr || std::strlen(s.get()) < selRange || selRange > (flags & 0xFF) + 1) {
        is.error(pstream::peInvalidType);
        flags = cfOneBit;
        selRange = 0;
    }
    if (s != nullptr) {
        delete[] states;
        states = s.release();
    }
    return this;
}

// TBackground: the view and its pattern character.
TBackground::TBackground(StreamableInit) : TBackground(TRect(0, 0, 0, 0), ' ') {}

void TBackground::write(opstream& os) {
    TView::write(os);
    os << pattern;
}

void* TBackground::read(ipstream& is) {
    TView::read(is);
    is >> pattern;
    return this;
}

// TDeskTop: the group, which of its views is the background, and how it
// tiles.  A desktop read makes no background of its own: it has the one
// written among its views.
TDeskTop::TDeskTop(StreamableInit) : TDeskInit(nullptr), TGroup(streamableInit) {}

void TDeskTop::write(opstream& os) {
    TGroup::write(os);
    writeSubViewPtr(os, this, background);
    os << static_cast<uchar>(tileColumnsFirst ? 1 : 0);
}

void* TDeskTop::read(ipstream& is) {
    TGroup::read(is);
    readSubViewPtr(is, this, background);
    tileColumnsFirst = Boolean(is.readByte() != 0);
    return this;
}

// The lookup validators: the base has nothing of its own; the string
// lookup validator its list.
TLookupValidator::TLookupValidator(StreamableInit) : TValidator(streamableInit) {}
void TLookupValidator::write(opstream& os) { TValidator::write(os); }
void* TLookupValidator::read(ipstream& is) { return TValidator::read(is); }

TStringLookupValidator::TStringLookupValidator(StreamableInit)
    : TLookupValidator(streamableInit), strings(nullptr) {}

void TStringLookupValidator::write(opstream& os) {
    TLookupValidator::write(os);
    os << strings;
}

void* TStringLookupValidator::read(ipstream& is) {
    TLookupValidator::read(is);
    newStringList(is.readOwned<TStringCollection>());
    return this;
}
