// The era's C++ stream headers: the global standard streams and
// manipulators, file streams with the era's modes on DOS paths, string
// streams over arrays, streams over a FILE, and the one global ios shared
// with the framework's file stream.
#define LUMORA_NO_CLASSIC_MAIN
#include <fstream.h>
#include <iomanip.h>
#include <iostream.h>
#include <stdiostr.h>
#include <strstrea.h>
#include <strstream.h>

#include "framework/streams/fpstream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>

#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Each test runs in a scratch folder that already holds a folder named Data. Files are written
// through the era's streams and read back with contents(), which takes the host's own path, so a
// mistake in the DOS path handling cannot hide in both directions.
class ClassicStreams : public ScratchFolderTest {
protected:
    void SetUp() override {
        // The base goes first: it makes the scratch folder the current one, so the relative "Data"
        // is created there and is removed with it.
        ScratchFolderTest::SetUp();
        fs::create_directories("Data");
    }
    // Binary mode gives the bytes as they lie on disk. A missing file reads as an empty string,
    // just as an empty file does, so absence has to be tested with fs::exists.
    static std::string contents(const char* host) {
        std::ifstream in(host, ios::in | ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(ClassicStreams, AProgramOfTheEraWritesAndReadsAFile) {
    {
        ofstream out("DATA\\SCORES.TXT");
        ASSERT_TRUE(out);
        // setw holds for the next item only, giving 00007 for 7, while the fill and hex last until
        // changed; hence the dec before the next number.
        out << "alice " << 120 << endl << "bob " << setw(5) << setfill('0') << 7 << '\n';
        out << hex << 255 << dec << ' ' << setprecision(3) << 3.14159 << endl;
    }
    // The folder is found as Data although asked for as DATA, while the new file keeps the
    // spelling it was created with.
    EXPECT_EQ(contents("Data/SCORES.TXT"), "alice 120\nbob 00007\nff 3.14\n");
    ifstream in("data\\scores.txt");  // as on DOS, case does not matter
    ASSERT_TRUE(in);
    char name[20];
    int score = 0;
    in >> name >> score;
    EXPECT_STREQ(name, "alice");
    EXPECT_EQ(score, 120);
    in >> name >> score;
    // The zeros in 00007 do not make it octal, as the stream's base is decimal and not left to the
    // prefix.
    EXPECT_EQ(score, 7);
    in >> hex >> score;
    EXPECT_EQ(score, 255);
    double pi = 0;
    in >> dec >> pi;
    EXPECT_DOUBLE_EQ(pi, 3.14);
    in >> score;
    // Only the last newline is left; skipping it as white space runs into the end of the file.
    EXPECT_TRUE(in.eof());
}

TEST_F(ClassicStreams, OpenModesFollowTheEra) {
    struct Case {
        const char* what;
        int mode;
        bool existing;  // "old" is there before
        bool opens;
        const char* after;  // the file after writing "X" (nullptr: no file)
    };
    // Writing one letter over "old" tells the modes apart: "X" means emptied, "oldX" written at
    // the end, "Xld" written over the start.
    const Case cases[] = {
        {"out empties", ios::out, true, true, "X"},
        {"out creates", ios::out, false, true, "X"},
        {"out|app appends", ios::out | ios::app, true, true, "oldX"},
        {"in|out keeps and overwrites in place", ios::in | ios::out, true, true, "Xld"},
        {"in|out creates", ios::in | ios::out, false, true, "X"},
        {"out|ate keeps, writes at the end", ios::out | ios::ate, true, true, "oldX"},
        {"in|out|trunc empties", ios::in | ios::out | ios::trunc, true, true, "X"},
        {"out|nocreate needs the file", ios::out | ios::nocreate, false, false, nullptr},
        {"out|nocreate on a file empties it", ios::out | ios::nocreate, true, true, "X"},
        {"out|noreplace refuses a file", ios::out | ios::noreplace, true, false, "old"},
        {"out|noreplace makes a new one", ios::out | ios::noreplace, false, true, "X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove("f.txt");
        // The temporary stream closes at the end of this statement, so "old" is on disk before the
        // file is opened again.
        if (c.existing) std::ofstream("f.txt") << "old";
        {
            // The block closes the stream, and so writes out the "X", before the file is looked
            // at.
            fstream f("f.txt", c.mode);
            EXPECT_EQ(static_cast<bool>(f), c.opens);
            if (f) f << "X";
        }
        if (c.after != nullptr) EXPECT_EQ(contents("f.txt"), c.after);
        else EXPECT_FALSE(fs::exists("f.txt"));
    }
    ifstream missing("nothere.txt");
    EXPECT_FALSE(missing);
    ifstream nocreate("nothere.txt", ios::nocreate);
    EXPECT_FALSE(nocreate);
    EXPECT_FALSE(fs::exists("nothere.txt"));
    ofstream elsewhere("E:\\X.TXT");
    EXPECT_FALSE(elsewhere) << "no drive E:";
    ifstream later;
    // The table's last row leaves f.txt behind, and this open relies on it.
    later.open("F.TXT");  // the one f.txt
    EXPECT_TRUE(later);
    later.open("f.txt");
    EXPECT_FALSE(later) << "already open";
}

TEST_F(ClassicStreams, StringStreamsOverArrays) {
    char buffer[32];
    std::memset(buffer, '#', sizeof buffer);
    ostrstream fixed(buffer, 8);
    // "score " takes six of the eight bytes, so only "12" of the number fits. No terminator is
    // stored either, which is why the check below compares eight counted bytes.
    fixed << "score " << 12345 << ends;
    EXPECT_TRUE(fixed.fail()) << "no more than the array holds";
    EXPECT_EQ(std::string(buffer, 8), "score 12");
    EXPECT_EQ(buffer[8], '#');

    ostrstream fits(buffer, sizeof buffer);
    fits << "x=" << 7 << ends;
    EXPECT_STREQ(buffer, "x=7");

    ostrstream grows;
    // str() adds no terminator of its own; ends supplies the one that the comparison needs.
    grows << "a long line " << 3.5 << " and more" << ends;
    char* text = grows.str();
    EXPECT_STREQ(text, "a long line 3.5 and more");
    delete[] text;  // str() made it the caller's

    istrstream in("10 20 thirty");
    int a = 0, b = 0;
    char word[10];
    in >> a >> b >> word;
    EXPECT_EQ(a + b, 30);
    EXPECT_STREQ(word, "thirty");
    strstream both;
    both << 42 << ' ';
    int back = 0;
    both >> back;
    EXPECT_EQ(back, 42);
}

TEST_F(ClassicStreams, AStreamOverAFileSharesItsBuffer) {
    FILE* file = std::fopen("mixed.txt", "w+");
    ASSERT_NE(file, nullptr);
    {
        stdiostream s(file);
        // Writes by turns through the FILE and the stream must land in the order made; text held
        // back in a separate buffer would come out after " four".
        std::fputs("one ", file);
        s << "two " << 3 << flush;
        std::fputs(" four", file);
        EXPECT_EQ(s.rdbuf()->stdiofile(), file);
    }
    // The stream is gone by now and the FILE is still open: closing it remains the test's task.
    std::fclose(file);
    EXPECT_EQ(contents("mixed.txt"), "one two 3 four");
}

TEST_F(ClassicStreams, OneIosServesTheseStreamsAndTheFrameworksFileStream) {
    {
        ofstream out("BOTH.BIN", ios::out | ios::binary);
        out << "AB";
    }
    fpstream framework("BOTH.BIN", ios::in | ios::binary | ios::nocreate);
    ASSERT_TRUE(framework.good());
    char two[2] = {};
    framework.readBytes(two, 2);
    EXPECT_EQ(std::string(two, 2), "AB");
    // The framework's stream still has the file open here, so this is a second reader, under a
    // name in the other case.
    ifstream classic("both.bin", ios::in | ios::nocreate);
    EXPECT_TRUE(classic);
    cout << "";  // the standard streams are the global names
    EXPECT_EQ(&cout, &std::cout);
    EXPECT_EQ(&cin, &std::cin);
}

}  // namespace
