// The status line: hot keys, item texts, help-context ranges.
#pragma once
#include "framework/support/keys.h"
#include "framework/views/view.h"

class TStatusItem {
public:
    TStatusItem(const char* aText, ushort key, ushort cmd, TStatusItem* aNext = nullptr);
    ~TStatusItem();

    TStatusItem* next;
    // Copied by the constructor with newStr and freed by the destructor.
    char* text;       // null: an invisible hot key
    ushort keyCode;
    ushort command;
};

class TStatusDef {
public:
    TStatusDef(ushort aMin, ushort aMax, TStatusItem* someItems = nullptr,
               TStatusDef* aNext = nullptr)
        : next(aNext), min(aMin), max(aMax), items(someItems) {}

    TStatusDef* next;
    // Both ends are inclusive, and the first range in the list that holds the help context is
    // used.
    ushort min, max;
    TStatusItem* items;
};

// Both operators append to the end of the chain and return its head, so a whole status line can be
// written as one expression.
TStatusDef& operator+(TStatusDef& s1, TStatusItem& s2);
TStatusDef& operator+(TStatusDef& s1, TStatusDef& s2);

#define cpStatusLine "\x02\x03\x04\x05\x06\x07"

class TStatusLine : public TView {
public:
    LUMORA_STREAMABLE(TStatusLine)
    TStatusLine(const TRect& bounds, TStatusDef& aDefs);
    ~TStatusLine() override;

    void draw() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    // Override to show a text to the right of the items.
    virtual const char* hint(ushort aHelpCtx);
    void update();

    // Points into the list of the matching definition and is null when none matches. The items are
    // freed through defs.
    TStatusItem* items = nullptr;
    TStatusDef* defs;

    static const char* hintSeparator;

private:
    void deleteDefs();
    void drawSelect(TStatusItem* selected);
    void findItems();
    TStatusItem* itemMouseIsIn(TPoint mouse);
};
