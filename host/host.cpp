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
#ifdef __EMSCRIPTEN__
#include "host/browser_host.h"
#else
#include "host/window.h"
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
using Interactive = Window;
#endif

// The sound file of the run; a program that ends through exit() has it
// finished on the way out.
std::unique_ptr<AudioFile> audioFile;

void finishAudioFile() {
    if (!audioFile) return;
    audioFile->finish(machine::machineTime());
    machine::removeSpeakerListener(audioFile.get());
    audioFile.reset();
}

// Installs `host` for the program's run and removes it afterwards.  The
// quit signals end the run as closing the window does.
int runWith(machine::Host& host, int argc, char** argv, int (*program)(int, char**)) {
    QuitSignals signals;
    SignalQuitHost watched(host);
    audioFile = audioFileFromEnvironment();
    if (audioFile) {
        static const bool registered = std::atexit(finishAudioFile) == 0;
        (void)registered;
        audioFile->speakerChanged(machine::machineTime(), machine::speakerWave());
        machine::addSpeakerListener(audioFile.get());
    }
    machine::setHost(&watched);
    machine::countProgramHeap(true);  // coreleft() falls as the program allocates
    const int status = program(argc, argv);
    machine::countProgramHeap(false);
    machine::setHost(nullptr);
    finishAudioFile();
    if (const int sig = quitSignal()) std::fprintf(stderr, "lumora: quit on signal %d (%s)\n", sig, strsignal(sig));
    return status;
}

}  // namespace

static int runProgram(int argc, char** argv, int (*program)(int, char**)) {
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
#ifndef __EMSCRIPTEN__
    machine::removeAbandonedExitFolders();  // what an instance that crashed left
#endif
    machine::Settings settings = machine::settingsFromEnvironment();
    std::string error;
    if (!machine::reset(settings, &error)) {
        std::fprintf(stderr, "lumora: %s\n", error.c_str());
        return 1;
    }
    if (script) {
        ScenarioRunner runner(std::move(*script));
#ifdef __EMSCRIPTEN__
        BrowserHost page(&runner);  // the page shows the run and stays responsive
        if (!page.open(&error)) {
            std::fprintf(stderr, "lumora: %s\n", error.c_str());
            return 1;
        }
        const int status = runWith(page, argc, argv, program);
#else
        const int status = runWith(runner, argc, argv, program);
#endif
        if (const int line = runner.pendingLine()) {
            std::fprintf(stderr, "lumora: the program ended before script line %d\n", line);
        }
        return status;
    }
    Interactive window;
    if (!window.open(&error)) {
        std::fprintf(stderr, "lumora: %s\n", error.c_str());
        return 1;
    }
    const int status = runWith(window, argc, argv, program);
#ifndef __EMSCRIPTEN__
    if (window.lostDisplay()) return Window::kDisplayLostExit;
#endif
    return status;
}

int run(int argc, char** argv, int (*program)(int, char**)) {
    const int status = runProgram(argc, argv, program);
#ifdef __EMSCRIPTEN__
    // Once the page has waited (Asyncify), main's return reaches no one:
    // the page's run ends here.
    std::exit(status);
#endif
    return status;
}

}  // namespace host
