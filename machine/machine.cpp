// The machine as a whole: settings from the environment, power-on reset and
// the host it hands control to.
#include "machine/machine.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <strings.h>

#include "machine/bios.h"
#include "machine/cmos_clock.h"
#include "machine/data_folder.h"
#include "machine/interrupt_controller.h"
#include "machine/interrupt_vectors.h"
#include "machine/keyboard_controller.h"
#include "machine/detail.h"
#include "machine/video_state.h"

namespace machine {

namespace {
// Not owned: nothing here deletes it, so a host must stay alive until setHost replaces it. Null
// means no host yet, which is what ensureHost tests.
Host* currentHost = nullptr;

const char* adapterName(Adapter a) {
    switch (a) {
    case Adapter::VGA: return "vga";
    case Adapter::EGA: return "ega";
    case Adapter::CGA: return "cga";
    case Adapter::Mono: return "mono";
    }
    return "?";
}
// The largest the message below names, in whatever unit it is given.
constexpr uint64_t kLargestMemory = uint64_t(4095) << 20;

// "16777216", "640K", "16M" (K and M are KiB and MiB, either case).
std::optional<uint32_t> parseMemorySize(const char* text) {
    char* end = nullptr;
    errno = 0;
    const unsigned long long number = std::strtoull(text, &end, 10);
    // strtoull skips leading blanks and takes a sign, so "-1" would come back as a huge number;
    // requiring a digit first rejects both. errno is cleared beforehand because a successful call
    // leaves an old value in it.
    if (end == text || errno != 0 || !std::isdigit(static_cast<unsigned char>(*text))) return std::nullopt;
    uint64_t unit = 1;
    if (*end == 'k' || *end == 'K') unit = 1024, ++end;
    else if (*end == 'm' || *end == 'M') unit = 1024 * 1024, ++end;
    // Whatever follows the one suffix letter is refused, so "16MB" fails on its B. Dividing the
    // limit instead of multiplying the number avoids overflow: with M, UINT32_MAX / 1048576 is
    // 4095, so 4096M stops here.
    if (*end != '\0' || number > UINT32_MAX / unit) return std::nullopt;
    const uint64_t bytes = number * unit;
    if (bytes < 64 * 1024 || bytes > kLargestMemory) return std::nullopt;
    return static_cast<uint32_t>(bytes);
}

}  // namespace

Settings settingsFromEnvironment() {
    Settings s;
    if (const char* v = std::getenv("LUMORA_ADAPTER"); v && *v) {
        bool known = false;
        // A new adapter has to be added to this list as well as to adapterName, or its name is
        // reported as unknown.
        for (Adapter a : {Adapter::VGA, Adapter::EGA, Adapter::CGA, Adapter::Mono}) {
            if (strcasecmp(v, adapterName(a)) == 0) {
                s.adapter = a;
                known = true;
            }
        }
        if (!known) std::fprintf(stderr, "lumora: LUMORA_ADAPTER=%s is not one of vga, ega, cga, mono; using vga\n", v);
    }
    if (const char* v = std::getenv("LUMORA_MOUSE"); v && *v) {
        if (strcasecmp(v, "none") == 0) s.mouse = false;
        else std::fprintf(stderr, "lumora: LUMORA_MOUSE=%s is not understood (only \"none\"); mouse installed\n", v);
    }
    if (const char* v = std::getenv("LUMORA_ROMFONT"); v && *v) s.romFontFile = v;
    if (const char* v = std::getenv("LUMORA_MEMORY"); v && *v) {
        if (const auto bytes = parseMemorySize(v)) s.memorySize = *bytes;
        else std::fprintf(stderr, "lumora: LUMORA_MEMORY=%s is not a size from 64K to 4095M; using 16M\n", v);
    }
    return s;
}

bool reset(const Settings& settings, std::string* error) {
    std::string fontFile = settings.romFontFile;
    if (fontFile.empty()) {
        // Settings filled in without settingsFromEnvironment may name no font, so the variable is
        // consulted here too, then the data folder, then the current directory.
        const char* env = std::getenv("LUMORA_ROMFONT");
        if (env && *env) fontFile = env;
        else if (const std::string folder = dataFolder(); !folder.empty()) fontFile = folder + "/romfont.bin";
        else fontFile = "romfont.bin";
    }
    // Has to come before the poke below and the resets that follow, since it would wipe what they
    // store in low memory.
    std::memset(detail::lowMemory, 0, sizeof detail::lowMemory);
    poke(0x40, 0x13, 640);  // conventional memory in KiB
    // A failure is only remembered, so that the remaining resets still run; the caller learns of
    // it from the return value.
    bool fontsLoaded = detail::loadRomFonts(fontFile, error);
    // Even without fonts the machine is left in a consistent (blank-font) state.
    detail::resetVideo(settings.adapter);
    restoreVectors();
    detail::resetInterruptController();
    detail::resetKeyboardController();
    detail::resetCmos();
    detail::resetKeyboard();
    detail::resetTimer();
    // Needs the video mode already set: the driver takes its ranges and the centred pointer from
    // the current screen size, 320 across for 80 text columns.
    detail::resetMouseDriver(settings.mouse);
    detail::resetDos(settings.memorySize);
    return fontsLoaded;
}

Adapter adapterKind() { return detail::bios.adapter; }

void setHost(Host* host) { currentHost = host; }
Host* host() { return currentHost; }

namespace {
void (*hostStarter)() = nullptr;
}  // namespace

void setHostStarter(void (*starter)()) { hostStarter = starter; }

// The starter is expected to call setHost; until a host is installed, each call runs it again.
void ensureHost() {
    if (currentHost == nullptr && hostStarter != nullptr) hostStarter();
}

}  // namespace machine
