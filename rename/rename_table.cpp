// The rename table's storage: two parallel sequences kept the same length.
#include "rename_table.h"

#include <exception>
#include <new>

void rename_table_construct(lumo_rename_t *x) {
    new (&x->from_indices) lumo_rename_indices();
    new (&x->to_indices) lumo_rename_indices();
}

void rename_table_destroy(lumo_rename_t *x) {
    x->from_indices.~lumo_rename_indices();
    x->to_indices.~lumo_rename_indices();
}

bool rename_table_reserve(lumo_rename_t *x) {
    try {
        x->from_indices.reserve(kRenameTableReserve);
        x->to_indices.reserve(kRenameTableReserve);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

size_t rename_table_size(const lumo_rename_t *x) {
    return x->from_indices.size();
}

long rename_table_from(const lumo_rename_t *x, size_t i) {
    return x->from_indices[i];
}

long rename_table_to(const lumo_rename_t *x, size_t i) {
    return x->to_indices[i];
}

bool rename_table_contains(const lumo_rename_t *x, long from, long to) {
    for (size_t i = 0; i < x->from_indices.size(); ++i)
        if (x->from_indices[i] == from && x->to_indices[i] == to)
            return true;
    return false;
}

bool rename_table_append(lumo_rename_t *x, long from, long to) {
    try {
        x->from_indices.push_back(from);
    } catch (const std::exception &) {
        return false;
    }
    try {
        x->to_indices.push_back(to);
    } catch (const std::exception &) {
        x->from_indices.pop_back(); // keep both columns the same length
        return false;
    }
    return true;
}

bool rename_table_clear(lumo_rename_t *x) {
    x->from_indices.clear();
    x->to_indices.clear();
    return rename_table_reserve(x);
}
