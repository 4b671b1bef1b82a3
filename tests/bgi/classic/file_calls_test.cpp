// The C library's file-name calls in a classic program: each takes the
// same table of path forms (backslashes, the drive, the wrong case, a new
// file in a folder named in the wrong case, another drive, a host path)
// and reaches the file the DOS mapping names.  C++ here, with the
// standard library's own remove, rename and open members beside them.
#define LUMORA_NO_CLASSIC_MAIN
#include <dir.h>
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "machine/dos_path.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The current folder:  Data/Level1.dat ("level one")
class ClassicFileCalls : public ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        fs::create_directories("Data");
        std::ofstream("Data/Level1.dat") << "level one";
    }

    // The forms of one file's path, and whether they name it.
    struct Form {
        const char* what;
        std::string path;
        bool found;
    };
    std::vector<Form> forms(const std::string& name) const {
        const std::string full = machine::hostToDos((root_ / "Data" / name).string());
        return {{"backslashes", "Data\\" + name, true},
                {"the drive", full, true},
                {"the drive in lower case", "c" + full.substr(1), true},
                {"the wrong case", "DATA\\" + upper(name), true},
                {"slashes and wrong case", "data/" + upper(name), true},
                {"another drive", "D:\\Data\\" + name, false},
                {"a host path", (root_ / "Data" / name).string(), true}};
    }
    static std::string upper(std::string s) {
        for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
        return s;
    }
};

// The calls that read a file: each gives what it found, or "" with errno.
struct Reader {
    const char* name;
    std::function<std::string(const char*)> read;
};

std::string readHandle(int fd) {
    if (fd < 0) return "";
    char text[64] = {};
    const ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    return n > 0 ? std::string(text, size_t(n)) : "";
}

std::string readStream(FILE* f) {
    if (f == nullptr) return "";
    char text[64] = {};
    const size_t n = fread(text, 1, sizeof text - 1, f);
    fclose(f);
    return std::string(text, n);
}

const std::vector<Reader>& readers() {
    static const std::vector<Reader> all = {
        {"fopen", [](const char* p) { return readStream(fopen(p, "rb")); }},
        {"fopen rt", [](const char* p) { return readStream(fopen(p, "rt")); }},
        {"std::fopen", [](const char* p) { return readStream(std::fopen(p, "r")); }},
        {"freopen", [](const char* p) {
             FILE* f = tmpfile();
             return f ? readStream(freopen(p, "rb", f)) : std::string("no tmpfile");
         }},
        {"open", [](const char* p) { return readHandle(open(p, O_RDONLY | O_BINARY)); }},
        {"_open", [](const char* p) { return readHandle(_open(p, O_RDONLY)); }},
        {"sopen", [](const char* p) { return readHandle(sopen(p, O_RDONLY, SH_DENYNO)); }},
        {"stat", [](const char* p) {
             struct stat st;
             return stat(p, &st) == 0 ? "size " + std::to_string(st.st_size) : "";
         }},
        {"access", [](const char* p) { return access(p, 4) == 0 ? std::string("readable") : ""; }},
    };
    return all;
}

std::string expected(const Reader& r) {
    const std::string n = r.name;
    return n == "stat" ? "size 9" : n == "access" ? "readable" : "level one";
}

TEST_F(ClassicFileCalls, CallsThatReadFindTheFileEveryDosPathNames) {
    for (const Form& form : forms("Level1.dat")) {
        for (const Reader& reader : readers()) {
            errno = 0;
            const std::string got = reader.read(form.path.c_str());
            if (form.found) {
                EXPECT_EQ(got, expected(reader)) << reader.name << ", " << form.what << ": " << form.path;
            } else {
                EXPECT_EQ(got, "") << reader.name << ", " << form.what;
                EXPECT_EQ(errno, ENOENT) << reader.name << ", " << form.what;
            }
        }
    }
}

// The calls that create a file: each writes "made" into a new file whose
// folder is named in the wrong case; the file gets the name as spelled.
struct Maker {
    const char* name;
    std::function<bool(const char*)> make;
};

bool writeHandle(int fd) {
    if (fd < 0) return false;
    const bool ok = write(fd, "made", 4) == 4;
    return close(fd) == 0 && ok;
}

TEST_F(ClassicFileCalls, CallsThatCreateMakeTheFileInTheFolderTheDosPathNames) {
    const std::vector<Maker> makers = {
        {"fopen", [](const char* p) {
             FILE* f = fopen(p, "wb");
             return f != nullptr && fputs("made", f) >= 0 && fclose(f) == 0;
         }},
        {"open", [](const char* p) { return writeHandle(open(p, O_WRONLY | O_CREAT | O_TRUNC, S_IREAD | S_IWRITE)); }},
        {"sopen", [](const char* p) {
             return writeHandle(sopen(p, O_WRONLY | O_CREAT | O_TRUNC, SH_DENYWR, S_IREAD | S_IWRITE));
         }},
        {"creat", [](const char* p) { return writeHandle(creat(p, S_IREAD | S_IWRITE)); }},
        {"_creat", [](const char* p) { return writeHandle(_creat(p, 0)); }},
    };
    int number = 0;
    for (const Maker& maker : makers) {
        for (const Form& form : forms("NEW" + std::to_string(++number) + ".DAT")) {
            const std::string name = form.path.substr(form.path.find_last_of("\\/") + 1);
            const fs::path made = root_ / "Data" / name;
            fs::remove(made);
            errno = 0;
            // The folder in the wrong case for every form but the host path.
            std::string path = form.path;
            if (const size_t at = path.find("Data"); at != std::string::npos && path[0] != '/')
                path.replace(at, 4, "dAtA");
            const bool made_ = maker.make(path.c_str());
            EXPECT_EQ(made_, form.found) << maker.name << ", " << form.what << ": " << path;
            if (form.found) {
                EXPECT_EQ(slurp(made), "made") << maker.name << ", " << form.what;
                if (path[0] != '/') {
                    EXPECT_FALSE(fs::exists(root_ / path)) << maker.name << " made a file named " << path;
                }
            } else {
                EXPECT_EQ(errno, ENOENT) << maker.name << ", " << form.what;
                EXPECT_FALSE(fs::exists(made));
            }
        }
    }
    // Made with the era's modes: writable files, and a read-only one for
    // _creat's FA_RDONLY and for creat without S_IWRITE.
    EXPECT_EQ(access("DATA\\NEW1.DAT", 2), 0);
    ASSERT_TRUE(writeHandle(_creat("DATA\\LOCKED.DAT", FA_RDONLY)));
    EXPECT_EQ(access("data\\locked.dat", 2), -1);
    ASSERT_TRUE(writeHandle(creat("DATA\\LOCKED2.DAT", S_IREAD)));
    EXPECT_EQ(access("DATA\\LOCKED2.DAT", 2), -1);
}

// The calls that take a file away: remove, unlink, rename (from the form,
// to a new name given in the same form).
TEST_F(ClassicFileCalls, CallsThatDeleteOrRenameReachTheFileEveryDosPathNames) {
    const fs::path file = root_ / "Data" / "Level1.dat";
    const std::vector<Maker> takers = {
        {"remove", [](const char* p) { return remove(p) == 0; }},
        {"std::remove", [](const char* p) { return std::remove(p) == 0; }},
        {"unlink", [](const char* p) { return unlink(p) == 0; }},
        {"rename", [](const char* p) {
             std::string to = p;
             to.replace(to.size() - 3, 3, "OLD");
             return rename(p, to.c_str()) == 0;
         }},
    };
    for (const Maker& taker : takers) {
        for (const Form& form : forms("Level1.dat")) {
            std::ofstream(file) << "level one";
            errno = 0;
            EXPECT_EQ(taker.make(form.path.c_str()), form.found) << taker.name << ", " << form.what;
            EXPECT_EQ(fs::exists(file), !form.found) << taker.name << ", " << form.what;
            if (!form.found) {
                EXPECT_EQ(errno, ENOENT) << taker.name << ", " << form.what;
            }
            if (std::string(taker.name) == "rename" && form.found) {
                // DATA\LEVEL1.OLD: no lookup is made for a new name, so its
                // case is the one given.
                const std::string moved = form.path.substr(form.path.find_last_of("\\/") + 1, 7) + "OLD";
                EXPECT_EQ(slurp(root_ / "Data" / moved), "level one") << form.what;
                fs::remove(root_ / "Data" / moved);
            }
        }
    }
}

TEST_F(ClassicFileCalls, DosRulesForReadOnlyFilesAndRenamingOntoAFile) {
    std::ofstream("Data/Other.dat") << "other";
    // DOS renamed over no file.
    EXPECT_EQ(rename("DATA\\LEVEL1.DAT", "DATA\\OTHER.DAT"), -1);
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(slurp("Data/Other.dat"), "other");
    // chmod without S_IWRITE makes the file read-only: it can be neither
    // written nor deleted until chmod gives the permission back.
    ASSERT_EQ(chmod("DATA\\LEVEL1.DAT", S_IREAD), 0);
    EXPECT_EQ(access("Data\\Level1.dat", 2), -1);
    EXPECT_EQ(open("DATA\\LEVEL1.DAT", O_WRONLY), -1);
    EXPECT_EQ(remove("DATA\\LEVEL1.DAT"), -1);
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(unlink("DATA\\LEVEL1.DAT"), -1);
    const std::string full = "c" + machine::hostToDos((root_ / "Data" / "Level1.dat").string()).substr(1);
    ASSERT_EQ(chmod(full.c_str(), S_IREAD | S_IWRITE), 0);
    EXPECT_EQ(access("DATA\\LEVEL1.DAT", 6), 0);
    EXPECT_EQ(remove("DATA\\LEVEL1.DAT"), 0);
    EXPECT_EQ(chmod("D:\\DATA\\OTHER.DAT", S_IREAD), -1);
    EXPECT_EQ(errno, ENOENT);
}

// The standard library's members and algorithms of the same names are
// untouched by the renaming.
TEST_F(ClassicFileCalls, MembersAndAlgorithmsOfTheSameNamesAreTheStandardOnes) {
    std::vector<int> numbers{1, 2, 1, 3};
    numbers.erase(std::remove(numbers.begin(), numbers.end(), 1), numbers.end());
    EXPECT_EQ(numbers, (std::vector<int>{2, 3}));
    std::list<int> list{4, 5, 4};
    list.remove(4);
    EXPECT_EQ(list, (std::list<int>{5}));
    std::ifstream in;
    in.open("Data/Level1.dat");
    EXPECT_TRUE(in.is_open());
    fs::rename("Data/Level1.dat", "Data/Moved.dat");
    EXPECT_TRUE(fs::remove("Data/Moved.dat"));
}

}  // namespace
