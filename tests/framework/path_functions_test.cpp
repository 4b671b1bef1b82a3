// The file dialogs' path functions in a folder of known files, one table
// per function.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/dialogs/path_functions.h"
#include "machine/dos_path.h"
#include "tests/framework/temp_folder.h"

namespace {

using tvtest::TempFolder;

// Runs the path helpers in a temporary folder that holds SRC, README.TXT and one long-named file.
// SetUp creates these entries and then stores the current folder's DOS form, from which the tests
// build the full paths they expect. Relative inputs therefore have known answers, and the rows
// about missing names rely on nothing else being there.
class PathFunctions : public ::testing::Test {
protected:
    void SetUp() override {
        tmp.folder("SRC");
        tmp.file("README.TXT", 10);
        tmp.file("long file name.document");
        here = machine::dosCurrentFolder();
    }
    TempFolder tmp;
    std::string here;  // the current folder's DOS form, without the backslash
};

struct Case {
    const char* input;
    bool expected;
};

TEST_F(PathFunctions, WildcardsAndDrives) {
    for (const Case& c : {Case{"*.TXT", true}, {"A?B", true}, {"ABC", false}, {"", false}}) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(bool(isWild(c.input)), c.expected);
    }
    EXPECT_TRUE(driveValid('C'));
    EXPECT_TRUE(driveValid('c'));
    EXPECT_FALSE(driveValid('A'));
    EXPECT_FALSE(driveValid('D'));
}

TEST_F(PathFunctions, FoldersAndPaths) {
    // The table below borrows this string's buffer through c_str(), so it must stay alive and
    // unchanged while the table is in use.
    const std::string full = here + "\\SRC";
    const Case dirs[] = {{"SRC", true},       {"src", true},     {"SRC\\", true},  {"README.TXT", false},
                         {"NOPE", false},     {"C:\\", true},    {"D:\\", false},  {"", false},
                         {full.c_str(), true}, {".", true},      {"SRC\\..", true}};
    for (const Case& c : dirs) {
        SCOPED_TRACE(std::string("isDir ") + c.input);
        EXPECT_EQ(bool(isDir(c.input)), c.expected);
    }
    // A folder passes with or without its trailing backslash; a file that exists does not, nor
    // does an empty string.
    const Case paths[] = {{"C:\\", true},  {"c:\\", true},    {"SRC\\", true}, {"SRC", true},
                          {"NOPE\\", false}, {"A:\\", false}, {"README.TXT", false}, {"", false}};
    for (const Case& c : paths) {
        SCOPED_TRACE(std::string("pathValid ") + c.input);
        EXPECT_EQ(bool(pathValid(c.input)), c.expected);
    }
}

TEST_F(PathFunctions, FileNames) {
    const Case names[] = {
        {"NEW.TXT", true},          {"SRC\\NEW.TXT", true},      {"src/new.txt", true},
        {"NOPE\\NEW.TXT", false},   {"*.TXT", false},            {"NE?.TXT", false},
        {"", false},                {".", false},                {"..", false},
        {"a|b", false},             {"a<b", false},              {"a\"b", false},
        {"tab\there", false},       {"long file name.txt", true}, {"\xC3\xA9t\xC3\xA9.txt", true},
        {"D:\\NEW.TXT", false},     {"README.TXT", true},        {"SRC\\", false},
    };
    for (const Case& c : names) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(bool(validFileName(c.input)), c.expected);
    }
}

TEST_F(PathFunctions, ExpandAndTheCurrentFolder) {
    struct Expand {
        const char* input;
        // Owns its text, because the paths joined from here are temporaries and a plain pointer to
        // one would dangle.
        std::string expected;
    };
    const Expand cases[] = {
        {"README.TXT", here + "\\README.TXT"},
        {"SRC\\..\\A.TXT", here + "\\A.TXT"},
        {"src/b.c", here + "\\src\\b.c"},  // names keep the case given
        {"SRC\\", here + "\\SRC\\"},        // a trailing backslash stays
        {"C:\\", "C:\\"},
        {"\\TMP\\.\\X", "C:\\TMP\\X"},
        {"*.*", here + "\\*.*"},
        {"D:\\X", "D:\\X"},  // another drive: left as it is
        {"", here + "\\"},
    };
    for (const Expand& c : cases) {
        SCOPED_TRACE(c.input);
        char buf[MAXPATH];
        std::snprintf(buf, sizeof buf, "%s", c.input);
        // The argument is rewritten in place, hence the copy into a MAXPATH buffer. In
        // SRC\..\A.TXT the .. cancels SRC, which leaves A.TXT directly under here.
        fexpand(buf);
        EXPECT_EQ(std::string(buf), c.expected);
    }
    char cur[MAXPATH];
    getCurDir(cur);
    EXPECT_EQ(std::string(cur), here + "\\");
    // A path whose full form does not fit is left alone.
    std::string longName(MAXPATH - 5, 'n');
    char buf[MAXPATH];
    // The name and its terminator take MAXPATH - 4 bytes and so fit buf, but the folder that would
    // go in front needs more than the 4 bytes left.
    std::snprintf(buf, sizeof buf, "%s", longName.c_str());
    fexpand(buf);
    EXPECT_EQ(std::string(buf), longName);
}

}  // namespace
