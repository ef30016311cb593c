// "preset", Max's preset object: slots of the state of the other boxes of its patcher.
// "store N" does what the platform's preset mechanism does: "_preset" points at a store while
// every box of the patcher that has a "preset" method (in creation order; only the boxes
// corded to its left outlet when it has cords) adds its line
// "OBJECT CLASS SELECTOR ATOMS..."; "int N" recalls the slot, sending each line's SELECTOR
// and ATOMS to its box (a box freed since is warned about and passed over). A float recalls
// its whole part; "bang" and "list" recall the last slot recalled; "clear N" (no N: the last
// slot recalled) and "clearall" empty slots. The second outlet sends the slot recalled, the
// third the slot stored.
// The slots a patch file saved with the box ("preset_data") are taken once its patcher is made
// (preset_saved.h); nothing writes them back, since the host saves no patch.
// Chosen here, Max's outlets being thinly documented: that meaning of the outlets. Left out:
// "name", the pattrstorage front end, "ignoreconnected", interpolation.
#include <algorithm>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "builtins/builtin_classes.h"
#include "builtins/builtin_values.h"
#include "builtins/preset_saved.h"
#include "maxhost/host.h"
#include "session/box_directory.h"
#include "text/json_atoms.h"

namespace maxhost_tool {

namespace {

struct Line {
    std::string box;          // the box's name: the object may be freed before a recall
    std::vector<t_atom> rest; // CLASS SELECTOR ATOMS...
};

using PresetStore = std::map<t_atom_long, std::vector<Line>>;

struct t_preset {
    t_object ob;
    void *out_objects, *out_recalled, *out_stored, *out_unused;
    PresetStore *slots;
    t_atom_long last;
};

t_class *preset_class = nullptr;

void *preset_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_preset *>(object_alloc(preset_class));
    if (!x)
        return nullptr;
    x->slots = new (std::nothrow) PresetStore();
    if (!x->slots) {
        object_free(x);
        return nullptr;
    }
    x->last = 0;
    x->out_unused = outlet_new(x, nullptr);
    x->out_stored = outlet_new(x, nullptr);
    x->out_recalled = outlet_new(x, nullptr);
    x->out_objects = outlet_new(x, nullptr);
    warnUnsupportedAttributes(&x->ob, ac, av);
    return x;
}

void preset_free(t_preset *x) {
    delete x->slots;
}

void presetStore(t_preset *x, t_atom_long n) {
    const std::string level = patcherPrefix(&x->ob);
    std::vector<t_object *> corded(
        static_cast<std::size_t>(maxhost_outlet_targets(&x->ob, 0, nullptr, 0)));
    maxhost_outlet_targets(&x->ob, 0, corded.data(), static_cast<long>(corded.size()));
    std::vector<t_object *> objects;
    for (t_object *o : directoryObjects()) {
        const bool wanted = corded.empty()
                                ? o != &x->ob && patcherPrefix(o) == level
                                : std::find(corded.begin(), corded.end(), o) != corded.end();
        if (wanted && object_getmethod(o, builtinSymbols().preset))
            objects.push_back(o);
    }
    void *store = maxhost_preset_store(objects.data(), static_cast<long>(objects.size()));
    if (!store)
        return;
    std::vector<Line> lines;
    const long count = maxhost_binbuf_linecount(store);
    for (long i = 0; i < count; ++i) {
        long ac = 0;
        t_atom *av = nullptr;
        if (maxhost_binbuf_line(store, i, &ac, &av) != MAX_ERR_NONE || ac < 3 ||
            av[0].a_type != A_OBJ) {
            object_error(&x->ob, "store: line %ld names no object, not stored", i);
            continue;
        }
        const char *box = maxhost_boxname(static_cast<t_object *>(av[0].a_w.w_obj));
        if (!box) {
            object_error(&x->ob, "store: line %ld names an object with no box, not stored", i);
            continue;
        }
        lines.push_back(Line{box, std::vector<t_atom>(av + 1, av + ac)});
    }
    binbuf_free(store);
    (*x->slots)[n] = std::move(lines);
    outlet_int(x->out_stored, n);
}

void presetRecall(t_preset *x, t_atom_long n) {
    auto it = x->slots->find(n);
    if (it == x->slots->end()) {
        object_error(&x->ob, "slot %lld is empty", static_cast<long long>(n));
        return;
    }
    x->last = n;
    const std::vector<Line> lines = it->second; // a recalled box may store into this slot
    for (const Line &line : lines) {
        t_object *o = directoryFind(line.box);
        if (!o) {
            object_warn(&x->ob, "slot %lld: no box %s any more, its line passed over",
                        static_cast<long long>(n), line.box.c_str());
            continue;
        }
        std::vector<t_atom> atoms(line.rest.begin() + 2, line.rest.end());
        if (line.rest[1].a_type != A_SYM ||
            object_method_typed(o, line.rest[1].a_w.w_sym, static_cast<long>(atoms.size()),
                                atoms.data(), nullptr) != MAX_ERR_NONE)
            object_error(&x->ob, "slot %lld: %s did not take its line", static_cast<long long>(n),
                         line.box.c_str());
    }
    outlet_int(x->out_recalled, n);
}

void preset_int(t_preset *x, t_atom_long n) {
    try {
        presetRecall(x, n);
    } catch (const std::bad_alloc &) {
        object_error(&x->ob, "out of memory, slot not recalled");
    }
}
void preset_float(t_preset *x, double f) {
    preset_int(x, truncateLong(f));
}
void preset_bang(t_preset *x) {
    if (x->last)
        preset_int(x, x->last);
}
void preset_list(t_preset *x, t_symbol *, long, t_atom *) {
    preset_bang(x);
}

void preset_store_message(t_preset *x, t_atom_long n) {
    try {
        presetStore(x, n);
    } catch (const std::bad_alloc &) {
        object_error(&x->ob, "out of memory, slot %lld not stored", static_cast<long long>(n));
    }
}

void preset_clear(t_preset *x, t_symbol *, long ac, t_atom *av) {
    x->slots->erase(ac > 0 ? longOf(av[0]) : x->last);
}
void preset_clearall(t_preset *x) {
    x->slots->clear();
}

// The lines of one saved slot, from its run of groups.
std::vector<Line> savedLines(const Json &data, long slot, const BoxNameOfId &box_name,
                             std::vector<std::string> &problems) {
    const std::string where = "preset slot " + std::to_string(slot) + ": ";
    std::vector<Line> lines;
    std::size_t at = 0;
    while (at < data.size()) {
        const Json &count = data[at];
        // The count, the id, the class and the selector at least.
        if (!count.is_number_integer() || count.get<long long>() < 4 ||
            static_cast<unsigned long long>(count.get<long long>()) > data.size() - at) {
            problems.push_back(where + "a stored line at atom " + std::to_string(at + 1) +
                               " is cut short; the rest of the slot is left out");
            break;
        }
        const auto end = at + static_cast<std::size_t>(count.get<long long>());
        const Json &id = data[at + 1];
        std::vector<t_atom> rest;
        bool readable = id.is_string() && data[at + 2].is_string() && data[at + 3].is_string();
        for (std::size_t i = at + 2; readable && i < end; ++i)
            readable = !data[i].is_array() && jsonAtoms(data[i], rest); // one scalar each
        const std::string name = readable ? box_name(id.get<std::string>()) : "";
        if (!readable)
            problems.push_back(where + "a stored line at atom " + std::to_string(at + 1) +
                               " is not box, class, selector and values; left out");
        else if (name.empty())
            problems.push_back(where + "no box " + id.get<std::string>() +
                               " in its patcher; its line is left out");
        else
            lines.push_back(Line{name, std::move(rest)});
        at = end;
    }
    return lines;
}

} // namespace

bool isPresetObject(t_object *x) {
    return preset_class && x && object_class(x) == preset_class;
}

void presetTakeSavedSlots(t_object *object, const Json &preset_data, const BoxNameOfId &box_name,
                          std::vector<std::string> &problems) {
    auto *x = reinterpret_cast<t_preset *>(object);
    if (!preset_data.is_array()) {
        problems.push_back("\"preset_data\" is not an array of slots; no slot is taken");
        return;
    }
    for (const Json &slot : preset_data) {
        const auto number = slot.is_object() ? slot.find("number") : slot.end();
        const auto data = slot.is_object() ? slot.find("data") : slot.end();
        if (!slot.is_object() || number == slot.end() || !number->is_number_integer() ||
            data == slot.end() || !data->is_array()) {
            problems.push_back("a saved preset slot has no \"number\" or no \"data\"; left out");
            continue;
        }
        const t_atom_long n = number->get<t_atom_long>();
        (*x->slots)[n] = savedLines(*data, static_cast<long>(n), box_name, problems);
    }
}

BuiltinClass builtinPreset() {
    return {{{"preset", &preset_class}},
            sizeof(t_preset),
            preset_new,
            preset_free,
            {{"int", preset_int, {A_LONG}},
             {"float", preset_float, {A_FLOAT}},
             {"bang", preset_bang},
             {"list", preset_list, {A_GIMME}},
             {"store", preset_store_message, {A_LONG}},
             {"clear", preset_clear, {A_GIMME}},
             {"clearall", preset_clearall}}};
}

} // namespace maxhost_tool
