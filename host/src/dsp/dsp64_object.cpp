// The chain object handed to dsp64 methods and perform routines: its methods add perform
// routines and tell channel counts, as object_method(dsp64, ...) reaches them; and the calls
// of the 32-bit chain, which add nothing.
#include "dsp/chain_record.h"
#include "dsp/dsp64_object.h"

#include "objects/object_model.h"

namespace maxhost {

namespace {

struct Dsp64Object {
    t_object ob;
};

void *dsp64New() {
    return nullptr;
}

void *dsp64Add(t_object *, t_object *x, void *fn, void *flags, void *userparam) {
    addPerformRoutine(x, reinterpret_cast<t_perfroutine64>(fn),
                      static_cast<long>(reinterpret_cast<t_ptr_int>(flags)), userparam);
    return nullptr;
}

void *dsp64InputChannels(t_object *, t_object *x, void *index) {
    return reinterpret_cast<void *>(static_cast<t_ptr_int>(
        inputChannelsOf(x, static_cast<long>(reinterpret_cast<t_ptr_int>(index)))));
}

void *dsp64OutputChannels(t_object *, t_object *x, void *index) {
    return reinterpret_cast<void *>(static_cast<t_ptr_int>(
        outputChannelsOf(x, static_cast<long>(reinterpret_cast<t_ptr_int>(index)))));
}

t_class *dsp64Class() {
    static t_class *c = [] {
        t_class *k = class_new("dspchain", reinterpret_cast<method>(dsp64New), nullptr,
                               sizeof(Dsp64Object), nullptr, 0);
        class_addmethod(k, reinterpret_cast<method>(dsp64Add), "dsp_add64", A_CANT, 0);
        class_addmethod(k, reinterpret_cast<method>(dsp64InputChannels), "getnuminputchannels",
                        A_CANT, 0);
        class_addmethod(k, reinterpret_cast<method>(dsp64OutputChannels), "getnumoutputchannels",
                        A_CANT, 0);
        class_register(gensym("nobox"), k);
        return k;
    }();
    return c;
}

} // namespace

t_object *newDsp64Object() {
    return static_cast<t_object *>(object_alloc(dsp64Class()));
}

} // namespace maxhost

extern "C" {

void dsp_add64(t_object *chain, t_object *x, t_perfroutine64 f, long flags, void *userparam) {
    (void)chain;
    maxhost::addPerformRoutine(x, f, flags, userparam);
}

// Max has not run 32-bit perform routines since 6.1: nothing is added, and the console says
// so rather than the object going silent unexplained.
void dsp_add(t_perfroutine f, int n, ...) {
    (void)f;
    error("dsp_add: the 32-bit signal chain (%d argument%s) is not supported, as in Max since "
          "6.1; nothing added (use dsp_add64 in a dsp64 method)",
          n, n == 1 ? "" : "s");
}

void dsp_addv(t_perfroutine f, int n, void **vector) {
    (void)f;
    (void)vector;
    error("dsp_addv: the 32-bit signal chain (%d argument%s) is not supported, as in Max since "
          "6.1; nothing added (use dsp_add64 in a dsp64 method)",
          n, n == 1 ? "" : "s");
}

} // extern "C"
