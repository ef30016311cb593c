// "vmstate.holder": an object whose state has every shape a state dictionary can hold, with
// the dictionary and JSON services installed and a dump outlet.
#pragma once

#include "state_support.h"
#include "vortamax/DictionaryState.h"
#include "vortamax/JsonExport.h"
#include "vortamax/ServiceHelpers.h"
#include "vortamax/HostMethod.h"

#include <cstddef>

// Registers a host class whose struct slots back its attributes by byte offset, and offers helpers
// that create and fill an instance. HolderClass builds the class on first use, NewHolder allocates
// from it, and Set writes through the attribute system rather than into the struct, so the paired
// Count slots follow the length of what was set. The dumpdict, dictionary and exportdict messages
// are bound straight to the library functions, which lets a test drive them by sending a message.
struct Holder {
    t_object ob;
    long count;
    double gain;
    float ratio;
    t_symbol *name;
    long values[8];
    long valuesCount;
    double weights[8];
    long weightsCount;
    t_symbol *words[4];
    long wordsCount;
    t_atom thing;     // invisible: only reached when named
    t_symbol *secret; // opaque to the user
    long broken;      // invisible, and its getter always fails
};

// Fails without touching the count or atom pointers, so a caller that ignores the error code has
// no value to read from them.
inline t_max_err HolderBrokenGet(t_object *, t_object *, long *, t_atom **) {
    return MAX_ERR_GENERIC;
}

inline t_class *HolderClass() {
    // The static local runs the lambda once, and since the function is inline, the units that
    // include it share one class pointer and the name is registered a single time.
    static t_class *c = [] {
        t_class *k = class_new("vmstate.holder", nullptr, nullptr, sizeof(Holder), nullptr, 0);
        class_addattr(k, attr_offset_new("count", gensym("long"), 0, nullptr, nullptr,
                                         offsetof(Holder, count)));
        class_addattr(k, attr_offset_new("gain", gensym("float64"), 0, nullptr, nullptr,
                                         offsetof(Holder, gain)));
        class_addattr(k, attr_offset_new("ratio", gensym("float"), 0, nullptr, nullptr,
                                         offsetof(Holder, ratio)));
        class_addattr(k, attr_offset_new("name", gensym("symbol"), 0, nullptr, nullptr,
                                         offsetof(Holder, name)));
        // The first offset is the slot for the number of values in use, the second the array
        // itself; the 8 has to match the declared array length, or a long list would run into the
        // next field.
        class_addattr(k, attr_offset_array_new("values", gensym("long"), 8, 0, nullptr, nullptr,
                                               offsetof(Holder, valuesCount),
                                               offsetof(Holder, values)));
        class_addattr(k, attr_offset_array_new("weights", gensym("float64"), 8, 0, nullptr, nullptr,
                                               offsetof(Holder, weightsCount),
                                               offsetof(Holder, weights)));
        class_addattr(k,
                      attr_offset_array_new("words", gensym("symbol"), 4, 0, nullptr, nullptr,
                                            offsetof(Holder, wordsCount), offsetof(Holder, words)));
        class_addattr(k, attr_offset_new("thing", gensym("atom"), 0, nullptr, nullptr,
                                         offsetof(Holder, thing)));
        // Attribute properties attach to an attribute found by name, so this has to come after
        // thing is added.
        class_attr_addattr_parse(k, "thing", "invisible", gensym("long"), 0, "1");
        class_addattr(k, attr_offset_new("secret", gensym("symbol"), 0x300, nullptr, nullptr,
                                         offsetof(Holder, secret)));
        // Only the getter is replaced; with a null setter, writes still use the default storage at
        // the offset.
        class_addattr(k, attr_offset_new("broken", gensym("long"), 0,
                                         vortamax::HostMethod(HolderBrokenGet), nullptr,
                                         offsetof(Holder, broken)));
        class_attr_addattr_parse(k, "broken", "invisible", gensym("long"), 0, "1");
        class_addmethod(k, vortamax::HostMethod(vortamax::dump_dict), "dumpdict", A_GIMME, 0);
        class_addmethod(k, vortamax::HostMethod(vortamax::readdict), "dictionary", A_SYM, 0);
        class_addmethod(k, vortamax::HostMethod(vortamax::export_dict), "exportdict", A_GIMME, 0);
        // The class has no constructor and is registered outside the box namespace, so instances
        // come from object_alloc on the class pointer.
        class_register(CLASS_NOBOX, k);
        return k;
    }();
    return c;
}

// A holder with a dump outlet (unless told otherwise) and an inlet.
inline Holder *NewHolder(bool withDumpOutlet = true) {
    // The caller owns the holder and releases it with object_free.
    auto *h = static_cast<Holder *>(object_alloc(HolderClass()));
    if (withDumpOutlet)
        vortamax::AddDumpOutlet(&h->ob);
    return h;
}

// The atoms are taken by value because the host call wants a pointer to writable atoms.
inline void Set(Holder *h, const char *attr, std::vector<t_atom> atoms) {
    object_attr_setvalueof(h, gensym(attr), static_cast<long>(atoms.size()), atoms.data());
}

// count 3, gain 0.1, ratio 0.5, name "lead \"vox\"", values 1 2 3, weights 0.1 2, words a b.
inline void FillHolder(Holder *h) {
    Set(h, "count", {longAtom(-3)});
    Set(h, "gain", {floatAtom(0.1)});
    Set(h, "ratio", {floatAtom(0.5)});
    Set(h, "name", {symAtom("lead \"vox\"")});
    Set(h, "values", {longAtom(1), longAtom(2), longAtom(3)});
    Set(h, "weights", {floatAtom(0.1), floatAtom(2.0)});
    Set(h, "words", {symAtom("a"), symAtom("b")});
    // thing and broken are left without a value here.
    Set(h, "secret", {symAtom("hidden")});
}
