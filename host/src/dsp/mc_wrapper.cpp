// The mc. wrapper: a box "mc.NAME" for a signal class NAME that no external of that name
// provides runs N copies of NAME as one object with multichannel outlets. N is "@chans N", or
// without it as many as the widest cord into the box when the chain is compiled (one at
// first): copy i reads channel i of each inlet (channel i modulo the inlet's
// channels, so a one-channel cord feeds every copy) and writes channel i of each outlet. A
// message to an inlet reaches every copy; "setvalue I MESSAGE..." reaches copy I only (from 1;
// 0 is every copy); "applyvalues [SELECTOR] V1 V2..." sends copy k the value Vk (as SELECTOR Vk
// when a selector comes first): copies past the last value are not sent one, values past the
// last copy are dropped (unverified: Max's pages do not say). A copy made later, when a wider
// cord arrives at a compile, is sent the last message of each selector that reached every
// copy at each inlet, in the order they first came, so that it starts set as its siblings
// (unverified; the alternative, a copy at its arguments beside set ones, is silent loss).
// The copies' message outlets are not brought out.
#include "dsp/chain_record.h"
#include "dsp/signal_graph.h"
#include "objects/object_model.h"
#include "objects/class_fallback.h"

#include "maxhost/host.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace maxhost {

namespace {

using Dsp64Method = void (*)(t_object *, t_object *, short *, double, long, long);

struct McState {
    t_symbol *inner = nullptr;
    std::vector<t_atom> args; // the copies' creation arguments
    bool adaptive = false;    // no @chans: as many copies as the widest input
    std::vector<long> inputWidths;
    std::vector<t_object *> copies;
    std::vector<t_object *> proxies; // message inlets right of the signal ones
    long signalInlets = 0;
    long signalOutlets = 0;
    std::vector<long> inChannels;                   // per inlet, as compiled
    std::vector<long> inFirst;                      // per inlet, its first channel in ins
    std::vector<std::vector<PerformRoutine>> added; // per copy
    std::vector<double *> ins, outs;                // per copy: its inlets', its outlets'
    struct Sent {
        long inlet;
        t_symbol *selector;
        std::vector<t_atom> atoms;
    };
    std::vector<Sent> sentToAll; // replayed to a copy made later
};

struct McWrapper {
    t_pxobject ob;
    McState *state;
};

t_symbol *symChans() {
    static t_symbol *s = gensym("@chans");
    return s;
}

void mc_perform64(McWrapper *x, t_object *dsp64, double **ins, long, double **outs, long,
                  long frames, long, void *) {
    McState &m = *x->state;
    const size_t n = m.copies.size();
    const size_t ni = static_cast<size_t>(m.signalInlets);
    const size_t no = static_cast<size_t>(m.signalOutlets);
    for (size_t i = 0; i < n; ++i) {
        double **cin = m.ins.data() + i * ni;
        double **cout = m.outs.data() + i * no;
        for (size_t k = 0; k < ni; ++k)
            cin[k] = ins[m.inFirst[k] + static_cast<long>(i) % m.inChannels[k]];
        for (size_t j = 0; j < no; ++j)
            cout[j] = outs[j * n + i];
        if (m.added[i].empty())
            for (size_t j = 0; j < no; ++j)
                std::memset(cout[j], 0, sizeof(double) * static_cast<size_t>(frames));
        for (const PerformRoutine &r : m.added[i])
            r.fn(r.x, dsp64, cin, m.signalInlets, cout, m.signalOutlets, frames, r.flags,
                 r.userparam);
    }
}

void mc_dsp64(McWrapper *x, t_object *dsp64, short *count, double samplerate, long vectorsize,
              long flags) {
    McState &m = *x->state;
    m.inChannels.assign(static_cast<size_t>(m.signalInlets), 1);
    m.inFirst.assign(static_cast<size_t>(m.signalInlets), 0);
    long first = 0;
    for (long k = 0; k < m.signalInlets; ++k) {
        m.inChannels[static_cast<size_t>(k)] = inputChannelsOf(&x->ob.z_ob, k);
        m.inFirst[static_cast<size_t>(k)] = first;
        first += m.inChannels[static_cast<size_t>(k)];
    }
    static t_symbol *symDsp64 = gensym("dsp64");
    m.added.assign(m.copies.size(), {});
    for (size_t i = 0; i < m.copies.size(); ++i) {
        const size_t before = addedRoutineCount();
        if (method d = object_getmethod(m.copies[i], symDsp64))
            reinterpret_cast<Dsp64Method>(d)(m.copies[i], dsp64, count, samplerate, vectorsize,
                                             flags);
        m.added[i] = takeAddedRoutines(before);
    }
    m.ins.assign(m.copies.size() * static_cast<size_t>(m.signalInlets), nullptr);
    m.outs.assign(m.copies.size() * static_cast<size_t>(m.signalOutlets), nullptr);
    dsp_add64(dsp64, &x->ob.z_ob, reinterpret_cast<t_perfroutine64>(mc_perform64), 0, nullptr);
}

long mc_multichanneloutputs(McWrapper *x, long) {
    return static_cast<long>(x->state->copies.size());
}

// Kept as the last of its selector at its inlet; a message that cannot be kept (no memory)
// still reaches the copies there are.
void rememberForLaterCopies(McState &m, long inlet, t_symbol *s, long ac, const t_atom *av) {
    try {
        for (McState::Sent &sent : m.sentToAll)
            if (sent.inlet == inlet && sent.selector == s) {
                sent.atoms.assign(av, av + ac);
                return;
            }
        m.sentToAll.push_back({inlet, s, std::vector<t_atom>(av, av + ac)});
    } catch (const std::bad_alloc &) {
        object_error(nullptr, "mc.%s: out of memory: copies made later miss %s", m.inner->s_name,
                     s->s_name);
    }
}

void forwardToCopies(McWrapper *x, t_symbol *s, long ac, t_atom *av) {
    const long inlet = proxy_getinlet(&x->ob.z_ob);
    rememberForLaterCopies(*x->state, inlet, s, ac, av);
    // Copied: a copy may free or change what another copy is sent meanwhile.
    const std::vector<t_object *> copies = x->state->copies;
    for (t_object *c : copies)
        maxhost_send(c, inlet, s, ac, av);
}

void mc_anything(McWrapper *x, t_symbol *s, long ac, t_atom *av) {
    forwardToCopies(x, s, ac, av);
}
void mc_bang(McWrapper *x) {
    forwardToCopies(x, gensym("bang"), 0, nullptr);
}
void mc_int(McWrapper *x, t_atom_long n) {
    t_atom a;
    atom_setlong(&a, n);
    forwardToCopies(x, gensym("int"), 1, &a);
}
void mc_float(McWrapper *x, double f) {
    t_atom a;
    atom_setfloat(&a, f);
    forwardToCopies(x, gensym("float"), 1, &a);
}

// A message of atoms: a leading symbol is its selector, else int, float or list.
void sendAtoms(t_object *to, long inlet, long ac, t_atom *av) {
    if (atom_gettype(av) == A_SYM)
        maxhost_send(to, inlet, atom_getsym(av), ac - 1, av + 1);
    else
        maxhost_send(to, inlet,
                     gensym(ac == 1 ? (atom_gettype(av) == A_LONG ? "int" : "float") : "list"), ac,
                     av);
}

void mc_setvalue(McWrapper *x, t_symbol *, long ac, t_atom *av) {
    const long n = static_cast<long>(x->state->copies.size());
    if (ac < 2 || atom_gettype(av) != A_LONG || atom_getlong(av) < 0 || atom_getlong(av) > n) {
        object_error(&x->ob.z_ob,
                     "setvalue: a copy from 1 to %ld (0 for every copy), then a message", n);
        return;
    }
    if (atom_getlong(av) == 0) {
        if (atom_gettype(av + 1) == A_SYM)
            forwardToCopies(x, atom_getsym(av + 1), ac - 2, av + 2);
        else if (ac == 2 && atom_gettype(av + 1) == A_LONG)
            mc_int(x, atom_getlong(av + 1));
        else if (ac == 2)
            mc_float(x, atom_getfloat(av + 1));
        else
            forwardToCopies(x, gensym("list"), ac - 1, av + 1);
        return;
    }
    t_object *copy = x->state->copies[static_cast<size_t>(atom_getlong(av) - 1)];
    sendAtoms(copy, proxy_getinlet(&x->ob.z_ob), ac - 1, av + 1);
}

void mc_applyvalues(McWrapper *x, t_symbol *, long ac, t_atom *av) {
    t_symbol *selector = ac > 0 && atom_gettype(av) == A_SYM ? atom_getsym(av) : nullptr;
    t_atom *values = selector ? av + 1 : av;
    const long count = selector ? ac - 1 : ac;
    if (count < 1) {
        object_error(&x->ob.z_ob, "applyvalues: [a message name] then a value for each copy");
        return;
    }
    const long inlet = proxy_getinlet(&x->ob.z_ob);
    // Copied: a copy may free or change what another copy is sent meanwhile.
    const std::vector<t_object *> copies = x->state->copies;
    for (size_t k = 0; k < copies.size() && static_cast<long>(k) < count; ++k) {
        if (selector)
            maxhost_send(copies[k], inlet, selector, 1, values + k);
        else
            sendAtoms(copies[k], inlet, 1, values + k);
    }
}

// One more copy; false (with an error) when it cannot be made.
bool addCopy(McWrapper *x) {
    McState &m = *x->state;
    auto *copy = static_cast<t_object *>(
        object_new_typed(gensym("box"), m.inner, static_cast<long>(m.args.size()), m.args.data()));
    SignalObjectRecord *r = copy ? signalObjectOf(copy) : nullptr;
    if (!r) {
        object_error(&x->ob.z_ob, "copy %zu of %s could not be made%s", m.copies.size() + 1,
                     m.inner->s_name, copy ? " as a signal object" : "");
        if (copy)
            object_free(copy);
        return false;
    }
    r->wrapped = true;
    // What a copy posts is the box's.
    if (const char *box = maxhost_boxname(&x->ob.z_ob))
        maxhost_set_boxname(copy, box);
    try {
        m.copies.push_back(copy);
    } catch (const std::bad_alloc &) {
        object_free(copy);
        return false;
    }
    for (McState::Sent &sent : m.sentToAll)
        maxhost_send(copy, sent.inlet, sent.selector, static_cast<long>(sent.atoms.size()),
                     sent.atoms.data());
    return true;
}

// Without @chans: as many copies as the widest cord into any inlet, told before each compile
// of the chain (before multichanneloutputs and dsp64).
long mc_inputchanged(McWrapper *x, long index, long count) {
    McState &m = *x->state;
    if (!m.adaptive || index < 0 || index >= m.signalInlets)
        return 0;
    m.inputWidths.resize(static_cast<size_t>(m.signalInlets), 1);
    m.inputWidths[static_cast<size_t>(index)] = count;
    long want = 1;
    for (long w : m.inputWidths)
        want = w > want ? w : want;
    const size_t before = m.copies.size();
    while (static_cast<long>(m.copies.size()) < want && addCopy(x)) {
    }
    while (static_cast<long>(m.copies.size()) > want) {
        object_free(m.copies.back());
        m.copies.pop_back();
    }
    return m.copies.size() != before ? 1 : 0;
}

void freeState(McWrapper *x) {
    McState *m = x->state;
    if (!m)
        return;
    for (t_object *p : m->proxies)
        object_free(p);
    for (t_object *c : m->copies)
        object_free(c);
    delete m;
    x->state = nullptr;
}

void mc_free(McWrapper *x) {
    dsp_free(&x->ob);
    freeState(x);
}

void *mc_new(t_symbol *s, long ac, t_atom *av) {
    t_class *c = class_findbyname(gensym("box"), s);
    if (!c)
        return nullptr;
    const char *inner = s->s_name + 3;
    long n = 1;
    bool chansGiven = false;
    std::vector<t_atom> args;
    for (long i = 0; i < ac; ++i) {
        if (atom_gettype(av + i) == A_SYM && atom_getsym(av + i) == symChans() && i + 1 < ac) {
            n = static_cast<long>(atom_getlong(av + ++i));
            chansGiven = true;
            continue;
        }
        args.push_back(av[i]);
    }
    auto *x = static_cast<McWrapper *>(object_alloc(c));
    if (!x)
        return nullptr;
    if (n < 1 || n > MC_MAX_CHANS) {
        object_error(&x->ob.z_ob, "@chans %ld: from 1 to %d copies are allowed, %d made", n,
                     MC_MAX_CHANS, n < 1 ? 1 : MC_MAX_CHANS);
        n = n < 1 ? 1 : MC_MAX_CHANS;
    }
    x->state = new (std::nothrow) McState;
    if (!x->state) {
        object_free(x);
        return nullptr;
    }
    McState &m = *x->state;
    m.inner = gensym(inner);
    m.args = args;
    m.adaptive = !chansGiven;
    for (long i = 0; i < n; ++i)
        if (!addCopy(x)) {
            freeState(x);
            object_free(x);
            return nullptr;
        }
    t_object *model = m.copies[0];
    m.signalInlets = reinterpret_cast<t_pxobject *>(model)->z_count;
    for (long j = 0; j < maxhost_outlet_count(model); ++j)
        if (maxhost_is_signal_outlet(model, j))
            ++m.signalOutlets;
    dsp_setup(&x->ob, m.signalInlets);
    // Copies share no memory between them: one copy's output must not be another's input.
    x->ob.z_misc = Z_MC_INLETS | Z_NO_INPLACE;
    for (long k = m.signalInlets > 0 ? m.signalInlets : 1; k < maxhost_inlet_count(model); ++k)
        if (auto *p = static_cast<t_object *>(proxy_new(x, k, &x->ob.z_in)))
            m.proxies.push_back(p);
    for (long j = 0; j < m.signalOutlets; ++j)
        outlet_new(x, "multichannelsignal");
    return x;
}

// The wrapper class for "mc.NAME" when NAME is a signal class.
t_class *mcClassFor(t_symbol *classname) {
    const char *name = classname->s_name;
    if (std::strncmp(name, "mc.", 3) != 0 || !name[3])
        return nullptr;
    t_class *inner = maxhost_class_load(gensym(name + 3), nullptr);
    if (!inner || !isSignalClass(inner))
        return nullptr;
    t_class *c =
        class_new(name, reinterpret_cast<method>(mc_new), reinterpret_cast<method>(mc_free),
                  sizeof(McWrapper), nullptr, A_GIMME, 0);
    class_addmethod(c, reinterpret_cast<method>(mc_dsp64), "dsp64", A_CANT, 0);
    class_addmethod(c, reinterpret_cast<method>(mc_multichanneloutputs), "multichanneloutputs",
                    A_CANT, 0);
    class_addmethod(c, reinterpret_cast<method>(mc_inputchanged), "inputchanged", A_CANT, 0);
    class_addmethod(c, reinterpret_cast<method>(mc_anything), "anything", A_GIMME, 0);
    class_addmethod(c, reinterpret_cast<method>(mc_anything), "list", A_GIMME, 0);
    class_addmethod(c, reinterpret_cast<method>(mc_bang), "bang", 0);
    class_addmethod(c, reinterpret_cast<method>(mc_int), "int", A_LONG, 0);
    class_addmethod(c, reinterpret_cast<method>(mc_float), "float", A_FLOAT, 0);
    class_addmethod(c, reinterpret_cast<method>(mc_setvalue), "setvalue", A_GIMME, 0);
    class_addmethod(c, reinterpret_cast<method>(mc_applyvalues), "applyvalues", A_GIMME, 0);
    class_dspinit(c);
    class_register(gensym("box"), c);
    return c;
}

// Installed when the library loads: a box class is looked for here after the search path.
const bool installed = (setClassFallback(mcClassFor), true);

} // namespace

} // namespace maxhost
