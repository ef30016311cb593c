// The "rename" and "clear" messages: editing the rename table.
#include "atom_pattern.h"
#include "lumo_rename.h"
#include "rename_table.h"

#include "vortamax/ConsoleReports.h"

void lumo_rename_rename(lumo_rename_t *x, t_symbol *, unsigned long argc, t_atom *argv) {
    if (!atoms_match_pattern("ll", argc, argv)) {
        vortamax::post_error_message(&x->header, argc, argv, "invalid rename message : ");
        return;
    }
    const RuleKey from = atom_getlong(&argv[0]);
    const RuleKey to = atom_getlong(&argv[1]);
    if (rename_table_contains(x, from, to)) {
        object_warn(&x->header, "rules %lld --> %lld already exists", (long long)from,
                    (long long)to);
        return;
    }
    // A failure to grow (vortadsp has already written its report to the system log) is said
    // on the console and leaves the table as it was, rather than escaping into the host.
    try {
        rename_table_append(x, from, to);
    } catch (...) {
        object_error(&x->header, "rename : out of memory, rule %lld --> %lld not added",
                     (long long)from, (long long)to);
    }
}

void lumo_rename_clear(lumo_rename_t *x) {
    rename_table_clear(x);
    // The table is empty whatever happens; a failed reservation only means the next rules
    // will allocate as they come, so it is reported and nothing else.
    try {
        rename_table_reserve_or_raise(x, "lumo_rename_clear(lumo_rename_t*)");
    } catch (...) {
        object_error(&x->header, "clear : out of memory while reserving the rename table");
    }
}
