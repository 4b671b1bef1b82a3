// The data folder and the lookup of relative file names in it.
#include <gtest/gtest.h>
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
        root_ = fs::path(::testing::TempDir()) / ("lumora_data_" + std::to_string(::getpid()));
        // Clears what an earlier process with the same number may have left behind.
        fs::remove_all(root_);
        fs::create_directories(root_ / "cwd");
        fs::create_directories(root_ / "data");
        old_ = fs::current_path();
        fs::current_path(root_ / "cwd");
        // Copies the text, since the setenv that follows may make the returned pointer invalid.
        if (const char* v = std::getenv("LUMORA_DATA")) oldData_ = v;
        ::setenv("LUMORA_DATA", data().c_str(), 1);
    }
    void TearDown() override {
        if (oldData_) ::setenv("LUMORA_DATA", oldData_->c_str(), 1);
        else ::unsetenv("LUMORA_DATA");
        // Leaves the scratch folder before it is deleted, so the process is not left in a folder
        // that no longer exists.
        fs::current_path(old_);
        fs::remove_all(root_);
    }
    std::string data() const { return (root_ / "data").string(); }
    static void touch(const fs::path& p) { std::ofstream(p) << "x"; }

    fs::path root_, old_;
    // Empty when the variable was not set, which differs from set to an empty text: TearDown then
    // removes it.
    std::optional<std::string> oldData_;
};

TEST_F(DataFolderTest, TheEnvironmentNamesTheFolder) { EXPECT_EQ(machine::dataFolder(), data()); }

// The same name exists first in the data folder alone, then in both. A name found in the current
// folder comes back unchanged, not as a full path.
TEST_F(DataFolderTest, ARelativeNameIsLookedUpInTheCurrentFolderFirstThenInTheDataFolder) {
    touch(root_ / "data" / "images");
    EXPECT_EQ(machine::findDataFile("images"), data() + "/images");
    touch("images");
    EXPECT_EQ(machine::findDataFile("images"), "images");
}

TEST_F(DataFolderTest, NamesFoundNowhereAbsoluteOrEmptyAreLeftAlone) {
    touch(root_ / "data" / "TRIP.CHR");
    EXPECT_EQ(machine::findDataFile("GOTH.CHR"), "GOTH.CHR");
    // The data folder does have a TRIP.CHR, but an absolute name is not searched for there by its
    // last part.
    EXPECT_EQ(machine::findDataFile("/nonexistent/TRIP.CHR"), "/nonexistent/TRIP.CHR");
    EXPECT_EQ(machine::findDataFile(""), "");
    fs::create_directories(root_ / "data" / "bgi");
    touch(root_ / "data" / "bgi" / "LITT.CHR");
    EXPECT_EQ(machine::findDataFile("bgi/LITT.CHR"), data() + "/bgi/LITT.CHR");
}

TEST_F(DataFolderTest, AMissingFolderGivesNoneAndNamesStayAsGiven) {
    const std::string missing = (root_ / "nowhere").string();
    ::setenv("LUMORA_DATA", missing.c_str(), 1);
    EXPECT_EQ(machine::dataFolder(), "");
    EXPECT_EQ(machine::findDataFile("images"), "images");
}

}  // namespace
