/*
 * lumo.rename: renames and routes source or speaker messages.
 *
 * An instance keeps an ordered table of rules (from index -> to index). A message whose selector
 * is the current mode and whose first atom is an integer leaves the renamed outlet once per rule
 * that matches that integer, with the integer replaced by the rule's target; every other message
 * leaves the unmatched outlet unchanged.
 */
#ifndef LUMO_RENAME_H
#define LUMO_RENAME_H

#include "ext.h"
#include "ext_obex.h"

#include "rule_index.h"

#include "vortadsp/Vector.h"

#include <type_traits>

// One column of the rename table. Owned by the instance, constructed in lumo_rename_new and
// destroyed in lumo_rename_free (the host hands out zero-filled raw memory).
using lumo_rename_indices = vortadsp::Vector<RuleKey>;

// A rule holds what a message carries, with no narrowing on any platform.
static_assert(std::is_same<RuleKey, t_atom_long>::value, "a rule index is a t_atom_long");

struct lumo_rename_t {
    t_object header;
    // Storage behind the class's documentation attributes; the object never writes them.
    t_symbol *classdescription;
    t_symbol *classdigest;
    t_symbol *externalversion;
    t_symbol *classseealso;
    void *renamed_outlet;   // index 0
    void *unmatched_outlet; // index 1
    // The rename table: rule i is (from_indices[i], to_indices[i]). Both always have the same
    // length; touch them only through rename_table.h.
    lumo_rename_indices from_indices;
    lumo_rename_indices to_indices;
    t_symbol *mode; // the "mode" attribute, stored by the host
    // Where each from-index's rules are, kept in step with the columns by rename_table.h so
    // that routing visits only the matching rules.
    RuleIndex rule_index;
};

// Set once by the entry function, read by lumo_rename_new.
extern t_class *lumo_rename_class;

void *lumo_rename_new(t_symbol *s, short argc, t_atom *argv);
void lumo_rename_free(lumo_rename_t *x);
void lumo_rename_assist(lumo_rename_t *x, void *b, long m, long a, char *s);
void lumo_rename_clear(lumo_rename_t *x);
void lumo_rename_info(lumo_rename_t *x);
void lumo_rename_rename(lumo_rename_t *x, t_symbol *s, unsigned long argc, t_atom *argv);
void lumo_rename_source(lumo_rename_t *x, t_symbol *s, unsigned long argc, t_atom *argv);
void lumo_rename_speaker(lumo_rename_t *x, t_symbol *s, unsigned long argc, t_atom *argv);
void lumo_rename_anything(lumo_rename_t *x, t_symbol *s, unsigned long argc, t_atom *argv);
void lumo_rename_process(lumo_rename_t *x, t_symbol *s, unsigned long argc, t_atom *argv);

// Sends the message unchanged on the unmatched outlet.
void lumo_rename_pass_through(lumo_rename_t *x, t_symbol *s, unsigned long argc, t_atom *argv);

#endif
