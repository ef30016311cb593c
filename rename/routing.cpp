// Routing: the mode filter, the renaming pass and the pass-through of everything else.
#include "lumo_rename.h"
#include "rename_table.h"

#include "vortamax/CommonSymbols.h"
#include "vortamax/MaxMessage.h"

#include <climits>
#include <exception>

// The host's outlet calls count atoms in a short. A longer message is reported and not sent:
// cut to its first 32767 atoms it would read as another message, and nothing would say so.
static bool lumo_rename_fits_one_message(lumo_rename_t *x, t_symbol *s, unsigned long argc) {
    if (argc <= (unsigned long)SHRT_MAX) return true;
    object_error(&x->header, "%s : %lu atoms, at most %d fit in one message, not sent", s ? s->s_name : "", argc,
                 SHRT_MAX);
    return false;
}

void lumo_rename_pass_through(lumo_rename_t *x, t_symbol *s, unsigned long argc, t_atom *argv) {
    if (!lumo_rename_fits_one_message(x, s, argc)) return;
    outlet_anything(x->unmatched_outlet, s, (short)argc, argv);
}

void lumo_rename_source(lumo_rename_t *x, t_symbol *s, unsigned long argc, t_atom *argv) {
    if (x->mode == vortamax::_vortamax_common_symbols->s_source)
        lumo_rename_process(x, x->mode, argc, argv);
    else
        lumo_rename_pass_through(x, s, argc, argv);
}

void lumo_rename_speaker(lumo_rename_t *x, t_symbol *s, unsigned long argc, t_atom *argv) {
    if (x->mode == vortamax::_vortamax_common_symbols->s_speaker)
        lumo_rename_process(x, x->mode, argc, argv);
    else
        lumo_rename_pass_through(x, s, argc, argv);
}

void lumo_rename_anything(lumo_rename_t *x, t_symbol *s, unsigned long argc, t_atom *argv) {
    lumo_rename_pass_through(x, s, argc, argv);
}

// Each outlet call runs the patch synchronously, so a message can come back into this instance
// while the pass runs, and add rules (the columns and the index may move) or clear the table.
// The pass visits the matching rules in rule order through the index, holding only a position:
// it stops at the first position beyond the rules present when it started, and re-reads the
// index at every step. After a clear the positions name other rules, so it goes on from the
// first matching rule after the one it last visited, in the table as it now is: exactly the
// rules a walk over the whole table, re-read at every step, would visit.
void lumo_rename_process(lumo_rename_t *x, t_symbol *s, unsigned long argc, t_atom *argv) {
    if (argc == 0 || argv == nullptr || argv[0].a_type != A_LONG) {
        lumo_rename_pass_through(x, s, argc, argv);
        return;
    }
    const long index = (long)atom_getlong(&argv[0]);
    const size_t rules = rename_table_size(x);
    size_t rule = rename_table_first(x, index); // kNoRule is beyond any table
    if (rule >= rules) {
        lumo_rename_pass_through(x, s, argc, argv);
        return;
    }
    // A renamed message has as many atoms as the one that came in.
    if (!lumo_rename_fits_one_message(x, s, argc)) return;
    unsigned long generation = rename_table_generation(x);
    try {
        do {
            vortamax::MaxMessage message(argc);
            message.Append(rename_table_to(x, rule));
            message.Append(argv + 1, (unsigned int)(argc - 1));
            message.OutletAnything(x->renamed_outlet, s, false);
            if (rename_table_generation(x) == generation) {
                rule = rename_table_next(x, rule);
            } else {
                generation = rename_table_generation(x);
                rule = rename_table_first_after(x, index, rule);
            }
        } while (rule < rules);
    } catch (const std::bad_alloc &) {
        // Out of memory while building a renamed message: the pass stops there. The message
        // did match, so it is not sent on as unmatched; the report says what was lost.
        object_error(&x->header, "%s : out of memory, message not renamed", s->s_name);
    }
}
