/*
 * Holds the marker characters and the hot key lookup that several controls share.
 */
#include "framework/controls/controls.h"

#include <cctype>
#include <cstring>

const char specialChars[] = {'\xAF', '\xAE', '\x1A', '\x1B', ' ', ' ', '\0'};

char hotKey(const char* s) {
    if (s == nullptr) return 0;
    const char* p = std::strchr(s, '~');
    // "~O~K" gives 'O'; a lone tilde at the end, or "~~", gives 0.
    if (p == nullptr || p[1] == '\0' || p[1] == '~') return 0;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(p[1])));
}
