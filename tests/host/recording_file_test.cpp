// The recording's file: never a wait on a FIFO, never a device that swallows
// the script, and an overwritten file known.
#include "host/recording_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/host/temp_path.h"

namespace {

std::string contents(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(RecordingFile, RegularFilesOnlyOpenedWithoutWaiting) {
    const std::string fifo = host_test::tempPath("record_fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = ::testing::TempDir();
    for (const std::string& path : {fifo, std::string("/dev/full"), folder}) {
        SCOPED_TRACE(path);
        const host::RecordingFile r = host::openRecording(path);  // a FIFO without a reader: at once
        EXPECT_EQ(r.file, nullptr);
        EXPECT_FALSE(r.why.empty());
        EXPECT_FALSE(r.replaced);
    }
    EXPECT_EQ(host::openRecording(fifo).why, "is not a regular file");
    EXPECT_EQ(host::openRecording("/dev/full").why, "is not a regular file");
    // With a reader the FIFO would open: it is refused all the same.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(host::openRecording(fifo).why, "is not a regular file");
    ::close(reader);
    ::unlink(fifo.c_str());
    EXPECT_NE(host::openRecording("/nonexistent/dir/rec.script").why.find("No such file"), std::string::npos);
}

TEST(RecordingFile, AnExistingFileIsReplacedAndSaidToBe) {
    const std::string path = host_test::tempPath("record.script");
    ::unlink(path.c_str());
    host::RecordingFile first = host::openRecording(path);
    ASSERT_NE(first.file, nullptr) << first.why;
    EXPECT_FALSE(first.replaced);
    std::fputs("a long first recording\n", first.file);
    std::fclose(first.file);

    host::RecordingFile second = host::openRecording(path);
    ASSERT_NE(second.file, nullptr) << second.why;
    EXPECT_TRUE(second.replaced);
    std::fputs("new\n", second.file);
    std::fclose(second.file);
    EXPECT_EQ(contents(path), "new\n") << "truncated, not written over";
    ::unlink(path.c_str());
}

}  // namespace
