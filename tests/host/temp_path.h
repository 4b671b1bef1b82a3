// Scratch files for tests: unique to the process, since CTest runs each
// test in its own process, side by side, possibly from several build trees.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace host_test {

inline std::string tempPath(const std::string& name) {
    return ::testing::TempDir() + "lumora_host_" + std::to_string(getpid()) + "_" + name;
}

}  // namespace host_test
