// Assist texts of the inlet and outlets.
#include "lumo_rename.h"

#include <cstdio>

namespace {
// The host's assist buffer holds 512 bytes; every text here is far shorter.
constexpr size_t kAssistBufferSize = 512;
} // namespace

void lumo_rename_assist(lumo_rename_t *, void *, long m, long a, char *s) {
    const char *text = nullptr;
    if (m == ASSIST_OUTLET) {
        if (a == 0)
            text = "renamed message";
        else if (a == 1)
            text = "unmatched messages";
        else
            text = "dumpout";
    } else if (m == ASSIST_INLET && a >= 0) {
        text = "source or speaker message";
    }
    if (text != nullptr && s != nullptr)
        std::snprintf(s, kAssistBufferSize, "%s", text);
}
