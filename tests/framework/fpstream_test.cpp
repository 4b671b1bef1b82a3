// The file stream as the about box's image loader uses it: open modes,
// failure on a missing or read-only file, byte reads and writes.
#include "framework/streams/fpstream.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Reading and writing an existing file, without creating a missing one or translating its bytes.
constexpr int imagesMode = ios::in | ios::out | ios::binary | ios::nocreate;

// Gives each test a folder of its own, named after the process and the test, so that tests running
// at the same time do not share files.
class FpstreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("lumora_fpstream_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process number may have left.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        // One test takes the write permission from "file", so it is given back first. Most tests
        // get here without such a problem or without the file at all; the error_code forms keep
        // that from throwing.
        fs::permissions(dir / "file", fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }
    std::string path(const char* name) const { return (dir / name).string(); }
    void writeFile(const char* name, const std::string& bytes) const {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before a test opens it. An existing file is replaced.
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    std::string readFile(const char* name) const {
        // Reads through the standard library, so that what fpstream wrote is not checked by
        // fpstream itself.
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir;
};

TEST_F(FpstreamTest, NocreateFailsOnAMissingFileAndCreatesNothing) {
    fpstream f(path("file").c_str(), imagesMode);
    EXPECT_TRUE(f.fail());
    EXPECT_FALSE(f.is_open());
    EXPECT_FALSE(fs::exists(dir / "file"));

    // Reading from the failed stream changes nothing in the buffer.
    char buffer[4] = {'a', 'b', 'c', 'd'};
    f.readBytes(buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, 4), "abcd");
}

// Differs from std::fstream, where in and out together fail on a missing file: here only nocreate
// asks for that.
TEST_F(FpstreamTest, InputAndOutputWithoutNocreateCreatesTheFile) {
    fpstream f(path("file").c_str(), ios::in | ios::out | ios::binary);
    EXPECT_FALSE(f.fail());
    EXPECT_TRUE(fs::exists(dir / "file"));
}

TEST_F(FpstreamTest, AReadOnlyFileCannotBeOpenedForInputAndOutput) {
    writeFile("file", "data");
    fs::permissions(dir / "file", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The missing write permission makes the whole open fail; the stream does not fall back to
    // reading only.
    fpstream both(path("file").c_str(), imagesMode);
    EXPECT_TRUE(both.fail());

    // For input alone it opens and reads.
    fpstream in(path("file").c_str(), ios::in | ios::binary);
    ASSERT_FALSE(in.fail());
    char buffer[4];
    in.readBytes(buffer, 4);
    EXPECT_FALSE(in.fail());
    EXPECT_EQ(std::string(buffer, 4), "data");
}

TEST_F(FpstreamTest, ReadsAWholeBlockInOneCallAndIgnoresTheRest) {
    std::string bytes;
    // Multiplying by 7 modulo 256 runs through all byte values, so zeros, line ends and the DOS
    // end-of-file character are in the block, and a read that treated one of them specially would
    // show. The ten extra bytes prove that the read stops at the requested count.
    for (int i = 0; i < 15852 + 10; ++i) bytes.push_back(static_cast<char>(i * 7));
    writeFile("file", bytes);

    fpstream f(path("file").c_str(), imagesMode);
    ASSERT_FALSE(f.fail());
    std::string block(15852, '\0');
    f.readBytes(block.data(), block.size());
    EXPECT_FALSE(f.fail());
    EXPECT_EQ(block, bytes.substr(0, 15852));
    // The position has advanced by exactly the bytes read, leaving the last ten unread.
    EXPECT_EQ(f.tellg(), 15852);
    f.close();
    EXPECT_FALSE(f.is_open());
    EXPECT_FALSE(f.fail());
}

TEST_F(FpstreamTest, AShortReadSetsEofAndFail) {
    writeFile("file", "abc");
    fpstream f(path("file").c_str(), imagesMode);
    char buffer[8] = {};
    // Eight bytes are asked for and three exist: those three are delivered although the read
    // counts as failed.
    f.readBytes(buffer, sizeof buffer);
    EXPECT_TRUE(f.eof());
    EXPECT_TRUE(f.fail());
    EXPECT_EQ(std::string(buffer, 3), "abc");
}

TEST_F(FpstreamTest, WritesAndReadsBackThroughOnePosition) {
    {
        // The inner block closes the stream through its destructor before the file is read back.
        fpstream f(path("file").c_str(), ios::out | ios::binary);
        ASSERT_FALSE(f.fail());
        f.writeBytes("\x01\x02\x03", 3);
        // Words are stored low byte first: 0x1234 becomes 34 12 in the file.
        f.writeWord(0x1234);
        f.writeByte(0xFF);
        EXPECT_FALSE(f.fail());
    }
    EXPECT_EQ(readFile("file"), std::string("\x01\x02\x03\x34\x12\xFF", 6));

    fpstream f(path("file").c_str(), imagesMode);
    EXPECT_EQ(f.readByte(), 1);
    f.seekg(3);
    // Reads bytes 3 and 4 and leaves the position at 5, so the byte written next replaces the 0xFF
    // and the file keeps its length of six.
    EXPECT_EQ(f.readWord(), 0x1234);
    // Writing continues where reading stopped.
    f.writeByte(0x55);
    // Moving the read position moves the write position too, which is why tellp reports the end.
    f.seekg(0, ios::end);
    EXPECT_EQ(f.tellp(), 6);
    f.close();
    EXPECT_EQ(readFile("file"), std::string("\x01\x02\x03\x34\x12\x55", 6));
}

// Which modes empty, keep, append to or refuse an existing file.
TEST_F(FpstreamTest, OpenModesOnAnExistingFile) {
    // The last field is the whole file after the attempt; for a refused open it is the untouched
    // old content.
    struct Case {
        const char* name;
        int mode;
        bool opens;
        const char* contentAfterWritingX;
    };
    const Case cases[] = {
        {"out empties", ios::out, true, "X"},
        {"out|app appends", ios::out | ios::app, true, "oldX"},
        {"in|out overwrites in place", ios::in | ios::out, true, "Xld"},
        {"in|out|trunc empties", ios::in | ios::out | ios::trunc, true, "X"},
        {"out|noreplace refuses", ios::out | ios::noreplace, false, "old"},
        {"in|out|nocreate keeps", ios::in | ios::out | ios::nocreate, true, "Xld"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each case, because the case before may have changed it.
        writeFile("file", "old");
        {
            // Closed at the end of this block, before the content is compared. In the in|out case
            // the X goes to position 0, turning "old" into "Xld".
            fpstream f(path("file").c_str(), c.mode | ios::binary);
            EXPECT_EQ(!f.fail(), c.opens);
            if (!f.fail()) f.writeBytes("X", 1);
        }
        EXPECT_EQ(readFile("file"), c.contentAfterWritingX);
    }
}

TEST_F(FpstreamTest, BadNamesAndDoubleOpensFail) {
    fpstream empty("", imagesMode);
    EXPECT_TRUE(empty.fail());
    fpstream directory(dir.string().c_str(), imagesMode);
    EXPECT_TRUE(directory.fail());
    // A directory is no file to read either, as under DOS.
    ifpstream directoryIn(dir.string().c_str(), ios::in | ios::binary);
    EXPECT_TRUE(directoryIn.fail());
    EXPECT_FALSE(directoryIn.is_open());

    writeFile("file", "x");
    fpstream f(path("file").c_str(), imagesMode);
    ASSERT_FALSE(f.fail());
    // A second open on an open stream reports failure without giving up the first file, so is_open
    // alone does not tell whether the latest open worked.
    f.open(path("file").c_str(), imagesMode);
    EXPECT_TRUE(f.fail());
    EXPECT_TRUE(f.is_open());  // the first file stays open
}

TEST_F(FpstreamTest, InputAndOutputStreamsAddTheirDirection) {
    writeFile("file", "abc");
    // No mode is passed to either constructor: the input stream reads an existing file, and the
    // output stream creates "other".
    ifpstream in(path("file").c_str());
    ASSERT_FALSE(in.fail());
    EXPECT_EQ(in.readByte(), 'a');

    ofpstream out(path("other").c_str());
    ASSERT_FALSE(out.fail());
    out.writeBytes("zz", 2);
    out.close();
    EXPECT_EQ(readFile("other"), "zz");
}

}  // namespace
