// bench-links: lumora_host
// Typed input under the scenario runner into a command the DOS shell runs:
// 1000 characters and Enter into `cat`, which echoes them, then the
// command ended by the script's end.  Each step waits until the command
// waits for input again; the goal is that this follows the command rather
// than a fixed quiet time per character.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/runner.h"
#include "host/script.h"
#include "machine/dos.h"
#include "machine/machine.h"

namespace {

void BM_ThousandCharactersIntoCat(benchmark::State& state) {
    std::string script = "type ";
    for (int i = 0; i < 1000; ++i) script += char('a' + i % 26);
    script += "\nkey enter\n";
    std::vector<host::Command> commands;
    host::ScriptError error;
    if (!host::parseScript(script, &commands, &error)) {
        std::fprintf(stderr, "%s\n", error.message.c_str());
        std::abort();
    }
    for (auto _ : state) {
        if (!machine::reset(machine::Settings{})) std::abort();
        host::ScenarioRunner runner(commands);
        machine::setHost(&runner);
        benchmark::DoNotOptimize(machine::system("cat"));
        machine::setHost(nullptr);
    }
}
BENCHMARK(BM_ThousandCharactersIntoCat)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
