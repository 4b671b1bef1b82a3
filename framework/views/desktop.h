// TBackground and TDeskTop: the area that holds the windows.
#pragma once
#include "framework/views/group.h"

#define cpBackground "\x01"

class TBackground : public TView {
public:
    LUMORA_STREAMABLE(TBackground)
    TBackground(const TRect& bounds, char aPattern);
    void draw() override;
    TPalette& getPalette() const override;

    char pattern;
};

// Holds the function that makes the background. As a virtual base it is constructed before TGroup,
// and the most derived class chooses the function.
class TDeskInit {
public:
    explicit TDeskInit(TBackground* (*cBackground)(TRect)) : createBackground(cBackground) {}

protected:
    TBackground* (*createBackground)(TRect);
};

class TDeskTop : public TGroup, public virtual TDeskInit {
public:
    LUMORA_STREAMABLE(TDeskTop)
    explicit TDeskTop(const TRect& bounds);

    void cascade(const TRect& r);
    void tile(const TRect& r);
    void handleEvent(TEvent& event) override;
    static TBackground* initBackground(TRect r);
    virtual void tileError() {}
    void shutDown() override;

    // Null when no background was made, and again after shutDown().
    TBackground* background = nullptr;
    // Gives tile() the shorter side of the grid as its column count.
    Boolean tileColumnsFirst = False;

    static const char defaultBkgrnd;
};
