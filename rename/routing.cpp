// Routing: the mode filter, the renaming pass and the pass-through of everything else.
//
// Every message goes through here, so the common paths are kept short: the filter, the lookup
// and the pass-through are inline in the methods the host calls, and only a message that
// matches a rule enters the renaming pass, a function of its own.
#include "lumo_rename.h"
#include "rename_table.h"

#include "vortamax/AtomCopy.h"
#include "vortadsp/ShortCount.h"

#include <climits>
#include <memory>
#include <new>

// The report of a message too long to send, out of the way of the paths that send.
__attribute__((noinline, cold)) static void
lumo_rename_report_too_long(lumo_rename_t *x, t_symbol *s, unsigned long argc) {
    object_error(&x->header, "%s : %lu atoms, at most %d fit in one message, not sent",
                 s ? s->s_name : "", argc, SHRT_MAX);
}

// The host's outlet calls count atoms in a short. A longer message is reported and not sent:
// cut to its first 32767 atoms it would read as another message, and nothing would say so.
static inline bool lumo_rename_fits_one_message(lumo_rename_t *x, t_symbol *s, unsigned long argc) {
    if (argc <= (unsigned long)SHRT_MAX)
        return true;
    lumo_rename_report_too_long(x, s, argc);
    return false;
}

void lumo_rename_pass_through(lumo_rename_t *x, t_symbol *s, unsigned long argc, t_atom *argv) {
    short n = 0;
    if (!lumo_rename_fits_one_message(x, s, argc) || !vortadsp::FitsShortCount(argc, n))
        return;
    outlet_anything(x->unmatched_outlet, s, n, argv);
}

// A renamed message of up to this many atoms is built on the stack; a longer one in a block of
// its own.
constexpr unsigned long kStackAtoms = 64;

// Each outlet call runs the patch synchronously, so a message can come back into this instance
// while the pass runs, and add rules (the columns and the index may move) or clear the table.
// The pass visits the matching rules in rule order through the index, holding only a position:
// it stops at the first position beyond the rules present when it started (the last rule of
// the chain as it was then, or the table's size then), and re-reads the index at every step.
// After a clear the positions name other rules, so it goes on from the first matching rule
// after the one it last visited, in the table as it now is: exactly the rules a walk over the
// whole table, re-read at every step, would visit.
//
// The pass for the message `index` followed by the argc - 1 atoms of `tail`, from rule `rule`
// on, which goes to `to`: `last` is the chain's last rule when the message came in (kNoRule
// when unknown), `rules` the table's size then. The message's atoms are read before the first
// outlet call: a patch that runs during the pass may change or free the storage they came in.
__attribute__((noinline)) static void
lumo_rename_send_rules(lumo_rename_t *x, t_symbol *s, unsigned long argc, const t_atom *tail,
                       RuleKey index, size_t rule, size_t last, RuleKey to, size_t rules) {
    // A renamed message has as many atoms as the one that came in.
    if (!lumo_rename_fits_one_message(x, s, argc))
        return;
    unsigned long generation = rename_table_generation(x);
    try {
        t_atom stackAtoms[kStackAtoms];
        std::unique_ptr<t_atom[]> heapAtoms;
        t_atom *atoms = stackAtoms;
        if (argc > kStackAtoms) {
            heapAtoms.reset(new t_atom[argc]);
            atoms = heapAtoms.get();
        }
        // The atoms after the index are copied once for the whole pass, and only the index is
        // written again for each rule: a receiver reads the atoms it is handed and does not
        // write into them (the host's classes never do), so each renamed message still carries
        // the tail that came in.
        vortamax::CopyAtoms(atoms + 1, tail, (long)argc - 1);
        short n = 0;
        if (!vortadsp::FitsShortCount(argc, n)) { // checked by the caller; never cut
            lumo_rename_report_too_long(x, s, argc);
            return;
        }
        for (;;) {
            atoms[0].a_type = A_LONG;
            atoms[0].a_w.w_long = to;
            outlet_anything(x->renamed_outlet, s, n, atoms);
            if (rename_table_generation(x) == generation) {
                if (rule == last)
                    break;
                rule = rename_table_next(x, rule);
            } else {
                generation = rename_table_generation(x);
                last = kNoRule;
                rule = rename_table_first_after(x, index, rule);
            }
            if (rule >= rules)
                break;
            to = rename_table_to(x, rule);
        }
    } catch (const std::bad_alloc &) {
        // Out of memory while building a renamed message: the pass stops there. The message
        // did match, so it is not sent on as unmatched; the report says what was lost.
        object_error(&x->header, "%s : out of memory, message not renamed", s->s_name);
    }
}

// Atoms of a message that the pass for one rule builds in a small frame of its own.
constexpr unsigned long kShortMessage = 8;

// The pass over the rules of `chain`, which is not empty. Nearly every message has one rule
// and a few atoms: that pass is a single send, with no chain to walk; after it the pass goes
// on only when a clear has come in meanwhile, as the walk above would.
__attribute__((noinline)) static void lumo_rename_send_renamed(lumo_rename_t *x, t_symbol *s,
                                                               unsigned long argc, t_atom *argv,
                                                               RuleIndex::Chain chain) {
    const size_t rules = rename_table_size(x);
    const size_t first = chain.First();
    if (first >= rules) // not so in a sound table; nothing to rename then
        return;
    // Read again rather than passed: with six arguments the caller's call travels in registers.
    const RuleKey index = argv[0].a_w.w_long;
    if (first != chain.Last() || argc > kShortMessage) {
        lumo_rename_send_rules(x, s, argc, argv + 1, index, first, chain.Last(), chain.FirstTo(),
                               rules);
        return;
    }
    const unsigned long generation = rename_table_generation(x);
    t_atom atoms[kShortMessage];
    atoms[0].a_type = A_LONG;
    atoms[0].a_w.w_long = chain.FirstTo();
    vortamax::CopyAtoms(atoms + 1, argv + 1, (long)argc - 1);
    short n = 0;
    if (!vortadsp::FitsShortCount(argc, n)) // at most kShortMessage here
        return;
    outlet_anything(x->renamed_outlet, s, n, atoms);
    if (rename_table_generation(x) == generation)
        return;
    // Cleared meanwhile: the rest of the pass, with the atoms as they were copied.
    const size_t next = rename_table_first_after(x, index, first);
    if (next < rules)
        lumo_rename_send_rules(x, s, argc, atoms + 1, index, next, kNoRule,
                               rename_table_to(x, next), rules);
}

// A message whose first atom is a long, once its rules are known.
static inline void lumo_rename_route(lumo_rename_t *x, t_symbol *s, unsigned long argc,
                                     t_atom *argv, RuleIndex::Chain chain) {
    if (chain.Empty())
        lumo_rename_pass_through(x, s, argc, argv);
    else
        lumo_rename_send_renamed(x, s, argc, argv, chain);
}

// The search of the hashed form past the home slot, which few messages need.
__attribute__((noinline)) static void
lumo_rename_route_sparse_far(lumo_rename_t *x, t_symbol *s, unsigned long argc, t_atom *argv) {
    lumo_rename_route(x, s, argc, argv, rename_table_hashed_rules(x, argv[0].a_w.w_long));
}

// The lookup in the hashed form, apart: its hash needs registers that the direct table's few
// instructions would otherwise save and restore on every message. It looks at the home slot
// only and leaves the rest of the search to a tail call, so it needs no stack frame either.
__attribute__((noinline)) static void lumo_rename_route_sparse(lumo_rename_t *x, t_symbol *s,
                                                               unsigned long argc, t_atom *argv) {
    const RuleIndex::Chain chain = rename_table_hashed_rules_at_home(x, argv[0].a_w.w_long);
    if (chain.Unresolved())
        lumo_rename_route_sparse_far(x, s, argc, argv);
    else
        lumo_rename_route(x, s, argc, argv, chain);
}

void lumo_rename_process(lumo_rename_t *x, t_symbol *s, unsigned long argc, t_atom *argv) {
    if (argc == 0 || argv == nullptr || argv[0].a_type != A_LONG) {
        lumo_rename_pass_through(x, s, argc, argv);
        return;
    }
    if (!rename_table_dense(x)) {
        lumo_rename_route_sparse(x, s, argc, argv);
        return;
    }
    // The atom is a long (checked above): its value is read in place, without a host call.
    lumo_rename_route(x, s, argc, argv, rename_table_dense_rules(x, argv[0].a_w.w_long));
}

// The host calls each of these two for its own selector only, so `s` is "source" (or
// "speaker") itself: the mode is compared with it, a register, rather than with the table of
// common symbols, two loads away.
static inline void lumo_rename_filter_mode(lumo_rename_t *x, t_symbol *s, unsigned long argc,
                                           t_atom *argv) {
    if (x->mode == s)
        lumo_rename_process(x, s, argc, argv);
    else
        lumo_rename_pass_through(x, s, argc, argv);
}

void lumo_rename_source(lumo_rename_t *x, t_symbol *s, unsigned long argc, t_atom *argv) {
    lumo_rename_filter_mode(x, s, argc, argv);
}

void lumo_rename_speaker(lumo_rename_t *x, t_symbol *s, unsigned long argc, t_atom *argv) {
    lumo_rename_filter_mode(x, s, argc, argv);
}

void lumo_rename_anything(lumo_rename_t *x, t_symbol *s, unsigned long argc, t_atom *argv) {
    lumo_rename_pass_through(x, s, argc, argv);
}
