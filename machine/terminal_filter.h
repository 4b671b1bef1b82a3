// What a child writes to its terminal, made safe for libvterm 0.1.4 before
// it gets there.  That version writes past its buffers on some sequences
// (a CSI of more than 16 parameters, REP of a wide character near the end
// of a line, the reply to an unknown DECRQSS request), and a command's
// output is outside input like any file.  The filter passes through only
// what the library handles soundly: valid UTF-8, C0 controls, escape and
// CSI sequences of bounded size, and no control strings at all, answering
// or repairing the few it must.  Not in builds that cannot run processes.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace machine {

class TerminalFilter {
public:
    // Where the filtered stream goes.  A reply is what the terminal sends
    // back to the child; it comes after everything passed before it has
    // been interpreted, so that answers keep their order.
    class Sink {
    public:
        virtual void pass(std::string_view bytes) = 0;
        virtual void reply(std::string_view bytes) = 0;
        // Whether the cursor is on the screen's last row once everything
        // passed so far is interpreted.  Only a sink that can tell lets the
        // filter pass over lines that scroll off unseen (see the constructor).
        virtual bool cursorOnLastRow() { return false; }

    protected:
        ~Sink() = default;
    };

    // Bounds: what libvterm keeps of a CSI, the largest number any control
    // needs (screen sizes, mode numbers), and what a control string may
    // hold before its content is no longer read.
    static constexpr int kMaxArguments = 16;
    static constexpr int kMaxNumber = 9999;

    // `columns`: the terminal's width, which bounds a repetition (REP).
    // `rows`, when not 0: the terminal's height.  Then plain text (printable
    // ASCII, CR and LF) that would scroll off the screen before it could be
    // seen is not passed on at all, as a terminal's jump scroll does: of a
    // run of lines written on the last row with the whole screen scrolling,
    // everything before the CR LF that leaves rows - 1 line feeds to come
    // becomes that CR LF alone.  The screen that results is the same, cell
    // for cell, cursor and all; a command's flood of lines then costs the
    // library a screen's worth of scrolls a read instead of one a line.
    explicit TerminalFilter(int columns, int rows = 0) : columns_(columns), rows_(rows) {}

    // Any bytes, split anywhere: a sequence cut at the end of one call goes
    // on in the next.
    void feed(std::string_view bytes, Sink& sink);

private:
    enum class State { Ground, Escape, Csi, String };
    enum class StringKind { Osc, Dcs, Other };
    struct Argument {
        int value = -1;      // -1: missing
        bool colon = false;  // a ':' (sub-parameter) follows it, not a ';'
    };

    void byte(unsigned char b, Sink& sink);
    void plainText(std::string_view run, Sink& sink);
    void closeSegment(Sink& sink);
    void codepoint(char32_t c, Sink& sink);
    void ground(char32_t c);
    bool withinSequence(char32_t c);  // what escape and CSI sequences take alike
    void escape(char32_t c);
    void csi(char32_t c);
    void string(char32_t c, Sink& sink);
    void startEscape();
    void dispatchCsi(char final);
    void emitCsi(const Argument* first, size_t count, char final);
    void finishString(Sink& sink);
    void text(char32_t c);
    void flush(Sink& sink);

    int columns_;
    int rows_;
    std::string out_;  // passed on at the next reply or at the end of feed

    // The plain text last appended to out_, as offsets into it, with its
    // line feeds: what the jump may pass over (see closeSegment).
    static constexpr size_t kNone = size_t(-1);
    size_t segmentStart_ = kNone, segmentEnd_ = kNone;
    size_t segmentLines_ = 0;
    bool segmentJumps_ = false;
    // What the jump must know of the library's state: whether the scrolling
    // region may be less than the screen (DECSTBM with arguments, or left
    // and right margins allowed), and a single shift (SS2, SS3) waiting for
    // the next character.
    bool marginsSet_ = false;
    bool leftRightMargins_ = false;
    bool singleShift_ = false;

    // UTF-8 decoding of the input
    char32_t partial_ = 0;
    int needed_ = 0, length_ = 0;

    State state_ = State::Ground;
    std::string intermediates_;
    bool invalid_ = false;
    char leader_ = 0;
    std::vector<Argument> arguments_;
    StringKind stringKind_ = StringKind::Other;
    std::string stringHead_;  // the first bytes of a DCS, for DECRQSS
    bool stringEscape_ = false;
    std::string lastCharacter_;  // UTF-8 of the last graphic character and its marks
};

}  // namespace machine
