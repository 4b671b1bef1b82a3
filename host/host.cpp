#include "host/host.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "host/quit_signals.h"
#include "host/runner.h"
#include "host/script.h"
#include "host/session.h"
#ifdef __EMSCRIPTEN__
#include "host/browser_host.h"
#else
#include "host/window.h"
#endif
#include "machine/machine.h"
#include "machine/program_heap.h"

namespace host {
namespace {

#ifdef __EMSCRIPTEN__
using Interactive = BrowserHost;  // the page's canvas
#else
using Interactive = Window;
#endif

Session* current = nullptr;

}  // namespace

// What a session holds while open; the quit signals are watched around
// the host the program sees.
struct Session::Hosts {
    std::unique_ptr<ScenarioRunner> runner;
    std::unique_ptr<Interactive> interactive;
    std::unique_ptr<QuitSignals> signals;
    std::unique_ptr<SignalQuitHost> watched;
};

Session::Session() = default;

Session::~Session() { close(); }

Session* currentSession() { return current; }

int Session::open() {
    auto hosts = std::make_unique<Hosts>();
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
    std::string error;
    if (!machine::reset(settings, &error)) {
        std::fprintf(stderr, "lumora: %s\n", error.c_str());
        return 1;
    }
    machine::Host* host = nullptr;
    if (script) {
        hosts->runner = std::make_unique<ScenarioRunner>(std::move(*script));
        host = hosts->runner.get();
#ifdef __EMSCRIPTEN__
        // The page shows the run and stays responsive.
        hosts->interactive = std::make_unique<Interactive>(hosts->runner.get());
        host = hosts->interactive.get();
#endif
    } else {
        hosts->interactive = std::make_unique<Interactive>();
        host = hosts->interactive.get();
    }
    if (hosts->interactive && !hosts->interactive->open(&error)) {
        std::fprintf(stderr, "lumora: %s\n", error.c_str());
        return 1;
    }
    hosts->signals = std::make_unique<QuitSignals>();
    hosts->watched = std::make_unique<SignalQuitHost>(*host);
    machine::setHost(hosts->watched.get());
    machine::countProgramHeap(true);  // coreleft() falls as the program allocates
    hosts_ = std::move(hosts);
    open_ = true;
    current = this;
    return 0;
}

void Session::close() {
    if (!open_) return;
    open_ = false;
    if (current == this) current = nullptr;
    machine::countProgramHeap(false);
    machine::setHost(nullptr);
    if (const int sig = quitSignal()) std::fprintf(stderr, "lumora: quit on signal %d (%s)\n", sig, strsignal(sig));
    hosts_->watched.reset();
    hosts_->signals.reset();
    if (hosts_->runner) {
        if (const int line = hosts_->runner->pendingLine())
            std::fprintf(stderr, "lumora: the program ended before script line %d\n", line);
    }
    hosts_.reset();
}

int run(int argc, char** argv, int (*program)(int, char**)) {
    int status;
    if (current != nullptr) {
        // Already running (the program started the machine before calling
        // us): no second start.
        status = program(argc, argv);
    } else {
        Session session;
        status = session.open();
        if (status == 0) status = program(argc, argv);
        session.close();
    }
#ifdef __EMSCRIPTEN__
    // Once the page has waited (Asyncify), main's return reaches no one:
    // the page's run ends here.
    std::exit(status);
#endif
    return status;
}

}  // namespace host
