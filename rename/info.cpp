// The "info" message: lists the rules on the console.
#include "lumo_rename.h"
#include "rename_table.h"

#include "vortamax/AtomText.h"

#include <exception>
#include <string>

// Walks the table by position, so rules print in the order they were added, one line each.
void lumo_rename_info(lumo_rename_t *x) {
    const size_t n = rename_table_size(x);
    if (n == 0) {
        object_post(&x->header, "nothing is renamed");
        return;
    }
    const char *mode = (x->mode != nullptr && x->mode->s_name != nullptr) ? x->mode->s_name : "";
    try {
        for (size_t i = 0; i < n; ++i) {
            // Rule (1, 3) in mode source reads "source 1 ---> source 3".
            const std::string line = std::string(mode) + " " +
                                     vortamax::long2string(rename_table_from(x, i)) + " ---> " +
                                     mode + " " + vortamax::long2string(rename_table_to(x, i));
            // The mode can be any symbol, so a percent sign in it must not act as a format.
            object_post(&x->header, "%s", line.c_str());
        }
    } catch (const std::exception &) {
        // Lines already posted stay; the exception must not reach the host's C code.
        object_error(&x->header, "info : out of memory, listing stopped");
    }
}
