// The file dialog and the change-folder dialog over a folder of known
// files: what the list shows and in which order, the name line and the
// information pane following the list's focus, wildcards and folders
// typed, the name returned, and the folder tree.
#include <unistd.h>

#include "machine/dos_path.h"
#include "tests/framework/dialog_support.h"
#include "tests/framework/temp_folder.h"

namespace {

using namespace tvtest;

class FileDialogTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        tmp.file("README.TXT", 1234);
        tmp.file("notes.txt", 5);
        tmp.file("Mixed.Case");
        tmp.file("a long file name with spaces.document");
        tmp.file("\xC3\xA9t\xC3\xA9.txt");
        tmp.file(".profile");
        tmp.folder("SRC/lib");
        tmp.file("SRC/main.cpp");
        tmp.folder("docs");
        tmp.folder(".hidden");
        here = machine::dosCurrentFolder();
    }

    // Centred on the desktop: 49 x 19 at screen column 15, row 3.
    TFileDialog* make(const char* wild = "*.*", ushort opts = fdOpenButton) {
        dx = 15;
        dy = 3;
        return new TFileDialog(wild, "Open a File", "~N~ame", opts, 3);
    }
    // The texts of a list's items, as it gives them.
    static std::vector<std::string> names(TListViewer* l) {
        std::vector<std::string> out;
        for (short i = 0; i < l->range; ++i) {
            char s[300];
            l->getText(s, i, 255);
            out.push_back(s);
        }
        return out;
    }
    bool screenHas(const std::string& s) {
        for (int row = 0; row < 25; ++row)
            if (line(row).find(s) != std::string::npos) return true;
        return false;
    }
    // The next Enter shows this message in a box, which Enter closes.
    void refusedWith(const char* message) {
        key(kbEnter);
        then([this, message] { EXPECT_TRUE(screenHas(message)) << message; });
        key(kbEnter);
    }

    TempFolder tmp;
    std::string here;
};

TEST_F(FileDialogTest, ListsFilesThenFoldersThenUpWithoutHiddenOnes) {
    TFileDialog* d = make();
    app->deskTop->insert(d);
    EXPECT_EQ(d->origin.x, 15);
    EXPECT_EQ(d->origin.y, 2);
    EXPECT_EQ(names(d->fileList),
              (std::vector<std::string>{"a long file name with spaces.document", "Mixed.Case", "notes.txt", "README.TXT",
                                        "\xC3\xA9t\xC3\xA9.txt", "docs\\", "SRC\\", "..\\"}));
    EXPECT_EQ(std::string(d->directory), here + "\\");
    EXPECT_STREQ(d->fileName->data, "*.*");
    // Two columns of 16 cells from (3, 6), eight rows each; a long name is
    // cut before the divider.
    EXPECT_EQ(dtext(4, 6, 15), "a long file na\xB3");
    EXPECT_EQ(dtext(4, 7, 10), "Mixed.Case");
    EXPECT_EQ(dtext(4, 13, 3), "..\\");
    EXPECT_EQ(dtext(20, 6, 7), "       ") << "the second column starts at the ninth entry";
    // The pane: the folder and wildcard, then the first entry.
    EXPECT_EQ(dtext(2, 16, int(here.size()) + 4), here + "\\*.*");
    EXPECT_EQ(dtext(2, 17, 10), "a long fil");
}

TEST_F(FileDialogTest, TheNameLineAndThePaneFollowTheListFocus) {
    TFileDialog* d = make();
    app->deskTop->insert(d);
    key(kbTab);  // to the list (Alt+F is the application's File menu)
    keys({kbDown, kbDown, kbDown});
    runUntilIdle(*app);
    EXPECT_STREQ(d->fileName->data, "README.TXT");
    EXPECT_EQ(dtext(4, 3, 10), "README.TXT");
    const std::string pane = dtext(1, 17, 47);
    EXPECT_EQ(pane.substr(1, 10), "README.TXT");
    EXPECT_NE(pane.find("  1234  "), std::string::npos) << pane;
    // A folder fills in its name, a backslash and the wildcard.
    keys({kbDown, kbDown, kbDown});
    runUntilIdle(*app);
    EXPECT_STREQ(d->fileName->data, "SRC\\*.*");
    EXPECT_EQ(dtext(1, 17, 6), " SRC\\ ");
    // Typing in the list searches it without regard to case.
    type("mi");
    runUntilIdle(*app);
    EXPECT_STREQ(d->fileName->data, "Mixed.Case");
}

TEST_F(FileDialogTest, AWildcardOrAFolderTypedShowsItInsteadOfClosing) {
    TFileDialog* d = make();
    type("*.txt");
    key(kbEnter);
    then([&] {
        EXPECT_EQ(names(d->fileList), (std::vector<std::string>{"notes.txt", "README.TXT", "\xC3\xA9t\xC3\xA9.txt",
                                                                "docs\\", "SRC\\", "..\\"}));
        EXPECT_STREQ(d->wildCard, "*.txt");
        EXPECT_TRUE((d->fileList->state & sfFocused) != 0) << "the list takes the focus";
    });
    alt('n');
    type("src");
    key(kbEnter);
    then([&] {
        // The folder as typed; the names are found without regard to case.
        EXPECT_EQ(std::string(d->directory), here + "\\src\\");
        EXPECT_EQ(names(d->fileList), (std::vector<std::string>{"lib\\", "..\\"})) << "no .txt file in SRC";
    });
    alt('n');
    type("..\\notes.txt");
    key(kbEnter);
    EXPECT_EQ(app->deskTop->execView(d), cmFileOpen);
    char name[MAXPATH];
    d->getData(name);
    EXPECT_EQ(std::string(name), here + "\\notes.txt");
    TObject::destroy(d);
}

TEST_F(FileDialogTest, ChoosingAFileInTheListClosesWithItsPath) {
    TFileDialog* d = make("*.*", fdOKButton | fdHelpButton);
    click(dx + 5, dy + 7);
    click(dx + 5, dy + 7);
    EXPECT_EQ(app->deskTop->execView(d), cmOK);
    char name[MAXPATH];
    d->getData(name);
    EXPECT_EQ(std::string(name), here + "\\Mixed.Case");
    TObject::destroy(d);
}

TEST_F(FileDialogTest, AnInvalidNameIsRefusedWithAMessage) {
    TFileDialog* d = make();
    type("a|b");
    refusedWith("Invalid file name.");
    alt('n');
    type("nope\\x.txt");  // its folder does not exist
    refusedWith("Invalid file name.");
    key(kbEsc);
    EXPECT_EQ(app->deskTop->execView(d), cmCancel);
    TObject::destroy(d);
}

TEST_F(FileDialogTest, ButtonsFollowTheOptions) {
    TFileDialog* d = make("*.*", fdOpenButton | fdReplaceButton | fdClearButton | fdHelpButton);
    then([&] {
        // From (35, 3), three rows apart, the first the default.
        const char* titles[] = {"Open", "Replace", "Clear", "Cancel", "Help"};
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(titles[i]);
            EXPECT_NE(dtext(35, 3 + 3 * i, 11).find(titles[i]), std::string::npos) << dtext(35, 3 + 3 * i, 11);
        }
        EXPECT_EQ(dattr(36, 3), gray::buttonDefault);
    });
    type("new.txt");  // with the wildcard still there Replace would read again
    alt('r');
    EXPECT_EQ(app->deskTop->execView(d), cmFileReplace);
    TObject::destroy(d);
}

TEST_F(FileDialogTest, SetDataWithAWildcardReadsThatFolder) {
    TFileDialog* d = make("*.*", fdOpenButton | fdNoLoadDir);
    EXPECT_EQ(d->fileList->range, 0) << "nothing read yet";
    char rec[MAXPATH] = "SRC\\*.cpp";
    d->setData(rec);
    EXPECT_EQ(names(d->fileList), (std::vector<std::string>{"main.cpp", "lib\\", "..\\"}));
    EXPECT_EQ(std::string(d->directory), here + "\\SRC\\");
    TObject::destroy(d);
}

class ChDirDialogTest : public FileDialogTest {
protected:
    // Centred: 48 x 18 at screen column 16, row 3.
    TChDirDialog* make() {
        dx = 16;
        dy = 3;
        return new TChDirDialog(cdNormal, 4);
    }
};

TEST_F(ChDirDialogTest, TheTreeShowsThePathAndTheFoldersInside) {
    TChDirDialog* d = make();
    app->deskTop->insert(d);
    TDirListBox* list = nullptr;
    for (TView* v = d->first(); v != nullptr; v = v->nextView())
        if (auto* l = dynamic_cast<TDirListBox*>(v)) list = l;
    ASSERT_NE(list, nullptr);
    const std::vector<std::string> r = names(list);
    // C:\, one row per folder of the path, then its subfolders.
    ASSERT_GE(r.size(), 4u);
    EXPECT_EQ(r[0], "C:\\");
    const size_t depth = r.size() - 3;  // the rows of the path
    const std::string indent(2 * (depth - 1), ' ');
    EXPECT_EQ(r[depth], indent + "\xC0\xC4\xC2" + tmp.root.filename().string());
    EXPECT_EQ(r[depth + 1], indent + "  \xC0\xC2\xC4" + "docs");
    EXPECT_EQ(r[depth + 2], indent + "   \xC0\xC4" + "SRC");
    EXPECT_TRUE(list->isSelected(short(depth))) << "the current folder";
    EXPECT_EQ(dtext(4, 3, int(here.size())), here);
}

TEST_F(ChDirDialogTest, ChdirShowsAFolderAndOkMakesItCurrent) {
    TChDirDialog* d = make();
    alt('t');
    key(kbEnd);
    key(charKey(' '));  // choose SRC: its tree
    then([&] {
        EXPECT_TRUE(screenHas("\xC0\xC4\xC2" "SRC")) << "SRC on the path";
        EXPECT_TRUE(screenHas("\xC0\xC4\xC4" "lib")) << "SRC's only subfolder";
    });
    alt('k');  // with the tree focused Enter would be Chdir
    EXPECT_EQ(app->deskTop->execView(d), cmOK);
    EXPECT_EQ(machine::dosCurrentFolder(), here + "\\SRC");
    TObject::destroy(d);
}

TEST_F(ChDirDialogTest, ANameThatIsNoFolderIsRefused) {
    TChDirDialog* d = make();
    type("nowhere");
    refusedWith("Invalid directory");
    key(kbEsc);
    EXPECT_EQ(app->deskTop->execView(d), cmCancel);
    EXPECT_EQ(machine::dosCurrentFolder(), here);
    TObject::destroy(d);
}

}  // namespace
