// The methods of a class as objects (t_method_object), for what externals say about a method
// (its attribute-attributes, as CLASS_METHOD_ATTR_PARSE sets them) and for reading a method's
// entry (class_mess, class_method, object_mess): a hashtab from name to a host object of its
// own, which takes attributes as any object does and holds the method's messlist entry.
#include "objects/class_extras.h"
#include "objects/nobox_class.h"
#include "objects/object_model.h"

#include <cstdarg>
#include <cstring>

namespace {

t_class *cached_class = nullptr;

void *methodObjectNew() {
    return nullptr;
}

t_class *methodObjectClass() {
    return maxhost::noboxClass(cached_class, "method", maxhost::asMethod(methodObjectNew), nullptr,
                               sizeof(t_method_object));
}

// The entry's forms as a messlist holds them: at most MSG_MAXARG, closed by 0.
void fillMesslist(t_messlist &m, t_symbol *name, method fn, const std::vector<short> &forms) {
    m.m_sym = name;
    m.m_fun = fn;
    std::memset(m.m_type, 0, sizeof m.m_type);
    for (size_t i = 0; i < forms.size() && i < static_cast<size_t>(MSG_MAXARG); ++i)
        m.m_type[i] = static_cast<char>(forms[i]);
}

t_method_object *newMethodObject() {
    t_class *objects = methodObjectClass();
    return objects ? static_cast<t_method_object *>(object_alloc(objects)) : nullptr;
}

} // namespace

extern "C" {

// "methods" is the entry the host keeps itself; any other name is what class_extra_store put
// there, or NULL. Methods added after the first ask get their object at the next.
void *class_extra_lookup(t_class *x, t_symbol *s) {
    if (!x || !x->c_data || !s)
        return nullptr;
    if (s != gensym("methods"))
        return maxhost::classExtraFind(x, s);
    maxhost_class_data *d = x->c_data;
    if (!d->methodObjects && !(d->methodObjects = hashtab_new(0)))
        return nullptr;
    bool whole = true;
    d->methods.forEach([&](const maxhost::MethodEntry &entry) {
        t_object *m = nullptr;
        if (!whole || hashtab_lookup(d->methodObjects, entry.key, &m) == MAX_ERR_NONE)
            return;
        t_method_object *made = newMethodObject();
        if (made)
            fillMesslist(made->messlist_entry, entry.key, entry.fn, entry.forms());
        m = reinterpret_cast<t_object *>(made);
        if (!m || hashtab_store(d->methodObjects, entry.key, m) != MAX_ERR_NONE) {
            if (m)
                object_free(m);
            whole = false;
        }
    });
    return whole ? d->methodObjects : nullptr;
}

t_method_object *class_getmethod_object(t_class *x, t_symbol *methodname) {
    auto *methods = static_cast<t_hashtab *>(class_extra_lookup(x, gensym("methods")));
    t_object *m = nullptr;
    if (!methods || !methodname || hashtab_lookup(methods, methodname, &m) != MAX_ERR_NONE)
        return nullptr;
    return reinterpret_cast<t_method_object *>(m);
}

// Methods belong to classes in this host (an object has its class's), so an object's method
// object is its class's.
t_method_object *object_getmethod_object(t_object *x, t_symbol *methodname) {
    return x && maxhost::classOf(x) ? class_getmethod_object(maxhost::classOf(x), methodname)
                                    : nullptr;
}

t_messlist *class_mess(t_class *x, t_symbol *methodname) {
    t_method_object *m = class_getmethod_object(x, methodname);
    return m ? &m->messlist_entry : nullptr;
}

t_messlist *object_mess(t_object *x, t_symbol *methodname) {
    t_method_object *m = object_getmethod_object(x, methodname);
    return m ? &m->messlist_entry : nullptr;
}

method class_method(t_class *x, t_symbol *methodname) {
    if (!x || !x->c_data || !methodname)
        return nullptr;
    const maxhost::MethodEntry *m = x->c_data->methods.find(methodname);
    return m ? m->fn : nullptr;
}

// What object_method would call, and on which object: the object itself here, as no box
// stands between a patch and its object.
method object_method_direct_getmethod(t_object *x, t_symbol *sym) {
    return x && maxhost::classOf(x) ? class_method(maxhost::classOf(x), sym) : nullptr;
}
void *object_method_direct_getobject(t_object *x, t_symbol *sym) {
    return object_method_direct_getmethod(x, sym) ? x : nullptr;
}

// A method object of the caller's, not part of any class: forms as class_addmethod takes them.
t_method_object *method_object_new(method m, const char *name, ...) {
    t_method_object *x = newMethodObject();
    if (!x)
        return nullptr;
    std::vector<short> forms;
    va_list args;
    va_start(args, name);
    for (int i = 0; i < MSG_MAXARG; ++i) {
        const short form = static_cast<short>(va_arg(args, int));
        if (form == A_NOTHING)
            break;
        forms.push_back(form);
        if (form == A_GIMME || form == A_CANT)
            break;
    }
    va_end(args);
    fillMesslist(x->messlist_entry, name ? gensym(name) : nullptr, m, forms);
    return x;
}

t_method_object *method_object_new_messlist(t_messlist *m) {
    t_method_object *x = newMethodObject();
    if (x && m)
        x->messlist_entry = *m;
    return x;
}

void method_object_free(t_method_object *x) {
    if (x)
        object_free(x);
}
t_symbol *method_object_getname(t_method_object *x) {
    return x ? x->messlist_entry.m_sym : nullptr;
}
void method_object_setname(t_method_object *x, t_symbol *s) {
    if (x)
        x->messlist_entry.m_sym = s;
}
method method_object_getmethod(t_method_object *x) {
    return x ? x->messlist_entry.m_fun : nullptr;
}
void method_object_setmethod(t_method_object *x, method m) {
    if (x)
        x->messlist_entry.m_fun = m;
}
t_messlist *method_object_getmesslist(t_method_object *x) {
    return x ? &x->messlist_entry : nullptr;
}
void method_object_setmesslist(t_method_object *x, t_messlist *m) {
    if (x && m)
        x->messlist_entry = *m;
}

} // extern "C"
