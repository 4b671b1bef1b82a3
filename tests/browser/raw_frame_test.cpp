// PPM frames: the runner's raw picture form, read back by the browser tests.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "host/raw_frame.h"

namespace {

TEST(RawFrame, PpmHoldsTheHeaderThenRgbRowByRow) {
    machine::Frame frame;
    frame.width = 2;
    frame.height = 2;
    // A pixel is one number with red in the high byte, so 0xAA5500 must come out as the bytes AA
    // 55 00.
    frame.pixels = {0xAA5500, 0x0000AA, 0xFFFFFF, 0x555555};
    const std::vector<uint8_t> bytes = host::encodePpm(frame);
    const std::string header = "P6\n2 2\n255\n";
    // Four pixels of three bytes make the 12: rows follow each other without padding, and nothing
    // comes after the last one.
    ASSERT_EQ(bytes.size(), header.size() + 12);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + long(header.size())), header);
    const std::vector<uint8_t> rgb(bytes.begin() + long(header.size()), bytes.end());
    EXPECT_EQ(rgb, (std::vector<uint8_t>{0xAA, 0x55, 0x00, 0x00, 0x00, 0xAA,
                                         0xFF, 0xFF, 0xFF, 0x55, 0x55, 0x55}));

    const std::string path = ::testing::TempDir() + "lumora_raw_frame_" +
                             std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".ppm";
    std::string error;
    ASSERT_TRUE(host::writePpm(path, frame, &error)) << error;
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> written((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(written, bytes);
    std::remove(path.c_str());

    // The folder does not exist, so the file cannot be opened. The call has to return false and
    // name the full path in the error.
    EXPECT_FALSE(host::writePpm("/nonexistent-folder/x.ppm", frame, &error));
    EXPECT_EQ(error, "cannot write /nonexistent-folder/x.ppm");
}

// Case is ignored and only the end of the name counts. The dot belongs to the ending, so a bare
// "ppm" is not a raw name, nor is "start.ppm.png".
TEST(RawFrame, OnlyNamesEndingInPpmAreRaw) {
    EXPECT_TRUE(host::isPpmName("start.ppm"));
    EXPECT_TRUE(host::isPpmName("dir/START.PPM"));
    EXPECT_FALSE(host::isPpmName("start.png"));
    EXPECT_FALSE(host::isPpmName("ppm"));
    EXPECT_FALSE(host::isPpmName("start.ppm.png"));
    EXPECT_FALSE(host::isPpmName(""));
}

}  // namespace

#include "host/runner.h"
#include "host/script.h"
#include "tests/host/machine_fixture.h"
#include "tests/host/temp_path.h"

namespace {

class RunnerSnap : public host_test::MachineTest {};

TEST_F(RunnerSnap, SnapToAPpmNameWritesTheShownFrameRaw) {
    const std::string ppm = host_test::tempPath("snap.ppm");
    const std::string png = host_test::tempPath("snap.png");
    std::vector<host::Command> commands;
    host::ScriptError error;
    ASSERT_TRUE(host::parseScript("snap " + ppm + "\nsnap " + png + "\n", &commands, &error))
        << error.message;
    // The script holds two snap commands and each poll(true) is one idle poll, so both files must
    // be written after two.
    host::ScenarioRunner runner(std::move(commands));
    runner.poll(true);
    runner.poll(true);

    // The expected picture is rendered after the snaps. It matches only because nothing draws on
    // the screen in between.
    machine::Frame frame;
    machine::renderFrame(frame);
    std::ifstream in(ppm, std::ios::binary);
    const std::vector<uint8_t> written((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(written, host::encodePpm(frame));
    std::ifstream other(png, std::ios::binary);
    char signature[4] = {};
    other.read(signature, 4);
    // A PNG file starts with the byte 89h and then the letters PNG, hence the comparison from the
    // second byte.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");  // the other name still gets a PNG
    std::remove(ppm.c_str());
    std::remove(png.c_str());
}

}  // namespace
