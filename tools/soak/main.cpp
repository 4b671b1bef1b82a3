// lumora-soak: random scenario runs of the demonstration program in twins,
// checked against the soak's invariants (see README.md).
//
//   lumora-soak --program PATH [--out DIR] [--seed N] [--runs N | --for SECONDS]
//               [--minutes M] [--configs LIST] [--run I] [--jobs J]
//               [--timeout SECONDS] [--keep] [--twins SCRIPT]
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tools/soak/checks.h"
#include "tools/soak/child.h"
#include "tools/soak/scenario.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// One way to start the program: textStart adds the argument "T", adapter goes into LUMORA_ADAPTER,
// and name is both the word for --configs and the folder under the output directory.
struct Config {
    const char* name;
    bool textStart;
    const char* adapter;
};
// The position in this table goes into runSeed, so reordering the entries gives every moved
// configuration different scenarios for the same seed.
constexpr Config kConfigs[] = {
    {"graphics-vga", false, "vga"},
    {"graphics-ega", false, "ega"},
    {"text-vga", true, "vga"},
    {"text-ega", true, "ega"},
};

// What the command line sets. onlyRun wins over forSeconds, which wins over runs; a forSeconds of
// 0 means that the count decides.
struct Options {
    std::string program, out = "soak-out";
    uint64_t seed = 1;
    int runs = 1;
    int forSeconds = 0;  // keep starting runs this long instead of a count
    double minutes = 3;  // virtual minutes of waits a run
    std::vector<int> configs = {0, 1, 2, 3};
    std::optional<int> onlyRun;
    int jobs = 4;
    int timeout = 600;
    bool keep = false;
    std::string twins;  // a written script to run as S with its twin, instead of random ones
};

// The run's own seed: the same for the same (seed, config, run) always.
uint64_t runSeed(uint64_t seed, int config, int run) {
    // Unsigned arithmetic wraps modulo 2^64, which this relies on. The shifts and multiplications
    // then spread each input bit widely, so that neighbouring runs do not get neighbouring seeds.
    uint64_t z = seed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(config) * 0xBF58476D1CE4E5B9ull +
                 static_cast<uint64_t>(run) * 0x94D049BB133111EBull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

bool writeFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// A copy of this process's environment with the program's own variables replaced. Inherited values
// are dropped first, so no name appears twice; LUMORA_MOUSE is dropped and not set again, which
// keeps a caller's setting out of the runs.
std::vector<std::string> childEnvironment(const Config& config, const fs::path& script) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string s = *e;
        if (s.starts_with("LUMORA_SCRIPT=") || s.starts_with("LUMORA_ADAPTER=") || s.starts_with("LUMORA_MOUSE=") ||
            s.starts_with("COMSPEC="))
            continue;
        env.push_back(s);
    }
    env.push_back("LUMORA_SCRIPT=" + script.string());
    env.push_back(std::string("LUMORA_ADAPTER=") + config.adapter);
    // The DOS shell command runs a program that ends at once: random typing
    // never drives a real shell.
    env.push_back("COMSPEC=/bin/true");
    return env;
}

// The result of one pair. events and virtualMs are taken from the scenario, so they tell what was
// scripted even when the program ended early; ok is settled last, from failures being empty.
struct Outcome {
    bool ok = true;
    int events = 0;
    uint64_t virtualMs = 0;
    int checkpoints = 0, reached = 0;  // the program may end early (its Exit)
    std::vector<std::string> failures;
};

// Read anew for each pair, so the script must stay unchanged while the soak is going.
soak::Scenario writtenScenario(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return soak::twinsOf(text);
}

// Runs S and then P, one after the other, each in its own subfolder with its script beside it, and
// gathers failures from the exit, the sanitizer reports and the pictures. It touches no shared
// state, so workers can call it at once as long as their configuration and run differ.
Outcome runPair(const Options& o, int configIndex, int run) {
    const Config& config = kConfigs[configIndex];
    const uint64_t seed = runSeed(o.seed, configIndex, run);
    const soak::Scenario scenario = o.twins.empty() ? soak::makeScenario(seed, static_cast<uint64_t>(o.minutes * 60000))
                                                    : writtenScenario(o.twins);
    // Absolute, because the child changes its directory and must still find the script by the path
    // in LUMORA_SCRIPT.
    const fs::path folder = fs::absolute(fs::path(o.out) / config.name / ("run-" + std::to_string(run)));
    // Pictures left from an earlier soak would otherwise count as checkpoints reached by this one.
    fs::remove_all(folder);
    Outcome outcome;
    outcome.events = scenario.events;
    outcome.virtualMs = scenario.virtualMs;
    const std::string names[2] = {"S", "P"};
    const std::string* scripts[2] = {&scenario.main, &scenario.twin};
    for (int t = 0; t < 2; ++t) {
        const fs::path dir = folder / names[t];
        fs::create_directories(dir);
        const fs::path script = folder / (names[t] + ".script");
        writeFile(script, *scripts[t]);
        std::vector<std::string> argv = {o.program};
        if (config.textStart) argv.push_back("T");
        const soak::ChildResult r = soak::runChild(argv, childEnvironment(config, script), dir.string(), o.timeout);
        if (r.timedOut || r.signalled || r.code != 0)
            outcome.failures.push_back(names[t] + ": " + soak::describe(r) + " (" + (dir / "stderr.txt").string() + ")");
        for (const std::string& report : soak::sanitizerReports(dir.string())) outcome.failures.push_back(report);
    }
    outcome.checkpoints = scenario.checkpoints;
    // Counts S's pictures up to the first gap; this only feeds the progress line, and checkTwins
    // finds the end for itself.
    while (outcome.reached < scenario.checkpoints &&
           fs::exists(folder / "S" / soak::checkpointPicture(outcome.reached)))
        ++outcome.reached;
    // Pictures are compared only after two clean runs: a crash would also leave checkpoints out
    // and bury its own message under theirs.
    if (outcome.failures.empty())
        outcome.failures = soak::checkTwins((folder / "S").string(), (folder / "P").string(), scenario.checkpoints);
    outcome.ok = outcome.failures.empty();
    // A failed pair keeps its folder, so the files named in the messages can be looked at.
    if (outcome.ok && !o.keep) fs::remove_all(folder);
    return outcome;
}

int usage() {
    std::fputs(
        "usage: lumora-soak --program PATH [--out DIR] [--seed N] [--runs N | --for SECONDS]\n"
        "                   [--minutes M] [--configs graphics-vga,graphics-ega,text-vga,text-ega]\n"
        "                   [--run I] [--jobs J] [--timeout SECONDS] [--keep] [--twins SCRIPT]\n",
        stderr);
    return 2;
}

std::optional<std::vector<int>> parseConfigs(std::string list) {
    std::vector<int> out;
    // The added comma ends the last name too, so the loop needs no special case for it. Empty
    // names are passed over, and a list with nothing else in it is refused.
    list += ',';
    for (size_t start = 0, comma; (comma = list.find(',', start)) != std::string::npos; start = comma + 1) {
        const std::string name = list.substr(start, comma - start);
        if (name.empty()) continue;
        int found = -1;
        // The bound has to follow the number of entries in kConfigs.
        for (int i = 0; i < 4; ++i)
            if (name == kConfigs[i].name) found = i;
        if (found < 0) return std::nullopt;
        out.push_back(found);
    }
    if (out.empty()) return std::nullopt;
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        // Takes the next argument as the value, moving i past it. Parsing goes through double for
        // all fields, so 2.7 for an int field gives 2; trailing characters and negative numbers
        // are refused.
        auto number = [&](auto& field) {
            char* end = nullptr;
            const double v = std::strtod(argv[++i], &end);
            if (*end != '\0' || v < 0) return false;
            field = static_cast<std::remove_reference_t<decltype(field)>>(v);
            return true;
        };
        const bool flag = a == "--keep";
        // Guarantees that argv[++i] in the branches below stays within the arguments.
        if (!hasValue && !flag) return usage();
        bool ok = true;
        if (a == "--program") o.program = argv[++i];
        else if (a == "--out") o.out = argv[++i];
        else if (a == "--seed") ok = number(o.seed);
        else if (a == "--runs") ok = number(o.runs);
        else if (a == "--for") ok = number(o.forSeconds);
        else if (a == "--minutes") ok = number(o.minutes);
        else if (a == "--jobs") ok = number(o.jobs) && o.jobs > 0;
        else if (a == "--timeout") ok = number(o.timeout) && o.timeout > 0;
        else if (a == "--run") {
            int r = 0;
            ok = number(r);
            o.onlyRun = r;
        } else if (a == "--configs") {
            const auto c = parseConfigs(argv[++i]);
            ok = c.has_value();
            if (ok) o.configs = *c;
        } else if (a == "--twins") {
            o.twins = argv[++i];
            ok = fs::is_regular_file(o.twins);
        } else if (a == "--keep") o.keep = true;
        else ok = false;
        if (!ok) return usage();
    }
    if (o.program.empty()) return usage();
    // Done after the loop, so it overrides --run wherever that stood on the command line.
    if (!o.twins.empty()) o.onlyRun = 0;  // one pair a configuration
    // The child calls execve from inside its own folder, where a relative path would no longer
    // lead to the program.
    o.program = fs::absolute(o.program).string();

    // The temporary strings behind the c_str() calls live until the end of this whole statement,
    // long enough for printf.
    std::printf("soak: seed %llu, %s, %.1f virtual minutes a run, configurations", static_cast<unsigned long long>(o.seed),
                o.onlyRun ? ("run " + std::to_string(*o.onlyRun)).c_str()
                          : o.forSeconds ? ("for " + std::to_string(o.forSeconds) + " s").c_str()
                                         : (std::to_string(o.runs) + " run(s) each").c_str(),
                o.minutes);
    for (int c : o.configs) std::printf(" %s", kConfigs[c].name);
    std::printf("\n");
    std::fflush(stdout);

    const auto start = std::chrono::steady_clock::now();
    std::mutex lock;
    std::atomic<long> next{0};
    long pairs = 0, failed = 0, events = 0;
    uint64_t virtualMs = 0;
    // The number of pairs to hand out, or -1 when time decides. Four configurations with --runs 3
    // make 12 pairs; with a single run chosen, 4.
    const long count = o.onlyRun ? static_cast<long>(o.configs.size())
                       : o.forSeconds ? -1
                                      : static_cast<long>(o.configs.size()) * o.runs;
    auto worker = [&] {
        for (;;) {
            // Taking a number is atomic, so no two workers get the same job and no lock is needed
            // here.
            const long job = next++;
            if (count >= 0 && job >= count) return;
            // Checked only before a pair starts; pairs already going are finished, so the soak may
            // last longer than asked.
            if (count < 0 && std::chrono::steady_clock::now() - start > std::chrono::seconds(o.forSeconds)) return;
            // Jobs go round the configurations before the run number rises: with four of them, job
            // 6 is the third configuration (6 % 4 = 2) in run 1 (6 / 4).
            const int config = o.configs[job % o.configs.size()];
            const int run = o.onlyRun ? *o.onlyRun : static_cast<int>(job / o.configs.size());
            const Outcome r = runPair(o, config, run);
            // Taken after the pair has run, so pairs overlap freely. It guards the totals and
            // keeps the lines of one report together.
            std::lock_guard<std::mutex> hold(lock);
            ++pairs;
            events += r.events;
            virtualMs += r.virtualMs;
            std::printf("%s run %d: %s (%d events, %.0f virtual s, checkpoints %d of %d)\n", kConfigs[config].name, run,
                        r.ok ? "ok" : "FAILED", r.events, static_cast<double>(r.virtualMs) / 1000, r.reached,
                        r.checkpoints);
            // The scenario is derived from seed, minutes, configuration and run, so the command
            // printed for a random pair names all four.
            if (!r.ok) {
                ++failed;
                for (const std::string& f : r.failures) std::printf("    %s\n", f.c_str());
                if (!o.twins.empty())
                    std::printf("    repeat: lumora-soak --program %s --twins %s --configs %s --keep\n", o.program.c_str(),
                                o.twins.c_str(), kConfigs[config].name);
                else
                    std::printf("    repeat: lumora-soak --program %s --seed %llu --minutes %g --configs %s --run %d --keep\n",
                                o.program.c_str(), static_cast<unsigned long long>(o.seed), o.minutes,
                                kConfigs[config].name, run);
            }
            std::fflush(stdout);
        }
    };
    std::vector<std::thread> threads;
    for (int j = 0; j < o.jobs; ++j) threads.emplace_back(worker);
    // After the joins no worker is left, so the totals below are read without the lock.
    for (std::thread& t : threads) t.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("soak: %ld twin runs, %ld input events, %.1f virtual minutes, %.0f s; %ld failed\n", pairs, events,
                static_cast<double>(virtualMs) / 60000, seconds, failed);
    // 1 means that some pair failed, apart from the 2 of a wrong command line.
    return failed == 0 ? 0 : 1;
}
