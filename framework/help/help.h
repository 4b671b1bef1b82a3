// The help window and its viewer: a topic of a help file, scrolled, with
// its cross references to step through and follow.
#pragma once
#include <vector>

#include "framework/help/help_base.h"
#include "framework/lists/scroller.h"
#include "framework/views/window.h"

// The help colours a program adds after its application palette (entries
// 128-135: frame passive, active, icons; scroll bar page, controls; text,
// reference, selected reference).
#define cHelpColor "\x37\x3F\x3A\x13\x13\x30\x3E\x1E"
#define cHelpBlackWhite "\x07\x07\x0F\x70\x70\x07\x0F\x70"
#define cHelpMonochrome "\x07\x07\x0F\x70\x70\x07\x0F\x70"
// Text, reference, selected reference.
#define cHelpViewer "\x06\x07\x08"
#define cHelpWindow "\x80\x81\x82\x83\x84\x85\x86\x87"

class THelpViewer : public TScroller {
public:
    // Shows the topic of `context`; the viewer owns `aHelpFile` and
    // deletes it with itself.
    THelpViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                THelpFile* aHelpFile, ushort context);
    ~THelpViewer() override;

    void changeBounds(const TRect& bounds) override;
    void draw() override;
    TPalette& getPalette() const override;
    // Tab and Shift+Tab select the next and previous reference, Enter or a
    // double click follows the selected one (a click selects one), Alt+F1
    // goes back to the topic shown before, Esc closes a modal window.
    void handleEvent(TEvent& event) override;
    // Scrolls so that reference i (from 0) shows; gives its place, length
    // and context.
    void makeSelectVisible(int i, TPoint& keyPoint, uchar& keyLength, int& keyRef);
    void switchToTopic(int keyRef);

    THelpFile* hFile;
    THelpTopic* topic;
    int selected;  // from 1; 0 when the topic has no references

private:
    void showTopic(int context);
    // The reference (from 0) whose text is at local point `p`, or -1.
    int refAt(TPoint p);
    int context = 0;
    std::vector<int> previous;  // the topics shown before, for Alt+F1
};

class THelpWindow : public TWindow {
    static const char* helpWinTitle;

public:
    THelpWindow(THelpFile* hFile, ushort context);
    TPalette& getPalette() const override;
};
