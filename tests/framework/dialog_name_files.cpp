// A framework program opening the file its file dialog chose, by the DOS
// path the dialog gives (C:\...\NOTES.TXT): through the framework's own
// file streams, its file editor, and, built on the classic headers, the C
// library's fopen.  The name is typed in the wrong case, as a user would.
#include <stdio.h>

#include <cstring>
#include <string>

#include "machine/dos_path.h"
#include "tests/framework/dialog_support.h"
#include "tests/framework/temp_folder.h"

namespace {

using namespace tvtest;

std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class DialogNameFiles : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        tmp.folder("Notes");
        std::ofstream(tmp.root / "Notes" / "today.txt", std::ios::binary) << "buy milk";
    }

    // What the dialog gives for a name typed into it.
    std::string chosen(const char* typed) {
        dx = 15;
        dy = 3;
        TFileDialog* d = new TFileDialog("*.*", "Open a File", "~N~ame", fdOpenButton, 3);
        type(typed);
        key(kbEnter);
        EXPECT_EQ(app->deskTop->execView(d), cmFileOpen);
        char name[MAXPATH];
        d->getData(name);
        TObject::destroy(d);
        return name;
    }

    TempFolder tmp;
};

TEST_F(DialogNameFiles, TheDialogsNameOpensWithTheStreamsTheEditorAndFopen) {
    const std::string name = chosen("NOTES\\TODAY.TXT");
    ASSERT_EQ(name.substr(0, 3), "C:\\") << name;
    ASSERT_NE(name.find("\\NOTES\\TODAY.TXT"), std::string::npos) << name;

    ifpstream in(name.c_str(), ios::in | ios::binary);
    ASSERT_TRUE(in.is_open()) << name;
    char text[9] = {};
    in.readBytes(text, 8);
    EXPECT_STREQ(text, "buy milk");

    FILE* f = fopen(name.c_str(), "rb");
    ASSERT_NE(f, nullptr) << name;
    char line[16] = {};
    EXPECT_NE(fgets(line, sizeof line, f), nullptr);
    fclose(f);
    EXPECT_STREQ(line, "buy milk");

    // The editor loads it by that name and saves it back in place.
    TFileEditor* editor = new TFileEditor(TRect(0, 0, 40, 10), nullptr, nullptr, nullptr, name.c_str());
    EXPECT_EQ(editor->bufLen, 8u);
    EXPECT_TRUE(editor->save());
    TObject::destroy(editor);
    EXPECT_EQ(slurp(tmp.root / "Notes" / "today.txt"), "buy milk");
}

TEST_F(DialogNameFiles, ANewNameFromTheDialogIsWrittenInItsFolder) {
    const std::string name = chosen("notes\\LIST.DAT");
    {
        ofpstream out(name.c_str(), ios::out | ios::binary);
        ASSERT_TRUE(out.is_open()) << name;
        out.writeString("first");
    }
    {
        fpstream both(name.c_str(), ios::in | ios::out | ios::binary);
        ASSERT_TRUE(both.is_open()) << name;
        char* s = both.readString();
        ASSERT_NE(s, nullptr);
        EXPECT_STREQ(s, "first");
        delete[] s;
    }
    EXPECT_TRUE(std::filesystem::exists(tmp.root / "Notes" / "LIST.DAT"));

    FILE* f = fopen(name.c_str(), "ab");
    ASSERT_NE(f, nullptr) << name;
    fputs("!", f);
    fclose(f);
    EXPECT_EQ(std::filesystem::file_size(tmp.root / "Notes" / "LIST.DAT"), 7u);
}

// Another drive has no files: the streams fail as DOS's did, and the
// editor takes the name as a new text that cannot be saved.
TEST_F(DialogNameFiles, AnotherDriveOpensNothing) {
    ifpstream in("D:\\NOTES\\TODAY.TXT", ios::in);
    EXPECT_FALSE(in.is_open());
    EXPECT_TRUE(in.fail());
    ofpstream out("D:\\NOTES\\NEW.DAT", ios::out);
    EXPECT_FALSE(out.is_open());
    EXPECT_EQ(fopen("D:\\NOTES\\TODAY.TXT", "rb"), nullptr);
    TFileEditor* editor = new TFileEditor(TRect(0, 0, 40, 10), nullptr, nullptr, nullptr, "D:\\NEW.TXT");
    EXPECT_EQ(editor->bufLen, 0u);
    EXPECT_FALSE(editor->save());
    TObject::destroy(editor);
    for (const auto& entry : std::filesystem::directory_iterator(tmp.root))
        EXPECT_EQ(entry.path().filename().string().find('\\'), std::string::npos) << entry.path();
}

}  // namespace
