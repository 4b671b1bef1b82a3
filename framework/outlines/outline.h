// Outlines: a tree of TNodes shown one node a line with the graph of its
// branches, expanded and collapsed by keys and the mouse.  TOutlineViewer
// asks its descendant for the tree; TOutline holds one of TNodes.
#pragma once
#include "framework/lists/scroller.h"

const ushort ovExpanded = 0x01, ovChildren = 0x02, ovLast = 0x04;
const ushort cmOutlineItemSelected = 301;

// Normal, focused, selected, not expanded.
#define cpOutlineViewer "\x06\x07\x03\x08"

class TNode {
public:
    explicit TNode(const char* aText);
    TNode(const char* aText, TNode* aChildren, TNode* aNext, Boolean initialState = True);
    virtual ~TNode();
    TNode(const TNode&) = delete;
    TNode& operator=(const TNode&) = delete;

    TNode* next = nullptr;
    char* text;
    TNode* childList = nullptr;
    Boolean expanded = True;
};

class TOutlineViewer : public TScroller {
public:
    LUMORA_STREAMABLE_ABSTRACT(TOutlineViewer)
    TOutlineViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);

    virtual void adjust(TNode* node, Boolean expand) = 0;
    void draw() override;
    virtual void focused(int i);
    virtual TNode* getChild(TNode* node, int i) = 0;
    // The branches before a node's text, level by level.
    virtual char* getGraph(int level, long lines, ushort flags);
    virtual int getNumChildren(TNode* node) = 0;
    // The i-th node shown (from 0), or null.
    virtual TNode* getNode(int i);
    TPalette& getPalette() const override;
    virtual TNode* getRoot() = 0;
    virtual char* getText(TNode* node) = 0;
    void handleEvent(TEvent& event) override;
    virtual Boolean hasChildren(TNode* node) = 0;
    virtual Boolean isExpanded(TNode* node) = 0;
    virtual Boolean isSelected(int i);
    // Enter or a double click on the i-th node: cmOutlineItemSelected to
    // the owner.
    virtual void selected(int i);
    void setState(ushort aState, Boolean enable) override;
    // After the tree changed: the size to scroll over and the focus kept in it.
    void update();
    void expandAll(TNode* node);

    // Calls `test` for each node shown, in order, with its position, level,
    // the levels that go on below it (bit per level) and its flags, until
    // one answers True; that node, or null.
    TNode* firstThat(Boolean (*test)(TOutlineViewer*, TNode*, int, int, long, ushort));
    TNode* forEach(Boolean (*action)(TOutlineViewer*, TNode*, int, int, long, ushort));
    // The graph for a level: levWidth cells for each level above, then
    // endWidth cells for the node's own branch; `chars` gives the pieces
    // (blank, vertical, tee, corner, horizontal, expanded, collapsed, leaf).
    char* createGraph(int level, long lines, ushort flags, int levWidth, int endWidth, const char* chars);

    int foc = 0;
    static const char* graphChars;

private:
    void adjustFocus(int newFocus);
    int countShown();
};

class TOutline : public TOutlineViewer {
public:
    LUMORA_STREAMABLE(TOutline)
    TOutline(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, TNode* aRoot);
    ~TOutline() override;

    void adjust(TNode* node, Boolean expand) override;
    TNode* getRoot() override;
    int getNumChildren(TNode* node) override;
    TNode* getChild(TNode* node, int i) override;
    char* getText(TNode* node) override;
    Boolean isExpanded(TNode* node) override;
    Boolean hasChildren(TNode* node) override;

    TNode* root;
};
