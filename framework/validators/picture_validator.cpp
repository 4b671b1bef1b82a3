#include "framework/validators/picture_validator.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/streams/fpstream.h"
#include "framework/dialogs/msgbox.h"

namespace picture_detail {

// The picture as a tree: a group holds alternatives, each a sequence of
// items; an optional part is a group that may be skipped.
struct Node {
    enum Kind { Atom, Sequence, Group, Optional, Repeat } kind;
    char atom = 0;     // Atom: '#', '?', '&', '@', '!', or 0 for a literal
    char literal = 0;  // Atom with atom == 0
    int count = -1;    // Repeat: times, -1 for any number
    std::vector<std::unique_ptr<Node>> items;  // Sequence: items; Group, Optional: sequences; Repeat: its body

    explicit Node(Kind k) : kind(k) {}
};

}  // namespace picture_detail

namespace {

using picture_detail::Node;

// Far deeper than any picture a person writes; it bounds the parser's and
// the matcher's recursion.
const int maxNesting = 64;
// No text is longer than 255 characters, so a larger count matches what
// 256 does.
const int maxCount = 256;
// Counted repeats nested in each other multiply the ways a text can stand;
// beyond this the picture is refused as malformed.
const long maxNestedCounts = 256;
// The ways followed while matching one text; a picture that needs more
// (repeats of parts that may be empty, nested and chained) is refused as
// malformed rather than left to run for long.
const long maxWays = 100000;

class Parser {
public:
    explicit Parser(const char* p) : pic(p) {}

    std::unique_ptr<Node> parse() {
        auto root = alternatives(Node::Group, 0);
        if (root == nullptr || pic[pos] != '\0') return nullptr;
        return root;
    }

private:
    // Sequences separated by commas, up to `close` (0: the end).
    std::unique_ptr<Node> alternatives(Node::Kind kind, int depth) {
        if (depth > maxNesting) return nullptr;
        auto group = std::make_unique<Node>(kind);
        for (;;) {
            auto seq = sequence(depth);
            if (seq == nullptr) return nullptr;
            group->items.push_back(std::move(seq));
            if (pic[pos] != ',') return group;
            ++pos;
        }
    }

    std::unique_ptr<Node> sequence(int depth) {
        auto seq = std::make_unique<Node>(Node::Sequence);
        for (;;) {
            const char c = pic[pos];
            if (c == '\0' || c == ',' || c == '}' || c == ']') return seq;
            auto item = this->item(depth);
            if (item == nullptr) return nullptr;
            seq->items.push_back(std::move(item));
        }
    }

    std::unique_ptr<Node> item(int depth) {
        if (depth > maxNesting) return nullptr;
        const char c = pic[pos];
        switch (c) {
        case '\0': case ',': case '}': case ']':
            return nullptr;  // an item was due here
        case ';': {
            ++pos;
            if (pic[pos] == '\0') return nullptr;
            auto lit = std::make_unique<Node>(Node::Atom);
            lit->literal = pic[pos++];
            return lit;
        }
        case '*': {
            ++pos;
            auto rep = std::make_unique<Node>(Node::Repeat);
            if (std::isdigit(static_cast<unsigned char>(pic[pos]))) {
                int n = 0;
                while (std::isdigit(static_cast<unsigned char>(pic[pos]))) n = std::min(maxCount, n * 10 + (pic[pos++] - '0'));
                rep->count = n;
            }
            const long outer = nestedCounts;
            nestedCounts *= std::max(rep->count, 1);
            if (nestedCounts > maxNestedCounts) return nullptr;
            auto body = item(depth + 1);
            nestedCounts = outer;
            if (body == nullptr) return nullptr;
            rep->items.push_back(std::move(body));
            return rep;
        }
        case '{':
        case '[': {
            ++pos;
            auto group = alternatives(c == '{' ? Node::Group : Node::Optional, depth + 1);
            if (group == nullptr || pic[pos] != (c == '{' ? '}' : ']')) return nullptr;
            ++pos;
            return group;
        }
        case '#': case '?': case '&': case '@': case '!': {
            auto atom = std::make_unique<Node>(Node::Atom);
            atom->atom = c;
            ++pos;
            return atom;
        }
        default: {
            auto lit = std::make_unique<Node>(Node::Atom);
            lit->literal = c;
            ++pos;
            return lit;
        }
        }
    }

    const char* pic;
    size_t pos = 0;
    long nestedCounts = 1;
};

// What is left of the picture after some text: a stack of frames, the
// top at the back.
struct Frame {
    enum Kind { SeqAt, Pending, RepeatLeft } kind;
    const Node* node;
    int n;  // SeqAt: next item; RepeatLeft: times still due, -1 any
    auto key() const { return std::tuple(int(kind), node, n); }
    bool operator<(const Frame& o) const { return key() < o.key(); }
    bool operator==(const Frame& o) const { return key() == o.key(); }
};
using Rest = std::vector<Frame>;

struct Step {
    const Node* atom;
    Rest rest;
};

// The atoms that may come next after each rest added, each with what is
// left after it and the index of the rest it came from, and whether the
// picture may end there.  A rest reached a second time (from another
// rest, or a repeat whose body can be empty coming back to where it
// began) is not followed again.
class Expansion {
public:
    explicit Expansion(long& budget) : budget(budget) {}

    // True when the picture may end after `rest` by a way no rest added
    // before reached.
    bool add(const Rest& rest, size_t origin) {
        bool endHere = false;
        std::vector<Rest> todo{rest};
        while (!todo.empty()) {
            Rest r = std::move(todo.back());
            todo.pop_back();
            if (!seen.insert(r).second) continue;
            if (--budget < 0) return endHere;
            if (r.empty()) {
                canEnd = endHere = true;
                continue;
            }
            // The ways out of this rest, in the picture's order; the stack
            // takes them last first.
            std::vector<Rest> ways;
            open(std::move(r), origin, ways);
            for (auto it = ways.rbegin(); it != ways.rend(); ++it) todo.push_back(std::move(*it));
        }
        return endHere;
    }

    std::vector<Step> steps;
    std::vector<size_t> origins;
    bool canEnd = false;

private:
    static void pushSequence(Rest& r, const Node* seq) {
        if (!seq->items.empty()) r.push_back({Frame::SeqAt, seq, 0});
    }

    void open(Rest rest, size_t origin, std::vector<Rest>& ways) {
        const Frame f = rest.back();
        rest.pop_back();
        switch (f.kind) {
        case Frame::SeqAt:
            if (f.n + 1 < int(f.node->items.size())) rest.push_back({Frame::SeqAt, f.node, f.n + 1});
            rest.push_back({Frame::Pending, f.node->items[size_t(f.n)].get(), 0});
            ways.push_back(std::move(rest));
            return;
        case Frame::RepeatLeft: {
            if (f.n < 0) ways.push_back(rest);
            if (f.n < 0 || f.n > 1) rest.push_back({Frame::RepeatLeft, f.node, f.n < 0 ? -1 : f.n - 1});
            rest.push_back({Frame::Pending, f.node->items[0].get(), 0});
            ways.push_back(std::move(rest));
            return;
        }
        case Frame::Pending:
            break;
        }
        const Node* node = f.node;
        switch (node->kind) {
        case Node::Atom:
            steps.push_back({node, std::move(rest)});
            origins.push_back(origin);
            return;
        case Node::Sequence:
            pushSequence(rest, node);
            ways.push_back(std::move(rest));
            return;
        case Node::Optional:
            ways.push_back(rest);
            [[fallthrough]];
        case Node::Group:
            for (const auto& alt : node->items) {
                Rest s = rest;
                pushSequence(s, alt.get());
                ways.push_back(std::move(s));
            }
            return;
        case Node::Repeat:
            if (node->count != 0) rest.push_back({Frame::RepeatLeft, node, node->count});
            ways.push_back(std::move(rest));
            return;
        }
    }

    std::set<Rest> seen;
    long& budget;
};

std::optional<char> accept(const Node* atom, char ch) {
    const auto u = static_cast<unsigned char>(ch);
    switch (atom->atom) {
    case '#': return std::isdigit(u) ? std::optional(ch) : std::nullopt;
    case '?': return std::isalpha(u) ? std::optional(ch) : std::nullopt;
    case '&': return std::isalpha(u) ? std::optional(char(std::toupper(u))) : std::nullopt;
    case '@': return ch;
    case '!': return char(std::toupper(u));
    default: {
        const auto lit = static_cast<unsigned char>(atom->literal);
        if (ch == atom->literal || ch == ' ' || std::toupper(u) == std::toupper(lit)) return atom->literal;
        return std::nullopt;
    }
    }
}

struct Candidate {
    Rest rest;
    std::string text;
};

// Every way the text so far can stand, one per distinct rest of the
// picture (the first found keeps its spelling).
class Matcher {
public:
    explicit Matcher(const Node* root) { states.push_back({{{Frame::Pending, root, 0}}, ""}); }

    // Whether matching stayed within maxWays.
    bool withinBudget() const { return budget >= 0; }

    bool feed(char ch) {
        Expansion e(budget);
        for (size_t i = 0; i < states.size(); ++i) e.add(states[i].rest, i);
        std::vector<Candidate> next;
        std::set<Rest> have;
        for (size_t k = 0; k < e.steps.size(); ++k) {
            const Step& s = e.steps[k];
            const auto out = accept(s.atom, ch);
            if (!out || !have.insert(s.rest).second) continue;
            next.push_back({s.rest, states[e.origins[k]].text + *out});
        }
        if (next.empty()) return false;
        states = std::move(next);
        return true;
    }

    // The literal every way must take next, when no way may end here.
    std::optional<char> forcedLiteral() const {
        Expansion e(budget);
        for (size_t i = 0; i < states.size(); ++i) e.add(states[i].rest, i);
        if (e.canEnd) return std::nullopt;
        std::optional<char> lit;
        for (const Step& s : e.steps) {
            if (s.atom->atom != 0 || (lit && *lit != s.atom->literal)) return std::nullopt;
            lit = s.atom->literal;
        }
        return lit;
    }

    void take(char lit) { feed(lit); }

    // The first candidate that may end, else the first.
    const Candidate* best(bool& complete) const {
        Expansion e(budget);
        for (size_t i = 0; i < states.size(); ++i) {
            if (e.add(states[i].rest, i)) {
                complete = true;
                return &states[i];
            }
        }
        complete = false;
        return &states.front();
    }

private:
    std::vector<Candidate> states;
    mutable long budget = maxWays;
};

}  // namespace

TPXPictureValidator::TPXPictureValidator(const char* aPic, Boolean autoFill)
    : pic(newStr(aPic)), tree(aPic != nullptr ? Parser(aPic).parse() : nullptr) {
    options = voOnAppend;
    if (autoFill) options |= voFill;
    if (pic != nullptr && tree == nullptr) status = vsSyntax;
}

TPXPictureValidator::~TPXPictureValidator() { delete[] pic; }

void TPXPictureValidator::error() {
    messageBox(mfError | mfOKButton, "Input does not conform to picture:\n %s", pic != nullptr ? pic : "");
}

Boolean TPXPictureValidator::isValidInput(char* s, Boolean suppressFill) {
    if (pic == nullptr) return True;
    const Boolean fill = (options & voFill) != 0 && !suppressFill;
    return Boolean(picture(s, fill) != prError);
}

Boolean TPXPictureValidator::isValid(const char* s) {
    if (pic == nullptr) return True;
    std::string copy(s);
    copy.resize(std::max<size_t>(copy.size() + 1, 256), '\0');
    const TPicResult r = picture(copy.data(), False);
    return Boolean(r == prComplete || r == prEmpty);
}

TPicResult TPXPictureValidator::picture(char* input, Boolean autoFill) {
    if (pic == nullptr) return prComplete;
    if (tree == nullptr) return prSyntax;
    if (*input == '\0') return prEmpty;

    const size_t inLen = std::strlen(input);
    const size_t limit = std::max<size_t>(inLen, 255);
    Matcher m(tree.get());
    // Too costly to match: the picture counts as malformed from now on.
    auto tooCostly = [&] {
        if (m.withinBudget()) return false;
        status = vsSyntax;
        return true;
    };
    size_t written = 0;
    for (size_t i = 0; i < inLen; ++i) {
        while (!m.feed(input[i])) {
            // A character typed where a literal must come starts what
            // follows the literal.
            const auto lit = autoFill && !tooCostly() ? m.forcedLiteral() : std::nullopt;
            if (tooCostly()) return prSyntax;
            if (!lit || written + (inLen - i) >= limit) return prError;
            m.take(*lit);
            ++written;
        }
        ++written;
    }
    bool complete = false;
    m.best(complete);
    while (!complete && autoFill && written < limit && !tooCostly()) {
        const auto lit = m.forcedLiteral();
        if (!lit) break;
        m.take(*lit);
        ++written;
        m.best(complete);
    }
    const Candidate* c = m.best(complete);
    if (tooCostly()) return prSyntax;
    std::memcpy(input, c->text.data(), c->text.size());
    input[c->text.size()] = '\0';
    return complete ? prComplete : prIncomplete;
}

LUMORA_REGISTER_STREAMABLE(TPXPictureValidator, RPXPictureValidator)

TPXPictureValidator::TPXPictureValidator(StreamableInit) : TValidator(streamableInit), pic(nullptr) {}

void TPXPictureValidator::write(opstream& os) {
    TValidator::write(os);
    os << pic;
}

void* TPXPictureValidator::read(ipstream& is) {
    TValidator::read(is);
    delete[] pic;
    pic = is.readString();
    // A picture from a file is checked as one from the program is.
    tree = pic != nullptr ? Parser(pic).parse() : nullptr;
    if (pic != nullptr && tree == nullptr) status = vsSyntax;
    return this;
}
