// Routing: the mode filter, the renaming pass and the pass-through of everything else.
#include "lumo_rename.h"
#include "rename_table.h"

#include "vortamax/CommonSymbols.h"
#include "vortamax/MaxMessage.h"

#include <climits>
#include <exception>

void lumo_rename_pass_through(lumo_rename_t *x, t_symbol *s, unsigned long argc, t_atom *argv) {
    // The host counts atoms in a short, so argc came in within that range.
    const short count = argc > (unsigned long)SHRT_MAX ? SHRT_MAX : (short)argc;
    outlet_anything(x->unmatched_outlet, s, count, argv);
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
// while the pass runs, and add rules (the columns may move) or clear the table. The pass
// therefore visits at most the rules present when it starts, re-reads the columns at every step
// and stops as soon as the step reaches the current end of the table.
void lumo_rename_process(lumo_rename_t *x, t_symbol *s, unsigned long argc, t_atom *argv) {
    if (argc == 0 || argv == nullptr || atom_gettype(&argv[0]) != A_LONG ||
        rename_table_size(x) == 0) {
        lumo_rename_pass_through(x, s, argc, argv);
        return;
    }
    const long index = (long)atom_getlong(&argv[0]);
    const size_t rules = rename_table_size(x);
    bool matched = false;
    try {
        for (size_t i = 0; i < rules && i < rename_table_size(x); ++i) {
            if (rename_table_from(x, i) != index)
                continue;
            vortamax::MaxMessage message(argc);
            message.Append(rename_table_to(x, i));
            message.Append(argv + 1, (unsigned int)(argc - 1));
            message.OutletAnything(x->renamed_outlet, s, false);
            matched = true;
        }
    } catch (const std::bad_alloc &) {
        // Out of memory while building a renamed message: the pass stops there. The message
        // did match, so it is not sent on as unmatched; the report says what was lost.
        object_error(&x->header, "%s : out of memory, message not renamed", s->s_name);
        return;
    }
    if (!matched)
        lumo_rename_pass_through(x, s, argc, argv);
}
