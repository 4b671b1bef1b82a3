// Writes the help seeds: help sources (into the first folder given) and
// the help files they compile to (into the second).
#include <fstream>
#include <string>

#include "tools/helpc/help_output.h"
#include "tools/helpc/help_source.h"

namespace {

// Writes each built-in help source to a numbered .txt file in the first folder, then parses it and
// compiles it to a .hlp file of the same number in the second. The position in this array gives
// the number, so inserting a source renames those after it.
const char* const sources[] = {
    ".topic Contents=0\nThe program's help.  See {opening:FileOpen} and {Editing}.\n\n"
    " A block kept\n as it is\n\n.topic FileOpen=100, FileDialog\nOpening a file; {back:Contents}.\n"
    ".topic Editing\nTyping {{text}.\n",
    "; several paragraphs, one long enough to fold many times\n.topic Long\n"
    "One two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen\n"
    "sixteen seventeen eighteen nineteen twenty {twenty-one:Short}.\n\nAnother paragraph.\n"
    ".topic Short=7\n{Long}\n",
    ".topic Bad\nsee {Missing}\n.topic Bad\n",
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    int n = 0;
    for (const char* text : sources) {
        const std::string name = std::to_string(n++);
        std::ofstream(std::string(argv[1]) + "/" + name + ".txt", std::ios::binary) << text;
        const helpc::Source s = helpc::parse(text);
        std::string why;
        // A source with parse errors keeps its .txt and gets no .hlp, without failing the run;
        // only a failed write returns 1.
        if (s.errors.empty() && !helpc::writeHelpFile(s, std::string(argv[2]) + "/" + name + ".hlp", why)) return 1;
    }
    return 0;
}
