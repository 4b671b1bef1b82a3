// Static text set with printf formatting, for a line that shows values
// ("12 files in C:\WORK").
#pragma once
#include "framework/controls/static_text.h"

class TParamText : public TStaticText {
public:
    LUMORA_STREAMABLE(TParamText)
    explicit TParamText(const TRect& bounds);
    ~TParamText() override;
    TParamText(const TParamText&) = delete;
    TParamText& operator=(const TParamText&) = delete;

    void getText(char* s) override;
    // Formats the text (at most 255 characters) and shows it.
    virtual void setText(const char* fmt, ...);
    virtual int getTextLen();

protected:
    char* str;
};
