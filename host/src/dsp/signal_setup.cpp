// What a signal class and its objects call to take part in the chain: class_dspinit, and
// dsp_setup, dsp_resize and dsp_free with the proxies of the signal inlets.
#include "dsp/signal_graph.h"
#include "objects/object_model.h"
#include "objects/objects.h"

#include <new>
#include "vortadsp/ShortCount.h"

namespace maxhost {

namespace {

// Proxies for signal inlets from.size() up to n - 1; false when memory ran out (those made
// stay).
bool growProxies(t_pxobject *x, SignalObjectRecord &r, long n) {
    for (long i = static_cast<long>(r.proxies.size()) + 1; i < n; ++i) {
        auto *p = static_cast<t_object *>(proxy_new(x, i, &x->z_in));
        if (!p)
            return false;
        try {
            r.proxies.push_back(p);
        } catch (const std::bad_alloc &) {
            object_free(p);
            return false;
        }
    }
    return true;
}

void shrinkProxies(SignalObjectRecord &r, long n) {
    const size_t keep = n > 1 ? static_cast<size_t>(n - 1) : 0;
    while (r.proxies.size() > keep) {
        object_free(r.proxies.back());
        r.proxies.pop_back();
    }
}

// The proxies made for n signal inlets, z_count set to the inlets there are.
void setSignalInlets(t_pxobject *x, SignalObjectRecord &r, long n) {
    if (n < 0)
        n = 0;
    if (!growProxies(x, r, n))
        object_error(&x->z_ob, "out of memory: only %ld of %ld signal inlets made",
                     static_cast<long>(r.proxies.size()) + 1, n);
    shrinkProxies(r, n);
    const long made = n == 0 ? 0 : static_cast<long>(r.proxies.size()) + 1;
    // More signal inlets than z_count holds were refused when asked for (see above).
    if (!vortadsp::FitsShortCount(made, x->z_count)) {
        object_error(&x->z_ob, "%ld signal inlets, at most 32767 are counted", made);
        x->z_count = SHRT_MAX;
    }
    markSignalGraphChanged();
}

bool isHostObject(t_pxobject *x) {
    return x && isLiveObject(x) && hostOf(&x->z_ob);
}

} // namespace

} // namespace maxhost

extern "C" {

void class_dspinit(t_class *c) {
    if (!c)
        return;
    // An object smaller than t_pxobject would have its neighbour's memory written by
    // dsp_setup: said now, at the class, rather than found later as a corruption.
    if (c->c_data && c->c_data->size < static_cast<long>(sizeof(t_pxobject)))
        error("class_dspinit: the objects of class %s are %ld bytes, less than a t_pxobject "
              "(%zu); its signal objects must start with one",
              c->c_sym ? c->c_sym->s_name : "?", c->c_data->size, sizeof(t_pxobject));
    maxhost::noteSignalClass(c);
}

void z_dsp_setup(t_pxobject *x, long nsignals) {
    if (!maxhost::isHostObject(x))
        return;
    t_class *c = maxhost::classOf(&x->z_ob);
    if (!maxhost::isSignalClass(c))
        object_warn(&x->z_ob, "dsp_setup: class %s did not call class_dspinit",
                    c && c->c_sym ? c->c_sym->s_name : "?");
    maxhost::SignalObjectRecord *r;
    try {
        r = maxhost::addSignalObject(x);
    } catch (const std::bad_alloc &) {
        object_error(&x->z_ob, "dsp_setup: out of memory; the object takes no part in audio");
        return;
    }
    x->z_in = 0;
    x->z_disabled = 0;
    x->z_misc = 0;
    x->z_proxy = r;
    maxhost::setSignalInlets(x, *r, nsignals);
}

void dsp_resize(t_pxobject *x, long nsignals) {
    if (!maxhost::isHostObject(x))
        return;
    maxhost::SignalObjectRecord *r = maxhost::signalObjectOf(&x->z_ob);
    if (!r) {
        object_error(&x->z_ob, "dsp_resize: the object has not called dsp_setup");
        return;
    }
    maxhost::setSignalInlets(x, *r, nsignals);
}

void z_dsp_free(t_pxobject *x) {
    if (!maxhost::isHostObject(x))
        return;
    maxhost::SignalObjectRecord *r = maxhost::signalObjectOf(&x->z_ob);
    if (!r)
        return;
    maxhost::shrinkProxies(*r, 0);
    maxhost::removeSignalObject(&x->z_ob);
    x->z_proxy = nullptr;
}

} // extern "C"
