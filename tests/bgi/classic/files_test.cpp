// dir.h, io.h and dos.h's file calls on DOS paths over a scratch folder:
// the findfirst walk, path names split and merged, folders, drives, file
// handles and attributes.
#define LUMORA_NO_CLASSIC_MAIN
#include <dir.h>
#include <dos.h>
#include <io.h>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// The current folder, for one test:  GAME.EXE  readme.txt  scores.dat
// levels/one.lvl  levels/Two.LVL  .config
class ClassicFiles : public ScratchFolderTest {
protected:
    // The base SetUp goes first because the names below are relative: the files must land in the
    // scratch folder, which is current only after it.
    void SetUp() override {
        ScratchFolderTest::SetUp();
        fs::create_directories("levels");
        write("GAME.EXE", "MZ");
        write("readme.txt", "read me\n");
        write("scores.dat", "0123456789");
        write("levels/one.lvl", "1");
        write("levels/Two.LVL", "22");
        write(".config", "");
    }
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the next call looks at it. An empty text still creates the file, as for .config.
    static void write(const char* name, const char* text) { std::ofstream(name) << text; }

    // Runs one whole walk and returns its names in the order found. A result of 0 means the block
    // holds an entry, and anything else ends the loop, so a search that matches nothing gives an
    // empty list. Folders get a trailing slash to tell them from files.
    static std::vector<std::string> walk(const char* pattern, int attrib) {
        std::vector<std::string> names;
        ffblk block;
        for (int done = findfirst(pattern, &block, attrib); done == 0; done = findnext(&block))
            names.push_back(std::string(block.ff_name) + ((block.ff_attrib & FA_DIREC) ? "/" : ""));
        return names;
    }
};

using Names = std::vector<std::string>;

// The attribute argument widens a search and does not narrow it. With 0 the plain files come back,
// FA_DIREC adds the folders with . and .., and FA_HIDDEN adds .config; the plain files stay in
// each list.
TEST_F(ClassicFiles, FindfirstAndFindnextWalkAFolder) {
    EXPECT_EQ(walk("*.*", 0), (Names{"GAME.EXE", "readme.txt", "scores.dat"}));
    EXPECT_EQ(walk("*.*", FA_DIREC), (Names{"./", "../", "GAME.EXE", "levels/", "readme.txt", "scores.dat"}));
    EXPECT_EQ(walk("*.*", FA_HIDDEN), (Names{".config", "GAME.EXE", "readme.txt", "scores.dat"}));
    // The pattern's folder and extension match whatever their case, while the names keep the
    // disk's spelling. Capitals sort first: T is 54h and o is 6Fh, so Two.LVL precedes one.lvl.
    EXPECT_EQ(walk("LEVELS\\*.LVL", 0), (Names{"Two.LVL", "one.lvl"}));
    EXPECT_EQ(walk("levels/t*.*", 0), (Names{"Two.LVL"}));
    EXPECT_EQ(walk("*.com", 0), Names{});

    ffblk block;
    // Cleared so that the ENOENT below can come only from this search.
    errno = 0;
    EXPECT_EQ(findfirst("*.com", &block, 0), -1);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(findfirst("E:\\*.*", &block, 0), -1);

    // A name without wildcards is a search too. The block returns the spelling on disk, not the
    // one asked for.
    ASSERT_EQ(findfirst("SCORES.DAT", &block, 0), 0);
    EXPECT_STREQ(block.ff_name, "scores.dat");
    EXPECT_EQ(block.ff_fsize, 10);
    EXPECT_EQ(block.ff_attrib, FA_ARCH);
    struct stat st;
    ASSERT_EQ(stat("scores.dat", &st), 0);
    std::tm local{};
    // The packed stamps hold local time, so the expected value must be made with localtime_r
    // rather than in UTC.
    localtime_r(&st.st_mtime, &local);
    // Year from bit 9, month from bit 5, day below. tm_year counts from 1900 and DOS from 1980,
    // hence the 80; tm_mon starts at 0, hence the 1. For 1 February 2024: 44 << 9 | 2 << 5 | 1 =
    // 22593.
    EXPECT_EQ(block.ff_fdate, static_cast<unsigned>((local.tm_year - 80) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday));
    // Five bits are left for the seconds, so they are kept in twos and an odd second is lost:
    // 10:20:31 packs as 10 << 11 | 20 << 5 | 15 = 21135 and reads back as 10:20:30.
    EXPECT_EQ(block.ff_ftime, static_cast<unsigned>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2));
    EXPECT_EQ(findnext(&block), -1);
    EXPECT_EQ(findnext(&block), -1) << "a finished walk stays finished";
}

// A block carries its own place in the walk. Moving the original on must not move the copy, so one
// step on each lands on the same name.
TEST_F(ClassicFiles, ACopiedBlockWalksOnByItselfAndManyWalksMayBeOpen) {
    ffblk first, copy;
    ASSERT_EQ(findfirst("*.*", &first, 0), 0);
    copy = first;
    ASSERT_EQ(findnext(&first), 0);
    ASSERT_EQ(findnext(&copy), 0);
    EXPECT_STREQ(first.ff_name, copy.ff_name);
    // A walk per folder level, the usual recursive form, plus abandoned ones.
    std::vector<ffblk> abandoned(100);
    // A hundred walks are begun and not finished. The newest must still find its second entry, so
    // open walks may not use up some small fixed supply.
    for (ffblk& b : abandoned) ASSERT_EQ(findfirst("*.*", &b, 0), 0);
    ASSERT_EQ(findnext(&abandoned.back()), 0);
    EXPECT_STREQ(abandoned.back().ff_name, "readme.txt");
    ffblk garbage;
    // A block full of 5Ah bytes stands for an uninitialised one: findnext has to tell that no walk
    // belongs to it and return -1.
    std::memset(&garbage, 0x5A, sizeof garbage);
    EXPECT_EQ(findnext(&garbage), -1) << "a block findfirst never filled";
}

// Each part keeps its own punctuation: the drive its colon, the folder its last slash, the
// extension its dot. That is why merging the parts gives back the very same path, forward slashes
// included.
TEST_F(ClassicFiles, FnsplitAndFnmergeTakePathsApartAndBack) {
    struct Case {
        const char* path;
        const char *drive, *dir, *name, *ext;
        int flags;
    };
    // The extension starts at the last dot, so c.d.e splits into c.d and .e, and a lone final dot
    // counts as an extension. The name .. is the exception: it stays whole as a name, with no
    // extension.
    const Case cases[] = {
        {"C:\\GAMES\\TETRIS.EXE", "C:", "\\GAMES\\", "TETRIS", ".EXE", DRIVE | DIRECTORY | FILENAME | EXTENSION},
        {"readme.txt", "", "", "readme", ".txt", FILENAME | EXTENSION},
        {"c:file", "c:", "", "file", "", DRIVE | FILENAME},
        {"a/b\\c.d.e", "", "a/b\\", "c.d", ".e", DIRECTORY | FILENAME | EXTENSION},
        {"\\DIR\\", "", "\\DIR\\", "", "", DIRECTORY},
        {"*.*", "", "", "*", ".*", WILDCARDS | FILENAME | EXTENSION},
        {"..", "", "", "..", "", FILENAME},
        {"\\..\\x.", "", "\\..\\", "x", ".", DIRECTORY | FILENAME | EXTENSION},
        {"", "", "", "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        char drive[MAXDRIVE], dir[MAXDIR], name[MAXFILE], ext[MAXEXT];
        EXPECT_EQ(fnsplit(c.path, drive, dir, name, ext), c.flags);
        EXPECT_STREQ(drive, c.drive);
        EXPECT_STREQ(dir, c.dir);
        EXPECT_STREQ(name, c.name);
        EXPECT_STREQ(ext, c.ext);
        char merged[MAXPATH];
        fnmerge(merged, drive, dir, name, ext);
        EXPECT_STREQ(merged, c.path);
    }
    char name[MAXFILE];
    // A null pointer skips storing that part, but the flags still report what the path contains.
    EXPECT_EQ(fnsplit("x\\y.z", nullptr, nullptr, name, nullptr), DIRECTORY | FILENAME | EXTENSION);
    EXPECT_STREQ(name, "y");
    char merged[MAXPATH];
    // C gets its colon, DIR its backslash and TXT its dot. A null part, as in the next call, adds
    // neither text nor separator.
    fnmerge(merged, "C", "DIR", "FILE", "TXT");
    EXPECT_STREQ(merged, "C:DIR\\FILE.TXT") << "the separators a part lacks are added";
    fnmerge(merged, nullptr, nullptr, "FILE", nullptr);
    EXPECT_STREQ(merged, "FILE");
    // Parts longer than their buffers are cut, never overflow them.
    const std::string longName(400, 'n');
    // The flags describe the path as given, even where the name is cut to MAXFILE - 1 characters
    // to leave room for the terminating zero.
    EXPECT_EQ(fnsplit((longName + ".e").c_str(), nullptr, nullptr, name, nullptr), FILENAME | EXTENSION);
    EXPECT_EQ(std::strlen(name), size_t{MAXFILE - 1});
    // The parts add up to more than 800 characters, so the merged path fills its buffer up to the
    // terminating zero.
    fnmerge(merged, "C:", longName.c_str(), longName.c_str(), ".txt");
    EXPECT_EQ(std::strlen(merged), size_t{MAXPATH - 1});
}

TEST_F(ClassicFiles, FoldersAndTheDrive) {
    // Drive numbers differ by call: getdisk and setdisk count from A: as 0, so C: is 2, while
    // getcurdir takes 0 for the current drive and counts from A: as 1, so C: is 3.
    EXPECT_EQ(getdisk(), 2);
    EXPECT_EQ(setdisk(2), 3);
    // setdisk returns the number of drives whether or not the change worked, so only getdisk shows
    // that the drive stayed C:.
    EXPECT_EQ(setdisk(0), 3);
    EXPECT_EQ(getdisk(), 2) << "there is no A:";

    char dir[MAXDIR];
    ASSERT_EQ(getcurdir(0, dir), 0);
    // getcurdir gives the folder without drive or leading backslash: /tmp/x is expected as tmp\x.
    std::string expected = root_.string().substr(1);
    for (char& c : expected)
        if (c == '/') c = '\\';
    EXPECT_EQ(std::string(dir), expected);
    ASSERT_EQ(getcurdir(3, dir), 0);
    EXPECT_EQ(getcurdir(1, dir), -1);

    // getcwd: the same folder with its drive, as DOS wrote it.
    char cwd[MAXPATH];
    ASSERT_EQ(getcwd(cwd, MAXPATH), cwd);
    EXPECT_EQ(std::string(cwd), "C:\\" + expected);
    const size_t length = std::strlen(cwd);
    // The size must count the terminating zero, so a path of 20 characters needs 21 and a size of
    // 20 fails.
    EXPECT_EQ(getcwd(cwd, int(length)), nullptr) << "no room for its end";
    EXPECT_EQ(errno, ERANGE);
    // With no buffer given, getcwd allocates one, which the caller must release with free.
    char* made = getcwd(nullptr, int(length + 1));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(std::string(made), "C:\\" + expected);
    std::free(made);

    EXPECT_EQ(mkdir("NEWDIR"), 0);
    EXPECT_TRUE(fs::is_directory(root_ / "NEWDIR"));
    EXPECT_EQ(mkdir("newdir"), -1) << "its name but for case";
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(chdir("newdir"), 0);
    ASSERT_EQ(getcurdir(0, dir), 0);
    // The folder was entered as newdir, yet its name on disk is reported.
    EXPECT_EQ(std::string(dir), expected + "\\NEWDIR");
    EXPECT_EQ(chdir("..\\LEVELS"), 0);
    EXPECT_EQ(fs::current_path(), root_ / "levels");
    // insert changes expected itself, putting the root's backslash in front. Any check added below
    // this line would see the longer string.
    EXPECT_EQ(chdir(("C:" + expected.insert(0, "\\")).c_str()), 0);
    EXPECT_EQ(fs::current_path(), root_);
    EXPECT_EQ(rmdir("NewDir"), 0);
    EXPECT_FALSE(fs::exists(root_ / "NEWDIR"));
    EXPECT_EQ(chdir("nowhere"), -1);
    EXPECT_EQ(chdir("D:\\"), -1);

    // Goes last because it leaves the scratch folder, which the relative names above depend on. At
    // the root getcurdir gives an empty string, but getcwd still gives the drive and its
    // backslash.
    ASSERT_EQ(chdir("\\"), 0);
    ASSERT_EQ(getcurdir(0, dir), 0);
    EXPECT_STREQ(dir, "") << "at the root";
    EXPECT_STREQ(getcwd(cwd, MAXPATH), "C:\\");
}

TEST_F(ClassicFiles, SearchpathLooksHereThenInPath) {
    const char* here = searchpath("README.TXT");
    ASSERT_NE(here, nullptr);
    std::string expected = "C:" + root_.string() + "/readme.txt";
    for (char& c : expected)
        if (c == '/') c = '\\';
    EXPECT_EQ(std::string(here), expected);

    const char* oldPath = std::getenv("PATH");
    // Copied into a string, since the pointer from getenv may not outlive the setenv that follows.
    const std::string saved = oldPath != nullptr ? oldPath : "";
    ::setenv("PATH", ("/nonexistent:" + (root_ / "levels").string()).c_str(), 1);
    // The file is in levels and not in the current folder, so it can be found only through PATH,
    // past a first entry that does not exist.
    const char* found = searchpath("one.lvl");
    ::setenv("PATH", saved.c_str(), 1);
    // Checked after PATH is put back: a failing ASSERT returns at once and would leave the changed
    // PATH to later tests.
    ASSERT_NE(found, nullptr);
    EXPECT_NE(std::string(found).find("\\levels\\one.lvl"), std::string::npos) << found;
    EXPECT_EQ(searchpath("nothing.here"), nullptr);
    EXPECT_EQ(searchpath("levels"), nullptr) << "a folder is not a file";
}

TEST_F(ClassicFiles, HandleCallsOfIoH) {
    EXPECT_EQ(access("README.TXT", 0), 0);
    EXPECT_EQ(access("readme.txt", 4), 0);
    EXPECT_EQ(access("missing.txt", 0), -1);
    EXPECT_EQ(errno, ENOENT);

    const int fd = open("scores.dat", O_RDWR | O_BINARY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(filelength(fd), 10);
    EXPECT_EQ(eof(fd), 0);
    char buffer[10];
    ASSERT_EQ(read(fd, buffer, 10), 10);
    // The ten bytes read bring the position to the file's length, and that alone makes eof 1, with
    // no further read needed.
    EXPECT_EQ(eof(fd), 1);
    EXPECT_EQ(tell(fd), 10);
    EXPECT_EQ(chsize(fd, 4), 0);
    EXPECT_EQ(filelength(fd), 4);
    EXPECT_EQ(chsize(fd, 6), 0);
    // The read above left the position at 10, so it must go back to the start before the resized
    // file is read.
    EXPECT_EQ(lseek(fd, 0, SEEK_SET), 0);
    ASSERT_EQ(read(fd, buffer, 10), 6);
    // Compared with memcmp because the expected bytes contain zeros. The old 4 and 5, cut off by
    // the first chsize, must not reappear when the file grows.
    EXPECT_EQ(std::memcmp(buffer, "0123\0\0", 6), 0) << "grown with zero bytes";
    EXPECT_EQ(setmode(fd, O_BINARY), O_TEXT);
    // A value that is neither O_TEXT nor O_BINARY is refused with EINVAL.
    EXPECT_EQ(setmode(fd, 0x1234), -1);
    EXPECT_EQ(errno, EINVAL);
    close(fd);
    EXPECT_EQ(filelength(fd), -1);
    EXPECT_EQ(eof(fd), -1);
    EXPECT_EQ(setmode(fd, O_TEXT), -1);
}

TEST_F(ClassicFiles, DosAttributeAndTimeCalls) {
    // Starts with all bits set, so a call that filled in only part of the word would show.
    unsigned attrib = 0xFFFF;
    EXPECT_EQ(_dos_getfileattr("SCORES.DAT", &attrib), 0u);
    EXPECT_EQ(attrib, unsigned{_A_ARCH});
    EXPECT_EQ(_dos_getfileattr("levels", &attrib), 0u);
    EXPECT_EQ(attrib, unsigned{_A_SUBDIR});
    EXPECT_EQ(_dos_getfileattr(".config", &attrib), 0u);
    EXPECT_EQ(attrib, unsigned{_A_ARCH | _A_HIDDEN});
    // The _dos_ calls return the DOS error code itself, here 2 for file not found, where the io.h
    // calls return -1 and set errno.
    EXPECT_EQ(_dos_getfileattr("missing", &attrib), 2u);

    EXPECT_EQ(_dos_setfileattr("scores.dat", _A_RDONLY), 0u);
    EXPECT_EQ(_dos_getfileattr("scores.dat", &attrib), 0u);
    EXPECT_EQ(attrib, unsigned{_A_ARCH | _A_RDONLY});
    // The second argument chooses: 0 reads the attributes, 1 sets them. Both return the attributes
    // as they then are, so clearing read-only still returns the archive bit.
    EXPECT_EQ(_chmod("scores.dat", 0), _A_ARCH | _A_RDONLY);
    EXPECT_EQ(_chmod("scores.dat", 1, _A_NORMAL), _A_ARCH);
    EXPECT_EQ(_chmod("missing", 0), -1);

    find_t found;
    std::vector<std::string> names;
    for (unsigned r = _dos_findfirst("LEVELS\\*.*", _A_NORMAL, &found); r == 0; r = _dos_findnext(&found))
        names.push_back(found.name);
    EXPECT_EQ(names, (Names{"Two.LVL", "one.lvl"}));
    // 18 is DOS's code for no more files, given both when a walk runs out and when a first search
    // matches nothing.
    EXPECT_EQ(_dos_findnext(&found), 18u);
    EXPECT_EQ(_dos_findfirst("*.none", _A_NORMAL, &found), 18u);

    const int fd = open("readme.txt", O_RDWR);
    ASSERT_GE(fd, 0);
    // 15 July 1994, 13:45:20, the last field being 10 units of two seconds. The date packs to 14
    // << 9 | 7 << 5 | 15 = 7407. Even seconds let the time come back exactly.
    const unsigned date = (1994u - 1980u) << 9 | 7u << 5 | 15u, time = 13u << 11 | 45u << 5 | 10u;
    EXPECT_EQ(_dos_setftime(fd, date, time), 0u);
    unsigned gotDate = 0, gotTime = 0;
    EXPECT_EQ(_dos_getftime(fd, &gotDate, &gotTime), 0u);
    EXPECT_EQ(gotDate, date);
    EXPECT_EQ(gotTime, time);
    close(fd);
    EXPECT_EQ(_dos_getftime(fd, &gotDate, &gotTime), 6u);

    unsigned drive = 0, drives = 0;
    _dos_getdrive(&drive);
    // This call counts from A: as 1, so C: is 3 here where getdisk says 2.
    EXPECT_EQ(drive, 3u);
    _dos_setdrive(3, &drives);
    EXPECT_EQ(drives, 3u);
    diskfree_t space;
    ASSERT_EQ(_dos_getdiskfree(0, &space), 0u);
    EXPECT_EQ(space.bytes_per_sector, 512u);
    EXPECT_GT(space.total_clusters, 0u);
    EXPECT_LE(space.avail_clusters, space.total_clusters);
    // Drive 0 above meant the current one; 1 is A:, which is missing, so error 15, invalid drive,
    // comes back.
    EXPECT_EQ(_dos_getdiskfree(1, &space), 15u);
    dfree old;
    getdfree(1, &old);
    // getdfree reports failure inside the structure, by setting df_sclus to FFFFh.
    EXPECT_EQ(old.df_sclus, 0xFFFFu);
    getdfree(3, &old);
    EXPECT_EQ(old.df_bsec, 512u);
}

// DOS's handle calls on DOS paths, and io.h's getftime/setftime over the
// same packed time.
TEST_F(ClassicFiles, DosHandleCallsAndFileTimes) {
    int handle = -1;
    ASSERT_EQ(_dos_open("LEVELS\\TWO.LVL", 0x40 | 2, &handle), 0u) << "read and write, sharing bits ignored";
    // Zeroed so that the two bytes read are followed by a terminator and can be compared as a
    // string.
    char buffer[8] = {};
    unsigned count = 0;
    EXPECT_EQ(_dos_read(handle, buffer, sizeof buffer, &count), 0u);
    EXPECT_EQ(count, 2u);
    EXPECT_STREQ(buffer, "22");
    // The read left the position at the end of the file, so this byte is appended: 22 becomes 223,
    // as the last check finds.
    EXPECT_EQ(_dos_write(handle, "3", 1, &count), 0u);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(_dos_close(handle), 0u);
    EXPECT_EQ(_dos_close(handle), 6u) << "closed already";
    EXPECT_EQ(_dos_open("NOWHERE.DAT", 0, &handle), 2u);

    ASSERT_EQ(_dos_creat("NEW.DAT", _A_NORMAL, &handle), 0u);
    EXPECT_EQ(_dos_write(handle, "abc", 3, &count), 0u);
    struct ftime when;
    // ft_year counts from 1980, and ft_tsec holds units of two seconds, so 5 means ten seconds
    // past.
    when.ft_year = 1993 - 1980, when.ft_month = 3, when.ft_day = 9;
    when.ft_hour = 8, when.ft_min = 30, when.ft_tsec = 5;
    // Set after the write, since writing later would move the file's time on.
    EXPECT_EQ(setftime(handle, &when), 0);
    struct ftime back = {};
    EXPECT_EQ(getftime(handle, &back), 0);
    EXPECT_EQ(back.ft_year, 13u);
    EXPECT_EQ(back.ft_month, 3u);
    EXPECT_EQ(back.ft_day, 9u);
    EXPECT_EQ(back.ft_hour, 8u);
    EXPECT_EQ(back.ft_min, 30u);
    EXPECT_EQ(back.ft_tsec, 5u);
    _dos_close(handle);
    EXPECT_EQ(getftime(handle, &back), -1);
    EXPECT_EQ(_dos_creatnew("new.dat", _A_NORMAL, &handle), 80u) << "it is there";
    // Creating over an existing name in another case empties that file, 3 bytes down to 0, and
    // keeps its spelling NEW.DAT.
    ASSERT_EQ(_dos_creat("new.dat", _A_NORMAL, &handle), 0u);
    _dos_close(handle);
    EXPECT_EQ(fs::file_size(root_ / "NEW.DAT"), 0u) << "made empty again";
    std::ifstream two(root_ / "levels" / "Two.LVL");
    std::string text;
    std::getline(two, text);
    EXPECT_EQ(text, "223");
}

}  // namespace
