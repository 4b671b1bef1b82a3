/*
 * Formats text into a buffer of its own and lets the inherited drawing fetch it through getText.
 */
#include "framework/controls/param_text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {
const size_t textSize = 256;
}

TParamText::TParamText(const TRect& bounds) : TStaticText(bounds, nullptr), str(new char[textSize]) { *str = '\0'; }

TParamText::~TParamText() { delete[] str; }

void TParamText::getText(char* s) {
    std::strncpy(s, str, textSize - 1);
    // A text of 255 characters fills the strncpy count and would leave `s` without a terminator.
    s[textSize - 1] = '\0';
}

void TParamText::setText(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(str, textSize, fmt != nullptr ? fmt : "", args);
    va_end(args);
    drawView();
}

int TParamText::getTextLen() { return static_cast<int>(std::strlen(str)); }
