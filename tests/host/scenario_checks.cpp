/*
 * Evaluates one check string against the files in a folder and answers with an empty string when
 * it holds, or with what was found instead. runCheck() takes the first word as the verb, then
 * splits the string again into as many words as that verb needs. The verb is thus still w[0] and
 * the file name w[1] in the helpers, which index the words without checking how many there are.
 * Files that cannot be read and malformed numbers come back as messages too.
 */
#include "tests/host/scenario_checks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "host/cp437.h"
#include "tests/host/png_read.h"
#include "tests/host/wav_read.h"

namespace host_test {
namespace {

// The first `count` blank-separated words, then the rest after one blank.
bool split(const std::string& check, size_t count, std::vector<std::string>* words,
           std::string* rest) {
    // Always just past the last word taken. Words are appended, so the caller empties the vector
    // first; when the string runs out, those already found stay in it.
    size_t at = 0;
    for (size_t i = 0; i < count; ++i) {
        const size_t begin = check.find_first_not_of(' ', at);
        if (begin == std::string::npos) return false;
        const size_t end = std::min(check.find(' ', begin), check.size());
        words->push_back(check.substr(begin, end - begin));
        // One blank is dropped after the last word and further ones belong to the rest: "text f 0
        // 0  x" with two blanks leaves " x".
        at = end;
    }
    *rest = at < check.size() ? check.substr(at + 1) : "";
    return true;
}

// The whole word has to be used up: "12px" stops at 'p' and is refused. from_chars takes a minus
// sign, but no plus sign and no 0x prefix.
bool number(const std::string& word, int base, long* out) {
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, *out, base);
    return ec == std::errc() && ptr == end;
}

bool readFile(const std::filesystem::path& path, std::string* out) {
    // Binary, so that same and differ compare the exact bytes. An empty file counts as read and
    // gives an empty string.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    *out = text.str();
    return true;
}

std::string hex(uint32_t colour) {
    // Six digits and the terminator; the mask keeps the number from growing past them.
    char text[8];
    std::snprintf(text, sizeof text, "%06X", colour & 0xFFFFFF);
    return text;
}

// Columns count characters, not bytes: a line-drawing character is one column but three bytes of
// UTF-8. A byte that cannot be decoded becomes U+FFFD and is dropped, so the loop moves on.
std::u32string decode(std::string_view text) {
    std::u32string out;
    while (!text.empty()) {
        const auto c = host::takeUtf8(text);
        if (!c) {
            out += U'\uFFFD';
            text.remove_prefix(1);
        } else {
            out += *c;
        }
    }
    return out;
}

// The way back from decode(), for showing the text found in a message.
std::string encode(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) host::appendUtf8(out, c);
    return out;
}

std::string checkPixels(const std::vector<std::string>& w, const std::filesystem::path& folder) {
    Image image;
    std::string error;
    if (!readPng((folder / w[1]).string(), &image, &error)) return error;
    long v[5];
    const bool region = w[0] == "region";
    // The colour follows the coordinates, so it is w[4] for a pixel and w[6] for a region.
    const size_t numbers = region ? 4 : 2;
    for (size_t i = 0; i < numbers; ++i) {
        if (!number(w[2 + i], 10, &v[i])) return "bad number '" + w[2 + i] + "'";
    }
    long colour;
    if (!number(w[2 + numbers], 16, &colour)) return "bad colour '" + w[2 + numbers] + "'";
    const long x0 = v[0], y0 = v[1];
    // A pixel is checked as a region of 1 x 1, with the far edges exclusive.
    const long x1 = region ? v[2] : x0 + 1, y1 = region ? v[3] : y0 + 1;
    // An edge may equal the width or height because it is exclusive. An empty region is refused;
    // it would otherwise pass without a single pixel compared.
    if (x0 < 0 || y0 < 0 || x1 > image.width || y1 > image.height || x0 >= x1 || y0 >= y1) {
        return "outside the " + std::to_string(image.width) + "x" + std::to_string(image.height) +
               " picture";
    }
    for (long y = y0; y < y1; ++y) {
        for (long x = x0; x < x1; ++x) {
            // Rows are scanned from the top, and the first pixel that differs is the one reported.
            if (image.at(int(x), int(y)) != uint32_t(colour)) {
                return "pixel " + std::to_string(x) + "," + std::to_string(y) + " is " +
                       hex(image.at(int(x), int(y)));
            }
        }
    }
    return "";
}

std::string checkSize(const std::vector<std::string>& w, const std::filesystem::path& folder) {
    Image image;
    std::string error;
    if (!readPng((folder / w[1]).string(), &image, &error)) return error;
    long width, height;
    if (!number(w[2], 10, &width) || !number(w[3], 10, &height)) return "bad size";
    if (image.width == width && image.height == height) return "";
    return "the picture is " + std::to_string(image.width) + "x" + std::to_string(image.height);
}

std::string checkTextAt(const std::vector<std::string>& w, const std::string& expected,
                        const std::filesystem::path& folder) {
    std::string content;
    if (!readFile(folder / w[1], &content)) return "cannot read " + w[1];
    long column, row;
    if (!number(w[2], 10, &column) || !number(w[3], 10, &row)) return "bad column or row";
    std::istringstream lines(content);
    std::string line;
    // Row 0 is the first line, so row + 1 lines are read and the last one is kept.
    for (long i = 0; i <= row; ++i) {
        if (!std::getline(lines, line)) return "no row " + std::to_string(row);
    }
    const std::u32string text = decode(line);
    const std::u32string want = decode(expected);
    // Only as many characters as expected are compared, so the line may go on after them. The
    // length test comes first because substr() throws when the column lies beyond the end.
    const std::u32string found =
        size_t(column) <= text.size() ? text.substr(size_t(column), want.size()) : U"";
    if (found == want) return "";
    return "row " + std::to_string(row) + " is '" + line + "', at column " +
           std::to_string(column) + " '" + encode(found) + "'";
}

// tone FILE FROM TO HZ, quiet FILE FROM TO: milliseconds of the sound.
std::string checkSound(const std::vector<std::string>& w, const std::filesystem::path& folder) {
    Sound sound;
    std::string error;
    if (!readWav((folder / w[1]).string(), &sound, &error)) return error;
    long from, to;
    if (!number(w[2], 10, &from) || !number(w[3], 10, &to) || from < 0 || to <= from) return "bad span";
    // Milliseconds to sample positions, multiplying first to keep the precision: 500 ms at 44100
    // Hz is sample 22050. The span is [a, b), so b may equal the number of samples.
    const size_t a = size_t(from) * sound.rate / 1000, b = size_t(to) * sound.rate / 1000;
    const long length = long(sound.samples.size() * 1000 / sound.rate);
    if (b > sound.samples.size()) return "the sound lasts only " + std::to_string(length) + " ms";
    int peak = 0;
    for (size_t i = a; i < b; ++i) peak = std::max(peak, std::abs(int(sound.samples[i])));
    // Peaks up to 16 still count as silence. This must return before w[4] is read, because a quiet
    // check has only four words.
    if (w[0] == "quiet") return peak <= 16 ? "" : "it sounds, up to " + std::to_string(peak);
    long hz;
    if (!number(w[4], 10, &hz) || hz <= 0) return "bad frequency";
    const double found = toneFrequency(sound, a, b);
    // Too weak a signal is reported as such, before any frequency measured from it is judged.
    if (peak < 2000) return "nothing sounds there (peak " + std::to_string(peak) + ")";
    // For 440 Hz, from 435.6 to 444.4 Hz passes.
    if (std::abs(found - double(hz)) <= double(hz) * 0.01) return "";
    return "the tone there is " + std::to_string(found) + " Hz";
}

}  // namespace

std::string runCheck(const std::string& check, const std::filesystem::path& folder) {
    std::vector<std::string> w;
    std::string rest;
    if (!split(check, 1, &w, &rest)) return "empty check";
    const std::string verb = w[0];
    w.clear();
    // Splits from the start of the check again, verb included, which is why the counts are one
    // more than the arguments and w was emptied. With too few words it is false, and the check
    // falls through to the last message.
    auto need = [&](size_t count) { return split(check, count, &w, &rest); };
    if (verb == "pixel" && need(5)) return checkPixels(w, folder);
    if (verb == "region" && need(7)) return checkPixels(w, folder);
    if (verb == "size" && need(4)) return checkSize(w, folder);
    if (verb == "text" && need(4)) return checkTextAt(w, rest, folder);
    if ((verb == "contains" || verb == "lacks") && need(2)) {
        std::string content;
        if (!readFile(folder / w[1], &content)) return "cannot read " + w[1];
        const bool found = content.find(rest) != std::string::npos;
        // Both verbs share the search: contains wants it found, lacks wants it not found.
        if (found == (verb == "contains")) return "";
        return found ? "it does" : "it does not; the file holds:\n" + content;
    }
    if (verb == "tone" && need(5)) return checkSound(w, folder);
    if (verb == "quiet" && need(4)) return checkSound(w, folder);
    if (verb == "absent" && need(2)) {
        return std::filesystem::exists(folder / w[1]) ? w[1] + " exists" : "";
    }
    if ((verb == "same" || verb == "differ") && need(3)) {
        std::string a, b;
        // Both files must be readable even for differ, so a missing file does not pass as a
        // difference.
        if (!readFile(folder / w[1], &a)) return "cannot read " + w[1];
        if (!readFile(folder / w[2], &b)) return "cannot read " + w[2];
        if ((a == b) == (verb == "same")) return "";
        return verb == "same" ? "they differ" : "they are the same";
    }
    return "unknown or incomplete check";
}

}  // namespace host_test
