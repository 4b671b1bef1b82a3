// TGroup: a view holding subviews, front-most first.
#pragma once
#include "framework/views/view.h"

class TGroup : public TView {
public:
    LUMORA_STREAMABLE(TGroup)
    explicit TGroup(const TRect& bounds);
    ~TGroup() override;  // deletes the subviews that are left, without drawing

    void shutDown() override;

    ushort execView(TView* p);
    ushort execute() override;
    // Awakens every subview, front to back.
    void awaken() override;

    void insertView(TView* p, TView* Target);
    void remove(TView* p);
    void removeView(TView* p);
    void resetCurrent();
    void setCurrent(TView* p, selectMode mode);
    void selectNext(Boolean forwards);
    TView* firstThat(Boolean (*func)(TView*, void*), void* args);
    Boolean focusNext(Boolean forwards);
    void forEach(void (*func)(TView*, void*), void* args);
    void insert(TView* p);
    void insertBefore(TView* p, TView* Target);
    TView* at(short index);
    TView* firstMatch(ushort aState, ushort aOptions);
    short indexOf(TView* p);
    TView* first();

    void changeBounds(const TRect& bounds) override;
    ushort dataSize() override;
    void getData(void* rec) override;
    void setData(void* rec) override;
    void draw() override;
    // The cursor a group shows is that of its current subview.
    void resetCursor() override;
    void drawSubViews(TView* p, TView* bottom);
    void endModal(ushort command) override;
    virtual void eventError(TEvent& event);
    ushort getHelpCtx() override;
    void handleEvent(TEvent& event) override;
    void setState(ushort aState, Boolean enable) override;
    Boolean valid(ushort command) override;

    void freeBuffer();
    void getBuffer();
    void lock();
    void unlock();
    void redraw();

    TView* current = nullptr;
    TView* last = nullptr;
    TRect clip;
    phaseType phase = phFocused;
    ushort* buffer = nullptr;
    uchar lockFlag = 0;
    ushort endState = 0;

protected:
    // Deletes the subviews without drawing anything.
    void deleteSubViews();

private:
    TView* findNext(Boolean forwards);
};
