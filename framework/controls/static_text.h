// Static text: lines broken at '\n' and wrapped at word boundaries; a line
// that starts with character 3 is centred, and so are its wrapped parts.
#pragma once
#include "framework/views/group.h"

class TStaticText : public TView {
public:
    LUMORA_STREAMABLE(TStaticText)
    TStaticText(const TRect& bounds, const char* aText);
    ~TStaticText() override;

    void draw() override;
    TPalette& getPalette() const override;
    // Copies the text shown into `s`, which holds 256 characters.
    virtual void getText(char* s);

protected:
    const char* text;
};
