#include "framework/application/system_objects.h"

#include <memory>

#include "framework/application/event_queue.h"
#include "framework/application/screen.h"
#include "framework/application/system_error.h"
#include "framework/views/view.h"
#include "machine/machine.h"
#include "mouse/hw_mouse.h"

namespace {

struct SystemObjects {
    TMouse mouse;
    TScreen screen;
    TEventQueue eventQueue;
    TSystemError systemError;
};

std::unique_ptr<SystemObjects> objects;

}  // namespace

namespace systemObjects {

void startUp() {
    if (objects) return;
    // A program with its own main has no machine until now.
    machine::ensureHost();
    TView::initCommands();
    // Members are built in declaration order and destroyed in reverse.
    objects = std::make_unique<SystemObjects>();
}

void shutDown() { objects.reset(); }

bool running() { return objects != nullptr; }

}  // namespace systemObjects
