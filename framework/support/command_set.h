// A set of commands 0..255; commands above 255 are always "in" nowhere and
// always enabled (TView::commandEnabled).
#pragma once
#include "framework/support/types.h"

// The operators taking a command or a set only forward to enableCmd and disableCmd, so the range
// rule is kept in one place. A command outside 0 to 255 is silently ignored by them.
class TCommandSet {
public:
    TCommandSet() = default;

    Boolean has(int cmd) const;
    void disableCmd(int cmd);
    void enableCmd(int cmd);
    void disableCmd(const TCommandSet& s);
    void enableCmd(const TCommandSet& s);
    void enableAllCommands();
    Boolean isEmpty() const;

    TCommandSet& operator+=(int cmd) { enableCmd(cmd); return *this; }
    TCommandSet& operator-=(int cmd) { disableCmd(cmd); return *this; }
    TCommandSet& operator+=(const TCommandSet& s) { enableCmd(s); return *this; }
    // Removes the members of s and ignores those not present: {1, 2, 3} less {2, 5} leaves {1, 3}.
    TCommandSet& operator-=(const TCommandSet& s) { disableCmd(s); return *this; }
    TCommandSet& operator&=(const TCommandSet& s);
    TCommandSet& operator|=(const TCommandSet& s);

    friend TCommandSet operator&(const TCommandSet& a, const TCommandSet& b);
    friend TCommandSet operator|(const TCommandSet& a, const TCommandSet& b);
    friend bool operator==(const TCommandSet& a, const TCommandSet& b);
    friend bool operator!=(const TCommandSet& a, const TCommandSet& b) { return !(a == b); }

private:
    // Zeroed here, so a new set is empty.
    ushort cmds[16] = {};
};
