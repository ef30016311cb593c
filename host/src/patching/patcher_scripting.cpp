// Scripting a patcher: making boxes from a dictionary, from attribute text and from box text
// (newobject_*), the patcher's own messages for it (newobject, newdefault, connect,
// disconnect, delete, getnamed, write), and jpatcher_deleteobj.
#include "objects/object_model.h"
#include "patching/patching.h"

#include "ext_obex_util.h"
#include "maxhost/host.h"
#include "maxhost/safe_files.h"

#include <cstdarg>
#include <exception>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace maxhost {

namespace {

maxhost_box_maker_fn box_maker = nullptr;
void *box_maker_context = nullptr;

// The box an object of a dictionary made: the maker (the embedding program) makes the object
// and puts it into the patcher; with no maker, nothing can be made and the console says so.
t_object *makeFromDictionary(t_object *patcher, t_dictionary *d) {
    if (!asPatcher(patcher) || !d)
        return nullptr;
    if (!box_maker) {
        object_error(patcher, "newobject: this host makes no boxes from code");
        return nullptr;
    }
    t_object *x = box_maker(box_maker_context, patcher, d);
    if (!x)
        return nullptr;
    markPatcherDirty(patcher);
    return boxOfObject(x);
}

// "@key value... @key value..." as dictionary entries: one value a scalar, several an array.
t_dictionary *dictionaryFromAttributeAtoms(long ac, const t_atom *av) {
    t_dictionary *d = dictionary_new();
    if (!d)
        return nullptr;
    long i = 0;
    while (i < ac) {
        if (av[i].a_type != A_SYM || av[i].a_w.w_sym->s_name[0] != '@') {
            ++i; // words before the first @key say nothing
            continue;
        }
        t_symbol *key = gensym(av[i].a_w.w_sym->s_name + 1);
        long j = i + 1;
        while (j < ac && !(av[j].a_type == A_SYM && av[j].a_w.w_sym->s_name[0] == '@'))
            ++j;
        const long n = j - i - 1;
        if (n == 1)
            dictionary_appendatom(d, key, const_cast<t_atom *>(av + i + 1));
        else
            dictionary_appendatoms(d, key, n, const_cast<t_atom *>(av + i + 1));
        i = j;
    }
    return d;
}

t_dictionary *dictionaryFromAttributeText(const char *text) {
    long ac = 0;
    t_atom *av = nullptr;
    if (atom_setparse(&ac, &av, text) != MAX_ERR_NONE)
        return nullptr;
    t_dictionary *d = dictionaryFromAttributeAtoms(ac, av);
    sysmem_freeptr(av);
    return d;
}

t_dictionary *dictionaryFromBoxText(const char *text) {
    t_dictionary *d = dictionary_new();
    if (!d)
        return nullptr;
    dictionary_appendsym(d, gensym("maxclass"), gensym("newobj"));
    dictionary_appendsym(d, gensym("text"), gensym(text ? text : ""));
    return d;
}

// A box's object by scripting name, or the object an atom holds (a box or an object).
t_object *objectOfAtom(t_object *patcher, const t_atom &a) {
    if (a.a_type == A_SYM)
        return namedObject(patcher, a.a_w.w_sym);
    if (a.a_type == A_OBJ) {
        auto *o = static_cast<t_object *>(a.a_w.w_obj);
        if (t_object *held = objectOfBox(o))
            return held;
        return boxRecordOf(o) ? o : nullptr;
    }
    return nullptr;
}

// connect: source outlet destination inlet [hidden]; the ends are boxes, objects, or
// scripting names. Errors go to the console, naming the patcher's message.
void *patcherConnect(t_object *p, t_symbol *s, long ac, t_atom *av) {
    if (ac < 4) {
        object_error(p, "%s: needs source, outlet, destination and inlet", s->s_name);
        return nullptr;
    }
    t_object *src = objectOfAtom(p, av[0]);
    t_object *dst = objectOfAtom(p, av[2]);
    if (!src || !dst) {
        object_error(p, "%s: no such box", s->s_name);
        return nullptr;
    }
    const long outlet = atom_getlong(av + 1);
    const long inlet = atom_getlong(av + 3);
    const bool hidden = s == gensym("hiddenconnect") || (ac > 4 && atom_getfloat(av + 4) < 0);
    t_max_err err;
    if (s == gensym("disconnect"))
        err = disconnectInPatcher(src, outlet, dst, inlet);
    else if (outlet < 0 || outlet >= maxhost_outlet_count(src) || inlet < 0 ||
             inlet >= maxhost_inlet_count(dst))
        err = MAX_ERR_GENERIC;
    else
        err = connectInPatcher(src, outlet, dst, inlet, hidden);
    if (err == MAX_ERR_NONE)
        markPatcherDirty(p);
    else if (err != MAX_ERR_DUPLICATE)
        object_error(p, "%s: cannot %s outlet %ld to inlet %ld", s->s_name,
                     s == gensym("disconnect") ? "find a cord from" : "join", outlet, inlet);
    return nullptr;
}

// newobject MAXCLASS [ARG...] [@attr value...]: a box of that class, as the box text of an
// object box would give for "newobj" (@text) or with the words as a UI box's text.
void *patcherNewobject(t_object *p, t_symbol *, long ac, t_atom *av) {
    if (ac < 1 || av[0].a_type != A_SYM) {
        object_error(p, "newobject: needs a box class");
        return nullptr;
    }
    t_dictionary *d = dictionaryFromAttributeAtoms(ac - 1, av + 1);
    if (!d)
        return nullptr;
    dictionary_appendsym(d, gensym("maxclass"), av[0].a_w.w_sym);
    long words = 1;
    while (words < ac && !(av[words].a_type == A_SYM && av[words].a_w.w_sym->s_name[0] == '@'))
        ++words;
    if (words > 1 && !dictionary_hasentry(d, gensym("text"))) {
        long size = 0;
        char *text = nullptr;
        if (atom_gettext(words - 1, av + 1, &size, &text, OBEX_UTIL_ATOM_GETTEXT_SYM_NO_QUOTE) ==
                MAX_ERR_NONE &&
            text) {
            dictionary_appendsym(d, gensym("text"), gensym(text));
            sysmem_freeptr(text);
        }
    }
    t_object *box = makeFromDictionary(p, d);
    object_free(d);
    return box;
}

// newdefault VARNAME X Y CLASS [ARG...]: a box of CLASS (an object box holding "CLASS ARG..."
// unless CLASS is a box class of its own) at X Y, with that scripting name.
void *patcherNewdefault(t_object *p, t_symbol *, long ac, t_atom *av) {
    if (ac < 4 || av[3].a_type != A_SYM) {
        object_error(p, "newdefault: needs a scripting name, x, y and a class");
        return nullptr;
    }
    t_dictionary *d = dictionary_new();
    if (!d)
        return nullptr;
    dictionary_appendsym(d, gensym("maxclass"), gensym("newdefault"));
    long size = 0;
    char *text = nullptr;
    if (atom_gettext(ac - 3, av + 3, &size, &text, OBEX_UTIL_ATOM_GETTEXT_SYM_NO_QUOTE) ==
            MAX_ERR_NONE &&
        text) {
        dictionary_appendsym(d, gensym("text"), gensym(text));
        sysmem_freeptr(text);
    }
    if (av[0].a_type == A_SYM && *av[0].a_w.w_sym->s_name)
        dictionary_appendsym(d, gensym("varname"), av[0].a_w.w_sym);
    t_atom position[2] = {av[1], av[2]};
    dictionary_appendatoms(d, gensym("patching_position"), 2, position);
    t_object *box = makeFromDictionary(p, d);
    object_free(d);
    return box;
}

// delete NAME...: frees the boxes of those scripting names (a box or object atom too).
void *patcherDelete(t_object *p, t_symbol *, long ac, t_atom *av) {
    for (long i = 0; i < ac; ++i) {
        t_object *o = objectOfAtom(p, av[i]);
        if (!o) {
            object_error(p, "delete: no such box");
            continue;
        }
        jpatcher_deleteobj(p, reinterpret_cast<t_jbox *>(boxOfObject(o)));
    }
    return nullptr;
}

// getnamed NAME: the box of that scripting name, or null.
void *patcherGetnamed(t_object *p, t_symbol *name) {
    t_object *o = namedObject(p, name);
    return o ? boxOfObject(o) : nullptr;
}

// write PATH: the patcher as a patch file (.maxpat), which opening or --draw reads back.
void patcherWrite(t_object *p, t_symbol *path) {
    if (!path || !*path->s_name) {
        object_error(p, "write: needs a file path");
        return;
    }
    // The text is made first, then written through the host's one writer: a failed write
    // leaves the old patch whole, a pipe is refused, a planted link is not followed.
    std::string text, why;
    try {
        text = patcherJson(p);
    } catch (const std::exception &e) {
        object_error(p, "write: %s not written: %s", path->s_name, e.what());
        return;
    }
    if (!maxhost::writeWholeFile(path->s_name, text, why)) {
        object_error(p, "write: %s", why.c_str());
        return;
    }
    PatcherObject *po = asPatcher(p);
    po->dirty = 0;
    po->filepath = path;
    const char *slash = std::strrchr(path->s_name, '/');
    po->filename = gensym(slash ? slash + 1 : path->s_name);
}

// iterate FN ARG FLAGS RESULT: FN(ARG, box or object) for each box, in the patcher's order,
// into subpatchers first-deep with PI_DEEP (1); the box itself with PI_WANTBOX (4), else the
// object it holds. A non-zero answer stops the walk and is left in *RESULT.
using Iterator = long (*)(void *, t_object *);
constexpr long kIterateDeep = 1;
constexpr long kIterateWantBox = 4;

long iterateBoxes(t_object *patcher, Iterator fn, void *arg, long flags) {
    PatcherObject *p = asPatcher(patcher);
    if (!p)
        return 0;
    for (t_object *o = p->d->first; o;) {
        PatchBoxRecord *r = boxRecordOf(o);
        t_object *next = r->next; // the iterator may delete the box it is given
        t_object *sub = r->subpatcher;
        if (flags & kIterateDeep && sub)
            if (const long stop = iterateBoxes(sub, fn, arg, flags))
                return stop;
        t_object *given = flags & kIterateWantBox ? boxOfObject(o) : o;
        if (given)
            if (const long stop = fn(arg, given))
                return stop;
        o = next;
    }
    return 0;
}

void *patcherIterate(t_object *p, method fn, void *arg, long flags, long *result) {
    const long stop = fn ? iterateBoxes(p, reinterpret_cast<Iterator>(fn), arg, flags) : 0;
    if (result)
        *result = stop;
    return nullptr;
}

} // namespace

void addScriptingMethods(t_class *c) {
    const auto M = [](auto fn) { return reinterpret_cast<method>(fn); };
    class_addmethod(c, M(patcherNewobject), "newobject", A_GIMME, 0);
    class_addmethod(c, M(patcherNewdefault), "newdefault", A_GIMME, 0);
    class_addmethod(c, M(patcherConnect), "connect", A_GIMME, 0);
    class_addmethod(c, M(patcherConnect), "hiddenconnect", A_GIMME, 0);
    class_addmethod(c, M(patcherConnect), "disconnect", A_GIMME, 0);
    class_addmethod(c, M(patcherDelete), "delete", A_GIMME, 0);
    class_addmethod(c, M(patcherGetnamed), "getnamed", A_CANT, 0);
    class_addmethod(c, M(patcherWrite), "write", A_SYM, 0);
    class_addmethod(c, M(patcherIterate), "iterate", A_CANT, 0);
}

t_object *namedObject(t_object *patcher, t_symbol *name) {
    PatcherObject *p = asPatcher(patcher);
    if (!p || !name || !*name->s_name)
        return nullptr;
    static t_symbol *const varname = gensym("varname");
    for (t_object *o = p->d->first; o; o = boxRecordOf(o)->next)
        if (object_attr_getsym(o, varname) == name)
            return o;
    return nullptr;
}

} // namespace maxhost

extern "C" {

void maxhost_set_box_maker(maxhost_box_maker_fn fn, void *ctx) {
    maxhost::box_maker = fn;
    maxhost::box_maker_context = ctx;
}

t_object *newobject_fromdictionary(t_object *patcher, t_dictionary *d) {
    return maxhost::makeFromDictionary(patcher, d);
}

t_object *newobject_sprintf(t_object *patcher, C74_CONST char *fmt, ...) {
    if (!fmt)
        return nullptr;
    va_list args;
    va_start(args, fmt);
    va_list again;
    va_copy(again, args);
    const int size = std::vsnprintf(nullptr, 0, fmt, args);
    va_end(args);
    std::string text;
    if (size > 0) {
        text.resize(static_cast<std::size_t>(size) + 1);
        std::vsnprintf(&text[0], text.size(), fmt, again);
        text.resize(static_cast<std::size_t>(size));
    }
    va_end(again);
    t_dictionary *d = maxhost::dictionaryFromAttributeText(text.c_str());
    if (!d)
        return nullptr;
    t_object *box = newobject_fromdictionary(patcher, d);
    object_free(d);
    return box;
}

t_object *newobject_fromboxtext(t_object *patcher, const char *text) {
    t_dictionary *d = maxhost::dictionaryFromBoxText(text);
    if (!d)
        return nullptr;
    t_object *box = newobject_fromdictionary(patcher, d);
    object_free(d);
    return box;
}

// Freeing the box frees its object and its cords, as the manual has it.
void jpatcher_deleteobj(t_object *p, t_jbox *b) {
    auto *box = reinterpret_cast<t_object *>(b);
    t_object *o = maxhost::objectOfBox(box);
    maxhost::PatchBoxRecord *r = maxhost::boxRecordOf(o);
    if (!o || !r || r->patcher != p) {
        object_error(p, "jpatcher_deleteobj: the box is not in this patcher");
        return;
    }
    maxhost::markPatcherDirty(p);
    object_free(box);
}

t_symbol *jpatcher_uniqueboxname(t_object *p, t_symbol *classname) {
    if (!maxhost::asPatcher(p) || !classname)
        return nullptr;
    for (long n = 1;; ++n) {
        t_symbol *name =
            gensym((std::string(classname->s_name) + "[" + std::to_string(n) + "]").c_str());
        if (!maxhost::namedObject(p, name))
            return name;
    }
}

} // extern "C"
