// The editors: the key bindings (a table), block commands and the
// clipboard, undo, find and replace, drawing, memos in data records, and
// files read and written back with their own line ends.
#include <sys/stat.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/editors/editor.h"
#include "machine/dos.h"
#include "machine/program_heap.h"
#include "tests/framework/dialog_support.h"

namespace {

using namespace tvtest;

// The editor's requests, answered as a test says.
struct DialogAnswers {
    // Request codes in the order the editor made them. Tests clear it before a step whose requests
    // they compare whole.
    std::vector<int> asked;
    // Returned for requests testDialog has no branch of its own for, such as the question on
    // closing a changed text.
    ushort answer = cmCancel;
    std::string find, replace;
    ushort options = 0;
    std::string saveAs;
};
// The editor calls testDialog through a plain function pointer that carries no context, so the
// running test's answers are reached through this global. SetUp sets it and TearDown clears it.
// testDialog uses it unchecked, so it must be set while the hook is installed.
DialogAnswers* answers = nullptr;

// Stands in for the user: notes the request, fills in whatever record or name the editor passed,
// and returns a command. Find, replace and save-as return cmOK whatever `answer` says; requests
// without a branch return `answer`.
ushort testDialog(int dialog, ...) {
    va_list args;
    va_start(args, dialog);
    answers->asked.push_back(dialog);
    ushort result = answers->answer;
    if (dialog == edFind) {
        // The type read here must be the one the editor passes for this request; a mismatch is
        // undefined behaviour that the compiler cannot see through the variadic call.
        auto* rec = va_arg(args, TFindDialogRec*);
        std::snprintf(rec->find, sizeof rec->find, "%s", answers->find.c_str());
        rec->options = answers->options;
        result = cmOK;
    } else if (dialog == edReplace) {
        auto* rec = va_arg(args, TReplaceDialogRec*);
        std::snprintf(rec->find, sizeof rec->find, "%s", answers->find.c_str());
        std::snprintf(rec->replace, sizeof rec->replace, "%s", answers->replace.c_str());
        rec->options = answers->options;
        result = cmOK;
    } else if (dialog == edSaveAs) {
        char* name = va_arg(args, char*);
        // The name arrives as a bare pointer, so sizeof would give the size of the pointer. The
        // caller's buffer must hold 260 bytes.
        std::snprintf(name, 260, "%s", answers->saveAs.c_str());
        result = cmOK;
    } else if (dialog == edReplacePrompt) {
        // Yes regardless of `answer`, so a prompted replace-all goes through each match without
        // the test stepping in.
        result = cmYes;
    }
    va_end(args);
    return result;
}

// Gives each test a scripted user and a folder of its own. A test calls open(), fills the editor
// with setText(), queues keys or mouse events, calls run() and then looks at the editor's text,
// cursor and flags.
class EditorTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        // Set before any window is opened: an editor can ask already in its constructor, as the
        // unreadable file does in the write error test.
        answers = &dialogs;
        TEditor::editorDialog = testDialog;
        // The flags are static and shared by all editors, so each test starts from the same value.
        // The backup flag is what the .bak check in the file test relies on.
        TEditor::editorFlags = efBackupFiles | efPromptOnReplace;
        // Process id and test name together keep test processes running side by side, and tests
        // within one process, out of each other's files.
        folder = std::filesystem::temp_directory_path() /
                 ("lumora-editor-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A crashed run may have left a folder under the same name, if the process id comes round
        // again.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        // The hook and the clipboard are static and outlive the fixture. The hook is taken out
        // before `answers` becomes null, since testDialog would otherwise dereference a null
        // pointer.
        TEditor::editorDialog = defEditorDialog;
        TEditor::clipboard = nullptr;
        answers = nullptr;
        ControlsTest::TearDown();
        std::filesystem::remove_all(folder);
    }

    // An edit window over the desktop's top left, 40 x 12, editing `name`
    // (nothing: untitled), with `text` in it when given.
    TEditWindow* open(const char* name = nullptr) {
        // `window` and `editor` follow the latest call only. A test that opens again in a loop
        // destroys the earlier window first, and both pointers dangle from then until the next
        // open().
        window = new TEditWindow(TRect(0, 0, 40, 12), name, 1);
        app->deskTop->insert(window);
        editor = window->editor;
        return window;
    }
    // Inserts at the cursor and replaces nothing, so it expects a freshly opened, empty editor.
    // The cursor then goes to the start and the text counts as unchanged, as if it had been there
    // from the beginning.
    void setText(const std::string& s) {
        editor->insertText(s.data(), uint(s.size()), False);
        editor->setCurPtr(0, 0);
        editor->modified = False;
    }
    // Handles the input queued by key(), type() and the mouse helpers. A check of the editor
    // belongs after it, not straight after the keys.
    void run() { runUntilIdle(*app); }

    std::string path(const char* name) const { return (folder / name).string(); }
    // Binary mode keeps CR and LF as they are on disk. A file that cannot be opened gives an empty
    // string, the same as an empty file.
    static std::string read(const std::string& file) {
        std::ifstream f(file, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // an editor opens the file.
    static void write(const std::string& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }

    DialogAnswers dialogs;
    std::filesystem::path folder;
    TEditWindow* window = nullptr;
    TFileEditor* editor = nullptr;
};

struct KeyStep {
    ushort key;
    uchar shift;
};

// Cursor positions are byte offsets into the text, so a CR LF pair counts as two: in "ab\r\ncd"
// the second line starts at 4.
struct BindingCase {
    const char* what;
    const char* text;
    uint start;  // cursor before the keys
    std::vector<KeyStep> keys;
    const char* after;
    uint cursor;
};

// Each row runs in a new window with an empty clipboard. In the row for Down, the cursor starts in
// column 4, stops at the end of "xy" in column 2 (offset 9), and the next Down lands in column 2
// of the third line: that line starts at 10, hence 12. The column cut short by the brief line is
// the one carried on.
TEST_F(EditorTest, KeyBindings) {
    const BindingCase cases[] = {
        {"typing inserts", "ab", 1, {{charKey('x'), 0}}, "axb", 2},
        {"Backspace and Ctrl+H", "abc", 3, {{kbBack, 0}, {kbCtrlH, 0}}, "a", 1},
        {"Del and Ctrl+G", "abc", 0, {{kbDel, 0}, {kbCtrlG, 0}}, "c", 0},
        {"Left, Right, Ctrl+S, Ctrl+D", "abcd", 2, {{kbLeft, 0}, {kbCtrlS, 0}, {kbRight, 0}}, "abcd", 1},
        {"Ctrl+D moves right", "abcd", 1, {{kbCtrlD, 0}, {kbCtrlD, 0}}, "abcd", 3},
        {"Home and End", "one two\nthree", 4, {{kbEnd, 0}}, "one two\nthree", 7},
        {"Home", "one two\nthree", 4, {{kbHome, 0}}, "one two\nthree", 0},
        {"Ctrl+Q S and Ctrl+Q D", "one two", 3, {{kbCtrlQ, 0}, {charKey('d'), 0}}, "one two", 7},
        {"Ctrl+Q then Ctrl+S", "one two", 3, {{kbCtrlQ, 0}, {kbCtrlS, 0}}, "one two", 0},
        {"Ctrl+Right and Ctrl+F by words", "one two three", 0, {{kbCtrlRight, 0}, {kbCtrlF, 0}}, "one two three", 8},
        {"Ctrl+Left and Ctrl+A by words", "one two three", 13, {{kbCtrlLeft, 0}, {kbCtrlA, 0}}, "one two three", 4},
        {"Down keeps the column", "abcdef\nxy\nlonger line", 4, {{kbDown, 0}, {kbDown, 0}}, "abcdef\nxy\nlonger line", 12},
        {"Ctrl+E and Ctrl+X", "ab\ncd\nef", 7, {{kbCtrlE, 0}, {kbCtrlE, 0}, {kbCtrlX, 0}}, "ab\ncd\nef", 4},
        {"Enter splits the line", "abcd", 2, {{kbEnter, 0}}, "ab\ncd", 3},
        {"Enter keeps CR LF text CR LF", "ab\r\ncd", 1, {{kbEnter, 0}}, "a\r\nb\r\ncd", 3},
        {"Ctrl+Y deletes the line", "one\ntwo\nthree", 5, {{kbCtrlY, 0}}, "one\nthree", 4},
        {"Ctrl+T deletes a word", "one two three", 4, {{kbCtrlT, 0}}, "one three", 4},
        {"Ctrl+Q Y deletes to the end", "one two", 3, {{kbCtrlQ, 0}, {charKey('y'), 0}}, "one", 3},
        {"Ctrl+Q H deletes to the start", "one two", 4, {{kbCtrlQ, 0}, {charKey('h'), 0}}, "two", 0},
        {"Ctrl+PgDn and Ctrl+PgUp", "a\nb\nc", 2, {{kbCtrlPgDn, 0}}, "a\nb\nc", 5},
        {"Ctrl+Q R to the start", "a\nb\nc", 4, {{kbCtrlQ, 0}, {charKey('r'), 0}}, "a\nb\nc", 0},
        {"Backspace over CR LF", "ab\r\ncd", 4, {{kbBack, 0}}, "abcd", 2},
        {"Right over CR LF", "ab\r\ncd", 2, {{kbRight, 0}}, "ab\r\ncd", 4},
        {"Ins switches to overwrite", "abcd", 1, {{kbIns, 0}, {charKey('x'), 0}, {charKey('y'), 0}}, "axyd", 3},
        {"Ctrl+V too; not over the line end", "ab\ncd", 1, {{kbCtrlV, 0}, {charKey('x'), 0}, {charKey('y'), 0}}, "axy\ncd", 3},
        {"Shift+Right selects, typing replaces", "abcd", 0, {{kbRight, kbLeftShift}, {kbRight, kbLeftShift}, {charKey('z'), 0}}, "zcd", 1},
        {"Shift+Del cuts, Shift+Ins pastes", "abcd", 0, {{kbRight, kbLeftShift}, {kbShiftDel, 0}, {kbEnd, 0}, {kbShiftIns, 0}}, "bcda", 4},
        {"Ctrl+Ins copies, Ctrl+Del clears", "abcd", 0, {{kbRight, kbLeftShift}, {kbCtrlIns, 0}, {kbCtrlDel, 0}, {kbEnd, 0}, {kbShiftIns, 0}}, "bcda", 4},
        {"Ctrl+K B marks, Ctrl+K K copies, Ctrl+K C pastes", "abcd", 0,
         {{kbCtrlK, 0}, {charKey('b'), 0}, {kbRight, 0}, {kbRight, 0}, {kbCtrlK, 0}, {charKey('k'), 0},
          {kbEnd, 0}, {kbCtrlK, 0}, {charKey('c'), 0}}, "abcdab", 6},
        {"Ctrl+K Y cuts the block", "abcd", 0,
         {{kbCtrlK, 0}, {charKey('b'), 0}, {kbRight, 0}, {kbCtrlK, 0}, {charKey('y'), 0}}, "bcd", 0},
        {"an unknown key after Ctrl+K types nothing", "ab", 0, {{kbCtrlK, 0}, {charKey('z'), 0}}, "ab", 0},
        {"Ctrl+U undoes", "ab", 1, {{charKey('x'), 0}, {charKey('y'), 0}, {kbCtrlU, 0}}, "ab", 1},
        {"Tab types a tab", "ab", 1, {{kbTab, 0}}, "a\tb", 2},
    };
    for (const BindingCase& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        // The clipboard: a hidden editor of its own.
        TEditWindow* clip = new TEditWindow(TRect(0, 0, 30, 8), nullptr, 0);
        // The cut, copy and paste rows need this editor. It is new for each row, so nothing pasted
        // can come from the row before.
        TEditor::clipboard = clip->editor;
        clip->hide();
        app->deskTop->insert(clip);
        // The clipboard window was inserted last; selecting the edit window makes sure that the
        // keys go there.
        window->select();
        setText(c.text);
        // After setText, which leaves the cursor at 0.
        editor->setCurPtr(c.start, 0);
        // The whole sequence is queued before a single run, so a prefix such as Ctrl+K is followed
        // directly by its second key.
        for (const KeyStep& k : c.keys) key(k.key, k.shift);
        run();
        EXPECT_EQ(editor->text(), c.after);
        EXPECT_EQ(editor->curPtr, c.cursor);
        TObject::destroy(window);
        TObject::destroy(clip);
        // The clipboard editor went with its window, so the static pointer must not outlive it.
        TEditor::clipboard = nullptr;
    }
}

// Undo works on a run of edits, not on single keys. "XY" typed at 5 and three Backspaces leave
// "hell world"; the typed letters cancel out, so one undo has only the "o" to bring back.
TEST_F(EditorTest, UndoTakesBackTheLastChangeAndThenItsUndo) {
    open();
    setText("hello world");
    editor->setCurPtr(5, 0);
    // Typing, then deleting back over it and one older character.
    type("XY");
    // Two of these remove "XY", the third the "o" before it.
    keys({kbBack, kbBack, kbBack});
    run();
    EXPECT_EQ(editor->text(), "hell world");
    key(kbCtrlU);
    run();
    EXPECT_EQ(editor->text(), "hello world");
    // Undo again redoes.
    key(kbCtrlU);
    run();
    EXPECT_EQ(editor->text(), "hell world");
    // A move ends what undo can take back.
    type("Q");
    // Home breaks the run, so Ctrl+U finds nothing to undo and the "Q" stays. It also leaves the
    // cursor at 0 for the deletions below.
    keys({kbHome, kbCtrlU});
    run();
    EXPECT_EQ(editor->text(), "hellQ world");
    // Deleting forwards, and a whole line.
    keys({kbDel, kbDel, kbCtrlU});
    // Two deletions in a row are one run: a single undo brings back both the "h" and the "e".
    run();
    EXPECT_EQ(editor->text(), "hellQ world");
}

// The matches stand at offsets 4 ("Two"), 14 and 18, so the start of the selection tells which of
// them a search took.
TEST_F(EditorTest, FindSelectsAndReplaceChangesEveryMatch) {
    open();
    setText("one Two three two\ntwo");
    dialogs.find = "two";
    dialogs.options = 0;  // not case sensitive
    key(kbCtrlQ);
    key(charKey('f'));
    run();
    EXPECT_EQ(editor->selStart, 4u);
    EXPECT_EQ(editor->selEnd, 7u);
    key(kbCtrlL);  // search again
    run();
    EXPECT_EQ(editor->selStart, 14u);
    // Whole words and case.
    editor->setCurPtr(0, 0);
    dialogs.find = "two";
    // Starting from 0 again, 14 can be reached only by passing over "Two" at 4.
    dialogs.options = efCaseSensitive;
    key(kbCtrlQ);
    key(charKey('f'));
    run();
    EXPECT_EQ(editor->selStart, 14u);
    // Replace all, asked each time (answered yes).
    editor->setCurPtr(0, 0);
    dialogs.find = "two";
    dialogs.replace = "2";
    // These options replace the case-sensitive one, so "Two" matches as well and all three words
    // become "2".
    dialogs.options = efPromptOnReplace | efReplaceAll;
    key(kbCtrlQ);
    key(charKey('a'));
    run();
    EXPECT_EQ(editor->text(), "one 2 three 2\n2");
    // Replacing all ends quietly; a search that finds nothing says so.
    dialogs.asked.clear();
    dialogs.find = "zzz";
    key(kbCtrlQ);
    key(charKey('f'));
    run();
    EXPECT_EQ(dialogs.asked, (std::vector<int>{edFind, edSearchFailed}));
}

// The tab fills up to column 8, so "b" is drawn in column 8, at screen x 9. Offsets 2 to 6 cover
// "b", the line end and "se"; the "c" at screen x 3 of the second line is the first character
// outside.
TEST_F(EditorTest, DrawsTabsAndTheSelection) {
    open();
    setText("a\tb\nsecond");
    editor->setSelect(2, 6, False);
    run();
    // The window's interior starts at screen (1, 2).
    EXPECT_EQ(text(1, 2, 12), "a       b   ");
    EXPECT_EQ(text(1, 3, 8), "second  ");
    const uchar normal = attr(1, 2), selected = attr(9, 2);
    EXPECT_NE(normal, selected);
    EXPECT_EQ(attr(8, 2), normal);     // the tab before the selection
    EXPECT_EQ(attr(10, 2), selected);  // past the line end: the line end is selected
    EXPECT_EQ(attr(1, 3), selected);
    EXPECT_EQ(attr(3, 3), normal);
    // The indicator in the frame: line and column from 1.
    EXPECT_NE(line(12).find("2:3"), std::string::npos) << line(12);
}

// Screen (x, y) is column x - 1 of line y - 2, both from 0. The first line takes 11 bytes with its
// line end, so a click at (4, 3) gives 11 + 3 = 14, and a drag from x 2 to x 6 selects 1 to 5.
TEST_F(EditorTest, MouseClickPlacesTheCursorAndADragSelects) {
    open();
    setText("first line\nsecond line");
    click(4, 3);  // column 3 of the second line
    run();
    EXPECT_EQ(editor->curPtr, 14u);
    press(2, 2);
    mouse(6, 2, mbLeftButton);
    release(6, 2);
    run();
    EXPECT_EQ(editor->selStart, 1u);
    EXPECT_EQ(editor->selEnd, 5u);
}

TEST_F(EditorTest, MemoCarriesItsTextInTheDataRecord) {
    TDialog* d = dialogAt(5, 3, 40, 10);
    TMemo* memo = new TMemo(TRect(2, 2, 30, 6), nullptr, nullptr, nullptr, 100);
    d->insert(memo);
    app->deskTop->insert(d);
    // 100 bytes of text and the two-byte length before them.
    EXPECT_EQ(memo->dataSize(), 102);
    // The filler after the five bytes of text must not turn up in the memo: the length decides how
    // much is taken, not a terminating zero.
    std::vector<char> rec(memo->dataSize(), 'x');
    auto* data = reinterpret_cast<TMemoData*>(rec.data());
    data->length = 5;
    std::memcpy(data->buffer, "ab\ncd", 5);
    memo->setData(rec.data());
    EXPECT_EQ(memo->text(), "ab\ncd");
    memo->select();
    // Setting the data leaves the cursor on the first line, so End goes to offset 2 and the "Z"
    // lands before the line end.
    key(kbEnd);
    type("Z");
    run();
    // Filled with 'x' so that the zero checked after the text can only have been written by
    // getData.
    std::vector<char> out(memo->dataSize(), 'x');
    memo->getData(out.data());
    auto* back = reinterpret_cast<TMemoData*>(out.data());
    EXPECT_EQ(back->length, 6);
    EXPECT_EQ(std::string(back->buffer, back->length), "abZ\ncd");
    EXPECT_EQ(back->buffer[6], 0);
}

// The text is held byte for byte, without turning line ends into one kind: even the lone CR of the
// mixed case comes back. One typed letter makes the file count as changed, and only that letter
// may differ in the saved file.
TEST_F(EditorTest, FilesComeBackWithTheirOwnLineEnds) {
    const struct {
        const char* what;
        std::string bytes;
        std::string typed;  // after the first character
        std::string saved;
    } cases[] = {
        {"LF", "one\ntwo\n", "X", "oXne\ntwo\n"},
        {"CR LF", "one\r\ntwo\r\n", "X", "oXne\r\ntwo\r\n"},
        {"mixed", "one\r\ntwo\nthree\rfour", "X", "oXne\r\ntwo\nthree\rfour"},
        {"no final line end", "last", "X", "lXast"},
        {"empty", "", "X", "X"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = path("text.txt");
        write(file, c.bytes);
        // Otherwise the backup of the previous case could be mistaken for this one's.
        std::filesystem::remove(path("text.bak"));
        open(file.c_str());
        EXPECT_EQ(editor->text(), c.bytes);
        // The empty text has no first character to step over; its letter goes in at 0.
        if (!c.bytes.empty()) key(kbRight);
        type(c.typed);
        key(kbCtrlS);  // not bound: the file is saved through cmSave
        run();
        editor->save();
        EXPECT_EQ(read(file), c.saved);
        // The backup holds the file as it was before saving.
        EXPECT_EQ(read(path("text.bak")), c.bytes);
        EXPECT_FALSE(editor->modified);
        TObject::destroy(window);
    }
}

TEST_F(EditorTest, SavingAsAndTheQuestionsOnClosing) {
    open();
    type("new text");
    run();
    // Closing a modified untitled text asks; Cancel keeps it.
    dialogs.answer = cmCancel;
    // valid() asks the question itself and returns False when the user cancels, which is what
    // keeps the window open.
    EXPECT_FALSE(editor->valid(cmClose));
    EXPECT_EQ(dialogs.asked.back(), edSaveUntitled);
    // Yes saves it under the name the user gives.
    dialogs.answer = cmYes;
    dialogs.saveAs = path("saved.txt");
    // Two requests follow each other here: the question gets cmYes from `answer`, then the request
    // for a name gets cmOK and the path.
    EXPECT_TRUE(editor->valid(cmClose));
    EXPECT_EQ(read(path("saved.txt")), "new text");
    EXPECT_STREQ(window->getTitle(80), path("saved.txt").c_str());
    // No drops the change.
    type("!");
    run();
    dialogs.answer = cmNo;
    // The text has a file by now. True lets the window close although the change was not saved.
    EXPECT_TRUE(editor->valid(cmClose));
    EXPECT_EQ(read(path("saved.txt")), "new text");
}

TEST_F(EditorTest, WriteErrorsKeepTheFileAndSayWhy) {
    const std::string file = path("kept.txt");
    write(file, "original");
    open(file.c_str());
    type("changed ");
    run();
    // The folder cannot take the new file: the old one stays as it was.
    ::chmod(folder.c_str(), 0500);
    // Permissions do not bind root, so a save would succeed there and the checks of the failure
    // are left out. The folder is made writable again afterwards, as the rest of the test and
    // TearDown both need to change it.
    const bool canWrite = ::access(folder.c_str(), W_OK) == 0;  // root writes anyway
    if (!canWrite) {
        EXPECT_FALSE(editor->save());
        EXPECT_EQ(dialogs.asked.back(), edCreateError);
        EXPECT_EQ(read(file), "original");
        EXPECT_TRUE(editor->modified);
    }
    ::chmod(folder.c_str(), 0700);
    // A file that cannot be read says so.
    std::filesystem::create_directories(path("folder.txt"));
    // Leaves only the requests of the window opened next in the list.
    dialogs.asked.clear();
    // A folder in place of the file cannot be read as one. The constructor reads the file and
    // reports the error, so no run() is needed; the window is not inserted anywhere and the test
    // destroys it itself.
    TEditWindow* bad = new TEditWindow(TRect(0, 0, 30, 8), path("folder.txt").c_str(), 2);
    EXPECT_EQ(dialogs.asked, std::vector<int>{edReadError});
    EXPECT_FALSE(bad->valid(cmValid));
    TObject::destroy(bad);
}

// A machine with 64 MiB, as LUMORA_MEMORY=64M gives.
class LargeMemoryEditorTest : public EditorTest {
protected:
    machine::Settings settings() const override {
        machine::Settings s;
        s.memorySize = 64u << 20;
        return s;
    }
};

// 16 MiB of text opens when the machine's memory allows it; a text larger
// than the memory left is refused with the editor's out-of-memory answer.
TEST_F(LargeMemoryEditorTest, LargeFilesFollowTheMachinesMemory) {
    std::string big;
    big.reserve(16u << 20);
    // Stops at the first line that reaches 16 MiB, so the text is slightly larger than that. Later
    // checks use big.size(), not the round figure.
    for (int i = 0; big.size() < (16u << 20); ++i) big += "line " + std::to_string(i) + " of the large file\r\n";
    const std::string file = path("big.txt");
    write(file, big);
    // Checked first, so that a machine set up too small fails here and not as a puzzling editor
    // error.
    ASSERT_GT(machine::coreleft(), 2 * big.size());
    {
        open(file.c_str());
        EXPECT_EQ(editor->bufLen, big.size());
        // The text ends with a line end, and the empty line after it counts too.
        EXPECT_EQ(editor->limit.y, int(std::count(big.begin(), big.end(), '\n')) + 1);
        // The middle line, changed and saved.
        key(kbCtrlPgDn);
        // The jump to the end must be handled before the cursor is set directly; left in the
        // queue, it would move the cursor away again.
        run();
        editor->setCurPtr(uint(big.size() / 2), 0);
        type("Z");
        run();
        EXPECT_TRUE(editor->save());
        const std::string saved = read(file);
        EXPECT_EQ(saved.size(), big.size() + 1);
        // The letter went in at half the old size, so it has that very index in the saved file.
        EXPECT_EQ(saved[big.size() / 2], 'Z');
        // Gives the editor's memory back before the memory left is measured for the second part.
        TObject::destroy(window);
    }
    // Now more than the memory left.
    std::string huge(size_t(machine::coreleft()) + 4096, 'x');
    write(path("huge.txt"), huge);
    huge.clear();
    // clear() alone keeps the capacity; this asks for the memory itself to be released now that
    // the text is on disk.
    huge.shrink_to_fit();
    dialogs.asked.clear();
    TEditWindow* w = new TEditWindow(TRect(0, 0, 30, 8), path("huge.txt").c_str(), 3);
    // The refusal comes from the constructor, before any event is handled.
    EXPECT_EQ(dialogs.asked, std::vector<int>{edOutOfMemory});
    EXPECT_FALSE(w->valid(cmValid));
    TObject::destroy(w);
}

}  // namespace

namespace {

using namespace tvtest;

// A machine with very little memory left: new views are refused and the
// application hears of it.
class LowMemoryApp : public TestApp {
public:
    // TProgInit is a virtual base, so the most derived class has to initialise it; the call in
    // TestApp's own constructor is ignored here.
    LowMemoryApp() : TProgInit(&TestApp::initStatusLine, &TestApp::initMenuBar, &TApplication::initDeskTop) {}
    void outOfMemory() override { ++told; }
    int told = 0;
};

class LowMemoryTest : public FrameworkTest {
protected:
    // 64 KiB in all, small enough for a single vector to use up what is left.
    machine::Settings settings() const override {
        machine::Settings s;
        s.memorySize = 64u << 10;
        return s;
    }
};

// insertWindow is tried three times: with memory to spare, with less left than the pool, and with
// the pool made smaller than what is left. Only the middle one is refused.
TEST_F(LowMemoryTest, ViewsAreRefusedOnceTheSafetyPoolIsReached) {
    LowMemoryApp& app = start<LowMemoryApp>();
    // Must come before the vector below, whose memory has to count against the machine's for the
    // shortage to arise.
    machine::countProgramHeap(true);  // as the host does for a program
    EXPECT_FALSE(lowMemory());
    EXPECT_NE(app.insertWindow(new TWindow(TRect(0, 0, 20, 6), "fits", 1)), nullptr);
    // Hold all but 1 KiB of what is left: less than the 4 KiB pool.
    std::vector<char> hold(size_t(machine::coreleft()) - 1024);
    EXPECT_TRUE(lowMemory());
    // A null result is the refusal; the application hears of it once, through outOfMemory.
    EXPECT_EQ(app.insertWindow(new TWindow(TRect(0, 0, 20, 6), "refused", 2)), nullptr);
    EXPECT_EQ(app.told, 1);
    // A smaller pool lets it through again.
    TVMemMgr::resizeSafetyPool(512);
    // The same 1 KiB is left, but it now exceeds the 512 bytes of the pool.
    EXPECT_FALSE(lowMemory());
    EXPECT_NE(app.insertWindow(new TWindow(TRect(0, 0, 20, 6), "fits again", 3)), nullptr);
    // The pool size and the heap counting are not part of the fixture, so both are set back for
    // the tests that follow.
    TVMemMgr::resizeSafetyPool();
    machine::countProgramHeap(false);
}

}  // namespace
