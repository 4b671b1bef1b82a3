// THistory: the arrow beside an input line that drops down the strings
// the line had (its history list); THistoryWindow and THistoryViewer are
// that drop-down.
#pragma once
#include "framework/history/history_list.h"
#include "framework/lists/list_viewer.h"
#include "framework/views/window.h"

class TInputLine;

// The arrow's sides and arrow.
#define cpHistory "\x16\x17"
// Frame, title... of the drop-down, in the dialog's colours.
#define cpHistoryWindow "\x13\x13\x15\x18\x17\x13\x14"
#define cpHistoryViewer "\x06\x06\x07\x06\x06"

class THistoryViewer : public TListViewer {
public:
    // Shows list aHistoryId with its second string focused (the first is
    // what the line holds).
    THistoryViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, ushort aHistoryId);

    TPalette& getPalette() const override;
    void getText(char* dest, short item, short maxLen) override;
    // Enter or a double click ends the drop-down with cmOK, Esc with
    // cmCancel.
    void handleEvent(TEvent& event) override;
    // The length of the longest string of the list.
    int historyWidth();

protected:
    ushort historyId;
};

class THistInit {
public:
    explicit THistInit(TListViewer* (*cListViewer)(TRect, TWindow*, ushort)) : createListViewer(cListViewer) {}

protected:
    TListViewer* (*createListViewer)(TRect, TWindow*, ushort);
};

class THistoryWindow : public TWindow, public virtual THistInit {
public:
    THistoryWindow(const TRect& bounds, ushort historyId);

    TPalette& getPalette() const override;
    // The focused string, at most 255 characters.
    virtual void getSelection(char* dest);
    static TListViewer* initViewer(TRect r, TWindow* win, ushort historyId);

protected:
    TListViewer* viewer = nullptr;
};

class THistory : public TView {
public:
    LUMORA_STREAMABLE(THistory)
    THistory(const TRect& bounds, TInputLine* aLink, ushort aHistoryId);

    void draw() override;
    TPalette& getPalette() const override;
    // A click, or Down while the line has the focus, records the line's
    // text and drops the list down; the string chosen replaces the text.
    // The line's text is recorded also when it loses the focus and on
    // cmRecordHistory.
    void handleEvent(TEvent& event) override;
    virtual THistoryWindow* initHistoryWindow(const TRect& bounds);
    virtual void recordHistory(const char* s);
    void shutDown() override;

    static const char* icon;

protected:
    TInputLine* link;
    ushort historyId;
};
