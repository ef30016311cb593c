// Creation and release of lumo.rename instances.
#include "lumo_rename.h"
#include "rename_table.h"

void *lumo_rename_new(t_symbol *, short, t_atom *) {
    lumo_rename_t *x = (lumo_rename_t *)object_alloc(lumo_rename_class);
    if (x == nullptr) {
        object_error(nullptr, "couldnt allocate memory");
        return nullptr;
    }

    rename_table_construct(x);
    if (!rename_table_reserve(x)) {
        // The same report as a failed allocation of the instance; object_free runs
        // lumo_rename_free, which releases the (empty) table.
        object_error(nullptr, "couldnt allocate memory");
        object_free(x);
        return nullptr;
    }

    // The host puts each new outlet left of the existing ones: unmatched ends up at index 1,
    // renamed at index 0.
    x->unmatched_outlet = outlet_new(x, nullptr);
    x->renamed_outlet = outlet_new(x, nullptr);

    // x->mode already holds its default, "source", set by object_alloc.
    return x;
}

void lumo_rename_free(lumo_rename_t *x) {
    rename_table_destroy(x);
}
