// "pfft~ NAME [FFTSIZE [OVERLAP [ONSET [FULLSPECT]]]]", Max's FFT subpatcher: the patcher
// file NAME.maxpat opened into boxes of its own, whose fftin~ and `in` objects are its inlets
// and whose fftout~ and `out` objects are its outlets; its signal objects run on the bins of
// one FFT frame at a time (fft/fft_frames.h has the timing and the scaling).
//
// The file is looked for as an abstraction's is: beside the patch being opened (the current
// folder for a box a script makes; for a pfft~ inside another's patcher, beside that file),
// then on the search path. A missing file, an FFT size that
// is not a power of two, a bad overlap or onset, or a patcher that holds a pfft~ of itself: an
// error, and no object.
#include <algorithm>
#include <cmath>
#include <new>
#include <string>

#include "builtins/builtin_classes.h"
#include "builtins/outlet_message.h"
#include "maxhost/host.h"
#include "patch/patch_being_opened.h"
#include "patch/patch_file_search.h"
#include "patch/pfft_record.h"
#include "patch/pfft_patcher.h"
#include "z_dsp.h"

namespace maxhost_tool {

namespace {

t_class *pfft_class = nullptr;

t_symbol *pfftSymbol() {
    static t_symbol *s = gensym("__pfft~__");
    return s;
}

// Deeper than any real patch nests FFT subpatchers.
constexpr std::size_t kMaxNesting = 16;

// The patcher files being opened by pfft~ boxes (canonical), outermost first.
std::vector<std::string> &filesOpening() {
    static std::vector<std::string> files;
    return files;
}

bool wholeNumber(const t_atom &a, long &out) {
    if (a.a_type == A_LONG) {
        out = static_cast<long>(a.a_w.w_long);
        return true;
    }
    // Within a long's range before the cast, which would be undefined beyond it.
    if (a.a_type == A_FLOAT && std::fabs(a.a_w.w_float) < 1e18 &&
        a.a_w.w_float == static_cast<double>(static_cast<long>(a.a_w.w_float))) {
        out = static_cast<long>(a.a_w.w_float);
        return true;
    }
    return false;
}

// The layout from the arguments after the name; false, with an error, for one that is no
// whole number.
bool readLayout(const char *name, long ac, t_atom *av, FftLayout &layout) {
    long *fields[] = {&layout.fftSize, &layout.overlap, &layout.onset};
    const char *what[] = {"FFT size", "overlap", "start onset", "full-spectrum flag"};
    for (long i = 1; i < ac && i <= 4; ++i) {
        long v = 0;
        if (!wholeNumber(av[i], v)) {
            error("pfft~ %s: the %s must be a whole number; not made", name, what[i - 1]);
            return false;
        }
        if (i <= 3)
            *fields[i - 1] = v;
        else
            layout.fullSpectrum = v != 0;
    }
    if (ac > 5)
        error("pfft~ %s: %ld arguments after the full-spectrum flag, ignored", name, ac - 5);
    return true;
}

void freeSubchain(PfftRecord &r) {
    if (r.subchain)
        maxhost_subchain_free(r.subchain);
    r.subchain = nullptr;
}

// Numbers the sides once every port is made: inlets and outlets as many as the highest number
// of an fftin~ or in, of an fftout~ or out; an outlet is a signal outlet when an fftout~ has
// its number. Analyses follow the fftin~ objects in the order they were made; an outlet's
// synthesis window is that of its first fftout~.
void layOutSides(PfftRecord &r, long &inlets, std::vector<FftFrames::Analysis> &analyses,
                 std::vector<FftWindow> &windows) {
    inlets = 0;
    long outlets = 0;
    for (const PfftPort &p : r.ports) {
        const bool in = p.kind == PfftPortKind::fftin || p.kind == PfftPortKind::in;
        (in ? inlets : outlets) = std::max(in ? inlets : outlets, p.number);
    }
    r.signalOutlet.assign(static_cast<std::size_t>(outlets), -1);
    std::vector<FftWindow> outletWindow(static_cast<std::size_t>(outlets), FftWindow::hanning);
    for (const PfftPort &p : r.ports)
        if (p.kind == PfftPortKind::fftout &&
            r.signalOutlet[static_cast<std::size_t>(p.number - 1)] < 0) {
            r.signalOutlet[static_cast<std::size_t>(p.number - 1)] = 0;
            outletWindow[static_cast<std::size_t>(p.number - 1)] = p.window;
        }
    long signals = 0;
    for (std::size_t o = 0; o < r.signalOutlet.size(); ++o)
        if (r.signalOutlet[o] >= 0) {
            r.signalOutlet[o] = signals++;
            windows.push_back(outletWindow[o]);
        }
    for (PfftPort &p : r.ports) {
        if (p.kind == PfftPortKind::fftin) {
            p.slot = static_cast<long>(analyses.size());
            analyses.push_back({p.number - 1, p.window});
        } else if (p.kind == PfftPortKind::fftout) {
            p.slot = r.signalOutlet[static_cast<std::size_t>(p.number - 1)];
        }
    }
    r.warnedInlet.assign(static_cast<std::size_t>(inlets), 0);
}

// The pfft~ of those arguments, or null; `x` is the object once allocated, which pfft_new
// frees when the answer is null.
t_pfft *makePfft(long ac, t_atom *av, t_pfft *&x) {
    if (ac < 1 || av[0].a_type != A_SYM || !*av[0].a_w.w_sym->s_name) {
        error("pfft~: needs the name of its patcher file: pfft~ NAME [FFTSIZE [OVERLAP [ONSET "
              "[FULLSPECT]]]]; not made");
        return nullptr;
    }
    const char *name = av[0].a_w.w_sym->s_name;
    FftLayout layout;
    if (!readLayout(name, ac, av, layout))
        return nullptr;
    const std::string problem = fftLayoutProblem(layout);
    if (!problem.empty()) {
        error("pfft~ %s: %s; not made", name, problem.c_str());
        return nullptr;
    }
    const std::string file = patcherFileName(name);
    const std::string path = patchFilePath(file, patchBeingOpened());
    if (!isRegularFile(path)) {
        error("pfft~ %s: no patcher file %s beside the patch or on the search path; not made", name,
              file.c_str());
        return nullptr;
    }
    std::vector<std::string> &opening = filesOpening();
    const std::string key = canonicalPatchPath(path);
    if (std::find(opening.begin(), opening.end(), key) != opening.end()) {
        error("pfft~ %s: %s holds a pfft~ of itself; not opened again inside itself", name,
              file.c_str());
        return nullptr;
    }
    if (opening.size() >= kMaxNesting) {
        error("pfft~ %s: pfft~ objects nested more than %zu deep; not made", name, kMaxNesting);
        return nullptr;
    }

    x = static_cast<t_pfft *>(object_alloc(pfft_class));
    if (!x)
        return nullptr;
    x->record = new (std::nothrow) PfftRecord();
    if (!x->record)
        return nullptr;
    PfftRecord &r = *x->record;
    r.layout = layout;
    x->pub.x_parent = nullptr;
    x->pub.x_patcher = nullptr;
    x->pub.x_chain = nullptr;
    x->pub.x_fftsize = layout.fftSize;
    x->pub.x_ffthop = layout.hop();
    x->pub.x_fftoffset = layout.onset;
    x->pub.x_fftindex = 0;
    x->pub.x_fullspect = layout.fullSpectrum ? 1 : 0;

    const char *box = maxhost_boxname(&x->pub.x_obj.z_ob);
    const std::string prefix = std::string(box && *box ? box : "pfft~") + "/";
    std::vector<std::string> problems;
    bool opened = false;
    try {
        r.patcher.reset(new PfftPatcher(&x->pub.x_obj.z_ob));
        // What the objects inside read while they are made, as the platform documents.
        opening.push_back(key);
        // Taken off again however this ends, also when what follows runs out of memory: a key
        // left behind would make the next pfft~ of this file refuse itself as a loop.
        struct Popped {
            std::vector<std::string> &opening;
            ~Popped() { opening.pop_back(); }
        } popped{opening};
        // A pfft~ inside looks for its file beside this one.
        const PatchBeingOpened inside(path);
        t_object *outer = pfftSymbol()->s_thing;
        pfftSymbol()->s_thing = &x->pub.x_obj.z_ob;
        struct Restore {
            t_object *outer;
            ~Restore() { pfftSymbol()->s_thing = outer; }
        } restore{outer};
        opened = r.patcher->open(path, prefix, problems);
    } catch (const std::bad_alloc &) {
        opened = false;
        problems.push_back("out of memory");
    }
    for (const std::string &p : problems)
        object_error(&x->pub.x_obj.z_ob, "%s: %s", file.c_str(), p.c_str());
    if (!opened) {
        object_error(&x->pub.x_obj.z_ob, "%s could not be opened; not made", file.c_str());
        return nullptr;
    }

    long inlets = 0;
    std::vector<FftFrames::Analysis> analyses;
    std::vector<FftWindow> windows;
    bool ready = false;
    try {
        layOutSides(r, inlets, analyses, windows);
        r.outlets.assign(r.signalOutlet.size(), nullptr);
        ready = r.frames.prepare(layout, inlets, analyses, windows);
        for (t_object *o : r.patcher->objects())
            if (object_getmethod(o, gensym("dsp64"))) {
                // Left out of the main chain: the pfft~ runs it on its frames.
                reinterpret_cast<t_pxobject *>(o)->z_misc |= Z_DONT_ADD;
                r.signalObjects.push_back(o);
            }
    } catch (const std::bad_alloc &) {
        ready = false;
    }
    if (!ready) {
        object_error(&x->pub.x_obj.z_ob, "no memory for the frames of %s; not made", file.c_str());
        return nullptr;
    }
    if (const long uncovered = r.frames.uncoveredPlaces())
        object_warn(&x->pub.x_obj.z_ob,
                    "at overlap %ld the windows leave %ld of every %ld samples uncovered: "
                    "those samples are 0 (a hanning, blackman or triangle window wants an "
                    "overlap of 2 or more)",
                    layout.overlap, uncovered, layout.hop());
    dsp_setup(&x->pub.x_obj, inlets);
    x->signalSetUp = 1;
    // outlet_new puts each new outlet leftmost, so the rightmost is made first.
    for (std::size_t o = r.outlets.size(); o-- > 0;)
        r.outlets[o] = outlet_new(x, r.signalOutlet[o] >= 0 ? "signal" : nullptr);
    return x;
}

void *pfft_new(t_symbol *, long ac, t_atom *av) {
    t_pfft *x = nullptr;
    t_pfft *made = nullptr;
    try {
        made = makePfft(ac, av, x);
    } catch (const std::bad_alloc &) {
        error("pfft~: out of memory; not made");
    }
    if (!made && x)
        object_free(x);
    return made;
}

void pfft_free(t_pfft *x) {
    // Out of the running chain before anything its perform routine reads goes.
    if (x->signalSetUp)
        dsp_free(&x->pub.x_obj);
    if (!x->record)
        return;
    freeSubchain(*x->record);
    // The objects inside go first: their free methods still reach the record.
    x->record->patcher.reset();
    for (const PfftPort &p : x->record->ports)
        if (p.object)
            pfftDetachPort(p);
    delete x->record;
    x->record = nullptr;
}

void runFrame(void *context) {
    auto *x = static_cast<t_pfft *>(context);
    if (x->record->subchain)
        maxhost_subchain_run(x->record->subchain);
}

void pfftPerform64(t_pfft *x, t_object *, double **ins, long numins, double **outs, long numouts,
                   long sampleframes, long, void *) {
    PfftRecord &r = *x->record;
    if (r.compileDue) {
        // Here rather than in dsp64: the main chain is being compiled while that runs.
        r.compileDue = false;
        freeSubchain(r);
        r.subchain = maxhost_subchain_compile(r.signalObjects.data(),
                                              static_cast<long>(r.signalObjects.size()),
                                              r.layout.bins(), r.sampleRate);
        if (!r.subchain && !r.signalObjects.empty())
            object_error(&x->pub.x_obj.z_ob, "no memory for the chain of its patcher: its "
                                             "outlets give silence");
    }
    x->pub.x_fftindex = r.frames.samplesIntoHop();
    // The chain hands over one vector per signal inlet and outlet, as dsp_setup and the
    // "signal" outlets made them; anything else would be read past.
    if (numins < r.frames.inletCount() || numouts < r.frames.outletCount()) {
        for (long o = 0; o < numouts; ++o)
            std::fill(outs[o], outs[o] + sampleframes, 0.0);
        return;
    }
    r.frames.process(ins, outs, sampleframes, runFrame, x);
}

void pfft_dsp64(t_pfft *x, t_object *dsp64, short *, double samplerate, long, long) {
    PfftRecord &r = *x->record;
    r.frames.reset();
    r.sampleRate = samplerate;
    r.compileDue = true;
    dsp_add64(dsp64, &x->pub.x_obj.z_ob, reinterpret_cast<t_perfroutine64>(pfftPerform64), 0,
              nullptr);
}

// A message into inlet N goes out of every `in N` of the patcher.
void pfft_anything(t_pfft *x, t_symbol *s, long ac, t_atom *av) {
    PfftRecord &r = *x->record;
    const long inlet = proxy_getinlet(&x->pub.x_obj.z_ob);
    bool taken = false;
    for (const PfftPort &p : r.ports)
        if (p.kind == PfftPortKind::in && p.number == inlet + 1 && p.object) {
            pfftInSend(p.object, s, ac, av);
            taken = true;
        }
    if (!taken && inlet >= 0 && inlet < static_cast<long>(r.warnedInlet.size()) &&
        !r.warnedInlet[static_cast<std::size_t>(inlet)]) {
        r.warnedInlet[static_cast<std::size_t>(inlet)] = 1;
        object_error(&x->pub.x_obj.z_ob,
                     "inlet %ld has no `in %ld` in its patcher: %s and what follows it there "
                     "is ignored",
                     inlet + 1, inlet + 1, s ? s->s_name : "?");
    }
}

void pfft_int(t_pfft *x, t_atom_long n) {
    t_atom a;
    atom_setlong(&a, n);
    pfft_anything(x, gensym("int"), 1, &a);
}

void pfft_float(t_pfft *x, double f) {
    t_atom a;
    atom_setfloat(&a, f);
    pfft_anything(x, gensym("float"), 1, &a);
}

void pfft_bang(t_pfft *x) {
    pfft_anything(x, gensym("bang"), 0, nullptr);
}

void pfft_list(t_pfft *x, t_symbol *, long ac, t_atom *av) {
    pfft_anything(x, gensym("list"), ac, av);
}

void pfft_add_attributes(t_class *c) {
    class_dspinit(c);
}

} // namespace

t_pfft *pfftBeingOpened() {
    return reinterpret_cast<t_pfft *>(pfftSymbol()->s_thing);
}

long pfftAddPort(t_pfft *owner, PfftPortKind kind, long number, FftWindow window, t_object *x) {
    try {
        owner->record->ports.push_back({kind, number, window, x, -1});
    } catch (const std::bad_alloc &) {
        object_error(x, "no memory to join its pfft~: it stands for none of its sides");
        return -1;
    }
    return static_cast<long>(owner->record->ports.size() - 1);
}

void pfftRemovePort(t_pfft *owner, long place) {
    if (owner && owner->record && place >= 0 &&
        place < static_cast<long>(owner->record->ports.size()))
        owner->record->ports[static_cast<std::size_t>(place)].object = nullptr;
}

void pfftSendOut(t_pfft *owner, long number, t_symbol *s, long ac, t_atom *av) {
    if (!owner || !owner->record || number < 1 ||
        number > static_cast<long>(owner->record->outlets.size()))
        return;
    sendMessage(&owner->pub.x_obj.z_ob,
                owner->record->outlets[static_cast<std::size_t>(number - 1)], s, ac, av);
}

// Its one patcher, for object_subpatcher: an external inside walks up and across it.
void *pfft_subpatcher(t_pfft *x, long index, void *) {
    if (index != 0 || !x->record || !x->record->patcher)
        return nullptr;
    return x->record->patcher->patcher();
}

BuiltinClass builtinPfft() {
    BuiltinClass c{{{"pfft~", &pfft_class}},
                   sizeof(t_pfft),
                   pfft_new,
                   pfft_free,
                   {{"dsp64", pfft_dsp64, {A_CANT}},
                    {"subpatcher", pfft_subpatcher, {A_CANT}},
                    {"int", pfft_int, {A_LONG}},
                    {"float", pfft_float, {A_FLOAT}},
                    {"bang", pfft_bang},
                    {"list", pfft_list, {A_GIMME}},
                    {"anything", pfft_anything, {A_GIMME}}}};
    c.add_attributes = pfft_add_attributes;
    return c;
}

} // namespace maxhost_tool
