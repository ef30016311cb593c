// Random dictionaries given to lumo.rename: as the box dictionary when it is made, and by name
// with the "dictionary" message.
//
// Input: a sequence of rounds until the input ends. A round byte picks the way in (bit 0: at
// creation, else by name) and whether the name is registered (bit 1); then the dictionary:
// an entry count, and per entry a key and a value of one kind: long, float (NaN and the
// infinities among them), symbol, string, atoms, atom array, nested dictionary (a few levels),
// an atom holding an object (the object itself, the dictionary itself, another dictionary),
// or any single atom.
//
// After each round: the rules the object had are untouched; its mode is what the dictionary's
// "mode" entry says (its first atom when that is a symbol, the empty symbol for another atom,
// unchanged without one); its state dumps, exports as JSON that parses and stores as a preset;
// after the input the host holds as many objects as before it.
#include "fuzz_host.h"
#include "input_reader.h"
#include "json_check.h"

#include "ext_dictobj.h"
#include "maxhost/host.h"

#include <cstdio>
#include <functional>

using namespace fuzz;

namespace {

constexpr int kMaxDepth = 3;

struct Context {
    t_object *object = nullptr;    // the object the round's dictionary goes to by name
    t_dictionary *other = nullptr; // a dictionary nobody's entries own
    int files = 0;
};

void free_if_refused(t_max_err err, t_object *owned) {
    if (err != MAX_ERR_NONE)
        object_free(owned);
}

t_symbol *read_key(InputReader &in) {
    switch (in.byte() % 3) {
    case 0: return gensym("mode");
    case 1: return readWord(in);
    default: return gensym(in.text(12).c_str());
    }
}

t_dictionary *build(InputReader &in, Context &c, int depth) {
    t_dictionary *d = dictionary_new();
    check(d != nullptr, "no dictionary");
    AtomObjects objects;
    objects.objects = {c.object, reinterpret_cast<t_object *>(c.other),
                       reinterpret_cast<t_object *>(d)};
    const int entries = in.byte() % 8;
    for (int i = 0; i < entries && !in.done(); ++i) {
        t_symbol *key = read_key(in);
        switch (in.byte() % 9) {
        case 0:
            dictionary_appendlong(d, key,
                                  in.byte() % 2 ? in.i64() : static_cast<int8_t>(in.byte()));
            break;
        case 1: {
            t_atom f = readAtom(in, objects);
            dictionary_appendfloat(d, key, f.a_type == A_FLOAT ? f.a_w.w_float : in.f64());
            break;
        }
        case 2: dictionary_appendsym(d, key, readWord(in)); break;
        case 3: dictionary_appendstring(d, key, in.text(40).c_str()); break;
        case 4: {
            std::vector<t_atom> atoms = read_atoms(in, objects, 3000);
            dictionary_appendatoms(d, key, static_cast<long>(atoms.size()),
                                   atoms.empty() ? nullptr : atoms.data());
            break;
        }
        case 5: {
            std::vector<t_atom> atoms = read_atoms(in, objects, 3000);
            t_atomarray *array = atomarray_new(static_cast<long>(atoms.size()),
                                               atoms.empty() ? nullptr : atoms.data());
            free_if_refused(dictionary_appendatomarray(d, key, reinterpret_cast<t_object *>(array)),
                            reinterpret_cast<t_object *>(array));
            break;
        }
        case 6:
            if (depth < kMaxDepth) {
                t_dictionary *inner = build(in, c, depth + 1);
                free_if_refused(
                    dictionary_appenddictionary(d, key, reinterpret_cast<t_object *>(inner)),
                    reinterpret_cast<t_object *>(inner));
            }
            break;
        case 7: {
            t_atom a;
            atom_setobj(&a, objects.objects[in.byte() % objects.objects.size()]);
            dictionary_appendatom(d, key, &a);
            break;
        }
        default: {
            t_atom a = readAtom(in, objects);
            dictionary_appendatom(d, key, &a);
            break;
        }
        }
    }
    return d;
}

// The mode that applying d leaves, from the mode held before.
t_symbol *expected_mode(t_dictionary *d, t_symbol *before) {
    long ac = 0;
    t_atom *av = nullptr;
    if (dictionary_getatoms(d, gensym("mode"), &ac, &av) != MAX_ERR_NONE || ac <= 0 || !av)
        return before;
    return av[0].a_type == A_SYM ? av[0].a_w.w_sym : gensym("");
}

void check_state(Context &c, t_object *x, t_symbol *mode) {
    check_info_lists(x, Rules({{3, 7}, {3, 8}}));
    t_symbol *now = modeOf(x);
    check(now == mode, std::string("the mode is \"") + (now ? now->s_name : "(unreadable)") +
                           "\", expected \"" + mode->s_name + "\"");
    maxhost_send(x, 0, gensym("dump"), 0, nullptr);
    maxhost_send(x, 0, gensym("dumpdict"), 0, nullptr);
    const std::string path = sandbox_path("d" + std::to_string(c.files++) + ".json");
    t_atom a;
    atom_setsym(&a, gensym(path.c_str()));
    maxhost_send(x, 0, gensym("exportdict"), 1, &a);
    std::string written;
    const std::string json = json_file_fault(path, &written);
    check(json.empty(), json);
    std::remove(path.c_str());
    t_object *objects[1] = {x};
    void *preset = maxhost_preset_store(objects, 1);
    maxhost_preset_recall(preset);
    object_free(preset);
    check(modeOf(x) == mode, "a preset of the state did not give the state back");
}

void add_rules(t_object *x) {
    for (long to : {7L, 8L}) {
        t_atom rule[2];
        atom_setlong(&rule[0], 3);
        atom_setlong(&rule[1], to);
        maxhost_send(x, 0, gensym("rename"), 2, rule);
    }
}

void at_creation(InputReader &in, Context &c) {
    t_dictionary *d = build(in, c, 0);
    std::vector<t_atom> args = read_atoms(in, AtomObjects{}, 8);
    t_object *x = new_rename(static_cast<long>(args.size()), args.data(), d);
    check(x != nullptr, "a box dictionary was refused");
    // The rules come after the dictionary here; the state check wants them.
    add_rules(x);
    check_state(c, x, expected_mode(d, gensym("source")));
    object_free(x);
    object_free(d);
}

void by_name(InputReader &in, Context &c, bool registered) {
    t_dictionary *d = build(in, c, 0);
    t_symbol *before = modeOf(c.object);
    t_symbol *name = registered ? symbol_unique() : gensym(in.text(20).c_str());
    if (registered)
        dictobj_register(d, &name);
    t_atom a;
    atom_setsym(&a, name);
    clear_console();
    maxhost_send(c.object, 0, gensym("dictionary"), 1, &a);
    if (registered) {
        check_state(c, c.object, expected_mode(d, before));
        dictobj_unregister(d);
    } else if (t_dictionary *found = dictobj_findregistered_retain(name)) {
        dictobj_release(found);
    } else {
        check(reported(c.object), "a dictionary name nobody registered was not reported");
        check_state(c, c.object, before);
    }
    object_free(d);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    init_host(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    InputReader in(data, size);
    const long liveBefore = maxhost_live_object_count();
    Context c;
    t_dictionary *box = dictionary_new();
    dictionary_appendsym(box, gensym("maxclass"), gensym("newobj"));
    c.object = new_rename(0, nullptr, box);
    check(c.object != nullptr, "lumo.rename could not be made");
    add_rules(c.object);
    c.other = dictionary_new();
    dictionary_appendsym(c.other, gensym("mode"), gensym("speaker"));

    while (!in.done()) {
        const uint8_t round = in.byte();
        if (round & 1)
            at_creation(in, c);
        else
            by_name(in, c, round & 2);
    }

    object_free(c.object);
    object_free(box);
    object_free(c.other);
    clear_console();
    clear_sandbox();
    check(maxhost_live_object_count() == liveBefore,
          "the host holds " + std::to_string(maxhost_live_object_count() - liveBefore) +
              " more objects after the input than before it");
    return 0;
}
