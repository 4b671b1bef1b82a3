/*
 * Judges the files a pair of runs left behind and turns what is wrong into lines of text, so an
 * empty list means a pass. checkTwins goes through the checkpoints in order: it reads each
 * folder's pictures, takes the row count from the picture's height, has checkText measure the dump
 * against it, then compares the pictures byte for byte. sanitizerReports looks at one folder's
 * stderr alone. No state is kept between calls, and both runs must have ended before checkTwins
 * reads them.
 */
#include "tools/soak/checks.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tools/soak/scenario.h"

namespace fs = std::filesystem;

namespace soak {
namespace {

bool readFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Height from the PNG header (IHDR right after the signature), 0 when none.
int pngHeight(const std::string& png) {
    // The height is the big-endian word at bytes 20 to 23, so 24 bytes are the least that hold it;
    // 00 00 01 E0 gives 480.
    if (png.size() < 24 || png.compare(1, 3, "PNG") != 0) return 0;
    // Through uint8_t first: where char is signed, E0h would otherwise widen with all upper bits
    // set and swamp the other bytes.
    const auto b = [&](size_t i) { return static_cast<unsigned>(static_cast<uint8_t>(png[i])); };
    return static_cast<int>(b(20) << 24 | b(21) << 16 | b(22) << 8 | b(23));
}

// Rows of the screen a frame of this height shows: 12h has 30 rows of 16
// lines; 10h (EGA) and every text mode the demonstration uses have 25.
int rowsOfFrame(int height) {
    switch (height) {
        case 480: return 30;
        case 400:
        case 350:
        case 200: return 25;
        // Also where pngHeight's 0 ends up, so a broken picture and an unknown height give the
        // caller the same answer.
        default: return 0;
    }
}

std::string checkText(const fs::path& path, int rows) {
    std::string text;
    if (!readFile(path, text)) return path.string() + ": missing";
    int lines = 0;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos) return path.string() + ": the last line has no line end";
        int characters = 0;
        // UTF-8 continuation bytes (10xxxxxx) are passed over, so a two-byte letter counts once; a
        // carriage return would count as a character.
        for (size_t i = start; i < end; ++i)
            if ((static_cast<uint8_t>(text[i]) & 0xC0) != 0x80) ++characters;
        ++lines;
        if (characters != 80)
            return path.string() + ": line " + std::to_string(lines) + " has " + std::to_string(characters) + " characters";
        start = end + 1;
    }
    if (lines != rows)
        return path.string() + ": " + std::to_string(lines) + " lines, the mode has " + std::to_string(rows) + " rows";
    return {};
}

}  // namespace

std::vector<std::string> sanitizerReports(const std::string& folder) {
    std::vector<std::string> found;
    std::ifstream in(fs::path(folder) / "stderr.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.find("ERROR: AddressSanitizer") != std::string::npos ||
            line.find("ERROR: LeakSanitizer") != std::string::npos || line.find("runtime error:") != std::string::npos ||
            line.find("SUMMARY: ") != std::string::npos)
            found.push_back(folder + "/stderr.txt: " + line);
    }
    return found;
}

std::vector<std::string> checkTwins(const std::string& main, const std::string& twin, int checkpoints) {
    std::vector<std::string> failures;
    for (int n = 0; n < checkpoints; ++n) {
        std::string pictures[2][2];  // [main, twin][before, after the sweep]
        bool have[2];
        const std::string folders[2] = {main, twin};
        for (int t = 0; t < 2; ++t) {
            have[t] = readFile(fs::path(folders[t]) / checkpointPicture(n), pictures[t][0]);
            // A missing second picture leaves its string empty, which the comparison below then
            // reports as a changed screen.
            if (have[t]) readFile(fs::path(folders[t]) / sweptPicture(n), pictures[t][1]);
        }
        if (!have[0] && !have[1]) break;  // the program ended before this checkpoint
        const std::string at = "checkpoint " + std::to_string(n) + ": ";
        if (have[0] != have[1]) {
            failures.push_back(at + "only " + (have[0] ? main : twin) + " reached it");
            break;
        }
        for (int t = 0; t < 2; ++t) {
            const int rows = rowsOfFrame(pngHeight(pictures[t][0]));
            const fs::path text = fs::path(folders[t]) / checkpointText(n);
            if (rows == 0) failures.push_back(at + folders[t] + "/" + checkpointPicture(n) + ": a frame of no known mode");
            else if (std::string e = checkText(text, rows); !e.empty()) failures.push_back(at + e);
            if (pictures[t][0] != pictures[t][1])
                failures.push_back(at + "the sweep changed the screen: " + folders[t] + "/" + checkpointPicture(n) +
                                   " differs from " + sweptPicture(n));
        }
        // Both scripts park the pointer in the same corner before the picture, so a differing byte
        // comes from what happened on the way there.
        if (pictures[0][0] != pictures[1][0])
            failures.push_back(at + "the twins differ (a trace of the pointer's path): " + main + "/" + checkpointPicture(n) + " and " +
                               twin + "/" + checkpointPicture(n));
        if (!failures.empty()) break;  // later checkpoints inherit the difference
    }
    return failures;
}

}  // namespace soak
