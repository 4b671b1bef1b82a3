// The data folder and the lookup of relative file names in it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "machine/data_folder.h"

namespace {

namespace fs = std::filesystem;

// A scratch current folder and a scratch data folder (LUMORA_DATA) for one test.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number keeps test processes running at the same time out of each other's
        // folders. Leftovers under a reused number are removed before the folders are made.
        root_ = fs::path(::testing::TempDir()) / ("lumora_data_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "cwd");
        fs::create_directories(root_ / "data");
        old_ = fs::current_path();
        fs::current_path(root_ / "cwd");
        // The value is copied, because the pointer from getenv may not outlive the setenv that
        // follows.
        if (const char* v = std::getenv("LUMORA_DATA")) oldData_ = v;
        ::setenv("LUMORA_DATA", data().c_str(), 1);
    }
    void TearDown() override {
        if (oldData_) ::setenv("LUMORA_DATA", oldData_->c_str(), 1);
        else ::unsetenv("LUMORA_DATA");
        // The process leaves the scratch folder before it is deleted, so the next test starts in a
        // folder that exists.
        fs::current_path(old_);
        fs::remove_all(root_);
    }
    std::string data() const { return (root_ / "data").string(); }
    // The stream is a temporary, so the file is written and closed by the end of the statement.
    static void touch(const fs::path& p) { std::ofstream(p) << "x"; }

    fs::path root_, old_;
    // Empty when the variable was not set, which TearDown must tell apart from a variable set to
    // an empty string.
    std::optional<std::string> oldData_;
};

TEST_F(DataFolderTest, TheEnvironmentNamesTheFolder) { EXPECT_EQ(machine::dataFolder(), data()); }

TEST_F(DataFolderTest, ARelativeNameIsLookedUpInTheCurrentFolderFirstThenInTheDataFolder) {
    touch(root_ / "data" / "images");
    EXPECT_EQ(machine::findDataFile("images"), data() + "/images");
    // The same name now exists in both folders. The current one wins, and the name comes back as
    // given, not as a full path.
    touch("images");
    EXPECT_EQ(machine::findDataFile("images"), "images");
}

TEST_F(DataFolderTest, NamesFoundNowhereAbsoluteOrEmptyAreLeftAlone) {
    // This file is there so that the absolute name below would be caught if only its last part
    // were looked up in the data folder.
    touch(root_ / "data" / "TRIP.CHR");
    EXPECT_EQ(machine::findDataFile("GOTH.CHR"), "GOTH.CHR");
    EXPECT_EQ(machine::findDataFile("/nonexistent/TRIP.CHR"), "/nonexistent/TRIP.CHR");
    EXPECT_EQ(machine::findDataFile(""), "");
    fs::create_directories(root_ / "data" / "bgi");
    touch(root_ / "data" / "bgi" / "LITT.CHR");
    EXPECT_EQ(machine::findDataFile("bgi/LITT.CHR"), data() + "/bgi/LITT.CHR");
}

// LUMORA_DATA naming no folder is said, with why, and the other places
// are looked in as if it were not set.
TEST_F(DataFolderTest, AnEnvironmentNamingNoFolderIsSaidAndTheSearchGoesOn) {
    ::unsetenv("LUMORA_DATA");
    // Taken with the variable unset, this is the answer every bad value below must fall back to.
    const std::string usual = machine::dataFolder();
    touch(root_ / "file");
    ASSERT_EQ(::mkfifo((root_ / "fifo").c_str(), 0600), 0);
    const struct {
        const char* leaf;
        const char* why;
    } cases[] = {{"nowhere", "does not exist"}, {"file", "is a file, not a folder"}, {"fifo", "is a FIFO, not a folder"}};
    for (const auto& c : cases) {
        const std::string path = (root_ / c.leaf).string();
        ::setenv("LUMORA_DATA", path.c_str(), 1);
        testing::internal::CaptureStderr();
        EXPECT_EQ(machine::dataFolder(), usual) << c.leaf;
        // The second call with the same value must add nothing: the captured text is compared with
        // a single message.
        machine::dataFolder();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, "lumora: LUMORA_DATA=" + path + " " + c.why + "; looking in the usual places\n")
            << "once, with the reason";
    }
}

}  // namespace
