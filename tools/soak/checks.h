// The soak's invariants over what one pair of twin runs wrote.
#pragma once
#include <string>
#include <vector>

namespace soak {

// Sanitizer reports in a run's stderr.txt, as lines worth showing.
std::vector<std::string> sanitizerReports(const std::string& folder);

// Every text dump 80 characters wide and as many lines as the mode has
// rows (told by the height of the picture taken with it); the twins'
// pictures byte-identical at each checkpoint; the picture after each sweep
// the same as before it.  Checkpoints that neither run reached (the
// program ended) are skipped; one that only one reached is a failure.
std::vector<std::string> checkTwins(const std::string& main, const std::string& twin, int checkpoints);

}  // namespace soak
