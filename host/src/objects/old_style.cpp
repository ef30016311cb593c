// The old-style interface of classes, which many externals still use: setup makes the class of
// the external being loaded, named after its file, and addmess, addbang, addint, addfloat,
// addinx and addftx give that class its methods; newobject makes an object of it, newinstance
// one of any class by name; zgetfn,
// getfn and egetfn find a method's function; alias and finder_addclass name it further.
#include "objects/classes.h"
#include "objects/loader.h"
#include "objects/object_model.h"
#include "objects/objects.h"

#include "maxhost/host.h"

#include <cstdarg>
#include <cstdio>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace {

// The class the last setup made: the add* calls that follow it are about it, as in Max.
t_class *settingUp = nullptr;

std::vector<short> readForms(short first, va_list args) {
    std::vector<short> forms;
    for (short f = first; f != 0; f = static_cast<short>(va_arg(args, int)))
        forms.push_back(f);
    return forms;
}

// The add* calls name no class: without a setup before them there is none to give the method
// to, which is said rather than lost.
t_class *currentClass(const char *call) {
    if (!settingUp)
        object_error(nullptr, "%s: no class set up (setup must come first)", call);
    return settingUp;
}

void addTo(const char *call, method f, const char *name, std::vector<short> forms) {
    t_class *c = currentClass(call);
    if (!c)
        return;
    if (maxhost::addMethod(c, f, name, std::move(forms)) != MAX_ERR_NONE)
        object_error(nullptr, "%s: class %s refused the method %s", call, c->c_sym->s_name, name);
}

void numberedInlet(const char *call, method f, short n, const char *prefix, short form) {
    if (n < 1 || n > 9) {
        object_error(nullptr, "%s %d: numbered inlets go from 1 to 9", call, n);
        return;
    }
    char name[8];
    std::snprintf(name, sizeof name, "%s%d", prefix, n);
    addTo(call, f, name, {form});
}

void *doNothing(void *) {
    return nullptr;
}

// The categories of the New Object list that classes file themselves under; kept, though a
// headless host has no such list to show them in.
std::vector<std::pair<std::string, std::string>> finderCategories;

} // namespace

extern "C" {

// The class is named after the external being loaded and registered for boxes at once; *ident
// is the class, which newobject takes. Outside an external's loading there is no name to give
// it: refused with a message (*ident NULL).
void setup(t_messlist **ident, method makefun, method freefun, t_getbytes_size size, method menufun,
           short type, ...) {
    if (ident)
        *ident = nullptr;
    t_symbol *name = maxhost::loadingExternalName();
    if (!name) {
        object_error(nullptr, "setup: called outside an external's loading, so the class has no "
                              "name; class_new names it");
        return;
    }
    va_list args;
    va_start(args, type);
    std::vector<short> forms = readForms(type, args);
    va_end(args);
    t_class *c = maxhost::makeClass(name->s_name, makefun, freefun, static_cast<long>(size),
                                    menufun, std::move(forms));
    if (!c || class_register(gensym("box"), c) != MAX_ERR_NONE) {
        object_error(nullptr, "setup: class %s cannot be made", name->s_name);
        return;
    }
    settingUp = c;
    if (ident)
        *ident = reinterpret_cast<t_messlist *>(c);
}

void addmess(method f, char *s, short type, ...) {
    va_list args;
    va_start(args, type);
    std::vector<short> forms = readForms(type, args);
    va_end(args);
    addTo("addmess", f, s ? s : "", std::move(forms));
}

void addbang(method f) {
    addTo("addbang", f, "bang", {});
}
void addint(method f) {
    addTo("addint", f, "int", {A_LONG});
}
void addfloat(method f) {
    addTo("addfloat", f, "float", {A_FLOAT});
}
// For the inlets intin and floatin make: "inN" takes a long, "ftN" a double.
void addinx(method f, short n) {
    numberedInlet("addinx", f, n, "in", A_LONG);
}
void addftx(method f, short n) {
    numberedInlet("addftx", f, n, "ft", A_FLOAT);
}

void *newobject(void *maxclass) {
    return object_alloc(static_cast<t_class *>(maxclass));
}

// As a box's text would make it, its external loaded when needed, but in no patcher.
void *newinstance(t_symbol *s, short argc, t_atom *argv) {
    if (!s)
        return nullptr;
    const char *reason = nullptr;
    if (!maxhost_class_load(s, &reason)) {
        object_error(nullptr, "newinstance: no class %s%s%s", s->s_name, reason ? ": " : "",
                     reason ? reason : "");
        return nullptr;
    }
    return object_new_typed(gensym("box"), s, argc, argv);
}

// Another name a box may give to make the class set up last.
void alias(char *name) {
    t_class *c = currentClass("alias");
    if (c && name && maxhost::registerClassAs(gensym("box"), gensym(name), c) != MAX_ERR_NONE)
        object_error(nullptr, "alias: the name %s is taken by another class", name);
}

void finder_addclass(char *category, char *classString) {
    if (!category || !classString)
        return;
    try {
        finderCategories.emplace_back(category, classString);
    } catch (const std::bad_alloc &) {
        object_error(nullptr, "finder_addclass: out of memory, %s not filed", classString);
    }
}

// The function registered for the selector, to be called directly with the arguments the
// method was declared to take; NULL when the class has none.
method zgetfn(t_object *op, t_symbol *msg) {
    t_class *c = op && msg && maxhost::isLiveObject(op) ? maxhost::classOf(op) : nullptr;
    if (!c || !c->c_data)
        return nullptr;
    const maxhost::MethodEntry *m = c->c_data->methods.find(msg);
    return m ? m->fn : nullptr;
}

method getfn(t_object *op, t_symbol *msg) {
    method m = zgetfn(op, msg);
    if (!m)
        object_error(op, "doesn't understand \"%s\"", msg ? msg->s_name : "");
    return m;
}

// Never NULL: a selector without a method finds a function that does nothing.
method egetfn(t_object *op, t_symbol *msg) {
    method m = zgetfn(op, msg);
    return m ? m : reinterpret_cast<method>(doNothing);
}

// With MM_UNIFIED (ext.h) these are macros of sysmem_newptr and sysmem_freeptr; the functions
// are there for externals built without it.
char *(getbytes)(t_getbytes_size size) {
    return sysmem_newptr(size);
}
void(freebytes)(void *b, t_getbytes_size size) {
    (void)size;
    sysmem_freeptr(b);
}
// Every block is aligned for any type here, 16 bytes included.
char *getbytes16(t_getbytes_size size) {
    return sysmem_newptr(size);
}
void freebytes16(char *mem, t_getbytes_size size) {
    (void)size;
    sysmem_freeptr(mem);
}

} // extern "C"
