// A small class with attributes of several kinds, for the tests that set attributes, store
// presets and recall them.
#pragma once

#include "ext.h"
#include "ext_obex.h"
#include "vortamax/HostMethod.h"

#include <cstddef>
#include <vector>

struct TestObject {
    t_object ob;
    t_atom_long level;
    double gain;
    t_symbol *label;
    long values_count;
    t_atom_long values[4];
    t_atom_long locked;
    std::vector<std::vector<t_atom>> *recalled; // what "recallpreset" received, when watched
};

// Refuses every value, as an attribute that cannot take one would.
inline t_max_err refuse_value(t_object *, t_object *, long, t_atom *) {
    return MAX_ERR_GENERIC;
}

// Stores level and label as a preset line: the object, its class name, "recallpreset", state.
inline void test_preset(TestObject *x) {
    t_object *store = gensym("_preset")->s_thing;
    if (!store)
        return;
    t_atom line[5];
    atom_setobj(&line[0], x);
    atom_setsym(&line[1], object_classname(x));
    atom_setsym(&line[2], gensym("recallpreset"));
    atom_setlong(&line[3], x->level);
    atom_setsym(&line[4], x->label);
    binbuf_insert(store, nullptr, 5, line);
}

inline void test_recallpreset(TestObject *x, t_symbol *, long ac, t_atom *av) {
    if (x->recalled)
        x->recalled->emplace_back(av, av + ac);
    if (ac >= 1)
        x->level = atom_getlong(&av[0]);
    if (ac >= 2)
        x->label = atom_getsym(&av[1]);
}

// Made once per test program, before any test counts live objects (its attributes are host
// objects that live as long as the class).
inline t_class *test_class() {
    static t_class *c = [] {
        t_class *k =
            class_new("hostdata.testobject", nullptr, nullptr, sizeof(TestObject), nullptr, 0);
        class_addattr(k, attr_offset_new("level", gensym("long"), 0, nullptr, nullptr,
                                         offsetof(TestObject, level)));
        class_addattr(k, attr_offset_new("gain", gensym("float64"), 0, nullptr, nullptr,
                                         offsetof(TestObject, gain)));
        class_addattr(k, attr_offset_new("label", gensym("symbol"), 0, nullptr, nullptr,
                                         offsetof(TestObject, label)));
        class_addattr(k, attr_offset_array_new("values", gensym("long"), 4, 0, nullptr, nullptr,
                                               offsetof(TestObject, values_count),
                                               offsetof(TestObject, values)));
        class_addattr(k, attr_offset_new("locked", gensym("long"), 0, nullptr,
                                         vortamax::HostMethod(refuse_value),
                                         offsetof(TestObject, locked)));
        class_addmethod(k, vortamax::HostMethod(test_preset), "preset", A_CANT, 0);
        class_addmethod(k, vortamax::HostMethod(test_recallpreset), "recallpreset", A_GIMME, 0);
        class_register(CLASS_NOBOX, k);
        return k;
    }();
    return c;
}

inline TestObject *new_test_object() {
    return static_cast<TestObject *>(object_alloc(test_class()));
}
