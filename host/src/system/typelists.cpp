// File kinds by category, for the dialogs and the searches an external narrows to Max's files.
#include "ext_path.h"
#include "ext_typelist.h"

namespace {

constexpr t_fourcc kJson = 0x4a534f4e;       // JSON
constexpr t_fourcc kText = 0x54455854;       // TEXT
constexpr t_fourcc kBinary = 0x6d617862;     // maxb
constexpr t_fourcc kCollective = 0x6d617863; // maxc
constexpr t_fourcc kDevice = 0x616d7864;     // amxd
constexpr t_fourcc kExternal = 0x694c6158;   // iLaX

// The manual names the kinds of patchers ('maxb', 'TEXT', 'JSON') and of collectives ('maxc')
// among the kinds the save dialog knows. It names none for the other categories, so each gets
// the kind the host gives its files by extension (system/file_types.cpp): a Max for Live device
// (.amxd) 'amxd', an external (.mxo, .mxe64, .so) 'iLaX', and snapshots, gen patchers and
// snippets, which are JSON text, 'JSON'.
struct Category {
    long flag;
    t_fourcc kinds[3];
    int count;
};

const Category kCategories[] = {
    {TYPELIST_MAXFILES, {kJson, kText, kBinary}, 3}, {TYPELIST_EXTERNS, {kExternal, 0, 0}, 1},
    {TYPELIST_COLLECTIVES, {kCollective, 0, 0}, 1},  {TYPELIST_MAXFORLIVE, {kDevice, 0, 0}, 1},
    {TYPELIST_SNAPSHOTS, {kJson, 0, 0}, 1},          {TYPELIST_GENPATCHERS, {kJson, 0, 0}, 1},
    {TYPELIST_SNIPPETS, {kJson, 0, 0}, 1},
};

} // namespace

extern "C" {

void typelist_make(t_fourcc *types, long include, short *numtypes) {
    short n = 0;
    if (types) {
        for (const Category &c : kCategories) {
            if (!(include & c.flag))
                continue;
            for (int k = 0; k < c.count; ++k) {
                bool seen = false;
                for (short i = 0; i < n; ++i)
                    seen = seen || types[i] == c.kinds[k];
                if (!seen && n < TYPELIST_SIZE)
                    types[n++] = c.kinds[k];
            }
        }
    }
    if (numtypes)
        *numtypes = n;
}

} // extern "C"
