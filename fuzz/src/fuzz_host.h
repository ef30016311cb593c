// What every fuzzer shares: one host per process with lumo.rename loaded, a sandbox folder
// that is the working directory and the home folder, the console lines of the current input,
// and checks of what a lumo.rename instance answers. The checks go through the object's own
// messages and attributes, not its record, so they hold whatever the table's storage is.
#ifndef LUMO_FUZZ_HOST_H
#define LUMO_FUZZ_HOST_H

#include "ext.h"
#include "ext_dictionary.h"
#include "ext_obex.h"

#include <string>
#include <utility>
#include <vector>

namespace fuzz {

struct ConsoleLine {
    int level; // maxhost_level
    t_object *object;
    std::string text;
};

using Rule = std::pair<long, long>;
using Rules = std::vector<Rule>;

// Aborts with the message on standard error: a fuzzer's way of reporting a broken property.
[[noreturn]] void fail(const std::string &what);
inline void check(bool ok, const std::string &what) {
    if (!ok)
        fail(what);
}

// Sets the host up once: sinks, the sandbox (working directory and HOME), lumo.rename loaded
// and kept loaded for the life of the process. The fuzzer's own arguments that name files
// (corpus folders, inputs, artifact prefixes) are made absolute first, so that they still
// name the same files from inside the sandbox.
void init_host(int *argc, char ***argv);

// The sandbox folder (absolute, no trailing slash) and a path inside it.
const std::string &sandbox();
std::string sandbox_path(const std::string &name);
// Removes everything in the sandbox but the home folder itself, which is emptied.
void clear_sandbox();

// Console lines since the last clear_console().
const std::vector<ConsoleLine> &console();
void clear_console();
// Whether any line at error or bug level (or warn, with warnings) was posted for x since the
// last clear_console().
bool reported(t_object *x, bool count_warnings = false);

// Called for every message leaving an outlet (after the console lines are recorded).
using OutletHook = void (*)(t_object *owner, long outlet, t_symbol *s, long ac, const t_atom *av);
void set_outlet_hook(OutletHook hook);

// A lumo.rename box made as a patcher makes one: the creation arguments, then the box
// dictionary (which the caller keeps until the object is freed). NULL when creation refused.
t_object *new_rename(long ac, t_atom *av, t_dictionary *box_dictionary);

// The "mode" attribute's value, read through the host; NULL when it cannot be read.
t_symbol *modeOf(t_object *x);

// Sends "info" and checks that the lines posted are the rules in order, or "nothing is renamed".
void check_info_lists(t_object *x, const Rules &expected);

// Sends SELECTOR INDEX ATOMS... to x, which must have no cord out of it, and checks what leaves
// it: one renamed message per rule of `rules` from INDEX, in order, when SELECTOR is the mode
// (source or speaker); else, or with no such rule, the message unchanged on the unmatched
// outlet.
void check_routing(t_object *x, const Rules &rules, t_symbol *selector, long index,
                   const std::vector<t_atom> &atoms);

} // namespace fuzz

#endif
