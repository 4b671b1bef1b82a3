// What the compiler writes: the help file (the framework's THelpFile on an
// object stream) and the header of help-context constants.
#pragma once
#include <string>

#include "tools/helpc/help_source.h"

class THelpTopic;

namespace helpc {

// The framework's topic for one source topic.
THelpTopic* makeTopic(const Topic& t);

// Writes every topic, each recorded under each of its names' contexts.
// False, with the reason, when the file cannot be written.
bool writeHelpFile(const Source& source, const std::string& path, std::string& why);

// `const int hcName = N;` for every name, in the source's order.
std::string contextHeader(const Source& source, const std::string& sourceName);

}  // namespace helpc
