// Classes: creation, methods and the name spaces classes are registered in (their attributes:
// attributes/class_attributes.cpp).
#include "objects/classes.h"
#include "objects/object_model.h"
#include "objects/objects.h"
#include "objects/subclasses.h"

#include <cstdarg>
#include <map>
#include <new>
#include <string>

namespace {

std::map<std::pair<t_symbol *, t_symbol *>, t_class *> &registry() {
    static auto *r = new std::map<std::pair<t_symbol *, t_symbol *>, t_class *>;
    return *r;
}

// Reads argument forms up to the closing 0. A_GIMME and A_CANT stand alone, so nothing is
// read after them (callers do not always close those lists).
std::vector<short> readForms(short first, va_list args) {
    std::vector<short> forms;
    short form = first;
    while (form != A_NOTHING) {
        forms.push_back(form);
        if (form == A_GIMME || form == A_CANT || forms.size() > 16)
            break;
        form = static_cast<short>(va_arg(args, int));
    }
    return forms;
}

// Every class made, registered or not: classes live until the process ends.
std::vector<t_class *> &allClasses() {
    static auto *all = new std::vector<t_class *>;
    return *all;
}

bool validForms(const std::vector<short> &forms) {
    for (size_t i = 0; i < forms.size(); ++i) {
        short f = forms[i];
        bool standalone = f == A_GIMME || f == A_CANT || (f >= A_DEFER && f <= A_USURP_LOW);
        if (standalone && forms.size() != 1)
            return false;
        if (!standalone && f != A_LONG && f != A_FLOAT && f != A_SYM && f != A_DEFLONG &&
            f != A_DEFFLOAT && f != A_DEFSYM && f != A_OBJ && f != A_GIMMEBACK)
            return false;
    }
    return true;
}

// The name spaces handed out by class_namespace_fromsym, kept up to date from then on: a name
// space's classes by name, each held as data (a class is no object to free).
std::map<t_symbol *, t_hashtab *> &spaceTables() {
    static auto *t = new std::map<t_symbol *, t_hashtab *>;
    return *t;
}

void noteInSpaceTable(t_symbol *name_space, t_symbol *name, t_class *c) {
    auto &tables = spaceTables();
    auto it = tables.find(name_space);
    if (it != tables.end())
        hashtab_storeflags(it->second, name, reinterpret_cast<t_object *>(c), OBJ_FLAG_DATA);
}

} // namespace

namespace maxhost {

std::vector<t_class *> registeredClasses() {
    std::vector<t_class *> all;
    for (const auto &entry : registry())
        all.push_back(entry.second);
    return all;
}

void unregisterClass(t_class *c) {
    auto &r = registry();
    for (auto it = r.begin(); it != r.end();) {
        if (it->second == c) {
            auto table = spaceTables().find(it->first.first);
            if (table != spaceTables().end())
                hashtab_chuckkey(table->second, it->first.second);
            it = r.erase(it);
        } else
            ++it;
    }
    c->c_flags &= ~static_cast<long>(CLASS_FLAG_REGISTERED);
}

t_class *makeClass(const char *name, method mnew, method mfree, long size, method mmenu,
                   std::vector<short> forms) {
    if (!name)
        return nullptr;
    auto *c = new (std::nothrow) t_class(); // zeroed: the fields the host does not fill
    auto *data = new (std::nothrow) maxhost_class_data;
    if (!c || !data) {
        delete c;
        delete data;
        return nullptr;
    }
    try {
        allClasses().push_back(c);
    } catch (const std::bad_alloc &) {
        delete c;
        delete data;
        return nullptr;
    }
    c->c_sym = gensym(name);
    c->c_flags = 0;
    c->c_data = data;
    data->newfn = mnew;
    data->freefn = mfree;
    data->size =
        size < static_cast<long>(sizeof(t_object)) ? static_cast<long>(sizeof(t_object)) : size;
    c->c_freefun = mfree;
    c->c_size = static_cast<t_getbytes_size>(data->size);
    c->c_menufun = mmenu;
    data->newforms = std::move(forms);
    return c;
}

t_max_err addMethod(t_class *c, method m, const char *name, std::vector<short> forms) {
    if (!c || !m || !name)
        return MAX_ERR_INVALID_PTR;
    if (!validForms(forms))
        return MAX_ERR_GENERIC;
    t_symbol *sym = gensym(name);
    auto &methods = c->c_data->methods;
    try {
        if (methods.count(sym)) {
            // A subclass's own method takes the place of the one it inherited.
            if (!inheritedMethod(c, sym) || !methods.replace(sym, m, std::move(forms)))
                return MAX_ERR_DUPLICATE;
            noteOwnMethod(c, sym);
            forgetAnythingAliases(c);
            return MAX_ERR_NONE;
        }
        methods.emplace(sym, m, std::move(forms));
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
    forgetAnythingAliases(c);
    return MAX_ERR_NONE;
}

t_max_err registerClassAs(t_symbol *name_space, t_symbol *name, t_class *c) {
    if (!name_space || !name || !c)
        return MAX_ERR_INVALID_PTR;
    auto &r = registry();
    auto it = r.find(std::make_pair(name_space, name));
    if (it != r.end())
        return it->second == c ? MAX_ERR_NONE : MAX_ERR_DUPLICATE;
    try {
        r.emplace(std::make_pair(name_space, name), c);
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
    noteInSpaceTable(name_space, name, c);
    return MAX_ERR_NONE;
}

} // namespace maxhost

extern "C" {

// Classes live until the process ends; the trailing forms describe the creation arguments.
t_class *class_new(const char *name, const method mnew, const method mfree, long size,
                   const method mmenu, short type, ...) {
    va_list args;
    // The interface's own signature ends its named parameters with a short; both compilers used
    // here find the variable arguments after it correctly (clang says so with -Wvarargs).
    va_start(args, type);
    std::vector<short> forms = readForms(type, args);
    va_end(args);
    return maxhost::makeClass(name, mnew, mfree, size, mmenu, std::move(forms));
}

// Refuses (non-zero) a null class, method or name, bad forms, and a name the class has.
t_max_err class_addmethod(t_class *c, const method m, const char *name, ...) {
    if (!c || !m || !name)
        return MAX_ERR_INVALID_PTR;
    va_list args;
    va_start(args, name);
    short first = static_cast<short>(va_arg(args, int));
    std::vector<short> forms = readForms(first, args);
    va_end(args);
    return maxhost::addMethod(c, m, name, std::move(forms));
}

t_max_err class_register(t_symbol *name_space, t_class *c) {
    if (!name_space || !c)
        return MAX_ERR_INVALID_PTR;
    auto key = std::make_pair(name_space, c->c_sym);
    auto &r = registry();
    auto it = r.find(key);
    if (it != r.end())
        return it->second == c ? MAX_ERR_NONE : MAX_ERR_DUPLICATE;
    r.emplace(key, c);
    noteInSpaceTable(name_space, c->c_sym, c);
    c->c_data->nameSpace = name_space;
    c->c_flags |= CLASS_FLAG_REGISTERED;
    if (name_space == gensym("box"))
        c->c_flags |= CLASS_FLAG_BOX;
    return MAX_ERR_NONE;
}

t_class *class_findbyname(t_symbol *name_space, t_symbol *classname) {
    auto &r = registry();
    auto it = r.find(std::make_pair(name_space, classname));
    return it == r.end() ? nullptr : it->second;
}

void *class_attr_get(t_class *c, t_symbol *attrname) {
    if (!c || !attrname)
        return nullptr;
    return c->c_data->attributes.find(attrname);
}

// The names registered in the name space (aliases too), sorted by their bytes; the array is the
// caller's to sysmem_freeptr.
t_max_err class_namespace_getclassnames(t_symbol *name_space, long *kc, t_symbol ***kv) {
    if (!kc || !kv)
        return MAX_ERR_INVALID_PTR;
    *kc = 0;
    *kv = nullptr;
    std::vector<t_symbol *> names;
    try {
        for (const auto &entry : registry())
            if (entry.first.first == name_space)
                names.push_back(entry.first.second);
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
    if (names.empty())
        return MAX_ERR_NONE;
    auto *out = reinterpret_cast<t_symbol **>(
        sysmem_newptr(static_cast<t_ptr_size>(sizeof(t_symbol *) * names.size())));
    if (!out)
        return MAX_ERR_OUT_OF_MEM;
    for (size_t i = 0; i < names.size(); ++i)
        out[i] = names[i];
    symbolarray_sort(static_cast<long>(names.size()), out);
    *kc = static_cast<long>(names.size());
    *kv = out;
    return MAX_ERR_NONE;
}

// The name space as a hashtab from name to class, the host's: kept up to date as classes are
// registered and freed, never to be freed or changed by the caller. A name space nothing is
// registered in answers NULL, as it does not exist.
t_hashtab *class_namespace_fromsym(t_symbol *name_space) {
    if (!name_space)
        return nullptr;
    auto &tables = spaceTables();
    auto it = tables.find(name_space);
    if (it != tables.end())
        return it->second;
    bool any = false;
    for (const auto &entry : registry())
        any = any || entry.first.first == name_space;
    if (!any)
        return nullptr;
    t_hashtab *table = hashtab_new(0);
    if (!table)
        return nullptr;
    hashtab_flags(table, OBJ_FLAG_DATA);
    try {
        tables.emplace(name_space, table);
    } catch (const std::bad_alloc &) {
        object_free(table);
        return nullptr;
    }
    for (const auto &entry : registry())
        if (entry.first.first == name_space)
            noteInSpaceTable(name_space, entry.first.second, entry.second);
    return table;
}

} // extern "C"
