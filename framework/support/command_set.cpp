/*
 * Keeps one bit per command in sixteen 16-bit words: cmd >> 4 picks the word and cmd & 15 the bit,
 * so command 37 is bit 5 of word 2. The methods for a single command check the range before they
 * touch a word. Those for whole sets work word by word and need no check.
 */
#include "framework/support/command_set.h"

Boolean TCommandSet::has(int cmd) const {
    if (cmd < 0 || cmd > 255) return False;
    return (cmds[cmd >> 4] & (1u << (cmd & 15))) != 0;
}

void TCommandSet::disableCmd(int cmd) {
    // The inverted mask is an unsigned int; the cast brings it back to the 16 bits of a word.
    if (cmd >= 0 && cmd <= 255) cmds[cmd >> 4] &= ushort(~(1u << (cmd & 15)));
}

void TCommandSet::enableCmd(int cmd) {
    if (cmd >= 0 && cmd <= 255) cmds[cmd >> 4] |= ushort(1u << (cmd & 15));
}

void TCommandSet::disableCmd(const TCommandSet& s) {
    for (int i = 0; i < 16; ++i) cmds[i] &= ushort(~s.cmds[i]);
}

void TCommandSet::enableCmd(const TCommandSet& s) {
    for (int i = 0; i < 16; ++i) cmds[i] |= s.cmds[i];
}

void TCommandSet::enableAllCommands() {
    for (auto& w : cmds) w = 0xFFFF;
}

Boolean TCommandSet::isEmpty() const {
    for (auto w : cmds)
        if (w != 0) return False;
    return True;
}

TCommandSet& TCommandSet::operator&=(const TCommandSet& s) {
    for (int i = 0; i < 16; ++i) cmds[i] &= s.cmds[i];
    return *this;
}

TCommandSet& TCommandSet::operator|=(const TCommandSet& s) {
    for (int i = 0; i < 16; ++i) cmds[i] |= s.cmds[i];
    return *this;
}

TCommandSet operator&(const TCommandSet& a, const TCommandSet& b) {
    // Works on a copy, so neither operand changes.
    TCommandSet r = a;
    return r &= b;
}

TCommandSet operator|(const TCommandSet& a, const TCommandSet& b) {
    TCommandSet r = a;
    return r |= b;
}

bool operator==(const TCommandSet& a, const TCommandSet& b) {
    for (int i = 0; i < 16; ++i)
        if (a.cmds[i] != b.cmds[i]) return false;
    return true;
}
