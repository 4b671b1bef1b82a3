// lumora-helpc: compiles a help source text into a help file and a header
// of help-context constants.
//
//   lumora-helpc SOURCE [HELPFILE [HEADER]]
//
// HELPFILE and HEADER default to SOURCE with its extension replaced by
// .hlp and .h.  Faults go to stderr as SOURCE:LINE: error: ..., and the
// exit code is 1 (2 for a bad command line); nothing is written then.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/helpc/help_output.h"
#include "tools/helpc/help_source.h"

namespace {

std::string withExtension(const std::string& path, const char* ext) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExt ? path.substr(0, dot) : path) + ext;
}

int usage(std::ostream& os, int code) {
    os << "Usage: lumora-helpc SOURCE [HELPFILE [HEADER]]\n"
          "Compiles the help source SOURCE into the help file HELPFILE (default SOURCE.hlp)\n"
          "and the header of help contexts HEADER (default SOURCE.h).\n";
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) return usage(std::cout, 0);
    if (argc < 2 || argc > 4) return usage(std::cerr, 2);
    const std::string sourceName = argv[1];
    const std::string helpName = argc > 2 ? argv[2] : withExtension(sourceName, ".hlp");
    const std::string headerName = argc > 3 ? argv[3] : withExtension(sourceName, ".h");

    std::ifstream in(sourceName, std::ios::binary);
    if (!in) {
        std::cerr << sourceName << ": error: cannot read the help source\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    const helpc::Source source = helpc::parse(text.str());
    for (const helpc::Diagnostic& d : source.errors)
        std::cerr << sourceName << ":" << d.line << ": error: " << d.message << "\n";
    if (!source.errors.empty()) return 1;

    std::string why;
    if (!helpc::writeHelpFile(source, helpName, why)) {
        std::cerr << "lumora-helpc: " << why << "\n";
        return 1;
    }
    const std::string header = helpc::contextHeader(source, sourceName.substr(sourceName.find_last_of('/') + 1));
    std::ofstream out(headerName, std::ios::binary | std::ios::trunc);
    out << header;
    if (!out.flush()) {
        std::cerr << "lumora-helpc: cannot write " << headerName << "\n";
        std::remove(helpName.c_str());
        return 1;
    }
    return 0;
}
