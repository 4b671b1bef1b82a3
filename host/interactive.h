// The interactive host: the SDL2 window or the terminal Lumora runs in.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "machine/machine.h"

namespace host {

enum class HostChoice { Automatic, Window, Terminal };

// LUMORA_HOST's value: unset or empty is Automatic; "window", "terminal";
// anything else is nothing, with `error` naming the choices.
std::optional<HostChoice> hostChoiceFromName(const char* value, std::string* error);

// Opens the host LUMORA_HOST asks for.  Automatic: the window, and when no
// display can be reached but standard input and output are a terminal,
// that terminal (said once on stderr).  Null with `error` set when none
// can be opened.
std::unique_ptr<machine::Host> openInteractiveHost(std::string* error);

// Takes what was typed ahead out of the BIOS buffer: after a program
// ended, only a key pressed since then answers "press a key".
void dropTypedAhead();

}  // namespace host
