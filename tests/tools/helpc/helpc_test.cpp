// The help compiler: a source compiled, loaded as a help file and its
// references followed; numbering of contexts; every kind of bad source
// reported at its line; the command's files, messages and exit codes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "framework/help/help_base.h"
#include "tools/helpc/help_output.h"
#include "tools/helpc/help_source.h"

namespace {

namespace fs = std::filesystem;

// Between them these lines try the whole syntax: a ; line is dropped, .topic matches in either
// case, {text:Name} and the short {Name} are references, {{ gives one brace, a line starting with
// a space keeps its layout, and blank lines at a topic's end vanish.
const char* const source =
    "; The test's help.\n"
    ".topic Contents=0\n"
    "Welcome.  Read about {opening files:FileOpen}\n"
    "or {Editing}.\n"
    "\n"
    " Kept  as\n"
    "    it is\n"
    "\n"
    "\n"
    ".TOPIC FileOpen=100, FileOpenDialog\n"
    "Opening: back to {the contents:Contents}.\n"
    ".topic Editing\n"
    "Typing {{braces} and\ttabs.\n"
    "\n";

// Folds the topic to the width and joins its lines with |, so one string shows where each line
// breaks. The width is set first because numLines depends on it, and lines count from 1.
std::string lines(THelpTopic* t, int width) {
    t->setWidth(width);
    std::string s;
    char buf[256];
    for (int i = 1; i <= t->numLines(); ++i) s += std::string(i > 1 ? "|" : "") + t->getLine(i, buf, sizeof buf);
    return s;
}

// Gives each test an empty folder of its own, named by process and test so that parallel runs do
// not collide. TearDown removes it even when an ASSERT has left the test early.
class HelpCompiler : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("lumora_helpc_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string path(const char* name) const { return (dir / name).string(); }
    fs::path dir;
};

TEST_F(HelpCompiler, ACompiledSourceLoadsAndItsReferencesLeadToTheirTopics) {
    const helpc::Source s = helpc::parse(source);
    ASSERT_TRUE(s.errors.empty()) << s.errors[0].line << ": " << s.errors[0].message;
    std::string why;
    ASSERT_TRUE(helpc::writeHelpFile(s, path("t.hlp"), why)) << why;

    THelpFile f(*new fpstream(path("t.hlp").c_str(), ios::in | ios::binary));
    ASSERT_FALSE(f.stream->fail());
    std::unique_ptr<THelpTopic> contents(f.getTopic(0));
    // One paragraph of the two joined lines, an empty line, the kept block.
    EXPECT_EQ(lines(contents.get(), 80), "Welcome.  Read about opening files or Editing.|| Kept  as|    it is");
    EXPECT_EQ(lines(contents.get(), 24), "Welcome.  Read about |opening files or |Editing.|| Kept  as|    it is");
    ASSERT_EQ(contents->getNumCrossRefs(), 2);
    // Each reference at its text on the folded lines, leading to its topic
    // (the tab goes to column 24 of the source line as typed).
    struct Want {
        int x, y;
        std::string text;
        const char* leadsTo;
    };
    // Here x counts from 0 but y from 1, as getLine does. The tab becomes four spaces because it
    // stands at column 20 of the source, where {{ still takes two; counted after folding the brace
    // it would be five.
    const Want want[] = {{0, 2, "opening files", "Opening: back to the contents."},
                         {0, 3, "Editing", "Typing {braces} and    tabs."}};
    char buf[256];
    for (int i = 0; i < 2; ++i) {
        TPoint loc{};
        uchar length = 0;
        int ref = 0;
        contents->getCrossRef(i, loc, length, ref);
        EXPECT_EQ(loc.x, want[i].x);
        EXPECT_EQ(loc.y, want[i].y);
        EXPECT_EQ(std::string(contents->getLine(loc.y, buf, sizeof buf)).substr(size_t(loc.x), length), want[i].text);
        std::unique_ptr<THelpTopic> target(f.getTopic(ref));
        EXPECT_EQ(lines(target.get(), 80), want[i].leadsTo);
    }
    // Both names of a topic lead to it; the way back leads to the start.
    std::unique_ptr<THelpTopic> alias(f.getTopic(101));
    EXPECT_EQ(lines(alias.get(), 80), "Opening: back to the contents.");
    TPoint loc{};
    uchar length = 0;
    // Starts at -1 so that the expected 0 can only come from getCrossRef.
    int ref = -1;
    alias->getCrossRef(0, loc, length, ref);
    EXPECT_EQ(ref, 0);
    EXPECT_FALSE(f.stream->fail());

    EXPECT_EQ(helpc::contextHeader(s, "t.txt"),
              "// Help contexts of t.txt, made by lumora-helpc: edit the source, not this.\n#pragma once\n\n"
              "const int hcContents = 0;\nconst int hcFileOpen = 100;\nconst int hcFileOpenDialog = 101;\n"
              "const int hcEditing = 102;\n");
}

// The count runs on through names and topics alike: B=10 makes C 11, and D in the next topic 12.
TEST(HelpSource, NamesWithoutValuesFollowTheOneBefore) {
    const helpc::Source s = helpc::parse(".topic A\nx\n.topic B=10, C\ny\n.topic D\nz\n");
    ASSERT_TRUE(s.errors.empty());
    ASSERT_EQ(s.topics.size(), 3u);
    EXPECT_EQ(s.topics[0].names[0].context, 2);  // after hcNoContext and hcDragging
    EXPECT_EQ(s.topics[1].names[0].context, 10);
    EXPECT_EQ(s.topics[1].names[1].context, 11);
    EXPECT_EQ(s.topics[2].names[0].context, 12);
    // 1 is never given: it is hcDragging's.
    const helpc::Source z = helpc::parse(".topic Z=0\n.topic Y\n");
    ASSERT_TRUE(z.errors.empty());
    EXPECT_EQ(z.topics[1].names[0].context, 2);
}

TEST(HelpSource, EveryFaultIsReportedAtItsLine) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"text first\n.topic A\n", 1, "text before the first .topic"},
        {".topic A\nsee {B}\n", 2, "unknown topic B referenced"},
        {".topic A\nx\n.topic B\ny\n.topic A\n", 5, "duplicate topic A (first at line 1)"},
        {".topic A=12x\n", 1, "bad value \"12x\" for A"},
        {".topic A=70000\n", 1, "bad value \"70000\" for A"},
        {".topic A=-1\n", 1, "bad value \"-1\" for A"},
        {".topic A=5\n.topic B=5\n", 2, "help context 5 of B is already A's"},
        {".topic\n", 1, ".topic names no topic"},
        {".topic 9lives\n", 1, "bad topic name \"9lives\""},
        {".topic A\nan {open reference\n", 2, "cross reference not closed on its line"},
        {".topic A\nan {} reference\n", 2, "cross reference with no text"},
        {".topic A\nsee {the file menu}\n", 2, "\"the file menu\" is not a topic name"},
        {"; nothing but a comment\n", 1, "no .topic in the source"},
        {".topic A\n\nabc\x01\n.topic B\n{x:Nowhere}\n", 5, "unknown topic Nowhere referenced"},
    };
    for (const Case& c : cases) {
        const helpc::Source s = helpc::parse(c.text);
        ASSERT_FALSE(s.errors.empty()) << c.text;
        EXPECT_EQ(s.errors[0].line, c.line) << c.text;
        EXPECT_NE(s.errors[0].message.find(c.message), std::string::npos) << c.text << " gave " << s.errors[0].message;
    }
    // A topic's text over 32767 characters does not fit its offsets.
    std::string big = ".topic A\n";
    // 400 paragraphs of 99 characters make 39600, so the topic as a whole passes the limit though
    // no single paragraph comes near it.
    for (int i = 0; i < 400; ++i) big += std::string(99, 'x') + "\n\n";
    EXPECT_FALSE(helpc::parse(big).errors.empty());
}

// The command itself: exit code and what it wrote to stderr.
struct Ran {
    // The exit status, or -1 when the command did not exit by itself, a value no test expects.
    int code;
    std::string err;
};

// One word for the shell, whatever the folder's name holds.
std::string quoted(const std::string& s) {
    // Inside single quotes the shell takes everything literally but the quote itself, so each one
    // closes the word, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Shares its name with the namespace. Lookup before :: passes over functions, so helpc::parse
// still finds the namespace, while a plain helpc(...) finds this.
Ran helpc(const std::vector<std::string>& args) {
    std::string command = quoted(HELPC_TOOL);
    for (const std::string& a : args) command += " " + quoted(a);
    // The order counts: stderr is pointed at the pipe first, then stdout alone is dropped.
    // Swapped, both would go to /dev/null and err would stay empty.
    command += " 2>&1 >/dev/null";
    FILE* p = popen(command.c_str(), "r");
    std::string out;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p) != nullptr) out += buf;
    const int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST_F(HelpCompiler, TheCommandWritesBothFilesOrReportsAndWritesNothing) {
    // The unnamed ofstream closes at the end of the statement, so the file is complete before the
    // tool runs.
    std::ofstream(path("good.txt")) << source;
    // With only the source named, the outputs go beside it as good.hlp and good.h.
    Ran r = helpc({path("good.txt")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::exists(path("good.hlp")));
    std::ifstream header(path("good.h"));
    std::stringstream h;
    h << header.rdbuf();
    EXPECT_NE(h.str().find("const int hcFileOpenDialog = 101;"), std::string::npos);

    std::ofstream(path("bad.txt")) << ".topic A\nsee {B}\n.topic A\n";
    r = helpc({path("bad.txt"), path("out.hlp"), path("out.h")});
    EXPECT_EQ(r.code, 1);
    // Both errors come out in line order, though B is known to be missing only once the whole
    // source is read.
    EXPECT_EQ(r.err, path("bad.txt") + ":2: error: unknown topic B referenced\n" + path("bad.txt") +
                         ":3: error: duplicate topic A (first at line 1)\n");
    EXPECT_FALSE(fs::exists(path("out.hlp")));
    EXPECT_FALSE(fs::exists(path("out.h")));

    r = helpc({path("missing.txt")});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("missing.txt: error: cannot read the help source"), std::string::npos);
    // Exit code 2 marks a wrong number of arguments, here none and four, as against 1 for a source
    // that fails.
    EXPECT_EQ(helpc({}).code, 2);
    EXPECT_EQ(helpc({"a", "b", "c", "d"}).code, 2);
}

}  // namespace
