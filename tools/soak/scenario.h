// Random scenario scripts from a seed, in twins: the script S, and P, the
// same except that before every key, typed text and wait with no button
// held it first moves the pointer to the corner (639,479).  Every click,
// double click and press in S carries its own move and moves take no
// time, so both reach the same program state; only the pointer's path
// differs.  At each checkpoint both move the pointer to the corner, take a
// picture and the screen text, sweep the pointer across the screen and
// back, and take a second picture.
#pragma once
#include <cstdint>
#include <string>

namespace soak {

struct Scenario {
    std::string main;  // S
    std::string twin;  // P
    int checkpoints = 0;
    int events = 0;          // input events: keys, characters, moves, button changes, waits
    uint64_t virtualMs = 0;  // the waits' time
};

// About `virtualMs` of waits, a checkpoint every 3 to 8 events: a wrong
// state must still be there at the next one to be seen.
Scenario makeScenario(uint64_t seed, uint64_t virtualMs);

// The twins of a written script S: its lines as they are, except that the
// line "checkpoint" becomes a checkpoint, and P gets the corner move before
// every key, type and wait with no button held.
Scenario twinsOf(const std::string& script);

// Picture and text file names of checkpoint `n`.
std::string checkpointPicture(int n);
std::string sweptPicture(int n);
std::string checkpointText(int n);

}  // namespace soak
