// A fresh folder of files for the file-dialog tests, made the current
// folder while the test runs and removed after it.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tvtest {

class TempFolder {
public:
    TempFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "lumora_fd_XXXXXX").string();
        root = mkdtemp(tmpl.data());
        previous = std::filesystem::current_path();
        std::filesystem::current_path(root);
    }
    ~TempFolder() {
        std::filesystem::current_path(previous);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    void file(const std::string& name, size_t bytes = 0) const {
        std::ofstream out(root / name, std::ios::binary);
        out << std::string(bytes, 'x');
    }
    void folder(const std::string& name) const { std::filesystem::create_directories(root / name); }

    std::filesystem::path root;
    std::filesystem::path previous;
};

}  // namespace tvtest
