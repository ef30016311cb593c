// Any text as a maxhost script whose lines run from a clock: every line but "wait" runs inside
// a scheduler pass, from the callback of a clock that sets itself again for the next line (a
// delay of 0 to 3 ms, from the line's length), so boxes are made, freed, joined and sent to
// while other clocks are set, delays and metros among them, and while messages are on their
// way; a "wait MS" line lets MS ms of logical time pass from outside, as a script does. Every
// line either runs or is reported, nothing crashes, every wait ends, and after the input the
// host holds as many objects as before it. Paths are kept inside the sandbox as the script
// fuzzer keeps them ('/' becomes '_').
#include "fuzz_host.h"

#include "maxhost/host.h"
#include "script/script_session.h"
#include "vortamax/HostMethod.h"

#include <cstdio>
#include <deque>
#include <string>

using namespace fuzz;

namespace {

constexpr long kMessageBudget = 20000;

struct t_driver {
    t_object ob;
    t_clock *clock;
};

t_class *driverClass = nullptr;
maxhost_tool::ScriptSession *session = nullptr;
std::deque<std::string> pending;
long lineNumber = 0;
long messages = 0;

void cutEveryCord() {
    const std::vector<t_object *> boxes = session->boxes.objects();
    for (t_object *src : boxes)
        for (long outlet = 0; outlet < maxhost_outlet_count(src); ++outlet)
            for (t_object *dst : boxes)
                for (long inlet = 0; inlet < maxhost_inlet_count(dst); ++inlet)
                    maxhost_disconnect(src, outlet, dst, inlet);
}

void quiet(void *, int, t_object *, const char *) {}

// A loop of cords that duplicates what it sends never ends, in Max as here: past a budget
// every cord is cut.
void onOutlet(void *, t_object *, long, t_symbol *, long, const t_atom *) {
    if (++messages == kMessageBudget && session)
        cutEveryCord();
}

void driver_tick(t_driver *x) {
    if (pending.empty() || !session)
        return;
    const std::string line = pending.front();
    pending.pop_front();
    session->runLine("fuzz.maxhost", ++lineNumber, line);
    if (!pending.empty())
        clock_fdelay(x->clock, static_cast<double>(line.size() % 4));
}

void registerDriver() {
    t_class *c = class_new("fuzz.driver", nullptr, nullptr, sizeof(t_driver), nullptr, 0);
    class_register(CLASS_NOBOX, c);
    driverClass = c;
}

std::string withoutSlashes(const uint8_t *data, size_t size) {
    std::string text(reinterpret_cast<const char *>(data), size);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '/')
            text[i] = '_';
        else if (text[i] == '\\' && i + 3 < text.size() &&
                 (text[i + 1] == 'x' || text[i + 1] == 'X') && text[i + 2] == '2' &&
                 (text[i + 3] == 'f' || text[i + 3] == 'F'))
            text[i] = '_';
    }
    return text;
}

// Runs what is queued from the driver's clock, ms at a time, until the queue is empty.
void runQueued(t_driver *driver) {
    if (pending.empty())
        return;
    clock_fdelay(driver->clock, 0);
    for (int rounds = 0; rounds < 1000 && !pending.empty(); ++rounds)
        if (maxhost_advance(4) != MAX_ERR_NONE)
            break; // time stopped (a loop at one instant): the rest is not run
    pending.clear();
    clock_unset(driver->clock);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    init_host(argc, argv);
    if (!std::freopen("/dev/null", "w", stdout))
        fail("cannot silence standard output");
    { maxhost_tool::ScriptSession first; }
    registerDriver();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string text = withoutSlashes(data, size);
    const long liveBefore = maxhost_live_object_count();
    {
        maxhost_tool::ScriptSession s;
        session = &s;
        messages = 0;
        lineNumber = 0;
        maxhost_set_console_sink(quiet, nullptr);
        maxhost_set_outlet_sink(onOutlet, nullptr);
        auto *driver = static_cast<t_driver *>(object_alloc(driverClass));
        driver->clock =
            static_cast<t_clock *>(clock_new(driver, vortamax::HostMethod(driver_tick)));
        for (std::size_t start = 0; start <= text.size();) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            const std::string line = text.substr(start, end - start);
            if (line.compare(0, 4, "wait") == 0) {
                runQueued(driver);
                s.runLine("fuzz.maxhost", ++lineNumber, line);
            } else if (!line.empty()) {
                pending.push_back(line);
            }
            start = end + 1;
        }
        runQueued(driver);
        maxhost_advance(10);
        clock_free(reinterpret_cast<t_object *>(driver->clock));
        object_free(driver);
        session = nullptr;
    }
    maxhost_set_outlet_sink(nullptr, nullptr);
    maxhost_clear_dialog_answers();
    clear_sandbox();
    check(maxhost_live_object_count() == liveBefore,
          "the host holds " + std::to_string(maxhost_live_object_count() - liveBefore) +
              " more objects after the script than before it");
    return 0;
}
