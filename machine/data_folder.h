// Where Lumora's data files live (the ROM fonts, the stroked fonts, the
// "images" file), and the lookup that finds a file the program opens by a
// relative name there when it is not in the current folder, as DOS's
// APPEND did.
#pragma once
#include <string>

namespace machine {

// LUMORA_DATA when it names a folder (else that is said once, with why, and
// the search goes on); else, relative to the executable, <exe dir>/data
// (a build tree) or <exe dir>/../share/lumora (an installation); else, in
// a program built against an installation, that installation's data folder
// (where the installation was when the program was built: the package
// puts dist/lumora_package.h in front of its files); else, in
// a build with tests or benchmarks, the data folder of the build that made
// this executable; else the installation's data folder (PREFIX/share/lumora
// of the prefix configured), so a program built against the installed
// libraries finds it from anywhere.  Each only when it exists.  Empty when
// there is none; that is said once on stderr.
std::string dataFolder();

// `name` itself when it is absolute, exists as given, or is not in the
// data folder either; else its path in the data folder.  Files the program
// creates therefore land where it names them.
std::string findDataFile(const std::string& name);

}  // namespace machine

// What lumora_package.h calls: the path of that header in the data folder.
extern "C" void lumora_package_data_file(const char* path);
