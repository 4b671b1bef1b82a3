#include "host/host.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "host/audio_file.h"
#include "host/quit_signals.h"
#include "host/runner.h"
#include "host/script.h"
#include "host/session.h"
#ifdef __EMSCRIPTEN__
#include "host/browser_host.h"
#else
#include "host/interactive.h"
#include "host/window.h"
#include "host/window_manager.h"
#include "machine/exit_commands.h"
#endif
#include "machine/machine.h"
#include "machine/program_heap.h"
#include "machine/speaker.h"
#include "machine/timer.h"

namespace host {
namespace {

#ifdef __EMSCRIPTEN__
using Interactive = BrowserHost;  // the page's canvas
#else
using Interactive = machine::Host;  // the window or the terminal (LUMORA_HOST)
#endif

Session* current = nullptr;

// The sound file of the run; a program that ends through exit() has it
// finished on the way out.
std::unique_ptr<AudioFile> audioFile;

void finishAudioFile() {
    if (!audioFile) return;
    audioFile->finish(machine::machineTime());
    machine::removeSpeakerListener(audioFile.get());
    audioFile.reset();
}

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
#ifndef __EMSCRIPTEN__
    machine::removeAbandonedExitFolders();  // what an instance that crashed left
#endif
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
#ifdef __EMSCRIPTEN__
        hosts->interactive = std::make_unique<Interactive>();
#else
        // The window, or the terminal Lumora runs in; opened already.
        hosts->interactive = openInteractiveHost(&error);
        if (!hosts->interactive) {
            std::fprintf(stderr, "lumora: %s\n", error.c_str());
            return 1;
        }
#endif
        host = hosts->interactive.get();
    }
#ifdef __EMSCRIPTEN__
    if (hosts->interactive && !hosts->interactive->open(&error)) {
        std::fprintf(stderr, "lumora: %s\n", error.c_str());
        return 1;
    }
#endif
    hosts->signals = std::make_unique<QuitSignals>();
    hosts->watched = std::make_unique<SignalQuitHost>(*host);
    audioFile = audioFileFromEnvironment();
    if (audioFile) {
        static const bool registered = std::atexit(finishAudioFile) == 0;
        (void)registered;
        audioFile->speakerChanged(machine::machineTime(), machine::speakerWave());
        machine::addSpeakerListener(audioFile.get());
    }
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
    finishAudioFile();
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
#ifndef __EMSCRIPTEN__
    // The window's display went away: the program was ended as on closing.
    if (displayLost()) status = kDisplayLostExit;
#endif
#ifdef __EMSCRIPTEN__
    // Once the page has waited (Asyncify), main's return reaches no one:
    // the page's run ends here.
    std::exit(status);
#endif
    return status;
}

}  // namespace host
