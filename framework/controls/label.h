// Labels: a caption whose hot key, or a click, focuses the view it is
// linked to; it lights up while that view has the focus.
#pragma once
#include "framework/controls/static_text.h"

class TLabel : public TStaticText {
public:
    LUMORA_STREAMABLE(TLabel)
    TLabel(const TRect& bounds, const char* aText, TView* aLink);

    void draw() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    void shutDown() override;

protected:
    TView* link;
    Boolean light;

private:
    void focusLink(TEvent& event);
};
