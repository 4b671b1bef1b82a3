// A program with its own main (linked with the lumora package, which makes
// the linker take this file): the first time the program needs the
// machine, the session host::run would open is opened, and it is closed
// when the program exits.  The program's exit code stays its own; a bad
// script or a machine or window that cannot start ends it with host::run's
// codes before it goes on.
#include <cstdlib>

#include "host/session.h"
#include "machine/machine.h"

// The symbol the package's link options name, so that the linker takes this
// file although the program calls nothing in it.
extern "C" void lumora_own_main_host() {}

namespace {

host::Session* session = nullptr;

void closeAtExit() {
    if (session != nullptr) session->close();
}

void startForOwnMain() {
    if (host::currentSession() != nullptr) return;
    if (session == nullptr) {
        // Never deleted: it is closed at exit, after which nothing runs.
        session = new host::Session;
        std::atexit(closeAtExit);
    }
    if (session->isOpen()) return;
    if (const int status = session->open()) std::exit(status);
}

[[maybe_unused]] const bool registered = (machine::setHostStarter(&startForOwnMain), true);

}  // namespace
