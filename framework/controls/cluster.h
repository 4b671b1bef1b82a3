// Clusters: a column-wise group of items with a mark each, one 16-bit
// value for all.  TRadioButtons mark one item, TCheckBoxes one bit each.
#pragma once
#include "framework/collections/sorted_collection.h"
#include "framework/views/group.h"

// One link of the item chain handed to a cluster's constructor, which
// takes the chain over and deletes it.
class TSItem {
public:
    TSItem(const char* aValue, TSItem* aNext);
    ~TSItem();
    TSItem(const TSItem&) = delete;
    TSItem& operator=(const TSItem&) = delete;

    char* value;
    TSItem* next;
};

inline TSItem* newSItem(const char* str, TSItem* aNext) { return new TSItem(str, aNext); }

class TCluster : public TView {
public:
    LUMORA_STREAMABLE(TCluster)
    TCluster(const TRect& bounds, TSItem* aStrings);
    ~TCluster() override;
    TCluster(const TCluster&) = delete;
    TCluster& operator=(const TCluster&) = delete;

    ushort dataSize() override;
    void getData(void* rec) override;
    void setData(void* rec) override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    void setState(ushort aState, Boolean enable) override;

    virtual Boolean mark(int item);
    // The state of an item as an index into drawMultiBox's markers; the
    // base answers mark() as 0 or 1.
    virtual uchar multiMark(int item);
    virtual void press(int item);
    virtual void movedTo(int item);

    // Items whose bit is clear in enableMask are drawn disabled and cannot
    // be chosen.
    Boolean buttonState(int item);
    void setButtonState(unsigned long aMask, Boolean enable);

protected:
    // Draws every item as `icon` with `marker` at its third character when
    // marked, and puts the cursor on the selected item's mark.
    void drawBox(const char* icon, char marker);
    // The same with markers[multiMark(item)] at each item's third cell.
    void drawMultiBox(const char* icon, const char* markers);
    int column(int item);
    int row(int item);

    // The data record of radio buttons and check boxes is its low 16 bits.
    unsigned long value = 0;
    int sel = 0;
    unsigned long enableMask = 0xFFFFFFFFUL;
    // The items' texts in the order given (inserted by position, never
    // sorted), owned by the cluster.
    TStringCollection* strings;

private:
    int findSel(TPoint p);
    int neighbour(int s, ushort arrow);
    void moveSel(int tries, int s);
    int itemCount() const { return strings != nullptr ? strings->getCount() : 0; }
    const char* itemText(int item) const;
    // Items per column; a view without height still counts as one row.
    int rows() const { return size.y > 0 ? size.y : 1; }
};

class TRadioButtons : public TCluster {
public:
    LUMORA_STREAMABLE(TRadioButtons)
    TRadioButtons(const TRect& bounds, TSItem* aStrings) : TCluster(bounds, aStrings) {}

    void draw() override;
    Boolean mark(int item) override;
    void movedTo(int item) override;
    void press(int item) override;
    void setData(void* rec) override;

    static const char* const button;
};

class TCheckBoxes : public TCluster {
public:
    LUMORA_STREAMABLE(TCheckBoxes)
    TCheckBoxes(const TRect& bounds, TSItem* aStrings) : TCluster(bounds, aStrings) {}

    void draw() override;
    Boolean mark(int item) override;
    void press(int item) override;

    static const char* const button;
};
