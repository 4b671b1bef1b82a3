// Resource files: objects put under keys come back from a reopened file,
// string lists give their strings, and files that are not resource files
// (or are cut short) are refused with the stream error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "framework/tv.h"
#include "tests/framework/fixture.h"
#include "tests/framework/temp_folder.h"

namespace {

using tvtest::FrameworkTest;

// Writes a small resource file to disk, closes it, and then reads it back, repacks it or damages
// it. makeFile must return before anything else opens the file, since its TResourceFile finishes
// the file when it is destroyed. The damage tests take the raw image with bytes(), alter it and
// store it with setBytes() before opening it again. Streams from openFile pass to the
// TResourceFile that receives them, so the tests do not delete those themselves.
class ResourceFileTest : public FrameworkTest {
protected:
    std::string path() const { return (folder.root / "app.res").string(); }
    // Reopening passes ios::nocreate as extra, so a missing file is an error and not a new empty
    // file.
    fpstream* openFile(int extra = 0) const {
        return new fpstream(path().c_str(), ios::in | ios::out | ios::binary | extra);
    }
    // A file with a dialog, a string list and a string collection.
    void makeFile() const {
        TResourceFile res(openFile());
        TDialog d(TRect(0, 0, 40, 10), "About");
        d.insert(new TStaticText(TRect(2, 2, 30, 3), "Version 1"));
        res.put(&d, "ABOUT");
        TStrListMaker strings(1000, 10);
        strings.put(1, const_cast<char*>("File not found"));
        // Key 7 leaves a gap after key 1, so that a later lookup of key 3 falls between two stored
        // strings.
        strings.put(7, const_cast<char*>("Disk full"));
        res.put(&strings, "STRINGS");
        TStringCollection names(4, 4);
        // Inserted out of order on purpose of the check: the collection sorts, so alpha is
        // expected at index 0 and beta at 1.
        names.insert(newStr("beta"));
        names.insert(newStr("alpha"));
        res.put(&names, "NAMES");
        // The strings came from newStr and are released here, after put has written their text to
        // the file.
        names.freeAll();
        // Put again under a key in use: the later object wins.
        TStaticText replaced(TRect(0, 0, 5, 1), "new");
        TStaticText first(TRect(0, 0, 5, 1), "old");
        res.put(&first, "TEXT");
        res.put(&replaced, "TEXT");
    }
    std::string bytes() const {
        std::ifstream in(path(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Opening for output truncates, so a shorter image leaves no old tail, and the temporary
    // stream closes at the end of the statement, before the file is reopened.
    void setBytes(const std::string& b) const { std::ofstream(path(), std::ios::binary) << b; }
    tvtest::TempFolder folder;
};

TEST_F(ResourceFileTest, ObjectsComeBackFromTheReopenedFile) {
    makeFile();
    TResourceFile res(openFile(ios::nocreate));
    ASSERT_EQ(res.count(), 4);
    // Keys are held in sorted order, not in the order of the puts: ABOUT, NAMES, STRINGS, TEXT.
    // Five puts give four entries because TEXT was used twice.
    EXPECT_STREQ(res.keyAt(0), "ABOUT");
    EXPECT_STREQ(res.keyAt(3), "TEXT");

    // get returns a void pointer to the TStreamable part, so it must be cast to that type first;
    // only then can dynamic_cast find the dialog. The caller owns the object.
    std::unique_ptr<TDialog> d(dynamic_cast<TDialog*>(static_cast<TStreamable*>(res.get("ABOUT"))));
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->title, "About");
    auto* text = dynamic_cast<TStaticText*>(d->first());
    ASSERT_NE(text, nullptr);
    char buf[256];
    text->getText(buf);
    EXPECT_STREQ(buf, "Version 1");

    std::unique_ptr<TStringList> list(dynamic_cast<TStringList*>(static_cast<TStreamable*>(res.get("STRINGS"))));
    ASSERT_NE(list, nullptr);
    for (const auto& [key, want] : {std::pair<ushort, const char*>{1, "File not found"}, {7, "Disk full"}, {3, ""}}) {
        list->get(buf, key);
        EXPECT_STREQ(buf, want) << key;
    }

    // TObject::destroy calls shutDown before deleting, which lets the collection free its strings;
    // the default deleter would skip that step.
    struct Destroy {
        void operator()(TObject* o) const { TObject::destroy(o); }
    };
    std::unique_ptr<TStringCollection, Destroy> names(
        dynamic_cast<TStringCollection*>(static_cast<TStreamable*>(res.get("NAMES"))));
    ASSERT_NE(names, nullptr);
    ASSERT_EQ(names->getCount(), 2);
    EXPECT_STREQ(static_cast<char*>(names->at(0)), "alpha");
    ccIndex at = -1;
    EXPECT_TRUE(names->search(const_cast<char*>("beta"), at));
    EXPECT_EQ(at, 1);

    std::unique_ptr<TStaticText> t(dynamic_cast<TStaticText*>(static_cast<TStreamable*>(res.get("TEXT"))));
    ASSERT_NE(t, nullptr);
    t->getText(buf);
    EXPECT_STREQ(buf, "new");
    EXPECT_EQ(res.get("MISSING"), nullptr);
}

TEST_F(ResourceFileTest, RemovedKeysAndSwitchingToACompactCopy) {
    makeFile();
    const std::string copyPath = (folder.root / "copy.res").string();
    {
        TResourceFile res(openFile(ios::nocreate));
        // Only the index entry goes; the object's bytes stay in this file until a packed copy
        // leaves them out.
        res.remove("NAMES");
        EXPECT_EQ(res.count(), 3);
        // switchTo returns the old stream, which is the caller's to delete, while res keeps the
        // new one. True asks for packing, so the data of NAMES and of the replaced TEXT is not
        // copied.
        delete res.switchTo(new fpstream(copyPath.c_str(), ios::in | ios::out | ios::binary), True);
    }
    EXPECT_LT(std::filesystem::file_size(copyPath), bytes().size());
    TResourceFile copy(new fpstream(copyPath.c_str(), ios::in | ios::out | ios::binary | ios::nocreate));
    ASSERT_EQ(copy.count(), 3);
    EXPECT_EQ(copy.get("NAMES"), nullptr);
    std::unique_ptr<TStreamable> t(static_cast<TStreamable*>(copy.get("TEXT")));
    EXPECT_NE(dynamic_cast<TStaticText*>(t.get()), nullptr);
}

TEST_F(ResourceFileTest, FilesThatAreNotResourceFilesAreRefused) {
    makeFile();
    const std::string whole = bytes();
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string badIndexPos = whole;
    badIndexPos[4] = '\xff';
    badIndexPos[5] = '\xff';
    std::string badMagic = whole;
    badMagic[0] = 'X';
    const Case cases[] = {
        {"another kind of file", "just some text that is no resource file"},
        {"a wrong signature", badMagic},
        {"an index past the end", badIndexPos},
        {"a cut index", whole.substr(0, whole.size() - 3)},
    };
    for (const Case& c : cases) {
        setBytes(c.bytes);
        // Kept to read the stream's state after res has taken it over; the pointer is good only
        // while res lives.
        auto* s = openFile(ios::nocreate);
        TResourceFile res(s);
        EXPECT_TRUE(s->fail()) << c.what;
        EXPECT_EQ(res.count(), 0) << c.what;
        EXPECT_EQ(res.get("ABOUT"), nullptr) << c.what;
    }
}

TEST_F(ResourceFileTest, ObjectDataCutShortGivesNoObject) {
    makeFile();
    std::string whole = bytes();
    // Damage the dialog's data, inside the object, leaving the index whole.
    const std::size_t title = whole.find("About");
    ASSERT_NE(title, std::string::npos);
    whole[title - 2] = '\x7f';  // no longer the bracket of a class name
    setBytes(whole);
    TResourceFile res(openFile(ios::nocreate));
    // The index was not touched, so the file still opens with all its keys and the failure is
    // confined to reading this one object.
    EXPECT_EQ(res.count(), 4);
    EXPECT_EQ(res.get("ABOUT"), nullptr);
}

}  // namespace
