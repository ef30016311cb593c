/*
 * The rename table of an instance: an ordered list of unique (from, to) rules, kept as two
 * parallel columns (the table's truth) and an index of the positions of each from-index's rules.
 *
 * Growing and reserving go through vortadsp, whose failures arrive as vortadsp::Exception (with
 * a report in the system log); the index may also raise std::bad_alloc. Every operation that
 * may fail leaves the table as it was. The message handlers catch what is raised, so nothing
 * reaches the host's C calls.
 */
#ifndef LUMO_RENAME_TABLE_H
#define LUMO_RENAME_TABLE_H

#include "lumo_rename.h"

#include "vortadsp/Vector.h"

#include <cstddef>

// Rules reserved for at creation and after a clear.
constexpr size_t kRenameTableReserve = 64;

// No rule: what the lookups below answer at the end of a from-index's rules.
constexpr size_t kNoRule = RuleIndex::kNone;

// Constructs the empty table in the instance's raw storage; cannot fail.
void rename_table_construct(lumo_rename_t *x);
// Releases the table's storage.
void rename_table_destroy(lumo_rename_t *x);

// Reserves kRenameTableReserve rules; raises on failure, the rules kept as they were. `caller`
// is the routine that asked for the reservation (the creation function, the "clear" handler),
// which the failure report names.
inline void rename_table_reserve_or_raise(lumo_rename_t *x, const char *caller) {
    vortadsp::ReserveVector<RuleKey>(x->from_indices, kRenameTableReserve, caller);
    vortadsp::ReserveVector<RuleKey>(x->to_indices, kRenameTableReserve, caller);
    x->rule_index.Reserve(kRenameTableReserve);
}

// The same, answering false when memory ran out instead of raising.
inline bool rename_table_reserve(lumo_rename_t *x, const char *caller) {
    try {
        rename_table_reserve_or_raise(x, caller);
        return true;
    } catch (...) {
        return false;
    }
}

inline size_t rename_table_size(const lumo_rename_t *x) {
    return x->from_indices.size();
}
inline RuleKey rename_table_from(const lumo_rename_t *x, size_t i) {
    return x->from_indices[i];
}
inline RuleKey rename_table_to(const lumo_rename_t *x, size_t i) {
    return x->to_indices[i];
}

// The position of the first rule for `from`, or kNoRule.
inline size_t rename_table_first(const lumo_rename_t *x, RuleKey from) {
    return x->rule_index.First(from);
}
// The rules for `from` as the table is now: the first and last position (kNoRule both when
// there is none) and the first rule's to-index, in one look.
inline RuleIndex::Chain rename_table_rules(const lumo_rename_t *x, RuleKey from) {
    return x->rule_index.Rules(from, x->to_indices.data());
}
// Whether the index is a direct table, where rename_table_dense_rules answers the same as
// rename_table_rules in a few instructions, without a hash.
inline bool rename_table_dense(const lumo_rename_t *x) {
    return x->rule_index.Dense();
}
inline RuleIndex::Chain rename_table_dense_rules(const lumo_rename_t *x, RuleKey from) {
    return x->rule_index.DenseRules(from, x->to_indices.data());
}
// The same when the index is not a direct table.
inline RuleIndex::Chain rename_table_hashed_rules(const lumo_rename_t *x, RuleKey from) {
    return x->rule_index.HashedRules(from, x->to_indices.data());
}
// Its first look, at the home slot only: Unresolved() when rename_table_hashed_rules is needed.
inline RuleIndex::Chain rename_table_hashed_rules_at_home(const lumo_rename_t *x, RuleKey from) {
    return x->rule_index.HashedRulesAtHome(from, x->to_indices.data());
}
// The position of the next rule with the same from-index as rule `i`, or kNoRule.
inline size_t rename_table_next(const lumo_rename_t *x, size_t i) {
    return x->rule_index.Next(i);
}
// The position of the first rule for `from` after position `i`, or kNoRule: where a pass goes
// on when the table was cleared under it.
inline size_t rename_table_first_after(const lumo_rename_t *x, RuleKey from, size_t i) {
    return x->rule_index.FirstAfter(from, i);
}
// Changes at every clear: positions taken before a change may name other rules after it.
inline unsigned long rename_table_generation(const lumo_rename_t *x) {
    return x->rule_index.Generation();
}

// Whether the rule (from, to) is present, in constant time.
bool rename_table_contains(const lumo_rename_t *x, RuleKey from, RuleKey to);

// Appends the rule (not present yet). Raises on failure, the table as it was.
void rename_table_append(lumo_rename_t *x, RuleKey from, RuleKey to);

// Removes every rule; cannot fail. The storage is kept; reserve again afterwards.
void rename_table_clear(lumo_rename_t *x);

#endif
