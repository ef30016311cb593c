// Creation and release of lumo.rename instances.
#include "lumo_rename.h"
#include "rename_table.h"

#include "vortamax/DictionaryState.h"
#include "vortamax/ServiceHelpers.h"

void *lumo_rename_new(t_symbol *, short argc, t_atom *argv) {
    lumo_rename_t *x = (lumo_rename_t *)object_alloc(lumo_rename_class);
    if (x == nullptr) {
        object_error(nullptr, "couldnt allocate memory");
        return nullptr;
    }

    rename_table_construct(x);
    if (!rename_table_reserve(x, "lumo_rename_new(t_symbol*, short, t_atom*)")) {
        // The same report as a failed allocation of the instance; object_free runs
        // lumo_rename_free, which releases the (empty) table.
        object_error(nullptr, "couldnt allocate memory");
        object_free(x);
        return nullptr;
    }

    // The host puts each new outlet left of the existing ones: the dump outlet, made first, ends
    // up rightmost (index 2), unmatched at index 1 and renamed at index 0.
    vortamax::AddDumpOutlet(&x->header);
    x->unmatched_outlet = outlet_new(x, nullptr);
    x->renamed_outlet = outlet_new(x, nullptr);
    // An outlet the host could not make would leave a box that drops what it should send: it
    // is refused as a failed allocation of the instance is (the outlets made go with it).
    t_object *dumpout = nullptr;
    if (!x->unmatched_outlet || !x->renamed_outlet ||
        object_obex_lookup(&x->header, gensym("dumpout"), &dumpout) != MAX_ERR_NONE || !dumpout) {
        object_error(nullptr, "couldnt allocate memory");
        object_free(x);
        return nullptr;
    }

    // x->mode holds its default, "source", set by object_alloc; the box's dictionary (a saved
    // mode, or "@mode speaker" in the box) may replace it here.
    if (!vortamax::dictionary_process_all(&x->header, argc, argv, true)) {
        // Refused: the partly built instance is released (its table and outlets with it) so a
        // refused box leaks nothing; dictionary_process_all has already said why.
        object_free(x);
        return nullptr;
    }
    return x;
}

void lumo_rename_free(lumo_rename_t *x) {
    rename_table_destroy(x);
}
