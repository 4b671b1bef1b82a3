// The colour dialog: the user picks a group and an item of the
// application's palette, sees a sample, and chooses its foreground and
// background (or, on a monochrome screen, one of the monochrome looks).
#pragma once
#include "framework/controls/cluster.h"
#include "framework/dialogs/dialog.h"
#include "framework/lists/list_viewer.h"

const ushort cmColorForegroundChanged = 71, cmColorBackgroundChanged = 72, cmColorSet = 73,
             cmNewColorItem = 74, cmNewColorIndex = 75, cmSaveColorIndex = 76;

class TColorItem {
public:
    TColorItem(const char* nm, uchar idx, TColorItem* nxt = nullptr);
    ~TColorItem();
    TColorItem(const TColorItem&) = delete;
    TColorItem& operator=(const TColorItem&) = delete;
    const char* name;
    uchar index;  // the palette entry, from 1
    TColorItem* next;
};

class TColorGroup {
public:
    TColorGroup(const char* nm, TColorItem* itm = nullptr, TColorGroup* nxt = nullptr);
    ~TColorGroup();  // deletes its items, not the groups after it
    TColorGroup(const TColorGroup&) = delete;
    TColorGroup& operator=(const TColorGroup&) = delete;
    const char* name;
    uchar index = 0;  // the item last focused in the group
    TColorItem* items;
    TColorGroup* next;
};

// Chaining: groups and items read in the order written,
// `TColorGroup("Desktop") + TColorItem("Color", 1) + TColorGroup(...) ...`.
TColorItem& operator+(TColorItem& i1, TColorItem& i2);
TColorGroup& operator+(TColorGroup& g, TColorItem& i);
TColorGroup& operator+(TColorGroup& g1, TColorGroup& g2);

// A 4x4 (foreground) or 4x2 (background) field of the colours.
class TColorSelector : public TView {
public:
    LUMORA_STREAMABLE(TColorSelector)
    enum ColorSel { csBackground, csForeground };
    TColorSelector(const TRect& bounds, ColorSel aSelType);
    void draw() override;
    void handleEvent(TEvent& event) override;
    uchar color = 0;
    ColorSel selType;

private:
    void colorChanged();
};

// The monochrome looks: normal, highlight, underline, inverse.
class TMonoSelector : public TCluster {
public:
    LUMORA_STREAMABLE(TMonoSelector)
    explicit TMonoSelector(const TRect& bounds);
    void draw() override;
    void handleEvent(TEvent& event) override;
    Boolean mark(int item) override;
    void newColor();
    void press(int item) override;
    void movedTo(int item) override;

private:
    uchar color = 0;
};

// The sample of the chosen colours, writing them into the palette entry.
class TColorDisplay : public TView {
public:
    LUMORA_STREAMABLE(TColorDisplay)
    TColorDisplay(const TRect& bounds, const char* aText);
    ~TColorDisplay() override;
    void draw() override;
    void handleEvent(TEvent& event) override;
    virtual void setColor(uchar* aColor);

protected:
    uchar* color = nullptr;
    const char* text;
};

class TColorGroupList : public TListViewer {
public:
    LUMORA_STREAMABLE(TColorGroupList)
    TColorGroupList(const TRect& bounds, TScrollBar* aScrollBar, TColorGroup* aGroups);
    ~TColorGroupList() override;  // deletes the groups
    void focusItem(short item) override;
    void getText(char* dest, short item, short maxLen) override;
    void handleEvent(TEvent& event) override;
    void setGroupIndex(uchar groupNum, uchar itemNum);
    TColorGroup* getGroup(uchar groupNum);
    uchar getGroupIndex(uchar groupNum);
    uchar getNumGroups();

protected:
    TColorGroup* groups;
};

class TColorItemList : public TListViewer {
public:
    LUMORA_STREAMABLE(TColorItemList)
    TColorItemList(const TRect& bounds, TScrollBar* aScrollBar, TColorItem* aItems);
    void focusItem(short item) override;
    void getText(char* dest, short item, short maxLen) override;
    void handleEvent(TEvent& event) override;

protected:
    TColorItem* items;
};

class TLabel;

class TColorDialog : public TDialog {
public:
    LUMORA_STREAMABLE(TColorDialog)
    // Edits a copy of `aPalette` (when given; setData gives one too).
    TColorDialog(TPalette* aPalette, TColorGroup* aGroups);
    ~TColorDialog() override;
    ushort dataSize() override;
    void getData(void* rec) override;
    void handleEvent(TEvent& event) override;
    void setData(void* rec) override;
    TPalette* pal = nullptr;

    // Which group and item the dialog shows first (kept between openings
    // by a program that saves them).
    void getIndexes(uchar& groupIndex, uchar& itemIndex) const;
    void setIndexes(uchar groupIndex, uchar itemIndex);

protected:
    TColorDisplay* display;
    TColorGroupList* groups;
    TLabel* forLabel;
    TColorSelector* forSel;
    TLabel* bakLabel;
    TColorSelector* bakSel;
    TLabel* monoLabel;
    TMonoSelector* monoSel;
    uchar groupIndex = 0;
};
