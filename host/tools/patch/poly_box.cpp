// "poly~ NAME [VOICES] [KEYWORD VALUE ...]", Max's patcher of voices: the patcher file
// NAME.maxpat opened VOICES times (1 to 1023, 1 when not given) into boxes of its own. The
// `in N` and `in~ N` objects of a voice are inlet N, its `out N` and `out~ N` objects outlet
// N; every inlet takes a signal, and in~ N hands inlet N's signal to every voice alike; an
// outlet is a signal outlet when an out~ has its number, and gives the sum of that out~ over
// the voices that are not muted. The voices' signal objects run in chains of their own, one
// per voice, in voice order, on the poly~'s vectors.
// Messages to inlet 1: `target N` (what follows goes to voice N only, 0 for every voice, on
// every inlet), `note ...` (the rest to `in 1` of the first voice that is not busy),
// `midinote PITCH VELOCITY` (as note; velocity 0 goes to the voice holding that pitch),
// `steal 0/1` (with 1, when every voice is busy the one that got a note longest ago takes it),
// `mute N 0/1` (voice N's chain off or on, 0 for every voice), `voices N` (reopens to N voices:
// the first voices are kept as they are). Busy is set by each voice's thispoly~.
// Chosen where Max's pages are silent (unverified): the inlets and outlets are those of the
// first voice; a message into inlet N that no `in N` takes is said once per inlet; a note when
// every voice is busy and steal is off is dropped with a warning each time; a note-off for a
// pitch no voice holds is ignored (a stolen voice's note-off is expected); the voice of a
// note-off is the one that got that pitch most recently; `voices` while a message passes
// through the voices is refused (the voices would be freed under it). The file is found as
// pfft~'s is (beside the patch being opened, then on the search path).
// Left out: the keywords `local`, `up`, `down` and `args` (warned about and ignored: the voices
// run at the poly~'s rate, with no arguments), `busymap`, `open`, `wclose`, `parallel`,
// `threadcount`, mc.poly~ and mcs.poly~.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string>

#include "builtins/builtin_classes.h"
#include "builtins/outlet_message.h"
#include "maxhost/host.h"
#include "patch/patch_being_opened.h"
#include "patch/patch_file_search.h"
#include "patch/pfft_record.h"
#include "patch/poly_record.h"
#include "patch/pfft_patcher.h"
#include "z_dsp.h"

namespace maxhost_tool {

namespace {

t_class *poly_class = nullptr;

constexpr long kMaxVoices = 1023;
// Deeper than any real patch nests poly~ objects.
constexpr std::size_t kMaxNesting = 16;

PolyVoice *&voiceOpening() {
    static PolyVoice *voice = nullptr;
    return voice;
}

// The patcher files being opened by poly~ boxes (canonical), outermost first.
std::vector<std::string> &filesOpening() {
    static std::vector<std::string> files;
    return files;
}

bool isNumber(const t_atom &a) {
    return a.a_type == A_LONG || a.a_type == A_FLOAT;
}

// A voice count from 1 to 1023; others are brought into that range, with an error.
long voiceCount(t_object *x, t_atom_long n) {
    if (n >= 1 && n <= kMaxVoices)
        return static_cast<long>(n);
    const long kept = n < 1 ? 1 : kMaxVoices;
    object_error(x, "%lld voices: poly~ holds 1 to %ld; %ld used", static_cast<long long>(n),
                 kMaxVoices, kept);
    return kept;
}

// Opens voice `number` of x's file; null (with errors said) when it cannot be opened.
std::unique_ptr<PolyVoice> openVoice(t_poly *x, long number) {
    PolyRecord &r = *x->record;
    std::unique_ptr<PolyVoice> voice(new PolyVoice());
    voice->owner = x;
    voice->number = number;
    voice->patcher.reset(new PfftPatcher(&x->ob.z_ob));
    std::vector<std::string> problems;
    bool opened = false;
    {
        std::vector<std::string> &opening = filesOpening();
        t_symbol *pfft = gensym("__pfft~__");
        opening.push_back(canonicalPatchPath(r.path));
        struct Restore {
            t_symbol *pfft;
            t_object *pfftOuter;
            PolyVoice *outer;
            std::vector<std::string> &opening;
            ~Restore() {
                pfft->s_thing = pfftOuter;
                voiceOpening() = outer;
                opening.pop_back();
            }
        } restore{pfft, pfft->s_thing, voiceOpening(), opening};
        const PatchBeingOpened inside(r.path);
        // Inside a voice, in and out belong to the poly~, not to a pfft~ around it.
        pfft->s_thing = nullptr;
        voiceOpening() = voice.get();
        opened = voice->patcher->open(r.path, r.prefix + std::to_string(number) + "/", problems,
                                      "poly~", "in~, out~, in and out");
    }
    for (const std::string &p : problems)
        object_error(&x->ob.z_ob, "%s: %s", r.file.c_str(), p.c_str());
    if (!opened) {
        object_error(&x->ob.z_ob, "voice %ld: %s could not be opened", number, r.file.c_str());
        return nullptr;
    }
    const std::vector<t_object *> objects = voice->patcher->objects();
    // A side whose box was not kept (memory ran out as it was made) is not run by the voice.
    for (PolyPort &p : voice->ports)
        if (p.object && std::find(objects.begin(), objects.end(), p.object) == objects.end()) {
            polyDetachPort(p);
            p.object = nullptr;
        }
    for (t_object *o : objects)
        if (object_getmethod(o, gensym("dsp64"))) {
            // Left out of the main chain: the poly~ runs it in the voice's own.
            reinterpret_cast<t_pxobject *>(o)->z_misc |= Z_DONT_ADD;
            voice->signalObjects.push_back(o);
        }
    return voice;
}

// The sides, from the first voice: inlets as many as the highest number of an in or in~,
// outlets as of an out or out~; an outlet is a signal outlet when an out~ has its number.
void layOutSides(PolyRecord &r) {
    long inlets = 0, outlets = 0;
    const PolyVoice &first = *r.voices.front();
    for (const PolyPort &p : first.ports) {
        if (p.kind == PolyPortKind::in || p.kind == PolyPortKind::signalIn)
            inlets = std::max(inlets, p.number);
        if (p.kind == PolyPortKind::out || p.kind == PolyPortKind::signalOut)
            outlets = std::max(outlets, p.number);
    }
    r.inlets = inlets;
    r.signalInlets = inlets;
    r.signalOutlet.assign(static_cast<std::size_t>(outlets), -1);
    for (const PolyPort &p : first.ports)
        if (p.kind == PolyPortKind::signalOut)
            r.signalOutlet[static_cast<std::size_t>(p.number - 1)] = 0;
    long signals = 0;
    for (long &o : r.signalOutlet)
        if (o >= 0)
            o = signals++;
    r.sums.assign(static_cast<std::size_t>(signals), {});
    r.outlets.assign(r.signalOutlet.size(), nullptr);
}

// The keyword pairs after the name and voice count: none is built, each is said.
void warnKeywords(t_object *x, long ac, t_atom *av, long from) {
    for (long i = from; i < ac; ++i) {
        if (av[i].a_type != A_SYM) {
            object_error(x, "argument %ld is not a keyword (local, up, down or args); ignored",
                         i + 1);
            continue;
        }
        const char *k = av[i].a_w.w_sym->s_name;
        if (!std::strcmp(k, "args")) {
            object_warn(x, "args: patcher arguments are not passed to the voices; ignored");
            return;
        }
        if (!std::strcmp(k, "local") || !std::strcmp(k, "up") || !std::strcmp(k, "down"))
            object_warn(x,
                        "%s: not built (the voices run at the poly~'s rate, on its "
                        "scheduler); ignored",
                        k);
        else
            object_error(x, "no keyword %s (poly~ reads local, up, down, args); ignored", k);
        if (i + 1 < ac && isNumber(av[i + 1]))
            ++i;
    }
}

t_poly *makePoly(long ac, t_atom *av, t_poly *&x) {
    if (ac < 1 || av[0].a_type != A_SYM || !*av[0].a_w.w_sym->s_name) {
        error("poly~: needs the name of its patcher file: poly~ NAME [VOICES] [KEYWORD VALUE "
              "...]; not made");
        return nullptr;
    }
    const char *name = av[0].a_w.w_sym->s_name;
    const std::string file = patcherFileName(name);
    const std::string path = patchFilePath(file, patchBeingOpened());
    if (!isRegularFile(path)) {
        error("poly~ %s: no patcher file %s beside the patch or on the search path; not made", name,
              file.c_str());
        return nullptr;
    }
    std::vector<std::string> &opening = filesOpening();
    if (std::find(opening.begin(), opening.end(), canonicalPatchPath(path)) != opening.end()) {
        error("poly~ %s: %s holds a poly~ of itself; not opened again inside itself", name,
              file.c_str());
        return nullptr;
    }
    if (opening.size() >= kMaxNesting) {
        error("poly~ %s: poly~ objects nested more than %zu deep; not made", name, kMaxNesting);
        return nullptr;
    }
    x = static_cast<t_poly *>(object_alloc(poly_class));
    if (!x)
        return nullptr;
    x->record = new PolyRecord();
    PolyRecord &r = *x->record;
    r.path = path;
    r.file = file;
    const char *box = maxhost_boxname(&x->ob.z_ob);
    r.prefix = std::string(box && *box ? box : "poly~") + "/";
    long voices = 1;
    long keywords = 1;
    if (ac > 1 && isNumber(av[1])) {
        voices = voiceCount(&x->ob.z_ob, atom_getlong(av + 1));
        keywords = 2;
    }
    warnKeywords(&x->ob.z_ob, ac, av, keywords);
    for (long v = 1; v <= voices; ++v) {
        std::unique_ptr<PolyVoice> voice = openVoice(x, v);
        if (!voice) {
            object_error(&x->ob.z_ob, "not made");
            return nullptr;
        }
        r.voices.push_back(std::move(voice));
    }
    layOutSides(r);
    dsp_setup(&x->ob, r.signalInlets);
    x->signalSetUp = 1;
    // outlet_new puts each new outlet leftmost, so the rightmost is made first.
    for (std::size_t o = r.outlets.size(); o-- > 0;)
        r.outlets[o] = outlet_new(x, r.signalOutlet[o] >= 0 ? "signal" : nullptr);
    return x;
}

void *poly_new(t_symbol *, long ac, t_atom *av) {
    t_poly *x = nullptr;
    t_poly *made = nullptr;
    try {
        made = makePoly(ac, av, x);
    } catch (const std::bad_alloc &) {
        error("poly~: out of memory; not made");
    }
    if (!made && x)
        object_free(x);
    return made;
}

void freeSubchains(PolyRecord &r) {
    for (auto &v : r.voices)
        if (v->subchain) {
            maxhost_subchain_free(v->subchain);
            v->subchain = nullptr;
        }
}

void poly_free(t_poly *x) {
    // Out of the running chain before anything its perform routine reads goes.
    if (x->signalSetUp)
        dsp_free(&x->ob);
    if (!x->record)
        return;
    freeSubchains(*x->record);
    // The newest voice first, as boxes are freed.
    while (!x->record->voices.empty())
        x->record->voices.pop_back();
    delete x->record;
    x->record = nullptr;
}

void compileVoices(t_poly *x) {
    PolyRecord &r = *x->record;
    freeSubchains(r);
    for (auto &v : r.voices) {
        v->subchain = maxhost_subchain_compile(v->signalObjects.data(),
                                               static_cast<long>(v->signalObjects.size()),
                                               r.vectorSize, r.sampleRate);
        if (!v->subchain && !v->signalObjects.empty())
            object_error(&x->ob.z_ob, "voice %ld: no memory for its chain: it is silent",
                         v->number);
    }
}

void polyPerform64(t_poly *x, t_object *, double **ins, long numins, double **outs, long numouts,
                   long sampleframes, long, void *) {
    PolyRecord &r = *x->record;
    if (r.compileDue) {
        // Here rather than in dsp64: the main chain is being compiled while that runs.
        r.compileDue = false;
        compileVoices(x);
    }
    const long n = std::min(sampleframes, r.vectorSize);
    for (std::vector<double> &sum : r.sums)
        std::fill(sum.begin(), sum.end(), 0.0);
    r.ins = ins;
    r.numins = numins;
    for (auto &v : r.voices)
        if (!v->muted && v->subchain)
            maxhost_subchain_run(v->subchain);
    r.ins = nullptr;
    r.numins = 0;
    // The sums are copied only now: an outlet's vector may be an inlet's, which in~ reads.
    for (long o = 0; o < numouts; ++o) {
        if (o < static_cast<long>(r.sums.size()) && n == sampleframes)
            std::copy(r.sums[static_cast<std::size_t>(o)].begin(),
                      r.sums[static_cast<std::size_t>(o)].begin() + n, outs[o]);
        else
            std::fill(outs[o], outs[o] + sampleframes, 0.0);
    }
}

void poly_dsp64(t_poly *x, t_object *dsp64, short *, double samplerate, long maxvectorsize, long) {
    PolyRecord &r = *x->record;
    try {
        for (std::vector<double> &sum : r.sums)
            sum.assign(static_cast<std::size_t>(maxvectorsize), 0.0);
    } catch (const std::bad_alloc &) {
        object_error(&x->ob.z_ob, "no memory for its outlets' vectors: it is silent");
        return;
    }
    r.vectorSize = maxvectorsize;
    r.sampleRate = samplerate;
    r.compileDue = true;
    dsp_add64(dsp64, &x->ob.z_ob, reinterpret_cast<t_perfroutine64>(polyPerform64), 0, nullptr);
}

// How deep messages are passing through the voices: `voices` must not free them then.
long &sending() {
    static long depth = 0;
    return depth;
}

struct Sending {
    Sending() { ++sending(); }
    ~Sending() { --sending(); }
};

// Sends the message out of every `in N` of voice v; false when it has none.
bool sendToVoice(PolyVoice &v, long number, t_symbol *s, long ac, t_atom *av) {
    bool taken = false;
    const Sending guard;
    // By place: an object may be freed as the message passes (its port is then null).
    for (std::size_t i = 0; i < v.ports.size(); ++i)
        if (v.ports[i].kind == PolyPortKind::in && v.ports[i].number == number &&
            v.ports[i].object) {
            pfftInSend(v.ports[i].object, s, ac, av);
            taken = true;
        }
    return taken;
}

void sendToTargets(t_poly *x, long inlet, t_symbol *s, long ac, t_atom *av) {
    PolyRecord &r = *x->record;
    bool taken = false;
    for (std::size_t i = 0; i < r.voices.size(); ++i)
        if (r.target == 0 || r.target == r.voices[i]->number)
            taken = sendToVoice(*r.voices[i], inlet + 1, s, ac, av) || taken;
    if (!taken) {
        const std::string voices =
            r.target ? "voice " + std::to_string(r.target) : std::string("any voice");
        object_error(&x->ob.z_ob, "inlet %ld: no `in %ld` in %s takes %s; ignored", inlet + 1,
                     inlet + 1, voices.c_str(), s ? s->s_name : "?");
    }
}

void poly_anything(t_poly *x, t_symbol *s, long ac, t_atom *av) {
    sendToTargets(x, proxy_getinlet(&x->ob.z_ob), s, ac, av);
}

void poly_int(t_poly *x, t_atom_long n) {
    t_atom a;
    atom_setlong(&a, n);
    poly_anything(x, gensym("int"), 1, &a);
}

void poly_float(t_poly *x, double f) {
    t_atom a;
    atom_setfloat(&a, f);
    poly_anything(x, gensym("float"), 1, &a);
}

void poly_bang(t_poly *x) {
    poly_anything(x, gensym("bang"), 0, nullptr);
}

void poly_list(t_poly *x, t_symbol *, long ac, t_atom *av) {
    poly_anything(x, gensym("list"), ac, av);
}

// Messages of inlet 1 only: elsewhere they go to the voices as any other.
bool notLeftInlet(t_poly *x, t_symbol *s, long ac, t_atom *av) {
    const long inlet = proxy_getinlet(&x->ob.z_ob);
    if (inlet == 0)
        return false;
    sendToTargets(x, inlet, s, ac, av);
    return true;
}

void poly_target(t_poly *x, t_symbol *s, long ac, t_atom *av) {
    if (notLeftInlet(x, s, ac, av))
        return;
    PolyRecord &r = *x->record;
    const long voices = static_cast<long>(r.voices.size());
    if (ac < 1 || !isNumber(av[0]) || atom_getlong(av) < 0 || atom_getlong(av) > voices) {
        object_error(&x->ob.z_ob,
                     "target needs a voice number from 0 (every voice) to %ld; "
                     "the target stays %ld",
                     voices, r.target);
        return;
    }
    r.target = static_cast<long>(atom_getlong(av));
}

// The voice for a new note: the first that is not busy; when every voice is, the one that
// got a note longest ago with steal on, else none.
PolyVoice *allotVoice(t_poly *x) {
    PolyRecord &r = *x->record;
    for (auto &v : r.voices)
        if (!v->busy)
            return v.get();
    if (!r.steal) {
        object_warn(&x->ob.z_ob, "every voice is busy (steal is off): the note is dropped");
        return nullptr;
    }
    PolyVoice *oldest = r.voices.front().get();
    for (auto &v : r.voices)
        if (v->allotted < oldest->allotted)
            oldest = v.get();
    return oldest;
}

// Sends the atoms to `in 1` of v as a message of their own: a number as int or float, a word
// first as its selector, else a list.
void sendNote(t_poly *x, PolyVoice &v, long ac, t_atom *av) {
    t_symbol *s = gensym("list");
    if (ac == 0) {
        s = gensym("bang");
    } else if (av[0].a_type == A_SYM) {
        s = av[0].a_w.w_sym;
        ++av;
        --ac;
    } else if (ac == 1) {
        s = gensym(av[0].a_type == A_LONG ? "int" : "float");
    }
    if (!sendToVoice(v, 1, s, ac, av))
        object_error(&x->ob.z_ob, "voice %ld has no `in 1`: the note is lost", v.number);
}

void poly_note(t_poly *x, t_symbol *s, long ac, t_atom *av) {
    if (notLeftInlet(x, s, ac, av))
        return;
    PolyVoice *v = allotVoice(x);
    if (!v)
        return;
    v->allotted = ++x->record->allotments;
    v->pitch = -1;
    sendNote(x, *v, ac, av);
}

void poly_midinote(t_poly *x, t_symbol *s, long ac, t_atom *av) {
    if (notLeftInlet(x, s, ac, av))
        return;
    if (ac < 2 || !isNumber(av[0]) || !isNumber(av[1])) {
        object_error(&x->ob.z_ob, "midinote needs a pitch and a velocity; ignored");
        return;
    }
    PolyRecord &r = *x->record;
    const long pitch = static_cast<long>(atom_getlong(av));
    PolyVoice *v = nullptr;
    if (atom_getfloat(av + 1) == 0) {
        for (auto &candidate : r.voices)
            if (candidate->pitch == pitch && (!v || candidate->allotted > v->allotted))
                v = candidate.get();
        if (!v)
            return; // no voice holds it (stolen, or never played): nothing to end
        v->pitch = -1;
    } else {
        v = allotVoice(x);
        if (!v)
            return;
        v->allotted = ++r.allotments;
        v->pitch = pitch;
    }
    sendNote(x, *v, ac, av);
}

void poly_steal(t_poly *x, t_symbol *s, long ac, t_atom *av) {
    if (notLeftInlet(x, s, ac, av))
        return;
    if (ac < 1 || !isNumber(av[0])) {
        object_error(&x->ob.z_ob, "steal needs 0 or 1; ignored");
        return;
    }
    x->record->steal = atom_getfloat(av) != 0;
}

void poly_mute(t_poly *x, t_symbol *s, long ac, t_atom *av) {
    if (notLeftInlet(x, s, ac, av))
        return;
    PolyRecord &r = *x->record;
    const long voices = static_cast<long>(r.voices.size());
    if (ac < 2 || !isNumber(av[0]) || !isNumber(av[1]) || atom_getlong(av) < 0 ||
        atom_getlong(av) > voices) {
        object_error(&x->ob.z_ob,
                     "mute needs a voice from 0 (every voice) to %ld and 0 or 1; "
                     "ignored",
                     voices);
        return;
    }
    const long which = static_cast<long>(atom_getlong(av));
    for (auto &v : r.voices)
        if (which == 0 || v->number == which)
            polySetMute(v.get(), atom_getfloat(av + 1) != 0);
}

void poly_voices(t_poly *x, t_symbol *s, long ac, t_atom *av) {
    if (notLeftInlet(x, s, ac, av))
        return;
    if (ac < 1 || !isNumber(av[0])) {
        object_error(&x->ob.z_ob, "voices needs a count from 1 to %ld; ignored", kMaxVoices);
        return;
    }
    if (sending()) {
        object_error(&x->ob.z_ob, "voices: not while a message passes through the voices; "
                                  "ignored");
        return;
    }
    PolyRecord &r = *x->record;
    const long wanted = voiceCount(&x->ob.z_ob, atom_getlong(av));
    // The chains hold the objects of the voices that go: freed first, compiled again later.
    freeSubchains(r);
    r.compileDue = true;
    while (static_cast<long>(r.voices.size()) > wanted)
        r.voices.pop_back();
    // A new voice's loadbang may reach this poly~ again: no `voices` under this one.
    const Sending guard;
    try {
        while (static_cast<long>(r.voices.size()) < wanted) {
            std::unique_ptr<PolyVoice> v = openVoice(x, static_cast<long>(r.voices.size()) + 1);
            if (!v)
                break;
            r.voices.push_back(std::move(v));
        }
    } catch (const std::bad_alloc &) {
        object_error(&x->ob.z_ob, "out of memory: %zu voices", r.voices.size());
    }
    if (r.target > static_cast<long>(r.voices.size()))
        r.target = 0;
}

} // namespace

PolyVoice::PolyVoice() = default;

PolyVoice::~PolyVoice() {
    if (subchain)
        maxhost_subchain_free(subchain);
    // The boxes go while the ports they leave are still here.
    patcher.reset();
    for (const PolyPort &p : ports)
        if (p.object)
            polyDetachPort(p);
}

PolyVoice *polyVoiceBeingOpened() {
    return voiceOpening();
}

long polyAddPort(PolyVoice *voice, PolyPortKind kind, long number, t_object *x) {
    try {
        voice->ports.push_back({kind, number, x});
    } catch (const std::bad_alloc &) {
        object_error(x, "no memory to join its poly~: it stands for none of its sides");
        return -1;
    }
    return static_cast<long>(voice->ports.size() - 1);
}

void polyRemovePort(PolyVoice *voice, long place) {
    if (voice && place >= 0 && place < static_cast<long>(voice->ports.size()))
        voice->ports[static_cast<std::size_t>(place)].object = nullptr;
}

void polySendOut(PolyVoice *voice, long number, t_symbol *s, long ac, t_atom *av) {
    PolyRecord *r = voice && voice->owner ? voice->owner->record : nullptr;
    // Not before the poly~ has made its outlets (a loadbang inside the first voices).
    if (!r || number < 1 || number > static_cast<long>(r->outlets.size()) ||
        !r->outlets[static_cast<std::size_t>(number - 1)])
        return;
    sendMessage(&voice->owner->ob.z_ob, r->outlets[static_cast<std::size_t>(number - 1)], s, ac,
                av);
}

void polySetBusy(PolyVoice *voice, bool busy) {
    voice->busy = busy;
}

void polySetMute(PolyVoice *voice, bool muted) {
    if (voice->muted == muted)
        return;
    voice->muted = muted;
    for (std::size_t i = 0; i < voice->ports.size(); ++i)
        if (voice->ports[i].kind == PolyPortKind::thispoly && voice->ports[i].object)
            thispolyReportMute(voice->ports[i].object, muted);
}

const double *polySignalIn(const PolyVoice *voice, long number) {
    const PolyRecord &r = *voice->owner->record;
    return r.ins && number >= 1 && number <= r.numins ? r.ins[number - 1] : nullptr;
}

long polySignalOutSlot(const PolyVoice *voice, long number) {
    const PolyRecord &r = *voice->owner->record;
    return number >= 1 && number <= static_cast<long>(r.signalOutlet.size())
               ? r.signalOutlet[static_cast<std::size_t>(number - 1)]
               : -1;
}

double *polySignalSum(PolyVoice *voice, long slot) {
    return voice->owner->record->sums[static_cast<std::size_t>(slot)].data();
}

long polyVectorSize(const PolyVoice *voice) {
    return voice->owner->record->vectorSize;
}

// Each voice's patcher, for object_subpatcher, in the voices' order.
void *poly_subpatcher(t_poly *x, long index, void *) {
    if (!x->record || index < 0 || index >= static_cast<long>(x->record->voices.size()))
        return nullptr;
    const PolyVoice &v = *x->record->voices[static_cast<std::size_t>(index)];
    return v.patcher ? v.patcher->patcher() : nullptr;
}

BuiltinClass builtinPoly() {
    BuiltinClass c{{{"poly~", &poly_class}},
                   sizeof(t_poly),
                   poly_new,
                   poly_free,
                   {{"dsp64", poly_dsp64, {A_CANT}},
                    {"subpatcher", poly_subpatcher, {A_CANT}},
                    {"int", poly_int, {A_LONG}},
                    {"float", poly_float, {A_FLOAT}},
                    {"bang", poly_bang},
                    {"list", poly_list, {A_GIMME}},
                    {"target", poly_target, {A_GIMME}},
                    {"note", poly_note, {A_GIMME}},
                    {"midinote", poly_midinote, {A_GIMME}},
                    {"steal", poly_steal, {A_GIMME}},
                    {"mute", poly_mute, {A_GIMME}},
                    {"voices", poly_voices, {A_GIMME}},
                    {"anything", poly_anything, {A_GIMME}}}};
    c.dsp = true;
    return c;
}

} // namespace maxhost_tool
