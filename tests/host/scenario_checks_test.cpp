/*
 * Runs runCheck against a small folder with known content. SetUp writes a picture in one colour
 * except for a single pixel, an identical copy and a two-line text file, and TearDown removes
 * them. One table lists checks that must return an empty string, the other checks that must fail,
 * each with a fragment of the expected message.
 */
#include "tests/host/scenario_checks.h"

#include <gtest/gtest.h>

#include <fstream>

#include "host/png_file.h"
#include "tests/host/temp_path.h"

namespace {

namespace fs = std::filesystem;

// A folder as a scenario run leaves it: a picture, a text screen, a copy.
class ScenarioChecks : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = host_test::tempPath("checks");
        fs::create_directories(folder_);
        machine::Frame frame;
        frame.width = 640;
        frame.height = 480;
        frame.pixels.assign(640 * 480, 0x0000AA);
        // Pixels are stored row by row, so this is column 20 of row 10.
        frame.pixels[10 * 640 + 20] = 0xFFFF55;
        std::string error;
        ASSERT_TRUE(host::writePng((folder_ / "a.png").string(), frame, &error)) << error;
        fs::copy_file(folder_ / "a.png", folder_ / "b.png", fs::copy_options::overwrite_existing);
        // The stream is a temporary, so the file is flushed and closed before a check reads it. In
        // the second line "shaded" starts at character 5 but byte 11, as each shade takes three
        // bytes in UTF-8.
        std::ofstream(folder_ / "s.txt") << "first line\n ░▒▓ shaded here\n";
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string check(const std::string& text) { return host_test::runCheck(text, folder_); }

    fs::path folder_;
};

TEST_F(ScenarioChecks, HoldingChecksReportNothing) {
    // The region starts at column 21, just right of the odd pixel, and the lower-case colour shows
    // that hex digits match in either case.
    for (const char* c : {"pixel a.png 20 10 FFFF55", "pixel a.png 0 0 0000aa",
                          "region a.png 21 0 640 480 0000AA", "size a.png 640 480",
                          "text s.txt 0 0 first", "text s.txt 1 1 ░▒▓ shaded", "text s.txt 5 1 shaded here",
                          "contains s.txt line\n ░", "lacks s.txt missing", "same a.png b.png",
                          "differ a.png s.txt", "absent c.png"}) {
        EXPECT_EQ(check(c), "") << c;
    }
}

TEST_F(ScenarioChecks, FailingChecksSayWhatWasFound) {
    const std::pair<const char*, const char*> cases[] = {
        {"pixel a.png 20 10 0000AA", "is FFFF55"},
        {"region a.png 0 0 640 480 0000AA", "pixel 20,10 is FFFF55"},
        {"pixel a.png 640 0 000000", "outside the 640x480 picture"},
        {"size a.png 640 400", "the picture is 640x480"},
        {"text s.txt 1 1 ▒", "at column 1 '░'"},
        {"text s.txt 0 5 x", "no row 5"},
        {"contains s.txt absent", "it does not"},
        {"lacks s.txt first", "it does"},
        {"same a.png s.txt", "they differ"},
        {"differ a.png b.png", "they are the same"},
        {"absent a.png", "a.png exists"},
        {"pixel missing.png 0 0 000000", "missing.png"},
        {"pixel a.png 0 0", "unknown or incomplete check"},
        {"colour a.png", "unknown or incomplete check"},
    };
    for (const auto& [c, found] : cases) {
        const std::string problem = check(c);
        // Only the fragment has to occur, so the rest of the wording can change freely.
        EXPECT_NE(problem.find(found), std::string::npos) << c << " gave: " << problem;
    }
}

}  // namespace
