// Probes and taps of signal outlets (the embedding interface's maxhost_probe_* and
// maxhost_tap_*): the rings that keep the last samples of probed outlets and the callbacks
// that see every vector of tapped ones.
#include "dsp/signal_probes.h"

#include "dsp/signal_passages.h"

#include "dsp/signal_graph.h"
#include "objects/object_model.h"
#include "objects/objects.h"

#include <algorithm>
#include <new>
#include <unordered_map>

namespace maxhost {

namespace {

// True while the chain feeds the watches at the end of a vector.
bool feeding = false;

std::unordered_map<const maxhost::OutletObject *, SignalWatch> &watches() {
    static auto *w = new std::unordered_map<const maxhost::OutletObject *, SignalWatch>;
    return *w;
}

// The outlet `outlet` of x when it is a signal outlet, else null.
maxhost::OutletObject *signalOutlet(t_object *x, long outlet) {
    if (!x || !isLiveObject(x) || !hostOf(x))
        return nullptr;
    auto &outlets = hostOf(x)->outlets;
    if (outlet < 0 || outlet >= static_cast<long>(outlets.size()))
        return nullptr;
    maxhost::OutletObject *o = outlets[static_cast<size_t>(outlet)];
    // A subpatcher's outlet carries the signals that reach its outlet box inside.
    return signalOutletKind(o) || isPassageOutlet(o) ? o : nullptr;
}

// Drops the watch of o when it keeps nothing and feeds no one.
void dropIfIdle(const maxhost::OutletObject *o) {
    auto it = watches().find(o);
    if (it != watches().end() && it->second.ring.empty() && it->second.taps.empty()) {
        watches().erase(it);
        markSignalGraphChanged();
    }
}

} // namespace

void SignalWatch::feed(const double *samples, long count) {
    const size_t size = ring.size();
    if (size > 0) {
        // Only the last `size` samples of a long vector can stay.
        size_t n = static_cast<size_t>(count);
        const double *from = samples;
        if (n > size) {
            from += n - size;
            n = size;
        }
        const size_t first = std::min(n, size - next);
        std::copy(from, from + first, ring.begin() + static_cast<long>(next));
        std::copy(from + first, from + n, ring.begin());
        next = (next + n) % size;
        filled = std::min(size, filled + n);
    }
    // By index, as a tap may be taken off by another tap's call (its fn is cleared then).
    for (size_t i = 0; i < taps.size(); ++i)
        if (taps[i].fn)
            taps[i].fn(taps[i].ctx, samples, count);
}

void beginFeedingWatches() {
    feeding = true;
}

void endFeedingWatches() {
    feeding = false;
    bool any = false;
    for (auto &entry : watches()) {
        auto &taps = entry.second.taps;
        const size_t before = taps.size();
        taps.erase(
            std::remove_if(taps.begin(), taps.end(), [](const SignalTap &t) { return !t.fn; }),
            taps.end());
        any = any || taps.size() != before;
    }
    if (!any)
        return;
    for (auto it = watches().begin(); it != watches().end();)
        if (it->second.ring.empty() && it->second.taps.empty()) {
            it = watches().erase(it);
            markSignalGraphChanged();
        } else {
            ++it;
        }
}

SignalWatch *watchOf(const maxhost::OutletObject *o) {
    auto it = watches().find(o);
    return it == watches().end() ? nullptr : &it->second;
}

void forgetProbesOf(maxhost::OutletObject *o) {
    auto it = watches().find(o);
    if (it == watches().end())
        return;
    // Taken out first, so that a tap that asks about the outlet finds nothing there.
    std::vector<SignalTap> taps;
    taps.swap(it->second.taps);
    if (feeding) {
        // The chain still holds the watch this vector: emptied now, swept out after it.
        std::vector<double>().swap(it->second.ring);
        it->second.taps.push_back({nullptr, nullptr});
    } else {
        watches().erase(it);
    }
    markSignalGraphChanged();
    for (const SignalTap &t : taps)
        t.fn(t.ctx, nullptr, 0);
}

} // namespace maxhost

extern "C" {

long maxhost_is_signal_outlet(t_object *x, long outlet) {
    return maxhost::signalOutlet(x, outlet) ? 1 : 0;
}

t_max_err maxhost_probe_outlet(t_object *x, long outlet, long size) {
    maxhost::OutletObject *o = maxhost::signalOutlet(x, outlet);
    if (!o || size < 1)
        return MAX_ERR_GENERIC;
    try {
        maxhost::SignalWatch &w = maxhost::watches()[o];
        w.ring.assign(static_cast<size_t>(size), 0.);
        w.next = 0;
        w.filled = 0;
    } catch (const std::bad_alloc &) {
        maxhost::dropIfIdle(o);
        return MAX_ERR_OUT_OF_MEM;
    }
    maxhost::markSignalGraphChanged();
    return MAX_ERR_NONE;
}

void maxhost_probe_remove(t_object *x, long outlet) {
    maxhost::OutletObject *o = maxhost::signalOutlet(x, outlet);
    if (maxhost::SignalWatch *w = o ? maxhost::watchOf(o) : nullptr) {
        std::vector<double>().swap(w->ring);
        w->next = w->filled = 0;
        maxhost::dropIfIdle(o);
    }
}

long maxhost_probe_size(t_object *x, long outlet) {
    maxhost::OutletObject *o = maxhost::signalOutlet(x, outlet);
    maxhost::SignalWatch *w = o ? maxhost::watchOf(o) : nullptr;
    return w ? static_cast<long>(w->ring.size()) : 0;
}

long maxhost_probe_read(t_object *x, long outlet, long count, double *dst) {
    maxhost::OutletObject *o = maxhost::signalOutlet(x, outlet);
    maxhost::SignalWatch *w = o ? maxhost::watchOf(o) : nullptr;
    if (!w || w->ring.empty())
        return -1;
    if (count < 0)
        count = 0;
    const size_t n = std::min(static_cast<size_t>(count), w->filled);
    const size_t size = w->ring.size();
    // The oldest of the last n samples sits n places behind the next write.
    size_t at = (w->next + size - n) % size;
    for (size_t i = 0; i < n; ++i) {
        dst[i] = w->ring[at];
        at = at + 1 == size ? 0 : at + 1;
    }
    return static_cast<long>(n);
}

t_max_err maxhost_tap_outlet(t_object *x, long outlet, maxhost_signal_tap_fn fn, void *ctx) {
    maxhost::OutletObject *o = maxhost::signalOutlet(x, outlet);
    if (!o || !fn)
        return MAX_ERR_GENERIC;
    try {
        maxhost::watches()[o].taps.push_back({fn, ctx});
    } catch (const std::bad_alloc &) {
        maxhost::dropIfIdle(o);
        return MAX_ERR_OUT_OF_MEM;
    }
    maxhost::markSignalGraphChanged();
    return MAX_ERR_NONE;
}

void maxhost_untap_outlet(t_object *x, long outlet, maxhost_signal_tap_fn fn, void *ctx) {
    maxhost::OutletObject *o = maxhost::signalOutlet(x, outlet);
    maxhost::SignalWatch *w = o ? maxhost::watchOf(o) : nullptr;
    if (!w)
        return;
    auto &taps = w->taps;
    const auto same = [&](const maxhost::SignalTap &t) { return t.fn == fn && t.ctx == ctx; };
    if (maxhost::feeding) {
        // The watches are being fed: the tap is only cleared, and swept out after the vector.
        for (maxhost::SignalTap &t : taps)
            if (same(t))
                t.fn = nullptr;
        return;
    }
    taps.erase(std::remove_if(taps.begin(), taps.end(), same), taps.end());
    maxhost::dropIfIdle(o);
}

} // extern "C"
