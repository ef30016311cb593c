// The rename table: two parallel columns kept the same length, and their index.
#include "rename_table.h"

#include <new>

void rename_table_construct(lumo_rename_t *x) {
    new (&x->from_indices) lumo_rename_indices();
    new (&x->to_indices) lumo_rename_indices();
    new (&x->rule_index) RuleIndex();
}

void rename_table_destroy(lumo_rename_t *x) {
    x->rule_index.~RuleIndex();
    x->from_indices.~lumo_rename_indices();
    x->to_indices.~lumo_rename_indices();
}

bool rename_table_contains(const lumo_rename_t *x, RuleKey from, RuleKey to) {
    return x->rule_index.Contains(from, to, x->from_indices.data(), x->to_indices.data());
}

void rename_table_append(lumo_rename_t *x, RuleKey from, RuleKey to) {
    x->from_indices.PushBack(from);
    // A failed step takes back the steps before it, so both columns and the index always
    // describe the same rules.
    try {
        x->to_indices.PushBack(to);
    } catch (...) {
        x->from_indices.pop_back();
        throw;
    }
    try {
        x->rule_index.Add(x->from_indices.size() - 1, x->from_indices.data(), x->to_indices.data());
    } catch (...) {
        x->from_indices.pop_back();
        x->to_indices.pop_back();
        throw;
    }
}

void rename_table_clear(lumo_rename_t *x) {
    x->from_indices.clear();
    x->to_indices.clear();
    x->rule_index.Clear();
}
