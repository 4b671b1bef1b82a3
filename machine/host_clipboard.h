// The host's clipboard, as the program's text: code page 437 here, UTF-8
// on the host.  Characters the code page lacks become '?'; line ends cross
// as they are.  Without a host clipboard (a host that has none) nothing is
// read and a write goes nowhere.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace machine {

std::optional<std::string> hostClipboardText();
void setHostClipboardText(std::string_view cp437);

// The conversions themselves.
std::string cp437FromUtf8(std::string_view utf8);
std::string utf8FromCp437(std::string_view cp437);

}  // namespace machine
