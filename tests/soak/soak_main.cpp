// lumo_soak [--long] [FOLDER]: runs each phase of soak_phases.h many times (a million routed
// messages, a hundred thousand dictionary round trips, ten thousand exports and presets; ten
// times as many with --long) and measures the process's resident memory and the host's
// objects before and after each. The host must hold exactly the objects it held before, and
// resident memory may grow by no more than a small bound.
// Exports go to FOLDER (default: a new folder under /dev/shm, else TMPDIR or /tmp).
#include "memory_use.h"
#include "soak_phases.h"

#include "maxhost/host.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// Slack for the allocator's own bookkeeping and pools.
constexpr long kSlackBytes = 1L << 20;

struct Phase {
    const char *name;
    bool (SoakPatch::*run)(long);
    long count;
    long bytesPerRun; // growth allowed per run on top of the slack
};

std::string ScratchFolder() {
    std::string base = "/dev/shm";
    struct stat st;
    if (stat(base.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || access(base.c_str(), W_OK) != 0) {
        const char *tmp = std::getenv("TMPDIR");
        base = tmp && *tmp ? tmp : "/tmp";
    }
    std::string pattern = base + "/lumo-soak.XXXXXX";
    if (!mkdtemp(pattern.data()))
        return std::string();
    return pattern;
}

} // namespace

int main(int argc, char **argv) {
    long scale = 1;
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--long") == 0)
            scale = 10;
        else
            folder = argv[i];
    }
    const bool ownFolder = folder.empty();
    if (ownFolder)
        folder = ScratchFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "soak: no scratch folder\n");
        return 1;
    }
    maxhost_add_search_path(SOAK_EXTERNALS_DIR);
    if (!maxhost_class_load(gensym("lumo.rename"), nullptr)) {
        std::fprintf(stderr, "soak: lumo.rename cannot be loaded from %s\n", SOAK_EXTERNALS_DIR);
        return 1;
    }

    const Phase phases[] = {
        {"routed messages", &SoakPatch::RouteMessages, 1000000 * scale, 0},
        // The host hands out the names of dictionaries that have gone again, so even the unique
        // names of a hundred thousand dumps stay a bounded set.
        {"dumpdict/dictionary round trips", &SoakPatch::RoundTripDictionaries, 100000 * scale, 0},
        {"exports", &SoakPatch::ExportFiles, 10000 * scale, 0},
        {"preset stores and recalls", &SoakPatch::StoreAndRecallPresets, 10000 * scale, 0},
    };

    bool ok = true;
    {
        SoakPatch patch(folder);
        if (!patch.Made()) {
            std::fprintf(stderr, "soak: the boxes could not be made\n");
            return 1;
        }
        // A first short run of every phase, so that what is made once (symbols, pools) is there
        // before anything is measured.
        for (const Phase &phase : phases)
            ok = (patch.*phase.run)(phase.count / 100) && ok;
        const MemoryUse start = MeasureMemory();
        std::printf("%-34s %10s %9s %14s %12s\n", "phase", "runs", "seconds", "resident +KiB",
                    "host objects");
        for (const Phase &phase : phases) {
            const MemoryUse before = MeasureMemory();
            const auto t0 = std::chrono::steady_clock::now();
            const bool ran = (patch.*phase.run)(phase.count);
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            const MemoryUse after = MeasureMemory();
            const long grown = after.residentBytes - before.residentBytes;
            const long allowed = kSlackBytes + phase.bytesPerRun * phase.count;
            std::printf("%-34s %10ld %9.2f %14ld %+12ld\n", phase.name, phase.count, seconds,
                        grown / 1024, after.hostObjects - before.hostObjects);
            if (!ran)
                ok = false;
            if (after.hostObjects != before.hostObjects) {
                std::fprintf(stderr, "soak: %s left %ld host objects\n", phase.name,
                             after.hostObjects - before.hostObjects);
                ok = false;
            }
            if (grown > allowed) {
                std::fprintf(stderr, "soak: %s grew resident memory by %ld KiB (at most %ld KiB)\n",
                             phase.name, grown / 1024, allowed / 1024);
                ok = false;
            }
        }
        const MemoryUse end = MeasureMemory();
        std::printf(
            "resident memory: %ld KiB at the start, %ld KiB at the end; host objects: %ld, %ld\n",
            start.residentBytes / 1024, end.residentBytes / 1024, start.hostObjects,
            end.hostObjects);
        if (patch.ErrorLines() != 0) {
            std::fprintf(stderr, "soak: %ld error lines on the console\n", patch.ErrorLines());
            ok = false;
        }
    }
    if (ownFolder) {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::printf("soak: %s\n", ok ? "passed" : "FAILED");
    return ok ? 0 : 1;
}
