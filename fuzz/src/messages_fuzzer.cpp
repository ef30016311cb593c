// Messages to one or two lumo.rename objects patched into loops.
//
// Input: a patch byte (bit 0: two objects; bits 1 and 2: box "@mode speaker" for the first
// and the second), a cord byte (one bit per cord of kCords), then operations until the input
// ends. An operation byte picks the target (bit 7) and the operation (the rest, kOperations).
//
// After every operation the rules each object lists with "info" are the ones its "rename" and
// "clear" messages made, in order and without repeats; a message routed with the object's
// cords cut leaves it once per matching rule, in rule order, or unchanged on the unmatched
// outlet; every JSON file written parses; every export that wrote nothing was reported. After each input everything is freed and the host holds as many objects as
// before it.
#include "fuzz_host.h"
#include "input_reader.h"
#include "json_check.h"

#include "ext_dictobj.h"
#include "maxhost/host.h"

#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <cstdio>

using namespace fuzz;

namespace {

// A cord the input may join or cut: outlet `outlet` of object `src` into the inlet of `dst`.
struct PossibleCord {
    int src, outlet, dst;
};
// Renamed, unmatched and dump outlets into the other object and back into the same one.
constexpr std::array<PossibleCord, 8> kCords = {
    {{0, 0, 1}, {0, 1, 1}, {0, 2, 1}, {1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {0, 0, 0}, {0, 2, 0}}};

// Messages that leave outlets during one operation before the loops are cut. A loop that
// duplicates what it routes grows without end, in Max as here; cutting the cords ends it.
constexpr long kMessageBudget = 20000;
constexpr size_t kMaxAtoms = 4000;

struct Patch {
    int count = 0;
    t_object *objects[2] = {nullptr, nullptr};
    t_dictionary *boxes[2] = {nullptr, nullptr};
    Rules model[2];
    bool joined[kCords.size()] = {};
    void *preset = nullptr;
    t_dictionary *spareDictionary = nullptr; // an object atom an input may send
    t_atomarray *spareArray = nullptr;
    long messages = 0;
    int exports = 0;
};

Patch *patch = nullptr;

void cut_all_cords();

void count_message(t_object *, long, t_symbol *, long, const t_atom *) {
    if (patch && ++patch->messages == kMessageBudget)
        cut_all_cords();
}

bool cord_usable(const Patch &p, size_t i) {
    return kCords[i].src < p.count && kCords[i].dst < p.count;
}

void set_cord(size_t i, bool on) {
    Patch &p = *patch;
    if (!cord_usable(p, i) || p.joined[i] == on)
        return;
    const PossibleCord &c = kCords[i];
    const t_max_err err = on ? maxhost_connect(p.objects[c.src], c.outlet, p.objects[c.dst], 0)
                             : maxhost_disconnect(p.objects[c.src], c.outlet, p.objects[c.dst], 0);
    check(err == MAX_ERR_NONE, "a cord could not be " + std::string(on ? "made" : "removed"));
    p.joined[i] = on;
}

void cut_all_cords() {
    for (size_t i = 0; i < kCords.size(); ++i)
        set_cord(i, false);
}

AtomObjects atom_objects(const Patch &p) {
    AtomObjects o;
    for (int i = 0; i < p.count; ++i)
        o.objects.push_back(p.objects[i]);
    if (p.spareDictionary)
        o.objects.push_back(reinterpret_cast<t_object *>(p.spareDictionary));
    if (p.spareArray)
        o.objects.push_back(reinterpret_cast<t_object *>(p.spareArray));
    return o;
}

t_dictionary *box_dictionary(bool speaker) {
    t_dictionary *d = dictionary_new();
    dictionary_appendsym(d, gensym("maxclass"), gensym("newobj"));
    dictionary_appendstring(d, gensym("text"),
                            speaker ? "lumo.rename @mode speaker" : "lumo.rename");
    if (speaker)
        dictionary_appendsym(d, gensym("mode"), gensym("speaker"));
    return d;
}

void makeObject(int i, std::vector<t_atom> args, t_dictionary *box) {
    Patch &p = *patch;
    p.boxes[i] = box;
    p.objects[i] = new_rename(static_cast<long>(args.size()), args.data(), box);
    check(p.objects[i] != nullptr, "lumo.rename refused a box dictionary");
    p.model[i].clear();
}

void forget_preset() {
    if (patch->preset)
        object_free(patch->preset);
    patch->preset = nullptr;
}

// What "rename" and "clear" do to the table, as the object's rules say.
void apply_to_model(Rules &model, t_symbol *s, const std::vector<t_atom> &atoms) {
    if (s == gensym("clear")) {
        model.clear();
    } else if (s == gensym("rename") && atoms.size() == 2 && atoms[0].a_type == A_LONG &&
               atoms[1].a_type == A_LONG) {
        const Rule rule(static_cast<long>(atoms[0].a_w.w_long),
                        static_cast<long>(atoms[1].a_w.w_long));
        for (const Rule &r : model)
            if (r == rule)
                return;
        model.push_back(rule);
    }
}

bool is_file(const std::string &path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void check_json(t_object *x, const std::string &path) {
    std::string mode;
    const std::string fault = json_file_fault(path, &mode);
    check(fault.empty(), fault);
    t_symbol *m = modeOf(x);
    // The file's text of the mode is the mode's own bytes, which survive the parse when they
    // are UTF-8.
    if (!mode.empty() && m && mode.find('?') == std::string::npos)
        check(mode == m->s_name,
              "the file says mode \"" + mode + "\", the object \"" + m->s_name + "\"");
}

// An export either wrote a file that parses or said why it wrote nothing.
void check_export(t_object *x, const std::string &path, bool expect_written) {
    if (is_file(path)) {
        check_json(x, path);
        std::remove(path.c_str());
    } else {
        check(!expect_written, "an export to " + path + " wrote nothing");
        check(reported(x), "an export to " + path + " wrote nothing and said nothing");
    }
}

void send(int target, t_symbol *s, std::vector<t_atom> atoms) {
    Patch &p = *patch;
    t_object *x = p.objects[target];
    clear_console();
    maxhost_send(x, 0, s, static_cast<long>(atoms.size()), atoms.empty() ? nullptr : atoms.data());
    apply_to_model(p.model[target], s, atoms);
    if (s == gensym("exportdict") && !atoms.empty() && atoms[0].a_type == A_SYM &&
        atoms[0].a_w.w_sym->s_name[0] != '\0')
        check_export(x, atoms[0].a_w.w_sym->s_name, false);
}

void export_state(int target, InputReader &in) {
    Patch &p = *patch;
    t_object *x = p.objects[target];
    const std::string name = "e" + std::to_string(p.exports++) + ".json";
    const uint8_t how = in.byte() % 7;
    std::string path = sandbox_path(name);
    bool written = true;
    std::vector<t_atom> args;
    t_atom a;
    switch (how) {
    case 0: // the path as the argument
        atom_setsym(&a, gensym(path.c_str()));
        args.push_back(a);
        break;
    case 1: // the save dialog
        maxhost_queue_dialog_answer(path.c_str());
        break;
    case 2: // a number first: the dialog as well
        maxhost_queue_dialog_answer(path.c_str());
        atom_setlong(&a, in.byte());
        args.push_back(a);
        break;
    case 3: // the dialog cancelled: nothing written, nothing to say
        written = false;
        break;
    case 4: // a folder that does not exist
        path = sandbox_path("missing/" + name);
        atom_setsym(&a, gensym(path.c_str()));
        args.push_back(a);
        written = false;
        break;
    case 5: // a name longer than a file name may be
        path = sandbox_path(std::string(300, 'n') + ".json");
        atom_setsym(&a, gensym(path.c_str()));
        args.push_back(a);
        written = false;
        break;
    default: // a folder
        path = sandbox();
        atom_setsym(&a, gensym(path.c_str()));
        args.push_back(a);
        written = false;
        break;
    }
    clear_console();
    maxhost_send(x, 0, gensym("exportdict"), static_cast<long>(args.size()),
                 args.empty() ? nullptr : args.data());
    maxhost_clear_dialog_answers();
    if (how == 3) {
        check(!is_file(path), "a cancelled dialog wrote a file");
        return;
    }
    if (how == 6) {
        check(reported(x), "an export onto a folder said nothing");
        return;
    }
    check_export(x, path, written);
}

void read_named_dictionary(int target, InputReader &in) {
    Patch &p = *patch;
    t_dictionary *d = dictionary_new();
    const AtomObjects objects = atom_objects(p);
    const int entries = in.byte() % 4;
    for (int i = 0; i < entries; ++i) {
        t_symbol *key = in.byte() % 2 ? gensym("mode") : readWord(in);
        std::vector<t_atom> value = read_atoms(in, objects, 64);
        if (value.size() == 1)
            dictionary_appendatom(d, key, value.data());
        else
            dictionary_appendatoms(d, key, static_cast<long>(value.size()), value.data());
    }
    t_symbol *name = symbol_unique();
    dictobj_register(d, &name);
    t_atom a;
    atom_setsym(&a, name);
    maxhost_send(p.objects[target], 0, gensym("dictionary"), 1, &a);
    dictobj_unregister(d);
    object_free(d);
}

void pattr_calls(int target, InputReader &in) {
    Patch &p = *patch;
    t_object *x = p.objects[target];
    if (in.byte() % 2) {
        long ac = 0;
        t_atom *av = nullptr;
        object_method(x, gensym("getvalueof"), &ac, &av);
        if (av)
            sysmem_freeptr(av);
        return;
    }
    std::vector<t_atom> atoms = read_atoms(in, atom_objects(p), kMaxAtoms);
    object_method(x, gensym("setvalueof"), static_cast<long>(atoms.size()),
                  atoms.empty() ? nullptr : atoms.data());
}

void recreate(int target, InputReader &in) {
    Patch &p = *patch;
    // A stored preset names the object; it goes with it, as a preset object forgets a box
    // that is deleted.
    forget_preset();
    for (size_t i = 0; i < kCords.size(); ++i)
        if (kCords[i].src == target || kCords[i].dst == target)
            set_cord(i, false);
    object_free(p.objects[target]);
    object_free(p.boxes[target]);
    p.objects[target] = nullptr;
    std::vector<t_atom> args = read_atoms(in, AtomObjects{}, 16);
    makeObject(target, args, box_dictionary(in.byte() % 2));
}

// Routing checked against the rules, with the object's cords out of it cut for the message so
// that only its own answer is seen.
void routing_oracle(int target, InputReader &in) {
    Patch &p = *patch;
    bool was[kCords.size()];
    for (size_t i = 0; i < kCords.size(); ++i) {
        was[i] = p.joined[i];
        if (kCords[i].src == target)
            set_cord(i, false);
    }
    const long index = static_cast<int8_t>(in.byte()) % 8;
    t_symbol *selector = in.byte() % 2 ? gensym("source") : gensym("speaker");
    check_routing(p.objects[target], p.model[target], selector, index,
                  read_atoms(in, atom_objects(p), kMaxAtoms));
    for (size_t i = 0; i < kCords.size(); ++i)
        set_cord(i, was[i]);
}

void run_operation(InputReader &in) {
    Patch &p = *patch;
    const uint8_t op = in.byte();
    const int target = (op & 0x80) && p.count == 2 ? 1 : 0;
    p.messages = 0;
    switch ((op & 0x7F) % 12) {
    case 0: { // any message
        t_symbol *s = in.byte() % 4 ? readWord(in) : gensym(in.text(16).c_str());
        send(target, s, read_atoms(in, atom_objects(p), kMaxAtoms));
        break;
    }
    case 1: { // a rule between small indices, so that rules meet and repeat
        t_atom rule[2];
        atom_setlong(&rule[0], static_cast<int8_t>(in.byte()) % 8);
        atom_setlong(&rule[1], static_cast<int8_t>(in.byte()) % 8);
        send(target, gensym("rename"), {rule[0], rule[1]});
        break;
    }
    case 2: { // a message to route
        std::vector<t_atom> atoms = read_atoms(in, atom_objects(p), kMaxAtoms);
        t_atom index;
        atom_setlong(&index, static_cast<int8_t>(in.byte()) % 8);
        atoms.insert(atoms.begin(), index);
        send(target, in.byte() % 2 ? gensym("source") : gensym("speaker"), atoms);
        break;
    }
    case 3: {
        forget_preset();
        p.preset = maxhost_preset_store(p.objects, p.count);
        break;
    }
    case 4:
        if (p.preset)
            maxhost_preset_recall(p.preset);
        break;
    case 5: {
        std::vector<t_atom> names;
        const int n = in.byte() % 3;
        for (int i = 0; i < n; ++i) {
            t_atom a;
            atom_setsym(&a, in.byte() % 2 ? gensym("mode") : readWord(in));
            names.push_back(a);
        }
        send(target, gensym("dumpdict"), names);
        break;
    }
    case 6: pattr_calls(target, in); break;
    case 7: export_state(target, in); break;
    case 8: {
        const size_t i = in.byte() % kCords.size();
        set_cord(i, !p.joined[i]);
        break;
    }
    case 9: routing_oracle(target, in); break;
    case 10: read_named_dictionary(target, in); break;
    default: recreate(target, in); break;
    }
    for (int i = 0; i < p.count; ++i)
        check_info_lists(p.objects[i], p.model[i]);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    init_host(argc, argv);
    set_outlet_hook(count_message);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    InputReader in(data, size);
    const long liveBefore = maxhost_live_object_count();
    Patch p;
    patch = &p;
    const uint8_t shape = in.byte();
    const uint8_t cords = in.byte();
    p.count = (shape & 1) ? 2 : 1;
    for (int i = 0; i < p.count; ++i)
        makeObject(i, {}, box_dictionary(shape & (2 << i)));
    p.spareDictionary = dictionary_new();
    dictionary_appendlong(p.spareDictionary, gensym("mode"), 3);
    t_atom two[2];
    atom_setsym(&two[0], gensym("speaker"));
    atom_setfloat(&two[1], 0.5);
    p.spareArray = atomarray_new(2, two);
    for (size_t i = 0; i < kCords.size(); ++i)
        if (cords & (1u << i))
            set_cord(i, true);

    while (!in.done())
        run_operation(in);
    for (int i = 0; i < p.count; ++i)
        check_info_lists(p.objects[i], p.model[i]);

    forget_preset();
    for (int i = p.count - 1; i >= 0; --i) {
        object_free(p.objects[i]);
        object_free(p.boxes[i]);
    }
    object_free(p.spareDictionary);
    object_free(p.spareArray);
    patch = nullptr;
    maxhost_clear_dialog_answers();
    clear_console();
    clear_sandbox();
    check(maxhost_live_object_count() == liveBefore,
          "the host holds " + std::to_string(maxhost_live_object_count() - liveBefore) +
              " more objects after the input than before it");
    return 0;
}
