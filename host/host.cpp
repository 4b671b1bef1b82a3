#include "host/host.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "host/quit_signals.h"
#include "host/runner.h"
#include "host/script.h"
#include "host/window.h"
#include "machine/machine.h"

namespace host {
namespace {

// Installs `host` for the program's run and removes it afterwards.  The
// quit signals end the run as closing the window does.
int runWith(machine::Host& host, int argc, char** argv, int (*program)(int, char**)) {
    QuitSignals signals;
    SignalQuitHost watched(host);
    machine::setHost(&watched);
    const int status = program(argc, argv);
    machine::setHost(nullptr);
    if (const int sig = quitSignal()) std::fprintf(stderr, "lumora: quit on signal %d (%s)\n", sig, strsignal(sig));
    return status;
}

}  // namespace

int run(int argc, char** argv, int (*program)(int, char**)) {
    const char* scriptPath = std::getenv("LUMORA_SCRIPT");
    std::optional<std::vector<Command>> script;
    if (scriptPath && *scriptPath) {
        std::string error;
        script.emplace();
        if (!loadScript(scriptPath, &*script, &error)) {
            std::fprintf(stderr, "lumora: %s\n", error.c_str());
            return 2;
        }
    }
    machine::Settings settings = machine::settingsFromEnvironment();
    if (script) settings.freeMemory = ScenarioRunner::kFreeMemory;
    std::string error;
    if (!machine::reset(settings, &error)) {
        std::fprintf(stderr, "lumora: %s\n", error.c_str());
        return 1;
    }
    if (script) {
        ScenarioRunner runner(std::move(*script));
        const int status = runWith(runner, argc, argv, program);
        if (const int line = runner.pendingLine()) {
            std::fprintf(stderr, "lumora: the program ended before script line %d\n", line);
        }
        return status;
    }
    Window window;
    if (!window.open(&error)) {
        std::fprintf(stderr, "lumora: %s\n", error.c_str());
        return 1;
    }
    return runWith(window, argc, argv, program);
}

}  // namespace host
