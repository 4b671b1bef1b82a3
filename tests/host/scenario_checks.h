// The checks of lumora_add_scenario (host/scenario.cmake), one per string:
//   pixel FILE X Y RRGGBB            the PNG's pixel has that colour
//   region FILE X0 Y0 X1 Y1 RRGGBB   every pixel of [X0,X1) x [Y0,Y1) has it
//   size FILE W H                    the PNG is W x H
//   text FILE COL ROW TEXT           row ROW of the text file, from column
//                                    COL on (characters, from 0), starts with TEXT
//   contains FILE TEXT               the file contains TEXT
//   lacks FILE TEXT                  the file does not contain TEXT
//   tone FILE FROM TO HZ             the WAV sounds HZ (within 1%) from FROM
//                                    to TO milliseconds
//   quiet FILE FROM TO               it is silent from FROM to TO ms
//   absent FILE                      the program wrote no such file
//   same FILE1 FILE2                 the files are byte-identical
//   differ FILE1 FILE2               they are not
// TEXT is the rest of the string after one blank; files are relative to
// the folder the program ran in.
#pragma once
#include <filesystem>
#include <string>

namespace host_test {

// Empty when the check holds, else what was found instead.
std::string runCheck(const std::string& check, const std::filesystem::path& folder);

}  // namespace host_test
