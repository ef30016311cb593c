/*
 * The rename table of an instance: an ordered list of unique (from, to) rules.
 *
 * Every operation that may allocate reports failure by its answer instead of throwing, so no
 * exception reaches the host's C calls, and leaves the table as it was.
 */
#ifndef LUMO_RENAME_TABLE_H
#define LUMO_RENAME_TABLE_H

#include "lumo_rename.h"

#include <cstddef>

// Rules reserved for at creation and after a clear.
constexpr size_t kRenameTableReserve = 64;

// Constructs the empty table in the instance's raw storage; cannot fail.
void rename_table_construct(lumo_rename_t *x);
// Releases the table's storage.
void rename_table_destroy(lumo_rename_t *x);
// Reserves kRenameTableReserve rules; false when memory ran out.
bool rename_table_reserve(lumo_rename_t *x);

size_t rename_table_size(const lumo_rename_t *x);
long rename_table_from(const lumo_rename_t *x, size_t i);
long rename_table_to(const lumo_rename_t *x, size_t i);
bool rename_table_contains(const lumo_rename_t *x, long from, long to);

// Appends the rule; false when memory ran out, in which case the table is unchanged.
bool rename_table_append(lumo_rename_t *x, long from, long to);
// Removes every rule, then reserves again; false when that reservation failed (the table is
// empty either way).
bool rename_table_clear(lumo_rename_t *x);

#endif
