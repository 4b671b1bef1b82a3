// The framework's system objects: the mouse, the screen, the event queue
// and the critical-error handler.
//
// The machine is reset by the host before the program's entry runs, so they
// are not static objects: the first TProgInit starts them, in that order,
// and the TProgram destructor stops them in reverse order.
#pragma once

namespace systemObjects {

void startUp();   // no-op while they are running
void shutDown();  // no-op while they are stopped
bool running();

}  // namespace systemObjects
