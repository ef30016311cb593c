// ITM: transports on the scheduler's logical time, with their tempo, time signature and the
// conversions between ticks, milliseconds, samples and bars/beats/units.
#include "ext.h"
#include "ext_itm.h"
#include "z_dsp.h"
#include "time/itm_listeners.h"

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

struct _itm {
    t_symbol *name = nullptr;
    long references = 0;
    bool running = false;
    double baseTicks = 0.0; // the position when the transport last started, stopped or sought
    double baseMs = 0.0;    // the logical time of that moment
    double tempo = 120.0;   // no call of this interface sets it: a transport object would
    long num = 4;
    long denom = 4;
};

namespace {

std::mutex &itmLock() {
    static std::mutex m;
    return m;
}

double &resolution() {
    static double ticksPerQuarter = 480.0;
    return ticksPerQuarter;
}

t_symbol *globalName() {
    // The name a user gives to reach the default transport, as transport objects do.
    return gensym("internal");
}

// Every transport lives as long as the host: an external that forgot to reference one, or
// dereferenced it once too often, never holds a dangling pointer.
std::map<t_symbol *, std::unique_ptr<t_itm>> &transports() {
    static std::map<t_symbol *, std::unique_ptr<t_itm>> all;
    return all;
}

t_itm *findOrMake(t_symbol *name, bool create) {
    std::lock_guard<std::mutex> hold(itmLock());
    auto &all = transports();
    auto found = all.find(name);
    if (found != all.end())
        return found->second.get();
    if (!create)
        return nullptr;
    auto made = std::make_unique<t_itm>();
    made->name = name;
    t_itm *x = made.get();
    all.emplace(name, std::move(made));
    return x;
}

double nowMs() {
    double t = 0.0;
    clock_getftime(&t);
    return t;
}

// Multiplying before dividing keeps whole values whole: 500 ms at 120 bpm is exactly 480 ticks,
// where a rounded milliseconds-per-tick factor gives 479.99999..., a beat short in bbu.
double msToTicks(const t_itm *x, double ms) {
    return ms * x->tempo * resolution() / 60000.0;
}

double ticksToMs(const t_itm *x, double ticks) {
    return ticks * 60000.0 / (x->tempo * resolution());
}

double ticksNow(const t_itm *x) {
    if (!x->running)
        return x->baseTicks;
    return x->baseTicks + msToTicks(x, nowMs() - x->baseMs);
}

} // namespace

namespace maxhost {

double quantizedTicks(double now, double interval, double quantum) {
    const double at = now + interval;
    if (!(quantum > 0.0))
        return at;
    // A small tolerance, so an event already on a boundary (up to the rounding of a
    // conversion from milliseconds) stays there rather than moving a whole quantum on.
    const double steps = std::ceil(at / quantum - 1e-9);
    return steps * quantum;
}

} // namespace maxhost

namespace {

double ticksPerBeat(const t_itm *x) {
    return resolution() * 4.0 / static_cast<double>(x->denom);
}

// A null transport means the global one, so that a caller that skipped itm_getglobal still
// converts at sound values rather than crashing.
t_itm *orGlobal(t_itm *x) {
    return x ? x : static_cast<t_itm *>(itm_getglobal());
}

double sampleRate() {
    // With no audio running the rate is still the one audio would start at; if none is known
    // the platform's usual 44100 keeps conversions finite.
    const double sr = sys_getsr();
    return sr > 0.0 ? sr : 44100.0;
}

bool isNoteValue(const char *s) {
    // 4n, 8nd, 16nt, 1nd ...: digits, then n, then an optional dotted or triplet mark.
    std::size_t i = 0;
    while (s[i] >= '0' && s[i] <= '9')
        ++i;
    if (i == 0 || s[i] != 'n')
        return false;
    ++i;
    if (s[i] == 'd' || s[i] == 't')
        ++i;
    return s[i] == '\0';
}

std::mutex &listenerLock() {
    static std::mutex m;
    return m;
}

// Held while listeners are told, and by whoever stops listening: an object freed on one thread
// while a transport moved on another is never told after its free. Recursive, since a listener
// may make or free others while told.
std::recursive_mutex &tellingLock() {
    static std::recursive_mutex m;
    return m;
}

std::vector<std::pair<void *, maxhost::TransportListener>> &listeners() {
    static std::vector<std::pair<void *, maxhost::TransportListener>> all;
    return all;
}

bool stillListening(void *who) {
    std::lock_guard<std::mutex> hold(listenerLock());
    for (const auto &l : listeners())
        if (l.first == who)
            return true;
    return false;
}

} // namespace

namespace maxhost {

void listenToTransports(void *who, TransportListener fn) {
    std::lock_guard<std::mutex> hold(listenerLock());
    listeners().emplace_back(who, fn);
}

void stopListeningToTransports(void *who) {
    std::lock_guard<std::recursive_mutex> telling(tellingLock());
    std::lock_guard<std::mutex> hold(listenerLock());
    auto &all = listeners();
    for (auto it = all.begin(); it != all.end();) {
        if (it->first == who)
            it = all.erase(it);
        else
            ++it;
    }
}

void tellTransportMoved(t_itm *transport, double shiftTicks) {
    // A copy, so a listener that stops listening while told (its object freed) is safe.
    std::lock_guard<std::recursive_mutex> telling(tellingLock());
    std::vector<std::pair<void *, TransportListener>> told;
    {
        std::lock_guard<std::mutex> hold(listenerLock());
        told = listeners();
    }
    for (const auto &l : told) {
        if (stillListening(l.first))
            l.second(l.first, transport, shiftTicks);
    }
}

} // namespace maxhost

void *itm_getglobal(void) {
    return findOrMake(globalName(), true);
}

void *itm_getnamed(t_symbol *s, void *, t_symbol *, long create) {
    // No name, or the empty one, is the global transport. The scheduler and clock source are
    // not chosen here: every transport runs on the host's one logical time.
    if (!s || !s->s_name || !*s->s_name)
        return itm_getglobal();
    return findOrMake(s, create != 0);
}

void *itm_getfromarg(t_object *, t_symbol *s) {
    return itm_getnamed(s, nullptr, nullptr, 1);
}

void itm_reference(t_itm *x) {
    if (!x)
        return;
    std::lock_guard<std::mutex> hold(itmLock());
    ++x->references;
}

void itm_dereference(t_itm *x) {
    if (!x)
        return;
    std::lock_guard<std::mutex> hold(itmLock());
    if (x->references <= 0) {
        error("itm_dereference: transport %s was not referenced", x->name->s_name);
        return;
    }
    --x->references;
}

t_symbol *itm_getname(t_itm *x) {
    return orGlobal(x)->name;
}

double itm_gettime(t_itm *) {
    return nowMs();
}

double itm_getticks(t_itm *x) {
    x = orGlobal(x);
    std::lock_guard<std::mutex> hold(itmLock());
    return ticksNow(x);
}

void itm_seek(t_itm *x, double, double newticks, long) {
    // Permanent events between the two positions are passed over, not chased: a seek jumps,
    // and the events at the new position fire when the transport runs on from it.
    x = orGlobal(x);
    double shift = 0.0;
    {
        std::lock_guard<std::mutex> hold(itmLock());
        shift = newticks - ticksNow(x);
        x->baseTicks = newticks;
        x->baseMs = nowMs();
    }
    maxhost::tellTransportMoved(x, shift);
}

void itm_pause(t_itm *x) {
    x = orGlobal(x);
    std::unique_lock<std::mutex> hold(itmLock());
    if (!x->running)
        return;
    x->baseTicks = ticksNow(x);
    x->baseMs = nowMs();
    x->running = false;
    hold.unlock();
    maxhost::tellTransportMoved(x, 0.0);
}

void itm_resume(t_itm *x) {
    x = orGlobal(x);
    std::unique_lock<std::mutex> hold(itmLock());
    if (x->running)
        return;
    x->baseMs = nowMs();
    x->running = true;
    hold.unlock();
    maxhost::tellTransportMoved(x, 0.0);
}

long itm_getstate(t_itm *x) {
    x = orGlobal(x);
    std::lock_guard<std::mutex> hold(itmLock());
    return x->running ? 1 : 0;
}

void itm_dump(t_itm *x) {
    x = orGlobal(x);
    std::lock_guard<std::mutex> hold(itmLock());
    post("itm %s: %s at %.2f ticks, tempo %.2f, time signature %ld/%ld, %ld references",
         x->name->s_name, x->running ? "running" : "paused", ticksNow(x), x->tempo, x->num,
         x->denom, x->references);
}

void itm_settimesignature(t_itm *x, long num, long denom, long) {
    // A signature must count at least one beat of a real note value; anything else would
    // make bars of no length, so it is refused and the old one kept.
    if (num <= 0 || denom <= 0) {
        error("itm_settimesignature: %ld/%ld is not a time signature", num, denom);
        return;
    }
    x = orGlobal(x);
    std::unique_lock<std::mutex> hold(itmLock());
    x->num = num;
    x->denom = denom;
    hold.unlock();
    maxhost::tellTransportMoved(x, 0.0);
}

void itm_gettimesignature(t_itm *x, long *num, long *denom) {
    x = orGlobal(x);
    std::lock_guard<std::mutex> hold(itmLock());
    if (num)
        *num = x->num;
    if (denom)
        *denom = x->denom;
}

void itm_setresolution(double res) {
    if (!(res > 0.0) || !std::isfinite(res)) {
        error("itm_setresolution: %g ticks per quarter note is not a resolution", res);
        return;
    }
    std::lock_guard<std::mutex> hold(itmLock());
    resolution() = res;
}

double itm_getresolution(void) {
    std::lock_guard<std::mutex> hold(itmLock());
    return resolution();
}

double itm_gettempo(t_itm *x) {
    x = orGlobal(x);
    std::lock_guard<std::mutex> hold(itmLock());
    return x->tempo;
}

double itm_getsr(t_itm *) {
    return sampleRate();
}

double itm_tickstoms(t_itm *x, double ticks) {
    x = orGlobal(x);
    std::lock_guard<std::mutex> hold(itmLock());
    return ticksToMs(x, ticks);
}

double itm_mstoticks(t_itm *x, double ms) {
    x = orGlobal(x);
    std::lock_guard<std::mutex> hold(itmLock());
    return msToTicks(x, ms);
}

double itm_mstosamps(t_itm *, double ms) {
    return ms * sampleRate() / 1000.0;
}

double itm_sampstoms(t_itm *, double samps) {
    return samps * 1000.0 / sampleRate();
}

void itm_barbeatunitstoticks(t_itm *x, long bars, long beats, double units, double *ticks,
                             char position) {
    if (!ticks)
        return;
    x = orGlobal(x);
    std::lock_guard<std::mutex> hold(itmLock());
    // A location counts bars and beats from 1 (1 1 0 is the start); an interval from 0.
    const long origin = (position & TIME_FLAGS_LOCATION) ? 1 : 0;
    const double beat = ticksPerBeat(x);
    *ticks = static_cast<double>(bars - origin) * beat * static_cast<double>(x->num) +
             static_cast<double>(beats - origin) * beat + units;
}

void itm_tickstobarbeatunits(t_itm *x, double ticks, long *bars, long *beats, double *units,
                             char position) {
    x = orGlobal(x);
    std::lock_guard<std::mutex> hold(itmLock());
    const long origin = (position & TIME_FLAGS_LOCATION) ? 1 : 0;
    const double beat = ticksPerBeat(x);
    const double bar = beat * static_cast<double>(x->num);
    // Floors, so a position before the start still has units in [0, beat).
    const double wholeBars = std::floor(ticks / bar);
    const double rest = ticks - wholeBars * bar;
    double wholeBeats = std::floor(rest / beat);
    if (wholeBeats >= static_cast<double>(x->num)) // rounding at a bar's very end
        wholeBeats = static_cast<double>(x->num - 1);
    if (bars)
        *bars = static_cast<long>(wholeBars) + origin;
    if (beats)
        *beats = static_cast<long>(wholeBeats) + origin;
    if (units)
        *units = rest - wholeBeats * beat;
}

long itm_isunitfixed(t_symbol *u) {
    // Ticks, bars/beats/units and note values follow the tempo; every other unit (ms, hz,
    // samples, hh:mm:ss) is fixed.
    if (!u || !u->s_name)
        return 0;
    const char *s = u->s_name;
    if (!std::strcmp(s, "ticks") || !std::strcmp(s, "bbu") || isNoteValue(s))
        return 1;
    return 0;
}
