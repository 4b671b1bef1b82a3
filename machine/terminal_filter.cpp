// The terminal stream's filter: a parser of its own in front of libvterm's,
// so that the library only ever sees sequences it is known to handle.
#include "machine/terminal_filter.h"

#include <algorithm>

#include "machine/utf8.h"

namespace machine {
namespace {

constexpr char32_t kEsc = 0x1B, kCan = 0x18, kSub = 0x1A, kBel = 0x07, kDel = 0x7F;
constexpr char32_t kReplacement = 0xFFFD;
constexpr size_t kMarksBytes = 32;      // a character and the marks kept for REP
constexpr size_t kStringHeadBytes = 16;  // DECRQSS requests are two bytes and "$q"
constexpr size_t kMaxHeldArguments = 256;  // more is no control, only a flood

bool isC0(char32_t c) { return c < 0x20; }

// Marks that combine with the character before them (the common blocks):
// REP repeats them with their character.
bool isCombining(char32_t c) {
    return (c >= 0x300 && c <= 0x36F) || (c >= 0x483 && c <= 0x489) || (c >= 0x591 && c <= 0x5BD) ||
           (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
           (c >= 0xFE20 && c <= 0xFE2F) || c == 0x200D;
}

// The DECRQSS requests libvterm answers soundly; any other it would answer
// through a faulty format.
bool knownStatusRequest(std::string_view request) {
    return request == "m" || request == "r" || request == "s" || request == " q" || request == "\"q";
}

// What the jump scroll may pass over: text that only moves the cursor
// and writes cells (no other control, no escape, one byte a character).
bool isPlain(char b) { return (b >= 0x20 && b < 0x7F) || b == '\r' || b == '\n'; }

}  // namespace

void TerminalFilter::feed(std::string_view bytes, Sink& sink) {
    size_t at = 0;
    while (at < bytes.size()) {
        // Plain text between sequences, the bulk of most output, in runs.
        if (needed_ == 0 && state_ == State::Ground && isPlain(bytes[at])) {
            size_t end = at + 1;
            while (end < bytes.size() && isPlain(bytes[end])) ++end;
            plainText(bytes.substr(at, end - at), sink);
            at = end;
            continue;
        }
        byte(static_cast<unsigned char>(bytes[at++]), sink);
    }
    flush(sink);
}

void TerminalFilter::byte(unsigned char b, Sink& sink) {
    if (needed_ > 0) {
        if ((b & 0xC0) == 0x80) {
            partial_ = partial_ << 6 | (b & 0x3F);
            if (--needed_ == 0) {
                // Overlong forms, surrogates and what lies past Unicode are not characters.
                const char32_t least = length_ == 2 ? 0x80 : length_ == 3 ? 0x800 : 0x10000;
                const bool valid =
                    partial_ >= least && partial_ <= 0x10FFFF && !(partial_ >= 0xD800 && partial_ <= 0xDFFF);
                codepoint(valid ? partial_ : kReplacement, sink);
            }
            return;
        }
        needed_ = 0;  // cut short: the byte starts something new
        codepoint(kReplacement, sink);
    }
    if (b < 0x80) codepoint(b, sink);
    else if (b >= 0xC2 && b <= 0xDF) partial_ = b & 0x1F, needed_ = 1, length_ = 2;
    else if (b >= 0xE0 && b <= 0xEF) partial_ = b & 0x0F, needed_ = 2, length_ = 3;
    else if (b >= 0xF0 && b <= 0xF4) partial_ = b & 0x07, needed_ = 3, length_ = 4;
    else codepoint(kReplacement, sink);
}

void TerminalFilter::plainText(std::string_view run, Sink& sink) {
    if (segmentEnd_ != out_.size()) {
        // Something else came between: a new run of plain text.
        closeSegment(sink);
        segmentStart_ = out_.size();
        segmentLines_ = 0;
        // The jump needs the whole screen scrolling, and a pending single
        // shift applies to the first character, which it could pass over.
        segmentJumps_ = !marginsSet_ && !singleShift_;
    }
    out_ += run;
    segmentEnd_ = out_.size();
    segmentLines_ += size_t(std::count(run.begin(), run.end(), '\n'));
    const size_t graphic = run.find_last_not_of("\r\n");
    if (graphic != std::string_view::npos) {
        lastCharacter_.assign(1, run[graphic]);
        singleShift_ = false;
    }
}

// The jump: on the last row with the whole screen scrolling, every line
// feed scrolls, and the cursor never leaves that row.  After a CR LF the
// cursor is at its start with no wrap pending and the row is blank in the
// current colours, which a CR LF alone also gives; when the line feeds
// after it reach rows - 1, every other row of the screen before them has
// scrolled off, so nothing of the text before it can be seen, nor of what
// it did to the library's state (a combining mark after it finds the
// cursor moved either way; REP's character is this filter's own).
void TerminalFilter::closeSegment(Sink& sink) {
    if (segmentStart_ == kNone) return;
    const size_t start = segmentStart_, end = segmentEnd_;
    segmentStart_ = segmentEnd_ = kNone;
    const size_t needed = size_t(rows_ > 0 ? rows_ - 1 : 0);
    if (rows_ <= 1 || !segmentJumps_ || segmentLines_ <= needed + 1) return;
    // The line feed that leaves rows - 1 of them to come, from the end,
    // then the CR LF before it, within the run.
    size_t at = end, lines = 0;
    while (lines < needed) {
        if (at == start) return;
        if (out_[--at] == '\n') ++lines;
    }
    size_t lineFeed = at;
    do {
        if (lineFeed <= start + 1) return;
        --lineFeed;
    } while (out_[lineFeed] != '\n' || out_[lineFeed - 1] != '\r');
    const size_t skipTo = lineFeed + 1;
    if (skipTo - start <= 2) return;
    sink.pass(std::string_view(out_).substr(0, start));
    const bool jump = sink.cursorOnLastRow();
    if (jump) sink.pass("\r\n");
    out_.erase(0, jump ? skipTo : start);
}

void TerminalFilter::flush(Sink& sink) {
    closeSegment(sink);
    segmentStart_ = segmentEnd_ = kNone;
    if (out_.empty()) return;
    sink.pass(out_);
    out_.clear();
}

void TerminalFilter::codepoint(char32_t c, Sink& sink) {
    if (c == 0 || c == kDel) return;  // padding, ignored wherever it comes
    // A C1 control is its 7-bit form, ESC and a letter.
    if (c >= 0x80 && c < 0xA0) {
        codepoint(kEsc, sink);
        codepoint(c - 0x40, sink);
        return;
    }
    switch (state_) {
        case State::Ground: ground(c); break;
        case State::Escape: escape(c); break;
        case State::Csi: csi(c); break;
        case State::String: string(c, sink); break;
    }
}

void TerminalFilter::text(char32_t c) {
    singleShift_ = false;
    if (isCombining(c)) {
        if (!lastCharacter_.empty() && lastCharacter_.size() + 4 <= kMarksBytes) appendUtf8(lastCharacter_, c);
    } else {
        lastCharacter_.clear();
        appendUtf8(lastCharacter_, c);
    }
    appendUtf8(out_, c);
}

void TerminalFilter::ground(char32_t c) {
    if (c == kEsc) return startEscape();
    if (c == kCan || c == kSub) return;  // nothing to cancel
    if (isC0(c)) {
        out_ += char(c);
        return;
    }
    text(c);
}

void TerminalFilter::startEscape() {
    state_ = State::Escape;
    intermediates_.clear();
    invalid_ = false;
}

bool TerminalFilter::withinSequence(char32_t c) {
    if (c == kEsc) {
        startEscape();
        return true;
    }
    if (c == kCan || c == kSub) {
        state_ = State::Ground;
        return true;
    }
    if (isC0(c)) {  // executed where it comes, the sequence goes on
        out_ += char(c);
        return true;
    }
    if (c >= 0x20 && c <= 0x2F) {
        if (intermediates_.size() >= 2) invalid_ = true;
        else intermediates_ += char(c);
        return true;
    }
    return false;
}

void TerminalFilter::escape(char32_t c) {
    if (withinSequence(c)) return;
    if (c >= 0x30 && c <= 0x7E) {
        state_ = State::Ground;
        if (intermediates_.empty() && c == '[') {
            state_ = State::Csi;
            leader_ = 0;
            arguments_.clear();
            invalid_ = false;
            return;
        }
        if (intermediates_.empty() && (c == 'P' || c == ']' || c == 'X' || c == '^' || c == '_')) {
            state_ = State::String;
            stringKind_ = c == 'P' ? StringKind::Dcs : c == ']' ? StringKind::Osc : StringKind::Other;
            stringHead_.clear();
            stringEscape_ = false;
            return;
        }
        // The library takes these finals for CSI and the strings whatever
        // intermediates come before: they would pass every bound.  As
        // complete escape sequences they mean nothing.
        const bool opener = c == '[' || c == 'P' || c == ']' || c == 'X' || c == '^' || c == '_';
        if (invalid_ || opener) return;
        out_ += "\x1b" + intermediates_ + char(c);
        if (intermediates_.empty() && c == 'c') marginsSet_ = leftRightMargins_ = false;  // RIS
        if (intermediates_.empty() && (c == 'N' || c == 'O')) singleShift_ = true;
        return;
    }
    // A character ends the sequence unfinished and is shown.
    state_ = State::Ground;
    ground(c);
}

void TerminalFilter::csi(char32_t c) {
    if (withinSequence(c)) return;
    if (c >= 0x30 && c <= 0x3F) {
        if (!intermediates_.empty()) {
            invalid_ = true;  // parameters after intermediates: no control
            return;
        }
        if (c >= '<') {
            if (leader_ || !arguments_.empty()) invalid_ = true;
            else leader_ = char(c);
            return;
        }
        if (arguments_.empty()) arguments_.emplace_back();
        if (c >= '0' && c <= '9') {
            int& v = arguments_.back().value;
            v = std::min(kMaxNumber, (v < 0 ? 0 : v) * 10 + int(c - '0'));
            return;
        }
        if (arguments_.size() >= kMaxHeldArguments) {
            invalid_ = true;
            return;
        }
        arguments_.back().colon = c == ':';
        arguments_.emplace_back();
        return;
    }
    if (c >= 0x40 && c <= 0x7E) {
        state_ = State::Ground;
        if (!invalid_) dispatchCsi(char(c));
        return;
    }
    state_ = State::Ground;
    ground(c);
}

void TerminalFilter::emitCsi(const Argument* first, size_t count, char final) {
    out_ += "\x1b[";
    if (leader_) out_ += leader_;
    for (size_t i = 0; i < count; ++i) {
        if (first[i].value >= 0) out_ += std::to_string(first[i].value);
        if (i + 1 < count) out_ += first[i].colon ? ':' : ';';
    }
    out_ += intermediates_;
    out_ += final;
}

void TerminalFilter::dispatchCsi(char final) {
    const bool plain = !leader_ && intermediates_.empty();
    // The scrolling region, as far as the jump needs it: DECSTBM from the
    // first row (or by default) to the last (or by default) makes it the
    // whole screen, any other may not; left and right margins, once allowed
    // (DECLRMM), are never taken as gone.
    if (plain && final == 'r') {
        const int top = arguments_.empty() ? -1 : arguments_[0].value;
        const int bottom = arguments_.size() < 2 ? -1 : arguments_[1].value;
        marginsSet_ = arguments_.size() > 2 || (top != -1 && top != 1) || (bottom != -1 && bottom != rows_);
    }
    if (leader_ == '?' && intermediates_.empty() && final == 'h' &&
        std::any_of(arguments_.begin(), arguments_.end(), [](const Argument& a) { return a.value == 69; }))
        leftRightMargins_ = true;
    marginsSet_ = marginsSet_ || leftRightMargins_;
    if (plain && final == 'b') {
        // REP, as the characters themselves: the library's own writes a wide
        // character past the end of the line.  A line's worth at most.
        const int asked = arguments_.empty() ? 1 : arguments_[0].value;
        const int count = std::min(asked <= 0 ? 1 : asked, columns_);
        for (int i = 0; i < count && !lastCharacter_.empty(); ++i) out_ += lastCharacter_;
        return;
    }
    if (arguments_.size() <= size_t(kMaxArguments)) return emitCsi(arguments_.data(), arguments_.size(), final);

    // Too many arguments for the library.  Controls whose arguments each
    // stand alone (SGR, SM/RM) become several; any other keeps what fits.
    // A group is an argument and its ':' sub-parameters, or SGR's colour of
    // 38/48/58 with ";5;n" or ";2;r;g;b".
    std::vector<size_t> groupStarts;
    for (size_t i = 0; i < arguments_.size(); ++i)
        if (i == 0 || !arguments_[i - 1].colon) groupStarts.push_back(i);
    const bool sgr = plain && final == 'm';
    if (sgr) {
        std::vector<size_t> merged;
        for (size_t g = 0; g < groupStarts.size(); ++g) {
            merged.push_back(groupStarts[g]);
            const size_t start = groupStarts[g];
            const bool single = g + 1 < groupStarts.size() && groupStarts[g + 1] == start + 1;
            const int v = arguments_[start].value;
            if (single && (v == 38 || v == 48 || v == 58)) {
                const int kind = arguments_[start + 1].value;
                const size_t extra = kind == 5 ? 2 : kind == 2 ? 4 : 0;
                g += std::min(extra, groupStarts.size() - 1 - g);
            }
        }
        groupStarts = merged;
    }
    groupStarts.push_back(arguments_.size());
    const bool split = sgr || ((final == 'h' || final == 'l') && intermediates_.empty());
    size_t begin = 0;  // of the arguments not yet sent
    for (size_t g = 0; g + 1 < groupStarts.size(); ++g) {
        const size_t start = groupStarts[g], end = groupStarts[g + 1];
        const bool tooLong = end - start > size_t(kMaxArguments);  // a group no control has
        if (tooLong || end - begin > size_t(kMaxArguments)) {
            if (start > begin) emitCsi(&arguments_[begin], start - begin, final);
            if (!split) return;
            begin = tooLong ? end : start;
        }
    }
    if (arguments_.size() > begin) emitCsi(&arguments_[begin], arguments_.size() - begin, final);
}

void TerminalFilter::string(char32_t c, Sink& sink) {
    if (stringEscape_) {
        stringEscape_ = false;
        if (c == '\\') {
            finishString(sink);
            return;
        }
        // Another escape ends the string unfinished and begins.
        startEscape();
        escape(c);
        return;
    }
    if (c == kEsc) {
        stringEscape_ = true;
        return;
    }
    if (c == kCan || c == kSub) {
        state_ = State::Ground;
        return;
    }
    if (c == kBel && stringKind_ == StringKind::Osc) {
        finishString(sink);
        return;
    }
    if (isC0(c)) return;
    if (stringKind_ == StringKind::Dcs && stringHead_.size() < kStringHeadBytes) appendUtf8(stringHead_, c);
}

void TerminalFilter::finishString(Sink& sink) {
    state_ = State::Ground;
    // Titles and the other strings change nothing on the PC's screen; of
    // them only DECRQSS wants an answer.
    if (stringKind_ != StringKind::Dcs || !std::string_view(stringHead_).starts_with("$q")) return;
    const std::string_view request = std::string_view(stringHead_).substr(2);
    if (knownStatusRequest(request)) {
        out_ += "\x1bP$q";
        out_ += request;
        out_ += "\x1b\\";
        return;
    }
    flush(sink);
    sink.reply("\x1bP0$r\x1b\\");
}

}  // namespace machine
