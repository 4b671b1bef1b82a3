// Running the program under test as a child: in its own folder, with its
// environment, stdout and stderr to files, ended when it takes too long.
#pragma once
#include <string>
#include <vector>

namespace soak {

struct ChildResult {
    bool timedOut = false;
    bool signalled = false;
    int code = 0;  // exit code, or the signal
};

ChildResult runChild(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                     const std::string& folder, int timeoutSeconds);

std::string describe(const ChildResult& r);

}  // namespace soak
