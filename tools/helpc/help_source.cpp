// The source format: see README.md.
#include "tools/helpc/help_source.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace helpc {

namespace {

// Help contexts are 16 bits; 0 and 1 are the framework's (no context,
// dragging), so numbering without values starts after them.
constexpr long maxContext = 0xFFFF;
constexpr int firstContext = 2;
// A paragraph's size and a reference's offset are stored in 16 bits, a
// reference's length in 8.
constexpr std::size_t maxParagraph = 0xFFFF;
constexpr int maxTopicText = 0x7FFF;
constexpr int maxRefLength = 0xFF;

// The empty test comes first because s[0] is examined next. The casts matter because the ctype
// functions are undefined for negative char values.
bool isIdentifier(const std::string& s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// Only the first 40 bytes are shown. Control bytes come out as hex, so a tab becomes \x09, while
// bytes from 0x80 up pass unchanged.
std::string printable(const std::string& s) {
    std::string out;
    for (char c : s.substr(0, 40)) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            static const char hex[] = "0123456789ABCDEF";
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    return out;
}

// Good for one text only, as the line count, numbering and name tables are never reset. Text
// gathers in `current` until endParagraph moves it into the last topic.
class Reader {
public:
    Source run(const std::string& text);

private:
    // Recording a fault does not stop the reading, so one run can report several.
    void error(int line, std::string message) { out.errors.push_back({line, std::move(message)}); }
    void topicLine(const std::string& rest);
    void textLine(const std::string& raw, bool verbatim);
    void endParagraph();
    void endTopic();
    // The line's text with its references taken out and recorded, at
    // `offset` (from 1) over the topic's text.
    std::string references(const std::string& s, int offset);
    int topicTextSoFar() const;

    Source out;
    int line = 0;
    int nextContext = firstContext;
    bool inTopic = false;
    Paragraph current;
    bool haveParagraph = false;
    int blankLines = 0;  // waiting: kept only when text follows them
    std::map<std::string, int> names;     // name -> line defined
    std::map<int, std::string> contexts;  // context -> name
    std::map<std::string, int> contextOf;
};

// Counts stored paragraphs only; textLine adds the open one itself. A topic must already exist.
int Reader::topicTextSoFar() const {
    int n = 0;
    for (const Paragraph& p : out.topics.back().paragraphs) n += int(p.text.size());
    return n;
}

// Does nothing when no paragraph is open, so callers need not check. The topic's total is tested
// after the push because topicTextSoFar does not see `current`. Faults carry the line that ended
// the paragraph.
void Reader::endParagraph() {
    if (!haveParagraph) return;
    Topic& t = out.topics.back();
    if (current.text.size() > maxParagraph) error(line, "paragraph longer than 65535 characters");
    t.paragraphs.push_back(std::move(current));
    current = Paragraph{};
    haveParagraph = false;
    if (topicTextSoFar() > maxTopicText) error(line, "topic text longer than 32767 characters");
}

void Reader::endTopic() {
    endParagraph();
    blankLines = 0;
}

// The topic is added before its names are checked, so text under a faulty .topic line still has
// somewhere to go.
void Reader::topicLine(const std::string& rest) {
    if (inTopic) endTopic();
    out.topics.push_back(Topic{});
    inTopic = true;
    Topic& t = out.topics.back();
    t.line = line;
    std::string list = trim(rest);
    if (list.empty()) {
        error(line, ".topic names no topic");
        return;
    }
    std::size_t at = 0;
    // With <= a trailing comma yields a last empty item, which is reported as a bad name. `at`
    // moves on before any check, so each `continue` goes on to the next item.
    while (at <= list.size()) {
        std::size_t comma = list.find(',', at);
        if (comma == std::string::npos) comma = list.size();
        const std::string item = trim(list.substr(at, comma - at));
        at = comma + 1;
        std::string name = item;
        // Numbering continues from the last accepted name: A=10, B, C=3, D gives 10, 11, 3, 4.
        // After an explicit 0 it goes to 2.
        int context = nextContext;
        if (const auto eq = item.find('='); eq != std::string::npos) {
            name = trim(item.substr(0, eq));
            const std::string value = trim(item.substr(eq + 1));
            // At most six digits keeps std::stol from throwing on overflow, and a sign is refused.
            // Leading zeros count towards the six, and the value is still read as decimal.
            const bool digits = !value.empty() && value.size() <= 6 &&
                                std::all_of(value.begin(), value.end(),
                                            [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
            if (!digits || std::stol(value) > maxContext) {
                error(line, "bad value \"" + printable(value) + "\" for " + printable(name) +
                                ": a help context is a number from 0 to 65535");
                continue;
            }
            context = int(std::stol(value));
        }
        if (!isIdentifier(name)) {
            error(line, "bad topic name \"" + printable(name) + "\"");
            continue;
        }
        if (const auto it = names.find(name); it != names.end()) {
            error(line, "duplicate topic " + name + " (first at line " + std::to_string(it->second) + ")");
            continue;
        }
        // Only automatic numbers can fail here, since written values were tested above: after
        // A=65535, an unnumbered B would get 65536.
        if (context > maxContext) {
            error(line, "no help context left for " + name + " after 65535");
            continue;
        }
        // Automatic numbers do not step over taken ones: with A=5, B=4, C, the name C would get 5
        // and is reported.
        if (const auto it = contexts.find(context); it != contexts.end()) {
            error(line, "help context " + std::to_string(context) + " of " + name + " is already " + it->second +
                            "'s");
            continue;
        }
        // Reached only when every check has passed, so a refused name enters no table and
        // references to it are reported as unknown.
        names[name] = line;
        contexts[context] = name;
        contextOf[name] = context;
        t.names.push_back({name, context, line});
        // Never hcDragging's.
        nextContext = context + 1 == 1 ? firstContext : context + 1;
    }
}

// With offset 1, "See {this:Other} now" returns "See this now" and records a reference to Other at
// offset 5, length 4. Offsets count the text without its markup.
std::string Reader::references(const std::string& s, int offset) {
    std::string text;
    Topic& t = out.topics.back();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '{') {
            text += s[i];
            continue;
        }
        if (i + 1 < s.size() && s[i + 1] == '{') {  // {{ is a brace of the text
            text += '{';
            ++i;
            continue;
        }
        // The first closing brace ends the reference. A closing brace outside a reference is
        // ordinary text.
        const std::size_t close = s.find('}', i);
        if (close == std::string::npos) {
            error(line, "cross reference not closed on its line");
            text += s.substr(i + 1);
            break;
        }
        const std::string inside = s.substr(i + 1, close - i - 1);
        // The first colon separates text from target, so the shown text cannot contain one.
        // Without a colon the same words serve as both, trimmed only as the target.
        const std::size_t colon = inside.find(':');
        const std::string shown = colon == std::string::npos ? inside : inside.substr(0, colon);
        const std::string target = trim(colon == std::string::npos ? inside : inside.substr(colon + 1));
        if (shown.empty()) {
            error(line, "cross reference with no text");
        } else if (shown.size() > std::size_t(maxRefLength)) {
            error(line, "cross reference text longer than 255 characters");
        } else if (!isIdentifier(target)) {
            error(line, "\"" + printable(target) + "\" is not a topic name (write {text:Topic})");
        } else {
            // The context stays 0 until run() fills it in, because the target may be defined
            // further down. The offset must be taken before the shown text is appended.
            t.refs.push_back({target, line, offset + int(text.size()), int(shown.size()), 0});
        }
        text += shown;
        i = close;
    }
    return text;
}

void Reader::textLine(const std::string& raw, bool verbatim) {
    if (!inTopic) {
        error(line, "text before the first .topic");
        return;
    }
    std::string s;
    // Tabs to the next multiple of eight, as the text was typed.
    for (char c : raw) {
        // A tab always adds one to eight blanks: after "ab" it adds six. Columns are counted with
        // the reference markup still in place.
        if (c == '\t') s.append(8 - s.size() % 8, ' ');
        else s += c;
    }
    if (!verbatim) s = trim(s);
    // Going between indented and unindented lines starts a new paragraph even without an empty
    // line.
    if (haveParagraph && current.wrap != !verbatim) endParagraph();
    // Empty lines between paragraphs, not after the topic's last.
    for (; blankLines > 0; --blankLines) {
        // Each empty line becomes a paragraph of its own and counts one character. No paragraph is
        // open here, because the empty line closed it, so the order holds.
        out.topics.back().paragraphs.push_back({false, "\n"});
    }
    // Must follow the loop above, which lengthens the stored text. With 10 characters stored and 5
    // in the open paragraph, this line starts at 16.
    const int offset = topicTextSoFar() + int(current.text.size()) + 1;
    // The blank replaces the line end one for one, so earlier offsets stay valid: "one" and "two"
    // become "one two\n", with "two" at 5.
    if (haveParagraph && !verbatim) {
        // A wrapping paragraph's lines join with one blank in place of
        // the line end.
        current.text.back() = ' ';
        current.text += references(s, offset) + '\n';
    } else {
        current.wrap = !verbatim;
        current.text += references(s, offset) + '\n';
        haveParagraph = true;
    }
}

Source Reader::run(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string raw = text.substr(at, end - at);
        at = end + 1;
        // Counted before any line is skipped, so reported numbers match the source.
        ++line;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        if (raw.find('\0') != std::string::npos) {
            error(line, "a zero byte in the text");
            continue;
        }
        // Only in the first column; the line neither ends a paragraph nor counts as empty.
        if (!raw.empty() && raw[0] == ';') continue;  // a comment
        std::string lower = raw.substr(0, 6);
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        // The character after the word is checked so that ".topics" remains text.
        if (lower == ".topic" && (raw.size() == 6 || raw[6] == ' ' || raw[6] == '\t')) {
            topicLine(raw.substr(6));
            continue;
        }
        if (trim(raw).empty()) {
            if (inTopic) {
                endParagraph();
                // The paragraph is closed first so that it counts here. Empty lines before a
                // topic's first text are dropped.
                if (!out.topics.back().paragraphs.empty()) ++blankLines;
            }
            continue;
        }
        textLine(raw, raw[0] == ' ' || raw[0] == '\t');
    }
    if (inTopic) endTopic();
    if (out.topics.empty() && out.errors.empty()) error(line, "no .topic in the source");
    // References, now that every name is known.
    for (Topic& t : out.topics) {
        for (CrossRef& r : t.refs) {
            const auto it = contextOf.find(r.target);
            if (it == contextOf.end()) error(r.line, "unknown topic " + r.target + " referenced");
            else r.context = it->second;
        }
    }
    // Reference faults are found last but belong to earlier lines. The stable sort keeps faults of
    // one line in the order found.
    std::stable_sort(out.errors.begin(), out.errors.end(),
                     [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
    return out;
}

}  // namespace

Source parse(const std::string& text) { return Reader{}.run(text); }

}  // namespace helpc
