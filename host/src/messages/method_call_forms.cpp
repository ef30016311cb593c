// Sending a message of atoms made from C values: object_method_long, _sym_array, _format,
// _parse ... (through object_method_typed, as a patch's message goes) and their call_method_
// twins, which call a given function as an A_GIMMEBACK method; and object_method_typedfun,
// which calls a method entry with atoms converted to its forms.
#include "objects/typed_call.h"

#include "ext.h"
#include "ext_obex.h"
#include "ext_obex_util.h"

#include <new>
#include <vector>

namespace {

using Gimmeback = t_max_err (*)(t_object *, t_symbol *, long, t_atom *, t_atom *);

// Where the atoms go: the object's method for s (m null), or m itself.
t_max_err send(method m, t_object *x, t_symbol *s, long ac, t_atom *av, t_atom *rv) {
    if (m)
        return call_method_typed(m, x, s, ac, av, rv);
    return object_method_typed(x, s, ac, av, rv);
}

template <typename T, typename Set>
t_max_err sendArray(method m, t_object *x, t_symbol *s, long ac, const T *vals, t_atom *rv,
                    Set set) {
    if (ac < 0 || (ac > 0 && !vals))
        return MAX_ERR_INVALID_PTR;
    std::vector<t_atom> atoms;
    try {
        atoms.resize(static_cast<size_t>(ac));
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
    for (long i = 0; i < ac; ++i)
        set(&atoms[static_cast<size_t>(i)], vals[i]);
    return send(m, x, s, ac, atoms.data(), rv);
}

// Atoms a filler hands out in a new array (atom_setparse, atom_setformat ...), sent, then freed.
t_max_err sendHeld(method m, t_object *x, t_symbol *s, t_max_err made, long ac, t_atom *av,
                   t_atom *rv) {
    t_max_err err = made == MAX_ERR_NONE ? send(m, x, s, ac, av, rv) : made;
    if (av)
        sysmem_freeptr(av);
    return err;
}

void setLong(t_atom *a, long v) {
    atom_setlong(a, v);
}
void setAtomLong(t_atom *a, t_atom_long v) {
    atom_setlong(a, v);
}
void setChar(t_atom *a, unsigned char v) {
    atom_setlong(a, v);
}
void setFloat(t_atom *a, float v) {
    atom_setfloat(a, v);
}
void setDouble(t_atom *a, double v) {
    atom_setfloat(a, v);
}
void setSym(t_atom *a, t_symbol *v) {
    atom_setsym(a, v);
}
void setObj(t_atom *a, t_object *v) {
    atom_setobj(a, v);
}

template <typename T, typename Set>
t_max_err sendOne(method m, t_object *x, t_symbol *s, T v, t_atom *rv, Set set) {
    t_atom a;
    set(&a, v);
    return send(m, x, s, 1, &a, rv);
}

// With no selector (OB_MSG), the text's first word is the message, as in a message box.
t_max_err sendParse(method m, t_object *x, t_symbol *s, const char *text, t_atom *rv) {
    long ac = 0;
    t_atom *av = nullptr;
    const t_max_err made = atom_setparse(&ac, &av, text);
    if (made == MAX_ERR_NONE && !s && !m) {
        if (ac < 1 || av[0].a_type != A_SYM) {
            sysmem_freeptr(av);
            return MAX_ERR_GENERIC;
        }
        const t_max_err err = object_method_typed(x, av[0].a_w.w_sym, ac - 1, av + 1, rv);
        sysmem_freeptr(av);
        return err;
    }
    return sendHeld(m, x, s, made, ac, av, rv);
}

t_max_err sendBinbuf(method m, t_object *x, t_symbol *s, void *buf, t_atom *rv) {
    long ac = 0;
    t_atom *av = nullptr;
    const t_max_err made = atom_setbinbuf(&ac, &av, buf);
    return sendHeld(m, x, s, made, ac, av, rv);
}

t_max_err sendAttrval(method m, t_object *x, t_symbol *s, t_symbol *attrname, t_object *obj,
                      t_atom *rv) {
    long ac = 0;
    t_atom *av = nullptr;
    const t_max_err made = atom_setattrval(&ac, &av, attrname, obj);
    return sendHeld(m, x, s, made, ac, av, rv);
}

t_max_err sendObjval(method m, t_object *x, t_symbol *s, t_object *obj, t_atom *rv) {
    long ac = 0;
    t_atom *av = nullptr;
    const t_max_err made = atom_setobjval(&ac, &av, obj);
    return sendHeld(m, x, s, made, ac, av, rv);
}

t_max_err sendFormat(method m, t_object *x, t_symbol *s, t_atom *rv, const char *fmt,
                     va_list args) {
    long ac = 0;
    t_atom *av = nullptr;
    const t_max_err made = atom_setformat_va(&ac, &av, fmt, args);
    return sendHeld(m, x, s, made, ac, av, rv);
}

} // namespace

extern "C" {

// The function is called as an A_GIMMEBACK method, (x, s, ac, av, rv); rv starts as A_NOTHING.
t_max_err call_method_typed(method m, t_object *x, t_symbol *s, long ac, t_atom *av, t_atom *rv) {
    if (rv)
        rv->a_type = A_NOTHING;
    if (!m || !x || ac < 0 || (ac > 0 && !av))
        return MAX_ERR_INVALID_PTR;
    t_atom ignored;
    return reinterpret_cast<Gimmeback>(m)(x, s, ac, av, rv ? rv : &ignored);
}

t_max_err object_method_char(t_object *x, t_symbol *s, unsigned char v, t_atom *rv) {
    return sendOne(nullptr, x, s, v, rv, setChar);
}
t_max_err object_method_long(t_object *x, t_symbol *s, long v, t_atom *rv) {
    return sendOne(nullptr, x, s, v, rv, setLong);
}
t_max_err object_method_float(t_object *x, t_symbol *s, float v, t_atom *rv) {
    return sendOne(nullptr, x, s, v, rv, setFloat);
}
t_max_err object_method_double(t_object *x, t_symbol *s, double v, t_atom *rv) {
    return sendOne(nullptr, x, s, v, rv, setDouble);
}
t_max_err object_method_sym(t_object *x, t_symbol *s, t_symbol *v, t_atom *rv) {
    return sendOne(nullptr, x, s, v, rv, setSym);
}
t_max_err object_method_obj(t_object *x, t_symbol *s, t_object *v, t_atom *rv) {
    return sendOne(nullptr, x, s, v, rv, setObj);
}
t_max_err object_method_char_array(t_object *x, t_symbol *s, long ac, unsigned char *av,
                                   t_atom *rv) {
    return sendArray(nullptr, x, s, ac, av, rv, setChar);
}
t_max_err object_method_long_array(t_object *x, t_symbol *s, long ac, t_atom_long *av, t_atom *rv) {
    return sendArray(nullptr, x, s, ac, av, rv, setAtomLong);
}
t_max_err object_method_float_array(t_object *x, t_symbol *s, long ac, float *av, t_atom *rv) {
    return sendArray(nullptr, x, s, ac, av, rv, setFloat);
}
t_max_err object_method_double_array(t_object *x, t_symbol *s, long ac, double *av, t_atom *rv) {
    return sendArray(nullptr, x, s, ac, av, rv, setDouble);
}
t_max_err object_method_sym_array(t_object *x, t_symbol *s, long ac, t_symbol **av, t_atom *rv) {
    return sendArray(nullptr, x, s, ac, av, rv, setSym);
}
t_max_err object_method_obj_array(t_object *x, t_symbol *s, long ac, t_object **av, t_atom *rv) {
    return sendArray(nullptr, x, s, ac, av, rv, setObj);
}
t_max_err object_method_parse(t_object *x, t_symbol *s, const char *parsestr, t_atom *rv) {
    return sendParse(nullptr, x, s, parsestr, rv);
}
t_max_err object_method_binbuf(t_object *x, t_symbol *s, void *buf, t_atom *rv) {
    return sendBinbuf(nullptr, x, s, buf, rv);
}
t_max_err object_method_attrval(t_object *x, t_symbol *s, t_symbol *attrname, t_object *obj,
                                t_atom *rv) {
    return sendAttrval(nullptr, x, s, attrname, obj, rv);
}
t_max_err object_method_objval(t_object *x, t_symbol *s, t_object *obj, t_atom *rv) {
    return sendObjval(nullptr, x, s, obj, rv);
}
t_max_err object_method_format(t_object *x, t_symbol *s, t_atom *rv, const char *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const t_max_err err = sendFormat(nullptr, x, s, rv, fmt, args);
    va_end(args);
    return err;
}

// The same, to the function m; a null m is refused (there is no method to fall back to).
t_max_err call_method_char(method m, t_object *x, t_symbol *s, unsigned char v, t_atom *rv) {
    return m ? sendOne(m, x, s, v, rv, setChar) : t_max_err(MAX_ERR_INVALID_PTR);
}
t_max_err call_method_long(method m, t_object *x, t_symbol *s, long v, t_atom *rv) {
    return m ? sendOne(m, x, s, v, rv, setLong) : t_max_err(MAX_ERR_INVALID_PTR);
}
t_max_err call_method_float(method m, t_object *x, t_symbol *s, float v, t_atom *rv) {
    return m ? sendOne(m, x, s, v, rv, setFloat) : t_max_err(MAX_ERR_INVALID_PTR);
}
t_max_err call_method_double(method m, t_object *x, t_symbol *s, double v, t_atom *rv) {
    return m ? sendOne(m, x, s, v, rv, setDouble) : t_max_err(MAX_ERR_INVALID_PTR);
}
t_max_err call_method_sym(method m, t_object *x, t_symbol *s, t_symbol *v, t_atom *rv) {
    return m ? sendOne(m, x, s, v, rv, setSym) : t_max_err(MAX_ERR_INVALID_PTR);
}
t_max_err call_method_obj(method m, t_object *x, t_symbol *s, t_object *v, t_atom *rv) {
    return m ? sendOne(m, x, s, v, rv, setObj) : t_max_err(MAX_ERR_INVALID_PTR);
}
t_max_err call_method_char_array(method m, t_object *x, t_symbol *s, long ac, unsigned char *av,
                                 t_atom *rv) {
    return m ? sendArray(m, x, s, ac, av, rv, setChar) : t_max_err(MAX_ERR_INVALID_PTR);
}
t_max_err call_method_long_array(method m, t_object *x, t_symbol *s, long ac, t_atom_long *av,
                                 t_atom *rv) {
    return m ? sendArray(m, x, s, ac, av, rv, setAtomLong) : t_max_err(MAX_ERR_INVALID_PTR);
}
t_max_err call_method_float_array(method m, t_object *x, t_symbol *s, long ac, float *av,
                                  t_atom *rv) {
    return m ? sendArray(m, x, s, ac, av, rv, setFloat) : t_max_err(MAX_ERR_INVALID_PTR);
}
t_max_err call_method_double_array(method m, t_object *x, t_symbol *s, long ac, double *av,
                                   t_atom *rv) {
    return m ? sendArray(m, x, s, ac, av, rv, setDouble) : t_max_err(MAX_ERR_INVALID_PTR);
}
t_max_err call_method_sym_array(method m, t_object *x, t_symbol *s, long ac, t_symbol **av,
                                t_atom *rv) {
    return m ? sendArray(m, x, s, ac, av, rv, setSym) : t_max_err(MAX_ERR_INVALID_PTR);
}
t_max_err call_method_obj_array(method m, t_object *x, t_symbol *s, long ac, t_object **av,
                                t_atom *rv) {
    return m ? sendArray(m, x, s, ac, av, rv, setObj) : t_max_err(MAX_ERR_INVALID_PTR);
}
t_max_err call_method_parse(method m, t_object *x, t_symbol *s, char *parsestr, t_atom *rv) {
    return m ? sendParse(m, x, s, parsestr, rv) : t_max_err(MAX_ERR_INVALID_PTR);
}
t_max_err call_method_binbuf(method m, t_object *x, t_symbol *s, void *buf, t_atom *rv) {
    return m ? sendBinbuf(m, x, s, buf, rv) : t_max_err(MAX_ERR_INVALID_PTR);
}
t_max_err call_method_attrval(method m, t_object *x, t_symbol *s, t_symbol *attrname, t_object *obj,
                              t_atom *rv) {
    return m ? sendAttrval(m, x, s, attrname, obj, rv) : t_max_err(MAX_ERR_INVALID_PTR);
}
t_max_err call_method_objval(method m, t_object *x, t_symbol *s, t_object *obj, t_atom *rv) {
    return m ? sendObjval(m, x, s, obj, rv) : t_max_err(MAX_ERR_INVALID_PTR);
}
t_max_err call_method_format(method m, t_object *x, t_symbol *s, t_atom *rv, char *fmt, ...) {
    if (!m)
        return MAX_ERR_INVALID_PTR;
    va_list args;
    va_start(args, fmt);
    const t_max_err err = sendFormat(m, x, s, rv, fmt, args);
    va_end(args);
    return err;
}

// The entry's function called with the atoms as its forms say: A_GIMMEBACK gets rv, A_GIMME the
// atoms as they are, typed forms the atoms converted. An A_CANT entry takes no atoms and atoms
// that do not fill the forms call nothing: MAX_ERR_GENERIC.
t_max_err object_method_typedfun(void *x, t_messlist *mp, t_symbol *s, long ac, t_atom *av,
                                 t_atom *rv) {
    if (rv)
        rv->a_type = A_NOTHING;
    if (!x || !mp || !mp->m_fun || ac < 0 || (ac > 0 && !av))
        return MAX_ERR_INVALID_PTR;
    std::vector<short> forms;
    for (int i = 0; i < MSG_MAXARG && mp->m_type[i] != A_NOTHING; ++i)
        forms.push_back(static_cast<unsigned char>(mp->m_type[i]));
    auto *o = static_cast<t_object *>(x);
    const short first = forms.empty() ? static_cast<short>(A_NOTHING) : forms[0]; // not a count
    if (first == A_GIMMEBACK)
        return call_method_typed(mp->m_fun, o, s, ac, av, rv);
    if (first == A_GIMME) {
        using Gimme = void *(*)(t_object *, t_symbol *, long, t_atom *);
        reinterpret_cast<Gimme>(mp->m_fun)(o, s, ac, av);
        return MAX_ERR_NONE;
    }
    if (first == A_CANT)
        return MAX_ERR_GENERIC;
    return maxhost::callTyped(mp->m_fun, o, forms, ac, av, nullptr) ? t_max_err(MAX_ERR_NONE)
                                                                    : t_max_err(MAX_ERR_GENERIC);
}

// Registered (A_GIMME) for a message kept so old patches load: it says so on the console and
// does nothing else, which is what the message now means.
void object_method_obsolete(t_object *x, t_symbol *s, long ac, t_atom *av) {
    (void)ac;
    (void)av;
    object_warn(x, "%s: this message is obsolete and does nothing", s ? s->s_name : "?");
}

} // extern "C"
