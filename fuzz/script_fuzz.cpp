// The script parser, then the runner feeding the parsed script to the
// demonstration program on a freshly reset machine.  Virtual time and the
// number of steps are bounded, and every picture goes to the scratch
// folder whatever file the script names; the DOS shell runs /bin/true.  A first line "#" with the
// letter t starts the program in text mode, with e on the EGA.
#include <cstdlib>
#include <string_view>
#include <vector>

#include "demo/program.h"
#include "fuzz/fuzz_target.h"
#include "host/runner.h"
#include "host/script.h"
#include "machine/machine.h"

namespace {

constexpr uint64_t kMaxSteps = 3000;
constexpr uint64_t kMaxTicks = 1000;  // about 55 s of virtual time

uint64_t stepsOf(const host::Command& c, uint64_t& ticks) {
    switch (c.op) {
        case host::Op::Key:
        case host::Op::Type: return c.keys.size();
        case host::Op::Click: return 2;
        case host::Op::DoubleClick: return 4;
        case host::Op::Wait: ticks += c.ticks; return c.ticks;
        default: return 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The DOS shell command runs COMSPEC: a program that ends at once and
    // reads nothing, never a real shell that random typing would drive.
    static const bool entered = (fuzz::enterScratchFolder(), ::setenv("COMSPEC", "/bin/true", 1), true);
    (void)entered;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<host::Command> commands;
    host::ScriptError error;
    if (!host::parseScript(text, &commands, &error)) {
        if (error.message.size() > 400) fuzz::broken("a parse error message that long");
        return 0;
    }
    uint64_t steps = 0, ticks = 0;
    for (host::Command& c : commands) {
        steps += stepsOf(c, ticks);
        if (c.op == host::Op::Snap) c.file = "out.png";
        if (c.op == host::Op::Text) c.file = "out.txt";
    }
    if (steps > kMaxSteps || ticks > kMaxTicks) return 0;

    const std::string_view first = text.substr(0, text.find('\n'));
    const bool textStart = first.starts_with("#") && first.find('t') != std::string_view::npos;
    machine::Settings settings;
    if (first.starts_with("#") && first.find('e') != std::string_view::npos) settings.adapter = machine::Adapter::EGA;
    std::string resetError;
    if (!machine::reset(settings, &resetError)) fuzz::broken(resetError.c_str());

    host::ScenarioRunner runner(std::move(commands));
    machine::setHost(&runner);
    char name[] = "lumora", mode[] = "T";
    char* argv[] = {name, textStart ? mode : nullptr, nullptr};
    lumoraMain(textStart ? 2 : 1, argv);
    machine::setHost(nullptr);
    return 0;
}
