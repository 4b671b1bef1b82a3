// Splitting a DOS path into its folder (with drive and trailing
// separator), name and extension (with its dot), for the file dialogs.
#pragma once
#include <string>
#include <string_view>

namespace dialog_paths {

struct PathParts {
    std::string folder;  // "C:\WORK\", "" for a bare name
    std::string name;    // "REPORT"
    std::string ext;     // ".TXT", "" when none
};

PathParts splitPath(std::string_view path);

}  // namespace dialog_paths
