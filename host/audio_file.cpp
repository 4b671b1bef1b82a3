// The file is written as the sound is made, a few seconds at a time, and
// its header is brought up to date after every write, so a run that is
// killed still leaves a file that plays.
#include "host/audio_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "machine/program_heap.h"
#include "machine/timer.h"

namespace host {
namespace {

// Turns speaker changes into 16-bit samples and appends them to a WAV file. open checks the path
// and writes a header for zero data; each speaker change then renders samples into buffer_, which
// flush converts and writes at the offset dataBytes_ gives. finish renders the remainder and
// closes, and the destructor calls it too. Two states stop output: fd_ at -1 means closed, while
// failed_ means the file is still open but takes no more data.
constexpr size_t kHeaderBytes = 44;
// 65536 samples are about 1.5 seconds. The size is tested only when the speaker changes, so a long
// steady tone can gather more before it is written.
constexpr size_t kFlushSamples = 1 << 16;
// A WAV's sizes are 32 bits.
constexpr uint64_t kMaxDataBytes = 0xFFFFFFFFu - kHeaderBytes;

// Low byte first whatever the host's byte order, as WAV requires: 0x1234 is stored as 34 12.
void put16(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
void put32(uint8_t* p, uint32_t v) {
    put16(p, v & 0xFFFF);
    put16(p + 2, v >> 16);
}

void header(uint8_t* h, uint32_t dataBytes) {
    std::memcpy(h, "RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the file: 100 bytes of data give 136.
    put32(h + 4, uint32_t(kHeaderBytes - 8 + dataBytes));
    std::memcpy(h + 8, "WAVEfmt ", 8);
    put32(h + 16, 16);
    put16(h + 20, 1);  // PCM
    put16(h + 22, 1);  // mono
    put32(h + 24, AudioFile::kSampleRate);
    // Bytes per second: 44100 samples of 2 bytes make 88200. Bytes per sample frame and bits per
    // sample follow, and all three must change together with the sample format.
    put32(h + 28, AudioFile::kSampleRate * 2);
    put16(h + 32, 2);
    put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    put32(h + 40, dataBytes);
}

std::string folderOf(const std::string& path) {
    // A bare file name has an empty parent, which stat would reject, so the current folder stands
    // in for it.
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? "." : parent.string();
}

}  // namespace

// Each message is a phrase that reads on from the path, as audioFileFromEnvironment prints it.
std::unique_ptr<AudioFile> AudioFile::open(const std::string& path, uint64_t start, std::string* message) {
    message->clear();
    struct stat entry {};
    // stat follows symbolic links, so a link to a regular file is accepted. Any stat failure
    // counts as "does not exist" and leads to the folder check.
    const bool exists = ::stat(path.c_str(), &entry) == 0;
    if (exists && S_ISDIR(entry.st_mode)) {
        *message = "is a folder";
        return nullptr;
    }
    if (exists && !S_ISREG(entry.st_mode)) {
        *message = "is not a regular file (a FIFO, device or socket): only regular files are written";
        return nullptr;
    }
    if (!exists) {
        struct stat folder {};
        const std::string dir = folderOf(path);
        if (::stat(dir.c_str(), &folder) != 0) {
            *message = "is in a folder that does not exist (" + dir + ")";
            return nullptr;
        }
        if (!S_ISDIR(folder.st_mode)) {
            *message = "is in " + dir + ", which is not a folder";
            return nullptr;
        }
    }
    // Non-blocking, so that a FIFO put there since the look above cannot
    // hold the open up; what was opened is looked at again.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        *message = std::string("cannot be written (") + std::strerror(errno) + ")";
        return nullptr;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        *message = "is not a regular file (a FIFO, device or socket): only regular files are written";
        return nullptr;
    }
    // Emptied only once the descriptor is known to be a regular file, which is why the open
    // doesn't ask for truncation. The error text is built before close, which could change errno.
    if (::ftruncate(fd, 0) != 0) {
        *message = std::string("cannot be written (") + std::strerror(errno) + ")";
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (exists) *message = "exists and is replaced";
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<AudioFile> file(new AudioFile(fd, path, start));
    uint8_t h[kHeaderBytes];
    header(h, 0);
    // A failed header write doesn't refuse the file: the caller still gets an object, with failed_
    // set, that discards its sound.
    if (!file->writeAll(h, sizeof h, 0)) file->fail("write", errno);
    return file;
}

AudioFile::AudioFile(int fd, std::string path, uint64_t start)
    : fd_(fd), path_(std::move(path)), synth_(kSampleRate, start) {}

// Does nothing after an explicit finish, since fd_ is then -1.
AudioFile::~AudioFile() { finish(synth_.cursorTime()); }

void AudioFile::speakerChanged(uint64_t at, const machine::SpeakerWave& wave) {
    const machine::HostAllocations hostWork;  // not the program's memory
    if (fd_ < 0) return;
    // The time up to `at` must be rendered before the change, while the synth still holds the old
    // wave.
    synth_.renderUntil(at, buffer_);
    synth_.change(at, wave);
    if (buffer_.size() >= kFlushSamples) flush();
}

void AudioFile::finish(uint64_t until) {
    const machine::HostAllocations hostWork;
    if (fd_ < 0) return;
    synth_.renderUntil(until, buffer_);
    flush();
    // The descriptor is closed even after a failed write, but a close error is reported only if
    // nothing failed earlier. fd_ becomes -1 either way, so it is never closed twice.
    if (fd_ >= 0 && ::close(fd_) != 0 && !failed_) fail("close", errno);
    fd_ = -1;
}

// Writes at an explicit offset, so the header can be patched between appends without moving a file
// position. A short write continues with the remaining bytes.
bool AudioFile::writeAll(const void* data, size_t size, int64_t offset) {
    const auto* p = static_cast<const uint8_t*>(data);
    while (size > 0) {
        const ssize_t n = ::pwrite(fd_, p, size, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A zero return sets no errno, so one is supplied for the caller to report.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        p += n;
        size -= size_t(n);
        offset += n;
    }
    return true;
}

void AudioFile::flush() {
    // After a failure the samples are still dropped, or the buffer would grow for the rest of the
    // run.
    if (fd_ < 0 || failed_) {
        buffer_.clear();
        return;
    }
    const uint64_t wanted = buffer_.size() * 2;
    // The limit of 4294967251 data bytes is odd; clearing the low bit keeps whole samples,
    // 4294967250 bytes at most.
    const uint64_t bytes = std::min(wanted, (kMaxDataBytes - dataBytes_) & ~uint64_t(1));
    std::vector<uint8_t> out(bytes);
    // The cast keeps the two's complement bits: -2 becomes 0xFFFE, stored as FE FF.
    for (size_t i = 0; i < bytes / 2; ++i) put16(&out[2 * i], uint16_t(buffer_[i]));
    buffer_.clear();
    if (!writeAll(out.data(), out.size(), int64_t(kHeaderBytes + dataBytes_))) return fail("write", errno);
    // Counted only after the data is written, so the header never claims samples that failed to
    // reach the file.
    dataBytes_ += bytes;
    uint8_t h[kHeaderBytes];
    header(h, uint32_t(dataBytes_));
    // Only the two size fields, at offsets 4 and 40, change as the file grows.
    if (!writeAll(h + 4, 4, 4) || !writeAll(h + 40, 4, 40)) return fail("write", errno);
    if (bytes < wanted) {
        std::fprintf(stderr, "lumora: %s: more sound than a WAV file holds; the rest is not written\n", path_.c_str());
        // Set directly rather than through fail, as the message above already explains the stop;
        // later flushes then discard their samples.
        failed_ = true;
    }
}

// Only the first failure is printed. `what` is a verb that completes "cannot ... the sound to".
void AudioFile::fail(const char* what, int error) {
    if (failed_) return;
    failed_ = true;
    std::fprintf(stderr, "lumora: cannot %s the sound to %s: %s; the rest is not written\n", what, path_.c_str(),
                 std::strerror(error));
}

std::unique_ptr<AudioFile> audioFileFromEnvironment() {
    const char* v = std::getenv("LUMORA_AUDIO");
    // An empty value counts as unset.
    if (v == nullptr || *v == '\0') return nullptr;
    std::string message;
    auto file = AudioFile::open(v, machine::machineTime(), &message);
    if (!file) std::fprintf(stderr, "lumora: LUMORA_AUDIO=%s %s; no sound is written\n", v, message.c_str());
    else if (!message.empty()) std::fprintf(stderr, "lumora: LUMORA_AUDIO=%s %s\n", v, message.c_str());
    return file;
}

}  // namespace host
