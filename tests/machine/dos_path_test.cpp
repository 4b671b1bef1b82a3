// DOS paths on the host's file system: drive, separators, case, wildcards
// and the folder walk findfirst/findnext and the file dialogs share.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "machine/dos_limits.h"
#include "machine/dos_path.h"

namespace {

namespace fs = std::filesystem;

// Puts the drive in front and turns the separators round: /tmp/x becomes C:\tmp\x. The host path
// must be absolute for the result to be a full DOS path.
std::string dosForm(const fs::path& host) {
    std::string out = "C:";
    for (char c : host.string()) out += c == '/' ? '\\' : c;
    return out;
}

std::string upper(std::string s) {
    // toupper is undefined for negative values, which a plain char can hold for bytes above 127,
    // hence the cast.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A scratch current folder holding:
//   Readme.TXT  dup.txt  DUP.txt  .hidden  ro.dat (read-only)  Sub/Inner.c  Sub/Deeper/
class DosPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::path(::testing::TempDir()) / ("lumora_dos_path_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "Sub" / "Deeper");
        // The temporary folder may be reached through a symbolic link, while the current folder is
        // reported resolved. Without this, dosForm(root_) could differ from dosCurrentFolder().
        // canonical needs the path to exist, so it comes after the folders are made.
        root_ = fs::canonical(root_);
        old_ = fs::current_path();
        fs::current_path(root_);
        // The names are relative, so the current folder must already be root_. dup.txt and DUP.txt
        // are two files only on a file system that tells case apart. The five bytes written are
        // the size the folder walk test expects.
        for (const char* name : {"Readme.TXT", "dup.txt", "DUP.txt", ".hidden", "ro.dat", "Sub/Inner.c"})
            std::ofstream(name) << "12345";
        ::chmod("ro.dat", 0444);
    }
    void TearDown() override {
        fs::current_path(old_);
        fs::remove_all(root_);
    }
    // Keeps the order of the walk, which the tests compare. A failed walk and one that found
    // nothing both come out empty here, so tests that care compare the optional itself.
    static std::vector<std::string> names(const std::optional<std::vector<machine::DosFoundFile>>& found) {
        std::vector<std::string> out;
        if (found)
            for (const auto& f : *found) out.push_back(f.name);
        return out;
    }

    fs::path root_, old_;
};

TEST_F(DosPathTest, DosPathsNameHostFilesWhateverTheirCaseWhenOnlyOneMatches) {
    struct Case {
        std::string dos;
        std::optional<std::string> host;
    };
    // Each part of a path is matched on its own, and a trailing separator or a wildcard is kept.
    // Below a folder that does not exist nothing is matched, so nothere\readme.txt keeps its
    // spelling although Readme.TXT is in the current folder. Drives other than C: give no host
    // path.
    const std::vector<Case> cases = {
        {"readme.txt", "Readme.TXT"},
        {"C:README.TXT", "Readme.TXT"},
        {"c:Readme.TXT", "Readme.TXT"},
        {"sub\\inner.C", "Sub/Inner.c"},
        {"SUB/DEEPER\\", "Sub/Deeper/"},
        {".\\sub\\..\\README.txt", "./Sub/../Readme.TXT"},
        // Two host names differ only in case: the exact one, else as spelled.
        {"dup.txt", "dup.txt"},
        {"DUP.txt", "DUP.txt"},
        {"Dup.TXT", "Dup.TXT"},
        // Missing names stay as spelled, so a new file gets the program's name.
        {"NEW.TXT", "NEW.TXT"},
        {"nothere\\readme.txt", "nothere/readme.txt"},
        {"sub\\*.C", "Sub/*.C"},
        {"", "."},
        {"C:", "."},
        {"\\", "/"},
        {"C:\\", "/"},
        {"D:\\README.TXT", std::nullopt},
        {"a:x", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(machine::dosToHost(c.dos), c.host) << c.dos;
    // A full path from the root, every name in the wrong case.
    EXPECT_EQ(machine::dosToHost(upper(dosForm(root_ / "sub" / "inner.c"))), (root_ / "Sub" / "Inner.c").string());
}

TEST_F(DosPathTest, FullFormsStartAtTheDriveRootWithBackslashes) {
    const std::string here = dosForm(root_);
    EXPECT_EQ(machine::dosCurrentFolder(), here);
    struct Case {
        std::string dos;
        std::optional<std::string> full;
    };
    const std::vector<Case> cases = {
        {"A.TXT", here + "\\A.TXT"},
        {"c:sub\\..\\b.c", here + "\\b.c"},
        {"\\TMP\\.\\X\\", "C:\\TMP\\X"},
        {"C:/a//b", "C:\\a\\b"},
        {"\\..\\..", "C:\\"},
        {"C:\\", "C:\\"},
        {"B:\\", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(machine::dosFullPath(c.dos), c.full) << c.dos;
    EXPECT_EQ(machine::hostToDos("/usr/lib/../bin"), "C:\\usr\\bin");
    EXPECT_EQ(machine::hostToDos("Sub/Inner.c"), here + "\\Sub\\Inner.c");
    EXPECT_EQ(machine::hostToDos("/"), "C:\\");
    // This comes last because the expectations above hold only while the current folder is root_.
    // TearDown goes back to the old folder.
    fs::current_path("/");
    EXPECT_EQ(machine::dosCurrentFolder(), "C:\\");
}

TEST(DosWildcard, StarsQuestionMarksAndTheImpliedDot) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // *.* also takes names without a dot, while *. takes only those. Case is ignored for ASCII
    // letters alone: ï matches itself but not Ï. The long run of a's has no b, so the match must
    // fail, and a matcher that tried every way of sharing the a's among the stars would take very
    // long to find that out.
    const Case cases[] = {
        {"*.*", "README.TXT", true},    {"*.*", "README", true},      {"*.*", ".profile", true},
        {"*", "a.b.c", true},           {"*.", "README", true},       {"*.", "README.TXT", false},
        {"*.txt", "a.TXT", true},       {"*.txt", "a.txt.bak", false}, {"READ*.*", "readme", true},
        {"?.c", "x.c", true},           {"?.c", "xy.c", false},       {"a*b*c", "aXXbYYc", true},
        {"a*b*c", "aXXbYY", false},     {"*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
        {"", "", true},                 {"", "x", false},             {"naïve.*", "NAïVE.txt", true},
        {"NAÏVE.*", "naïve.txt", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(machine::dosWildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
}

TEST_F(DosPathTest, TheFolderWalkGivesNormalFilesAndWhatTheAttributesAskFor) {
    using V = std::vector<std::string>;
    // Attributes add to the normal files and don't filter them: FA_DIREC brings folders and the
    // dot entries as well as the files. ro.dat is listed without being asked for. The order is by
    // byte value, so capitals come before small letters.
    EXPECT_EQ(names(machine::dosFindFiles("*.*", FA_NORMAL)), (V{"DUP.txt", "Readme.TXT", "dup.txt", "ro.dat"}));
    EXPECT_EQ(names(machine::dosFindFiles("*.*", FA_DIREC)),
              (V{".", "..", "DUP.txt", "Readme.TXT", "Sub", "dup.txt", "ro.dat"}));
    EXPECT_EQ(names(machine::dosFindFiles("*.*", FA_HIDDEN)), (V{".hidden", "DUP.txt", "Readme.TXT", "dup.txt", "ro.dat"}));
    EXPECT_EQ(names(machine::dosFindFiles("SUB\\*.*", FA_DIREC)), (V{".", "..", "Deeper", "Inner.c"}));
    EXPECT_EQ(names(machine::dosFindFiles(dosForm(root_) + "\\sub\\*.C", 0)), (V{"Inner.c"}));
    EXPECT_EQ(names(machine::dosFindFiles("*.TXT", 0)), (V{"DUP.txt", "Readme.TXT", "dup.txt"}));
    EXPECT_TRUE(names(machine::dosFindFiles("*.none", 0)).empty());
    // A folder that is missing or on another drive gives no list at all, unlike the empty list for
    // a pattern that matches nothing.
    EXPECT_EQ(machine::dosFindFiles("nothere\\*.*", 0), std::nullopt);
    EXPECT_EQ(machine::dosFindFiles("D:*.*", 0), std::nullopt);

    // Both bits are asked for, so that the loop meets folders, the hidden file, the read-only one
    // and plain files in one walk.
    const auto found = machine::dosFindFiles("*.*", FA_DIREC | FA_HIDDEN);
    ASSERT_TRUE(found);
    for (const auto& f : *found) {
        SCOPED_TRACE(f.name);
        if (f.name == "Sub" || f.name == "." || f.name == "..") {
            EXPECT_EQ(f.attributes, unsigned{FA_DIREC});
            // Folders report 0, whatever size the host gives them.
            EXPECT_EQ(f.size, 0);
        } else if (f.name == ".hidden") {
            EXPECT_EQ(f.attributes, unsigned{FA_ARCH | FA_HIDDEN});
        } else if (f.name == "ro.dat") {
            // The mode bits, not access(): read-only even for root.
            EXPECT_EQ(f.attributes, unsigned{FA_ARCH | FA_RDONLY});
        } else {
            EXPECT_EQ(f.attributes, unsigned{FA_ARCH});
            EXPECT_EQ(f.size, 5);
        }
    }
    EXPECT_EQ(machine::dosAttributes("missing"), std::nullopt);
}

TEST_F(DosPathTest, TheRootListsNoDotEntries) {
    const auto names_ = names(machine::dosFindFiles("C:\\*.*", FA_DIREC | FA_HIDDEN | FA_SYSTEM));
    // The list must have a first name before names_[0] is read. The dot entries lead the list
    // wherever they are given, as in the walk above, so looking at that name is enough.
    ASSERT_FALSE(names_.empty());
    EXPECT_NE(names_[0], ".");
    EXPECT_NE(names_[0], "..");
}

TEST(DosTime, PackedAsDosDatesAndTimes) {
    const char* oldTz = std::getenv("TZ");
    // Copied before TZ is changed, since the pointer from getenv may then no longer be good. oldTz
    // itself is used afterwards only to tell whether TZ was set.
    const std::string saved = oldTz != nullptr ? oldTz : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // 2000-01-02 03:04:07 UTC: seconds are kept in twos.
    EXPECT_EQ(machine::dosPackedTime(946782247), (20u << 9 | 1u << 5 | 2u) << 16 | (3u << 11 | 4u << 5 | 3u));
    // DOS dates begin in 1980, so the 1970 epoch comes out as the earliest date there is: year 0,
    // month 1, day 1, at midnight. In the date word the year counts from 1980, so 2000 is the 20
    // in the case above.
    EXPECT_EQ(machine::dosPackedTime(0), (1u << 5 | 1u) << 16);
    // The zone belongs to the whole process, so it is put back for later tests, and tzset has to
    // follow for the change to be taken up.
    if (oldTz != nullptr) ::setenv("TZ", saved.c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
}

}  // namespace
