// What a preset object does: collecting the "preset" lines of objects, and recalling them.
#include "data/binbuf_record.h"
#include "maxhost/host.h"

#include <new>
#include <vector>

namespace {

// "_preset" points at the store only while the objects are asked; whatever it pointed at
// before (nothing, normally) is put back afterwards, also for nested stores.
class PresetBinding {
public:
    explicit PresetBinding(void *store) : sym_(gensym("_preset")), previous_(sym_->s_thing) {
        sym_->s_thing = static_cast<t_object *>(store);
    }
    ~PresetBinding() { sym_->s_thing = previous_; }
    PresetBinding(const PresetBinding &) = delete;
    PresetBinding &operator=(const PresetBinding &) = delete;

private:
    t_symbol *sym_;
    t_object *previous_;
};

} // namespace

extern "C" {

// NULL entries in objects are passed over. NULL (with a console error) when no binbuf can be
// made.
void *maxhost_preset_store(t_object **objects, long count) {
    void *store = binbuf_new();
    if (!store) {
        object_error(nullptr, "preset: out of memory, nothing stored");
        return nullptr;
    }
    t_symbol *preset = gensym("preset");
    PresetBinding binding(store);
    for (long i = 0; objects && i < count; ++i) {
        t_object *x = objects[i];
        if (x && object_getmethod(x, preset))
            object_method(x, preset);
    }
    return store;
}

// The objects of the lines must still be alive. The method is called as a patch message
// would be (object_method_typed). A line too short to name an object and a method, whose atom
// 0 is no object or atom 2 no symbol, or whose object does not take the message, is reported
// and passed over; the other lines are still recalled, and the answer is then MAX_ERR_GENERIC.
t_max_err maxhost_preset_recall(void *binbuf) {
    maxhost::BinbufRecord *record = maxhost::binbufRecord(binbuf);
    if (!record)
        return MAX_ERR_INVALID_PTR;
    t_max_err result = MAX_ERR_NONE;
    for (size_t i = 0; i < record->lines.size(); ++i) {
        std::vector<t_atom> line;
        try {
            line = record->lines[i]; // a recalled method may store into this very binbuf
        } catch (const std::bad_alloc &) {
            object_error(nullptr, "preset: out of memory, line %zu not recalled", i);
            result = MAX_ERR_OUT_OF_MEM;
            continue;
        }
        if (line.size() < 3 || line[0].a_type != A_OBJ || !line[0].a_w.w_obj ||
            line[2].a_type != A_SYM) {
            object_error(nullptr, "preset: line %zu names no object and method, not recalled", i);
            result = MAX_ERR_GENERIC;
            continue;
        }
        t_object *x = line[0].a_w.w_obj;
        t_symbol *selector = line[2].a_w.w_sym;
        if (object_method_typed(x, selector, static_cast<long>(line.size() - 3),
                                line.size() > 3 ? line.data() + 3 : nullptr,
                                nullptr) != MAX_ERR_NONE) {
            object_error(x, "preset: \"%s\" not understood, line %zu not recalled",
                         selector->s_name, i);
            result = MAX_ERR_GENERIC;
        }
    }
    return result;
}

long maxhost_binbuf_linecount(void *binbuf) {
    maxhost::BinbufRecord *record = maxhost::binbufRecord(binbuf);
    return record ? static_cast<long>(record->lines.size()) : 0;
}

// The atoms stay valid until the binbuf changes. MAX_ERR_GENERIC for a line that is not there.
t_max_err maxhost_binbuf_line(void *binbuf, long i, long *ac, t_atom **av) {
    maxhost::BinbufRecord *record = maxhost::binbufRecord(binbuf);
    if (!record || !ac || !av)
        return MAX_ERR_INVALID_PTR;
    if (i < 0 || static_cast<size_t>(i) >= record->lines.size())
        return MAX_ERR_GENERIC;
    auto &line = record->lines[static_cast<size_t>(i)];
    *ac = static_cast<long>(line.size());
    *av = line.data();
    return MAX_ERR_NONE;
}

} // extern "C"
