// What the attribute-service tests share: a probe class with attributes of every kind, and the
// host capture made ready for it.
#pragma once

#include "host_capture.h"
#include "test_atoms.h"

#include "ext.h"
#include "ext_obex.h"
#include "maxhost/host.h"
#include "vortamax/AttributeDump.h"
#include "vortamax/CommonSymbols.h"
#include "vortamax/PresetState.h"
#include "vortamax/ServiceHelpers.h"
#include "vortamax/HostMethod.h"

#include <cstdio>
#include <string>
#include <vector>

namespace probe {

// Attributes, alphabetically: count (long, order 3), gain (float, order 1), levels and limits
// (long lists), mode (symbol, order 2, label, description, enumvals), names (symbol list),
// numweights (long; its setter resizes weights), picky (long; refuses negative values), ratio
// (float64, order -1), readonly (not settable by the user), sealed (neither readable nor
// settable by the user), secret (invisible 1), shy (invisible 2, still storable), weights
// (float list).
struct t_probe {
    t_object ob;
    t_atom_long count;
    float gain;
    long levels_n;
    t_atom_long levels[4];
    long limits_n;
    t_atom_long limits[4];
    t_symbol *mode;
    long names_n;
    t_symbol *names[4];
    t_atom_long numweights;
    t_atom_long picky;
    double ratio;
    t_atom_long readonly;
    t_atom_long sealed;
    t_atom_long secret;
    t_atom_long shy;
    long weights_n;
    float weights[8];
};

inline t_max_err setNumweights(t_probe *x, t_object *, long ac, t_atom *av) {
    if (ac < 1 || !av)
        return MAX_ERR_GENERIC;
    t_atom_long n = atom_getlong(av);
    n = n < 0 ? 0 : (n > 8 ? 8 : n);
    x->numweights = n;
    x->weights_n = n;
    return MAX_ERR_NONE;
}

inline t_max_err setPicky(t_probe *x, t_object *, long ac, t_atom *av) {
    if (ac < 1 || !av || atom_getlong(av) < 0)
        return MAX_ERR_GENERIC;
    x->picky = atom_getlong(av);
    return MAX_ERR_NONE;
}

#define PROBE_OFFSET(field) static_cast<long>(offsetof(t_probe, field))

inline void addScalar(t_class *c, const char *name, const char *type, long flags, method set,
                      long offset) {
    class_addattr(c, attr_offset_new(name, gensym(type), flags, nullptr, set, offset));
}

inline void addList(t_class *c, const char *name, const char *type, long size, long offsetCount,
                    long offset) {
    class_addattr(c, attr_offset_array_new(name, gensym(type), size, 0, nullptr, nullptr,
                                           offsetCount, offset));
}

// Every test binary calls this first: the library's symbols, then the class, once.
inline t_class *probeClass() {
    static t_class *c = [] {
        vortamax::InitCommonSymbols();
        t_class *k = class_new("vortamax.probe", nullptr, nullptr, sizeof(t_probe), nullptr, 0);
        addScalar(k, "count", "long", 0, nullptr, PROBE_OFFSET(count));
        addScalar(k, "gain", "float", 0, nullptr, PROBE_OFFSET(gain));
        addList(k, "levels", "long", 4, PROBE_OFFSET(levels_n), PROBE_OFFSET(levels));
        addList(k, "limits", "long", 4, PROBE_OFFSET(limits_n), PROBE_OFFSET(limits));
        addScalar(k, "mode", "symbol", 0, nullptr, PROBE_OFFSET(mode));
        addList(k, "names", "symbol", 4, PROBE_OFFSET(names_n), PROBE_OFFSET(names));
        addScalar(k, "numweights", "long", 0, vortamax::HostMethod(setNumweights),
                  PROBE_OFFSET(numweights));
        addScalar(k, "picky", "long", 0, vortamax::HostMethod(setPicky), PROBE_OFFSET(picky));
        addScalar(k, "ratio", "float64", 0, nullptr, PROBE_OFFSET(ratio));
        addScalar(k, "readonly", "long", ATTR_SET_OPAQUE_USER, nullptr, PROBE_OFFSET(readonly));
        addScalar(k, "sealed", "long", ATTR_GET_OPAQUE_USER | ATTR_SET_OPAQUE_USER, nullptr,
                  PROBE_OFFSET(sealed));
        addScalar(k, "secret", "long", 0, nullptr, PROBE_OFFSET(secret));
        addScalar(k, "shy", "long", 0, nullptr, PROBE_OFFSET(shy));
        addList(k, "weights", "float", 8, PROBE_OFFSET(weights_n), PROBE_OFFSET(weights));

        class_attr_addattr_parse(k, "count", "order", gensym("long"), 0, "3");
        class_attr_addattr_parse(k, "gain", "order", gensym("long"), 0, "1");
        class_attr_addattr_parse(k, "mode", "order", gensym("long"), 0, "2");
        class_attr_addattr_parse(k, "ratio", "order", gensym("long"), 0, "-1");
        class_attr_addattr_format(k, "mode", "label", gensym("symbol"), 0, "s",
                                  gensym("Routing Mode"));
        class_attr_addattr_format(k, "mode", "description", gensym("symbol"), 0, "s",
                                  gensym("which messages are renamed"));
        class_attr_addattr_parse(k, "mode", "enumvals", gensym("symbol"), 0, "source speaker");
        class_attr_addattr_parse(k, "secret", "invisible", gensym("long"), 0, "1");
        class_attr_addattr_parse(k, "shy", "invisible", gensym("long"), 0, "2");

        class_addmethod(k, vortamax::HostMethod(vortamax::dump), "dump", A_GIMME, 0);
        class_addmethod(k, vortamax::HostMethod(vortamax::postattributes), "postattributes",
                        A_GIMME, 0);
        class_addmethod(k, vortamax::HostMethod(vortamax::vortamax_getvalueof), "getvalueof",
                        A_CANT, 0);
        class_addmethod(k, vortamax::HostMethod(vortamax::vortamax_setvalueof), "setvalueof",
                        A_CANT, 0);
        class_addmethod(k, vortamax::HostMethod(vortamax::vortamax_preset), "preset", 0);
        class_addmethod(k, vortamax::HostMethod(vortamax::vortamax_recallpreset), "recallpreset",
                        A_GIMME, 0);
        return k;
    }();
    return c;
}

// A probe with a known state. Its state list (the storable attributes, alphabetically) is
// count 7 | gain 0.5 | levels 1 2 | limits 3 | mode source | names alpha | numweights 2 |
// picky 4 | ratio 0.1 | shy 5 | weights 0.25 0.75   -- 13 atoms.
inline t_probe *newProbe(bool withDumpOutlet = true) {
    auto *x = static_cast<t_probe *>(object_alloc(probeClass()));
    x->count = 7;
    x->gain = 0.5f;
    x->levels_n = 2;
    x->levels[0] = 1;
    x->levels[1] = 2;
    x->limits_n = 1;
    x->limits[0] = 3;
    x->mode = gensym("source");
    x->names_n = 1;
    x->names[0] = gensym("alpha");
    x->numweights = 2;
    x->picky = 4;
    x->ratio = 0.1;
    x->readonly = 8;
    x->sealed = 9;
    x->secret = 6;
    x->shy = 5;
    x->weights_n = 2;
    x->weights[0] = 0.25f;
    x->weights[1] = 0.75f;
    if (withDumpOutlet)
        vortamax::AddDumpOutlet(&x->ob);
    return x;
}

constexpr const char *kProbeState = "7 0.5f 1 2 3 source alpha 2 4 0.1f 5 0.25f 0.75f";
constexpr const char *kProbeDump =
    "count 7 , gain 0.5f , levels 1 2 , limits 3 , mode source , names alpha , "
    "numweights 2 , picky 4 , ratio 0.1f , shy 5 , weights 0.25f 0.75f ,";

// Sends a message to the object as a patch cord would.
inline void sendMessage(void *x, const char *selector, std::vector<t_atom> atoms = {}) {
    maxhost_send(static_cast<t_object *>(x), 0, gensym(selector), static_cast<long>(atoms.size()),
                 atoms.empty() ? nullptr : atoms.data());
}

// A class with no attributes at all, answering the same services.
inline t_class *bareClass() {
    static t_class *c = [] {
        probeClass();
        t_class *k = class_new("vortamax.bare", nullptr, nullptr, sizeof(t_object), nullptr, 0);
        class_addmethod(k, vortamax::HostMethod(vortamax::dump), "dump", A_GIMME, 0);
        class_addmethod(k, vortamax::HostMethod(vortamax::postattributes), "postattributes",
                        A_GIMME, 0);
        class_addmethod(k, vortamax::HostMethod(vortamax::vortamax_preset), "preset", 0);
        return k;
    }();
    return c;
}

// Atoms as text: symbols by name, longs in decimal, floats with "%g" and a trailing f, "," as
// itself, object atoms as "<obj>".
inline std::string render(long ac, const t_atom *av) {
    std::string text;
    for (long i = 0; i < ac; ++i) {
        if (i)
            text += ' ';
        char buf[64];
        switch (av[i].a_type) {
        case A_SYM: text += av[i].a_w.w_sym->s_name; break;
        case A_LONG: text += std::to_string(av[i].a_w.w_long); break;
        case A_FLOAT:
            std::snprintf(buf, sizeof buf, "%gf", av[i].a_w.w_float);
            text += buf;
            break;
        case A_OBJ: text += "<obj>"; break;
        default: text += "<?>"; break;
        }
    }
    return text;
}

// A message's atoms as render writes them.
inline std::string render(const CapturedMessage &m) {
    return render(static_cast<long>(m.atoms.size()), m.atoms.data());
}

// The host capture, for the tests of the probe class: the class exists before a test starts.
class ProbeTest : public HostCapture {
protected:
    void SetUp() override {
        probeClass();
        HostCapture::SetUp();
    }
};

// Frees an object at the end of a scope.
struct Owned {
    void *x;
    explicit Owned(void *o) : x(o) {}
    ~Owned() { object_free(x); }
    Owned(const Owned &) = delete;
    Owned &operator=(const Owned &) = delete;
};

} // namespace probe
